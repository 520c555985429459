/*
 * Calls StaticClass() on the four render classes, so that one call makes them all known by name.
 */
#include "platform/render/render_classes.h"

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"

namespace cb {

void RegisterRenderClasses() {
  Camera::StaticClass();
  MeshRenderer::StaticClass();
  ParticleSystem::StaticClass();
  RenderSettings::StaticClass();
}

}  // namespace cb
