/*
 * Registers the image's fields and the names of its fill methods with the class system.
 */
#include "platform/ui/image.h"

#include "platform/core/class_builder.h"

namespace cb {

CB_DEFINE_CLASS(Image, Component)
void Image::Describe(ClassBuilder<Image>& c) {
  // These numbers follow the order of the FillMethod enumerators; reordering them without this
  // table would attach names to the wrong values.
  names::DescribeEnum<FillMethod>("FillMethod", {{"None", 0}, {"Horizontal", 1}, {"Radial", 2}});
  c.field("color", &Image::color)
      .field("sprite", &Image::sprite)
      .field("fillAmount", &Image::fillAmount)
      .field("fillMethod", &Image::fillMethod)
      .field("trackColor", &Image::trackColor)
      .field("backdrop", &Image::backdrop)
      .field("raycastTarget", &Image::raycastTarget);
}

}  // namespace cb
