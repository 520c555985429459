/*
 * Calls StaticClass on both pop-up components so their names get registered.
 */
#include "dialogs/dialog_classes.h"

#include "dialogs/pop_up_manager.h"
#include "dialogs/video_pop_up.h"

void RegisterDialogClasses() {
  PopUpManager::StaticClass();
  VideoPopUp::StaticClass();
}
