/*
 * Keeps one table for the process from name to shared mesh, filled with the built-in shapes when
 * Get, Has or Add first needs it. Get hands out the stored pointer itself, so users of a name
 * share one mesh.
 */
#include "platform/render/mesh_library.h"

#include <map>
#include <set>

#include "platform/core/log.h"
#include "platform/render/mesh_builder.h"

namespace cb {

namespace {

using Library = std::map<std::string, std::shared_ptr<const Mesh>, std::less<>>;

Library& Meshes() {
  // A static inside the function is built on the first call, so even code running before main
  // finds the table filled.
  static Library lib = [] {
    Library l;
    l["Box"] = MeshBuilder().AddBox(Vec3{1.f}).Build();
    l["Cylinder"] = MeshBuilder().AddCylinder(0.5f, 1.f).Build();
    l["Cone"] = MeshBuilder().AddCone(0.5f, 1.f).Build();
    l["Ramp"] = MeshBuilder().AddRamp(Vec3{1.f}).Build();
    l["Plane"] = MeshBuilder().AddPlane(1.f, 1.f).Build();
    l["Wheel"] = MeshBuilder().AddWheel(0.5f, 0.3f).Build();
    return l;
  }();
  return lib;
}

}  // namespace

std::shared_ptr<const Mesh> MeshLibrary::Get(std::string_view name) {
  auto& lib = Meshes();
  if (auto it = lib.find(name); it != lib.end()) return it->second;
  // Once a name: a scene asking every frame would otherwise bury the log.
  static std::set<std::string, std::less<>> reported;
  if (reported.insert(std::string(name)).second) log::Error("MeshLibrary: no mesh named '" + std::string(name) + "'");
  return nullptr;
}

bool MeshLibrary::Has(std::string_view name) { return Meshes().count(name) > 0; }

void MeshLibrary::Add(std::string name, std::shared_ptr<const Mesh> mesh) {
  // Replacing a name affects later Get calls only; holders of the old mesh keep it.
  Meshes()[std::move(name)] = std::move(mesh);
}

}  // namespace cb
