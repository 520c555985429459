#include "notify/notify_classes.h"

#include "notify/notifynow.h"

void RegisterNotifyClasses() {
  Notifynow::StaticClass();
}
