#include "notify/notify_classes.h"

#include "notify/notifynow.h"

namespace curbside {

void RegisterNotifyClasses() { Notifynow::StaticClass(); }

}  // namespace curbside
