/*
 * Asks each interface component for its class record, so that all of them are registered by name
 * in one call.
 */
#include "platform/ui/ui_classes.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/scroll_rect.h"

namespace cb {

// A new interface component needs its own line here to be included.
void RegisterUiClasses() {
  Button::StaticClass();
  Canvas::StaticClass();
  CanvasGroup::StaticClass();
  Image::StaticClass();
  RawImage::StaticClass();
  RectTransform::StaticClass();
  Slider::StaticClass();
  Text::StaticClass();
  ScrollRect::StaticClass();
}

}  // namespace cb
