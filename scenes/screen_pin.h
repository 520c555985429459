#pragma once
// Keeps an interface rect over a point of the world as the main camera sees
// it: a label that stands above a box in the scene. The rect is anchored at
// the centre of a parent that covers its whole canvas.
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace curbside {

class ScreenPin : public cb::Component {
  CB_COMPONENT(ScreenPin)
 public:
  cb::Ref<cb::GameObject> target;  // the object followed
  cb::Vec3 offset{0.f};            // from the target's position, in the world

  void OnEnable() override { Place(); }
  void LateUpdate() override { Place(); }

 private:
  void Place();
};

}  // namespace curbside
