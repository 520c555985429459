#include "progress/progress_classes.h"

#include "progress/game_data.h"

void RegisterProgressClasses() {
  GameData::StaticClass();
}
