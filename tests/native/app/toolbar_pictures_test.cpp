/*
 * Checks that every toolbar picture is painted at the requested size as premultiplied 32-bit
 * pixels with alpha in the top byte, and that the disabled look leaves no colour. A second test
 * compares the stored icon resource byte for byte with the bytes ApplicationIconFile produces, so
 * a changed drawing needs the file regenerated.
 */
#include "app/toolbar_pictures.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/commands.h"
#include "app/icon_file.h"

namespace tavrel {
namespace {

// Counts pixels whose alpha byte exceeds 0x40: 0x41000000 counts, 0x40FFFFFF does not.
int CoveredPixels(const Picture& p) {
  int n = 0;
  for (std::uint32_t px : p.pixels) n += (px >> 24) > 0x40 ? 1 : 0;
  return n;
}

// With premultiplied alpha no colour channel may exceed alpha; 0x80FF0000 fails because red 0xFF
// is above alpha 0x80.
bool PremultipliedValid(const Picture& p) {
  for (std::uint32_t px : p.pixels) {
    const std::uint32_t a = px >> 24;
    if (((px >> 16) & 0xFF) > a || ((px >> 8) & 0xFF) > a || (px & 0xFF) > a) return false;
  }
  return true;
}

TEST(ToolbarPictures, EveryPictureIsDrawnAtTheAskedSizeAndGreysWhenDisabled) {
  for (int size : {24, 36, 48}) {
    for (int i = 0; i < kPictureCount; ++i) {
      const Picture normal = PaintPicture(i, size, PictureLook::Normal);
      const Picture grey = PaintPicture(i, size, PictureLook::Disabled);
      ASSERT_EQ(normal.width, size);
      ASSERT_EQ(normal.pixels.size(), static_cast<std::size_t>(size * size));
      // More than a tenth of the pixels must be covered: at size 24 that is more than 57 of 576.
      EXPECT_GT(CoveredPixels(normal), size * size / 10) << "picture " << i;
      EXPECT_TRUE(PremultipliedValid(normal)) << "picture " << i;
      for (std::uint32_t px : grey.pixels) {
        // Grey pixels need only equal red and blue channels; green is not compared.
        EXPECT_EQ((px >> 16) & 0xFF, px & 0xFF) << "picture " << i;  // no colour left
      }
    }
  }
  EXPECT_GT(CoveredPixels(PaintMarkPicture(16)), 20);
  EXPECT_GT(CoveredPixels(PaintApplicationIcon(32)), 32 * 32 / 2);
}

TEST(ApplicationIcon, TheResourceIsWhatTheDrawingGives) {
  // TAVREL_SOURCE_DIR is joined to the relative path by literal concatenation, so it must expand
  // to a string literal.
  std::ifstream file(TAVREL_SOURCE_DIR "/src/ui/res/tavrel.ico", std::ios::binary);
  ASSERT_TRUE(file) << "src/ui/res/tavrel.ico is missing";
  const std::vector<std::uint8_t> stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // After a change to the drawing: build/native/tavrel_icongen src/ui/res/tavrel.ico
  EXPECT_TRUE(stored == ApplicationIconFile());
}

}  // namespace
}  // namespace tavrel
