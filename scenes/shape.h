#pragma once
// A drawn shape of the scenery: an object with one of the library's meshes, sized by its
// transform, and no collider.

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace curbside {

cb::GameObject* MakeShape(cb::Engine& engine, const std::string& name, cb::GameObject* parent, const char* mesh,
                          cb::Vec3 at, cb::Vec3 scale, cb::Color color);
/// The same with a mesh of its own.
cb::GameObject* MakeShape(cb::Engine& engine, const std::string& name, cb::GameObject* parent,
                          std::shared_ptr<const cb::Mesh> mesh, cb::Vec3 at, cb::Vec3 scale, cb::Color color);

}  // namespace curbside
