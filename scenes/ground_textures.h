#pragma once
// The pictures the courses are painted with, drawn in code when first shown:
// asphalt with fine grain and worn patches, grass with colour variation,
// concrete slabs, red-and-white kerb stripes, worn white paint, and the bay's
// markings (outline, hatching at the closed end, a large "P"). Each is kept
// near white where the course's own colour should show through, so the
// material colour tints it. A few MB of pixels in all, with mip levels on the GPU.
#include <memory>

#include "platform/render/texture.h"

namespace curbside {

struct GroundTextures {
  std::shared_ptr<const cb::Texture> asphalt;   // tiles every 6 m
  std::shared_ptr<const cb::Texture> grass;     // every 9 m
  std::shared_ptr<const cb::Texture> concrete;  // every 4 m: one slab's joints
  std::shared_ptr<const cb::Texture> kerb;      // u across one red and one white stripe (2 m)
  std::shared_ptr<const cb::Texture> paint;     // worn white, every 2 m
  std::shared_ptr<const cb::Texture> facade;    // a building's wall: one window and its share of wall, every 3 m
  std::shared_ptr<const cb::Texture> bay;       // over the whole bay on a "Plane": hatching and a "P"; clear elsewhere
};

/// Made on first use and kept for the process; each texture's pixels are painted when first read.
const GroundTextures& Ground();

}  // namespace curbside
