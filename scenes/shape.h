#pragma once
// A drawn shape of the scenery: an object with one of the library's meshes, sized by its
// transform, and no collider.

#include <string>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace curbside {

cb::GameObject* MakeShape(cb::Engine& engine, const std::string& name, cb::GameObject* parent, const char* mesh,
                          cb::Vec3 at, cb::Vec3 scale, cb::Color color);

}  // namespace curbside
