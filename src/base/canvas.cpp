/*
 * A small software rasteriser for the program's pictures. A Canvas holds a square grid of
 * premultiplied RGBA floats, and each shape method hands Fill a bounding box in drawing units
 * together with an inside test. Fill samples every pixel of the box on a 4x4 grid and blends the
 * colour by the share of samples inside, which gives antialiased edges. Take packs the floats into
 * 32-bit ARGB pixels, and DisabledLook turns a packed picture paler, greyer and more transparent.
 */
#include "base/canvas.h"

#include <algorithm>
#include <cmath>

namespace tavrel {
namespace {

constexpr int kSamples = 4;  // per axis: 16 samples per pixel
constexpr float kPi = 3.14159265358979f;

// Projects the point onto the segment and clamps t to 0..1, so beyond either end the distance is
// measured to that end; a zero-length segment measures from a.
float DistanceToSegment(float px, float py, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  float t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
  return std::sqrt(ex * ex + ey * ey);
}

// Clamping into the rectangle shrunk by r leaves points along the straight edges in place, at
// distance 0, while in a corner the distance is to that corner circle's centre.
bool InsideRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  const float cx = std::clamp(x, x0 + r, x1 - r);
  const float cy = std::clamp(y, y0 + r, y1 - r);
  const float dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= r * r;
}

std::uint32_t Pack(const Rgba& p) {
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return (byte(p.a) << 24) | (byte(p.r) << 16) | (byte(p.g) << 8) | byte(p.b);
}

}  // namespace

Rgba RgbHex(std::uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// scale_ is pixels per drawing unit: 32 pixels over 16 units gives 2, so the shape methods take
// all coordinates in units.
Canvas::Canvas(int pixels, float units)
    : pixels_(pixels), scale_(static_cast<float>(pixels) / units),
      premultiplied_(static_cast<std::size_t>(pixels) * static_cast<std::size_t>(pixels), Rgba{0, 0, 0, 0}) {}

void Canvas::Fill(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside, Rgba color) {
  // The box grows by one pixel on each side and is clipped to the canvas, so partly covered edge
  // pixels are sampled and nothing is written outside the grid.
  const int px0 = std::max(0, static_cast<int>(std::floor(x0 * scale_)) - 1);
  const int py0 = std::max(0, static_cast<int>(std::floor(y0 * scale_)) - 1);
  const int px1 = std::min(pixels_ - 1, static_cast<int>(std::ceil(x1 * scale_)) + 1);
  const int py1 = std::min(pixels_ - 1, static_cast<int>(std::ceil(y1 * scale_)) + 1);
  for (int py = py0; py <= py1; ++py) {
    for (int px = px0; px <= px1; ++px) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          // Sample centres sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, converted back to
          // units.
          const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples) / scale_;
          const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples) / scale_;
          if (inside(x, y)) ++hits;
        }
      }
      if (hits == 0) continue;
      // Coverage scales the colour's alpha: 12 of 16 samples at alpha 1 gives 0.75. The straight
      // colour times a is premultiplied, and the blend is source-over.
      const float a = color.a * static_cast<float>(hits) / (kSamples * kSamples);
      Rgba& d = premultiplied_[static_cast<std::size_t>(py * pixels_ + px)];
      d.r = color.r * a + d.r * (1 - a);
      d.g = color.g * a + d.g * (1 - a);
      d.b = color.b * a + d.b * (1 - a);
      d.a = a + d.a * (1 - a);
    }
  }
}

void Canvas::FillCircle(Point c, float radius, Rgba color) {
  Fill(c.x - radius, c.y - radius, c.x + radius, c.y + radius,
       [=](float x, float y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= radius * radius; }, color);
}

void Canvas::StrokeCircle(Point c, float radius, float width, Rgba color) {
  const float outer = radius + width / 2, inner = radius - width / 2;
  Fill(c.x - outer, c.y - outer, c.x + outer, c.y + outer,
       [=](float x, float y) {
         const float d2 = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
         return d2 <= outer * outer && d2 >= inner * inner;
       },
       color);
}

void Canvas::StrokeArc(Point c, float radius, float width, float a0, float a1, Rgba color) {
  const float outer = radius + width / 2;
  const float from = a0 * kPi / 180, to = a1 * kPi / 180;
  const Point end0{c.x + radius * std::cos(from), c.y + radius * std::sin(from)};
  const Point end1{c.x + radius * std::cos(to), c.y + radius * std::sin(to)};
  Fill(c.x - outer, c.y - outer, c.x + outer, c.y + outer,
       [=](float x, float y) {
         const float dx = x - c.x, dy = y - c.y;
         const float d = std::sqrt(dx * dx + dy * dy);
         const float half = width / 2;
         // Round caps: points within half the width of either end count as inside before the ring
         // test.
         auto nearEnd = [&](Point e) { return (x - e.x) * (x - e.x) + (y - e.y) * (y - e.y) <= half * half; };
         if (nearEnd(end0) || nearEnd(end1)) return true;
         if (std::fabs(d - radius) > half) return false;
         // The angle is moved into from..from+2π, so the test holds only when a1 lies after a0
         // within one turn.
         float angle = std::atan2(dy, dx);
         while (angle < from) angle += 2 * kPi;
         while (angle > from + 2 * kPi) angle -= 2 * kPi;
         return angle <= to;
       },
       color);
}

void Canvas::FillRoundRect(float x0, float y0, float x1, float y1, float radius, Rgba color) {
  Fill(x0, y0, x1, y1, [=](float x, float y) { return InsideRoundRect(x, y, x0, y0, x1, y1, radius); }, color);
}

void Canvas::StrokeRoundRect(float x0, float y0, float x1, float y1, float radius, float width, Rgba color) {
  const float h = width / 2;
  Fill(x0 - h, y0 - h, x1 + h, y1 + h,
       [=](float x, float y) {
         // The ring between the rectangle grown by half the width and the one shrunk by it; the
         // radii change by the same amount, so the corners stay concentric.
         return InsideRoundRect(x, y, x0 - h, y0 - h, x1 + h, y1 + h, radius + h) &&
                !InsideRoundRect(x, y, x0 + h, y0 + h, x1 - h, y1 - h, std::max(0.0f, radius - h));
       },
       color);
}

void Canvas::Line(Point a, Point b, float width, Rgba color) {
  const float h = width / 2;
  Fill(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h,
       [=](float x, float y) { return DistanceToSegment(x, y, a, b) <= h; }, color);
}

void Canvas::FillPolygon(const std::vector<Point>& points, Rgba color) {
  if (points.size() < 3) return;
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  Fill(x0, y0, x1, y1,
       [&points](float x, float y) {
         bool inside = false;  // even-odd rule
         for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
           const Point& a = points[i];
           const Point& b = points[j];
           // Each edge crossed by the ray to the right of the point flips the state; the first
           // test skips horizontal edges, so the divisor is never zero.
           if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
         }
         return inside;
       },
       color);
}

Picture Canvas::Take() const {
  Picture picture{pixels_, pixels_, {}};
  picture.pixels.reserve(premultiplied_.size());
  for (const Rgba& p : premultiplied_) picture.pixels.push_back(Pack(p));
  return picture;
}

Picture DisabledLook(const Picture& picture) {
  Picture grey = picture;
  for (std::uint32_t& p : grey.pixels) {
    const float a = static_cast<float>(p >> 24) / 255.0f;
    if (a <= 0) continue;
    // Unpremultiplies before taking the luma, so a half-transparent pixel is greyed by its own
    // colour and is not darkened.
    const float r = static_cast<float>((p >> 16) & 0xFF) / 255.0f / a;
    const float g = static_cast<float>((p >> 8) & 0xFF) / 255.0f / a;
    const float b = static_cast<float>(p & 0xFF) / 255.0f / a;
    const float luma = 0.299f * r + 0.587f * g + 0.114f * b;
    // Brightness maps into 0.45..0.85, then colour and alpha are both scaled by 0.55, so the
    // result stays premultiplied.
    const float v = 0.45f + 0.4f * luma;
    p = Pack(Rgba{v * a * 0.55f, v * a * 0.55f, v * a * 0.55f, a * 0.55f});
  }
  return grey;
}

}  // namespace tavrel
