/*
 * Checks that a texture registered as a painter or a shape is drawn on the first Find and then
 * kept, whether the drawing worked or not. The library is static and shared by the tests, so they
 * use names of their own and compare DrawnCount with a value read beforehand, not with zero.
 */
#include "platform/ui/texture_library.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

namespace cb {
namespace {

// A painter that counts its calls: a 2x1 picture, or a failure.
struct CountingPainter {
  // A pointer, so copies of the painter add to the same count; the counter has to outlive every
  // draw.
  int* calls;
  bool ok = true;
  bool operator()(TextureData& out) const {
    ++*calls;
    if (!ok) return false;
    out.width = 2;
    out.height = 1;
    // Four bytes a pixel: 2 x 1 x 4 = 8.
    out.rgba.assign(8, 200);
    return true;
  }
};

TEST(TextureLibraryTest, DrawnPicturesAreDrawnOnceWhenFirstAskedFor) {
  int calls = 0;
  TextureLibrary::RegisterDrawn("test_lazy", CountingPainter{&calls});
  const int drawnBefore = TextureLibrary::DrawnCount();
  EXPECT_TRUE(TextureLibrary::Has("test_lazy"));
  EXPECT_EQ(calls, 0) << "registering or asking Has draws nothing";
  auto first = TextureLibrary::Find("test_lazy");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 2);
  EXPECT_EQ(TextureLibrary::Find("test_lazy"), first);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(TextureLibrary::DrawnCount(), drawnBefore + 1);

  // Registering again replaces it; Remove forgets painter and picture alike.
  TextureLibrary::RegisterDrawn("test_lazy", CountingPainter{&calls});
  // Registering again drops the kept picture, so this Find paints anew and the count reaches 2.
  EXPECT_NE(TextureLibrary::Find("test_lazy"), first);
  EXPECT_EQ(calls, 2);
  TextureLibrary::RegisterDrawn("test_lazy_gone", CountingPainter{&calls});
  TextureLibrary::Remove("test_lazy_gone");
  EXPECT_FALSE(TextureLibrary::Has("test_lazy_gone"));
  EXPECT_EQ(TextureLibrary::Find("test_lazy_gone"), nullptr);
  // The removed painter was never asked for a picture, so the count stays at 2.
  EXPECT_EQ(calls, 2);
}

TEST(TextureLibraryTest, APainterThatFailsGivesNoTextureAndIsNotRetried) {
  log::SetEcho(false);
  int calls = 0;
  TextureLibrary::RegisterDrawn("test_broken", CountingPainter{&calls, false});
  EXPECT_EQ(TextureLibrary::Find("test_broken"), nullptr);
  EXPECT_EQ(TextureLibrary::Find("test_broken"), nullptr);
  EXPECT_EQ(calls, 1) << "one error line, not one a frame";
  // Pixels that do not match the size are refused too.
  TextureLibrary::RegisterDrawn("test_short", [](TextureData& out) {
    // A 4 x 4 picture needs 64 bytes and gets 4, so it is refused although the painter reports
    // success.
    out.width = out.height = 4;
    out.rgba.assign(4, 0);
    return true;
  });
  EXPECT_EQ(TextureLibrary::Find("test_short"), nullptr);
}

TEST(TextureLibraryTest, AShapeUnderANameIsDrawnAtItsSizeOnFirstUse) {
  const int drawnBefore = TextureLibrary::DrawnCount();
  TextureLibrary::RegisterShape("test_coin", "Circle", 16);
  EXPECT_EQ(TextureLibrary::DrawnCount(), drawnBefore);
  auto coin = TextureLibrary::Find("test_coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->width, 16);
  // Pixel (8, 8) in rows of 16, four bytes each; the + 3 picks its alpha. Index 3 below is the
  // alpha of pixel (0, 0).
  EXPECT_EQ(coin->rgba[(8 * 16 + 8) * 4 + 3], 255) << "the middle is inside the circle";
  EXPECT_EQ(coin->rgba[3], 0) << "the corner is outside";
  EXPECT_EQ(TextureLibrary::DrawnCount(), drawnBefore + 1);
}

}  // namespace
}  // namespace cb
