#pragma once
// The look of a mesh renderer: a colour and an optional texture, lit by the
// sun (with its shadows), the sky's ambient light and a highlight, plus light
// of its own for lamps.
#include <memory>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace cb {

/// Where a material's texture is laid.
enum class TextureMapping {
  Mesh,   // the mesh's own texture coordinates, times `tiling`
  World,  // planar in world metres (from above on flat faces, from the side on walls), times `tiling`
};

struct Material {
  /// Multiplies the mesh's vertex colours. Alpha below 1 draws it blended, after
  /// the opaque world, farthest first.
  Color color{1.f};
  /// Multiplies the colour; none is plain white.
  std::shared_ptr<const Texture> texture;
  Vec2 tiling{1.f};
  TextureMapping mapping = TextureMapping::Mesh;
  /// Light it gives off itself (shadows and night do not dim it): 0 for none, above 1 glows.
  Color emission{0.f, 0.f, 0.f, 1.f};
  /// Strength of the sun's highlight: about 0.6 for paint and glass, 0 for matt ground.
  float specular = 0.2f;
  /// Whether it throws a shadow (markings painted on the ground do not).
  bool castsShadow = true;
};

}  // namespace cb
