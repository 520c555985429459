/*
 * Registers RawImage as a component class and binds its texture, tint and press flag to field
 * names.
 */
#include "platform/ui/raw_image.h"

#include "platform/core/class_builder.h"

namespace cb {

CB_DEFINE_CLASS(RawImage, Component)
void RawImage::Describe(ClassBuilder<RawImage>& c) {
  c.field("texture", &RawImage::texture)
      .field("color", &RawImage::color)
      .field("raycastTarget", &RawImage::raycastTarget);
}

}  // namespace cb
