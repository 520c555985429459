/*
 * Both overloads create an object under `parent`, place and size it in the parent's space and
 * attach a renderer; they differ only in whether the mesh is looked up in the library by name or
 * handed in.
 */
#include "scenes/shape.h"

#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace curbside {

cb::GameObject* MakeShape(cb::Engine& engine, const std::string& name, cb::GameObject* parent, const char* mesh,
                          cb::Vec3 at, cb::Vec3 scale, cb::Color color) {
  cb::GameObject* g = engine.CreateObject(name, parent);
  g->transform().SetLocalPosition(at);
  g->transform().SetLocalScale(scale);
  g->AddComponent<cb::MeshRenderer>(cb::MeshLibrary::Get(mesh), color);
  return g;
}

cb::GameObject* MakeShape(cb::Engine& engine, const std::string& name, cb::GameObject* parent,
                          std::shared_ptr<const cb::Mesh> mesh, cb::Vec3 at, cb::Vec3 scale, cb::Color color) {
  cb::GameObject* g = engine.CreateObject(name, parent);
  g->transform().SetLocalPosition(at);
  g->transform().SetLocalScale(scale);
  // The pointer came by value, so moving it on avoids taking another reference.
  g->AddComponent<cb::MeshRenderer>(std::move(mesh), color);
  return g;
}

}  // namespace curbside
