#include "scenes/game_icons.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/ui/texture_library.h"

namespace curbside {
namespace {

// Every icon, at a button's size and at the steering wheel's: sampling only the pixels an edge
// crosses gives the picture that sampling every pixel gives, but for a few edge pixels a
// shading off (an edge that slips between a pixel's corners and centre).
TEST(GameIconsTest, PaintingOnlyTheEdgesFinelyGivesTheFullySampledPicture) {
  for (const int size : {48, 128})
    for (const std::string& icon : GameIconNames()) {
      SCOPED_TRACE(icon + " at " + std::to_string(size));
      cb::TextureData quick, full;
      ASSERT_TRUE(PaintIcon(icon, size, size, quick));
      ASSERT_TRUE(PaintIcon(icon, size, size, full, /*sampleEveryPixel=*/true));
      ASSERT_EQ(quick.rgba.size(), full.rgba.size());
      int differing = 0, worst = 0, covered = 0;
      for (std::size_t i = 0; i < full.rgba.size(); i += 4) {
        covered += full.rgba[i + 3] > 0;
        // Colour as it shows (weighed by coverage: a nearly clear pixel's colour hardly counts).
        int d = std::abs(quick.rgba[i + 3] - full.rgba[i + 3]);
        for (std::size_t k = 0; k < 3; ++k)
          d = std::max(d, std::abs(quick.rgba[i + k] * quick.rgba[i + 3] - full.rgba[i + k] * full.rgba[i + 3]) / 255);
        differing += d > 0;
        worst = std::max(worst, d);
      }
      EXPECT_GT(covered, 0) << "nothing painted";
      EXPECT_LE(differing, size / 8) << "pixels that differ";
      EXPECT_LE(worst, 64) << "the largest difference in a channel, weighed by coverage";
    }
  cb::TextureData none;
  EXPECT_FALSE(PaintIcon("no-such-icon", 64, 64, none));
}

}  // namespace
}  // namespace curbside
