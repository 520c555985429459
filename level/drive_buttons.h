#pragma once
// The on-screen driving widgets as one table: the touch controls read them every frame
// (MobileDriveButtons), the desktop keys and the gamepad press them (DesktopKeys). Both are a
// DriveButtons, so the widgets, their field names and their order are written once; the scene
// fills one set and hands it to both.
#include <array>
#include <type_traits>

#include "platform/core/handle.h"
#include "platform/core/names.h"

namespace cb {
class PressWidget;
}

namespace curbside {

struct DriveButtons {
  cb::Ref<cb::PressWidget> gasButton;
  cb::Ref<cb::PressWidget> brakeButton;
  cb::Ref<cb::PressWidget> leftButton;
  cb::Ref<cb::PressWidget> rightButton;
  cb::Ref<cb::PressWidget> handbrakeButton;
  cb::Ref<cb::PressWidget> NOSButton;

  struct Entry {
    const char* field;  // the name scripts read it by
    cb::Ref<cb::PressWidget> DriveButtons::*widget;
  };
  static const std::array<Entry, 6>& Table();

  /// Lists every widget of the table as a field of T, a class that is a DriveButtons (in its
  /// Describe, where the class builder is known).
  template <class T>
  static void DescribeButtons(cb::ClassBuilder<T>& c) {
    static_assert(std::is_base_of_v<DriveButtons, T>, "the class holds the drive buttons");
    for (const Entry& e : Table()) c.field(e.field, e.widget);
  }
};

inline const std::array<DriveButtons::Entry, 6>& DriveButtons::Table() {
  static const std::array<Entry, 6> table{{{"gasButton", &DriveButtons::gasButton},
                                           {"brakeButton", &DriveButtons::brakeButton},
                                           {"leftButton", &DriveButtons::leftButton},
                                           {"rightButton", &DriveButtons::rightButton},
                                           {"handbrakeButton", &DriveButtons::handbrakeButton},
                                           {"NOSButton", &DriveButtons::NOSButton}}};
  return table;
}

}  // namespace curbside
