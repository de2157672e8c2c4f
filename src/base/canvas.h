#pragma once
// A small anti-aliased painter for the program's pictures (toolbar, menu, marks, the
// application icon). Shapes are given in design units on a square of `units` units and
// drawn at any pixel size, so every picture is sharp at every DPI.
#include <cstdint>
#include <functional>
#include <vector>

namespace tavrel {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;  // straight (not premultiplied), 0..1
};
Rgba RgbHex(std::uint32_t rgb, float alpha = 1.0f);

struct Point {
  float x = 0, y = 0;
};

// Premultiplied BGRA pixels (0xAARRGGBB), rows from the top: what a 32-bit top-down DIB
// section and an alpha image list take.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

class Canvas {
 public:
  Canvas(int pixels, float units);

  void FillCircle(Point c, float radius, Rgba color);
  void StrokeCircle(Point c, float radius, float width, Rgba color);
  // An arc along the circle from angle a0 to a1 (degrees, clockwise from 3 o'clock, as
  // screen coordinates run), with round ends.
  void StrokeArc(Point c, float radius, float width, float a0, float a1, Rgba color);
  void FillRoundRect(float x0, float y0, float x1, float y1, float radius, Rgba color);
  void StrokeRoundRect(float x0, float y0, float x1, float y1, float radius, float width, Rgba color);
  // A line with round ends.
  void Line(Point a, Point b, float width, Rgba color);
  void FillPolygon(const std::vector<Point>& points, Rgba color);

  Picture Take() const;

 private:
  // Covers every pixel of the box with the shape given by inside(x, y) in design units.
  void Fill(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside, Rgba color);

  int pixels_;
  float scale_;  // pixels per unit
  std::vector<Rgba> premultiplied_;
};

// Grey, paler and half transparent: how a disabled button shows its picture.
Picture DisabledLook(const Picture& picture);

}  // namespace tavrel
