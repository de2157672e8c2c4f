/*
 * Builds an .ico file in memory from the application icon painted at several sizes. Each size
 * becomes a 32-bit image followed by its AND mask. The images come after a 6-byte header and one
 * 16-byte directory entry per image. Every number is written little-endian through Put16 and
 * Put32. The directory offsets are summed before any image bytes are appended, so the images must
 * be appended in the same order as their entries.
 */
#include "app/icon_file.h"

#include "app/toolbar_pictures.h"

namespace tavrel {

namespace {

// Writes the low 16 bits, least significant byte first; any higher bits of v are dropped.
void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// One icon image: a 32-bit bottom-up DIB with straight alpha, then the AND mask.
std::vector<std::uint8_t> IconImage(const Picture& p) {
  std::vector<std::uint8_t> out;
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(p.width));
  // The height covers the colour rows and the mask rows together, so it is twice the picture's
  // height.
  Put32(out, static_cast<std::uint32_t>(p.height * 2));
  Put16(out, 1);
  Put16(out, 32);
  // Compression, image size, both resolutions and both colour counts are written as zero.
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  // Rows go out bottom row first, as a bottom-up DIB stores them, and each pixel as blue, green,
  // red, alpha.
  for (int y = p.height - 1; y >= 0; --y) {
    for (int x = 0; x < p.width; ++x) {
      const std::uint32_t v = p.pixels[static_cast<std::size_t>(y * p.width + x)];
      const unsigned a = v >> 24;
      // The division by alpha turns premultiplied colour into straight colour, with rounding: c 64
      // at a 128 gives (16320 + 64) / 128 = 128. Zero alpha gives 0, which also avoids dividing by
      // zero.
      auto straight = [a](unsigned c) { return a == 0 ? 0u : (c * 255 + a / 2) / a; };
      out.push_back(static_cast<std::uint8_t>(straight(v & 0xFF)));
      out.push_back(static_cast<std::uint8_t>(straight((v >> 8) & 0xFF)));
      out.push_back(static_cast<std::uint8_t>(straight((v >> 16) & 0xFF)));
      out.push_back(static_cast<std::uint8_t>(a));
    }
  }
  // Each mask row has one bit per pixel, padded to whole 32-bit words: width 20 gives 4 bytes and
  // width 40 gives 8.
  const int maskRow = ((p.width + 31) / 32) * 4;
  for (int y = p.height - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(maskRow), 0);
    for (int x = 0; x < p.width; ++x) {
      // Only fully transparent pixels set their mask bit, with the highest bit of each byte first.
      if ((p.pixels[static_cast<std::size_t>(y * p.width + x)] >> 24) == 0) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> ApplicationIconFile() {
  const int sizes[] = {16, 20, 24, 32, 40, 48, 64};
  std::vector<std::vector<std::uint8_t>> images;
  for (int size : sizes) images.push_back(IconImage(PaintApplicationIcon(size)));
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, static_cast<unsigned>(images.size()));
  // The first image starts after the header and the directory: with seven sizes that is 6 + 16 × 7
  // = 118.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    out.push_back(static_cast<std::uint8_t>(sizes[i]));
    out.push_back(static_cast<std::uint8_t>(sizes[i]));
    // Colour count and reserved byte are zero, followed by 1 plane and 32 bits per pixel.
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, static_cast<std::uint32_t>(images[i].size()));
    Put32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace tavrel
