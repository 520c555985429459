/*
 * Asking for GameData's class object is what registers its names.
 */
#include "progress/progress_classes.h"

#include "progress/game_data.h"

namespace curbside {

void RegisterProgressClasses() { GameData::StaticClass(); }

}  // namespace curbside
