/*
 * Paints the toolbar pictures, the row mark and the application icon as vector shapes on a Canvas.
 * Each Canvas is made with the requested pixel size and a unit count, and all coordinates here are
 * in those units. The unit count is 24 everywhere except the mark, which uses 16. PaintPicture
 * picks a painter by its position in kPainters. Shared pieces such as Sheet, ListWindow and Badge
 * are drawn first, and each picture's own strokes are drawn over them.
 */
#include "app/toolbar_pictures.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace tavrel {
namespace {

// One palette for the whole set.
const Rgba kBlue = RgbHex(0x2F6FD0);
const Rgba kDarkBlue = RgbHex(0x1D4E9E);
const Rgba kGreen = RgbHex(0x2E9D4F);
const Rgba kRed = RgbHex(0xD9433B);
const Rgba kOrange = RgbHex(0xE8A33A);
const Rgba kInk = RgbHex(0x4A5568);
const Rgba kPaper = RgbHex(0xFFFFFF);
const Rgba kPaperEdge = RgbHex(0x7A8699);
const Rgba kLine = RgbHex(0xA9B4C4);
const Rgba kWhite = RgbHex(0xFFFFFF);

// The unit count across a picture; every coordinate below assumes a 24 by 24 grid.
constexpr float kUnits = 24.0f;

// A sheet of paper with a folded corner, the base of the row pictures.
void Sheet(Canvas& c, float x0, float y0, float x1, float y1) {
  // The outline is a five-cornered polygon. Its diagonal runs from (x1 - fold, y0) to (x1, y0 +
  // fold), which cuts off the top-right corner.
  const float fold = 4.5f;
  c.FillPolygon({{x0, y0}, {x1 - fold, y0}, {x1, y0 + fold}, {x1, y1}, {x0, y1}}, kPaperEdge);
  // The paper is the same shape inset by one unit. Its cut points move 0.4 further in, so the edge
  // also shows along the diagonal.
  c.FillPolygon({{x0 + 1, y0 + 1}, {x1 - fold - 0.4f, y0 + 1}, {x1 - 1, y0 + fold + 0.4f}, {x1 - 1, y1 - 1}, {x0 + 1, y1 - 1}},
                kPaper);
  // The folded flap is a triangle that fills the square left by the cut corner.
  c.FillPolygon({{x1 - fold, y0}, {x1 - fold, y0 + fold}, {x1, y0 + fold}}, kLine);
  // Text lines start 7 units down and repeat every 3 units while they stay above y1 - 2: Sheet(3,
  // 2, 16, 20) draws them at y 9, 12 and 15.
  for (float y = y0 + 7; y < y1 - 2; y += 3) c.Line({x0 + 3, y}, {x1 - 3.5f, y}, 1.1f, kLine);
}

// A small window holding a list, the base of the application-list pictures.
void ListWindow(Canvas& c) {
  // An outer frame, then paper inset by one unit, then a title strip drawn over the paper's top.
  c.FillRoundRect(2, 3, 20, 19, 1.5f, kPaperEdge);
  c.FillRoundRect(3, 6, 19, 18, 0.5f, kPaper);
  c.FillRoundRect(3, 4, 19, 6, 0.5f, kBlue);
  for (int i = 0; i < 3; ++i) {
    // Three list rows 3.2 units apart, at y 8.8, 12.0 and 15.2, each an orange marker followed by
    // a line.
    const float y = 8.8f + static_cast<float>(i) * 3.2f;
    c.FillRoundRect(4.5f, y - 1, 6.5f, y + 1, 0.4f, kOrange);
    c.Line({8.5f, y}, {16.5f, y}, 1.2f, kLine);
  }
}

void Badge(Canvas& c, Rgba color) {
  // A white disc one unit larger forms a ring around the coloured disc.
  c.FillCircle({17, 17}, 6.2f, kWhite);
  c.FillCircle({17, 17}, 5.2f, color);
}

void Pencil(Canvas& c, Point tip, Point end) {
  c.Line(tip, end, 4.2f, kInk);
  // The orange body starts 22% of the way from the tip. The dark stroke under it stays visible at
  // the tip, and a thin dark lead covers the first 12%.
  c.Line({tip.x + (end.x - tip.x) * 0.22f, tip.y + (end.y - tip.y) * 0.22f}, end, 3.0f, kOrange);
  c.Line(tip, {tip.x + (end.x - tip.x) * 0.12f, tip.y + (end.y - tip.y) * 0.12f}, 1.6f, kInk);
}

void Arrow(Canvas& c, Point from, Point to, float head, Rgba color) {
  c.Line(from, to, 2.4f, color);
  const float dx = to.x - from.x, dy = to.y - from.y;
  // The divisor is |dx| + |dy|. This equals the true length for horizontal or vertical arrows such
  // as the one in JumpToMark. The 0.001 floor keeps a zero-length arrow from dividing by zero.
  const float length = std::max(0.001f, std::abs(dx) + std::abs(dy));
  const float ux = dx / length, uy = dy / length;
  // The head's point lies 0.6 head beyond to. Its base lies 0.6 head behind to, spread head to
  // each side along (-uy, ux).
  c.FillPolygon({{to.x + ux * head * 0.6f, to.y + uy * head * 0.6f},
                 {to.x - ux * head * 0.6f - uy * head, to.y - uy * head * 0.6f + ux * head},
                 {to.x - ux * head * 0.6f + uy * head, to.y - uy * head * 0.6f - ux * head}},
                color);
}

void Flag(Canvas& c, float x, float y, float s) {
  // s scales the whole flag: the pole is 16 s tall and the pennant reaches 11 s to the right.
  c.Line({x, y}, {x, y + 16 * s}, 1.8f * s, kInk);
  c.FillPolygon({{x + 0.6f * s, y + 0.5f * s},
                 {x + 11 * s, y + 3.5f * s},
                 {x + 0.6f * s, y + 8.5f * s}},
                kRed);
}

// An arc running clockwise from a0 to a1 degrees with an arrowhead at its end.
void ArcArrow(Canvas& c, Point center, float radius, float width, float a0, float a1, float head, Rgba color) {
  constexpr float kDegrees = 3.14159265f / 180.0f;
  // The stroke stops 8 degrees short of a1, and the arrowhead drawn at a1 fills the gap.
  c.StrokeArc(center, radius, width, a0, a1 - 8, color);
  const float cs = std::cos(a1 * kDegrees), sn = std::sin(a1 * kDegrees);
  const Point end{center.x + radius * cs, center.y + radius * sn};
  const Point along{-sn, cs};  // the direction of travel
  // The head points one head length along the direction of travel. Its base sits 0.4 head back,
  // spread one head length inward and outward along the radius.
  c.FillPolygon({{end.x + along.x * head, end.y + along.y * head},
                 {end.x - along.x * head * 0.4f + cs * head, end.y - along.y * head * 0.4f + sn * head},
                 {end.x - along.x * head * 0.4f - cs * head, end.y - along.y * head * 0.4f - sn * head}},
                color);
}

void Reread(Canvas& c) {
  // The arc sweeps 270 degrees, from -20 to 250, leaving a 90-degree gap for the head.
  ArcArrow(c, {12, 12.5f}, 7.2f, 2.8f, -20, 250, 4.2f, kBlue);
}

void Registry(Canvas& c) {
  for (int i = 0; i < 3; ++i) {
    const float y = 4.5f + static_cast<float>(i) * 5.5f;
    // Three bars 5.5 units apart, with the middle one drawn darker.
    c.FillRoundRect(4, y, 20, y + 4.5f, 1.4f, i == 1 ? kDarkBlue : kBlue);
    c.FillCircle({7, y + 2.25f}, 0.9f, kWhite);
  }
}

void Backup(Canvas& c) {
  c.FillRoundRect(3, 3, 21, 21, 2, kBlue);
  c.FillRoundRect(7, 3, 17, 10, 0.6f, kPaper);
  c.FillRoundRect(13.5f, 4.2f, 15.5f, 8.8f, 0.3f, kInk);
  c.FillRoundRect(6, 13, 18, 21, 1, RgbHex(0xE6ECF5));
  c.Line({8, 16}, {16, 16}, 1, kLine);
  c.Line({8, 18.5f}, {16, 18.5f}, 1, kLine);
}

void Add(Canvas& c) {
  Sheet(c, 3, 2, 16, 20);
  Badge(c, kGreen);
  // Two strokes crossing at the badge centre (17, 17) make a plus sign.
  c.Line({14, 17}, {20, 17}, 1.8f, kWhite);
  c.Line({17, 14}, {17, 20}, 1.8f, kWhite);
}

void Edit(Canvas& c) {
  Sheet(c, 3, 2, 16, 20);
  Pencil(c, {9.5f, 20}, {21, 8.5f});
}

void Delete(Canvas& c) {
  Sheet(c, 3, 2, 16, 20);
  Badge(c, kRed);
  c.Line({14.6f, 14.6f}, {19.4f, 19.4f}, 1.8f, kWhite);
  c.Line({19.4f, 14.6f}, {14.6f, 19.4f}, 1.8f, kWhite);
}

void SelectFromList(Canvas& c) {
  ListWindow(c);
  Badge(c, kGreen);
  // Two strokes meeting at (16.3, 19.2) make a check mark.
  c.Line({14.3f, 17.2f}, {16.3f, 19.2f}, 1.8f, kWhite);
  c.Line({16.3f, 19.2f}, {19.8f, 14.6f}, 1.8f, kWhite);
}

void ChangeAssociation(Canvas& c) {
  Sheet(c, 2, 2, 13, 16);
  c.FillRoundRect(13, 10, 22, 21, 1.5f, kPaperEdge);
  c.FillRoundRect(14, 13, 21, 20, 0.5f, kPaper);
  c.FillRoundRect(14, 11, 21, 13, 0.5f, kBlue);
  // The arc runs from 190 to 300 degrees around (17.5, 11), starting to the left of the small
  // window.
  ArcArrow(c, {17.5f, 11}, 5.5f, 2.2f, 190, 300, 3.2f, kOrange);
}

void EditAppList(Canvas& c) {
  ListWindow(c);
  Pencil(c, {11, 22}, {22, 11});
}

void Mark(Canvas& c) { Flag(c, 6, 3.5f, 1.05f); }

void JumpToMark(Canvas& c) {
  Flag(c, 11, 3, 0.95f);
  // The arrow points right, toward the flag's pole at x 11.
  Arrow(c, {2.5f, 12}, {7.6f, 12}, 3.2f, kBlue);
}

void Find(Canvas& c) {
  c.FillCircle({10, 10}, 6, RgbHex(0xDCE9FA));
  c.StrokeCircle({10, 10}, 6, 2.4f, kInk);
  c.Line({14.6f, 14.6f}, {20.5f, 20.5f}, 3.6f, kInk);
  // A short white arc from 190 to 260 degrees gives the lens a highlight at its upper left.
  c.StrokeArc({10, 10}, 3.6f, 1.2f, 190, 260, kWhite);
}

void Help(Canvas& c) {
  c.FillCircle({12, 12}, 10, kBlue);
  // The question mark's hook is an arc of 215 degrees, from 180 to 395. The next strokes bring it
  // down to the stem at (12, 13.6).
  c.StrokeArc({12, 9.4f}, 3.4f, 2.6f, 180, 395, kWhite);
  c.Line({14.9f, 11.3f}, {12, 13.6f}, 2.6f, kWhite);
  c.Line({12, 13.6f}, {12, 14.4f}, 2.6f, kWhite);
  c.FillCircle({12, 18}, 1.55f, kWhite);
}

using Painter = void (*)(Canvas&);
// The position in this table is the index PaintPicture takes: 0 draws Reread and 12 draws Help.
constexpr Painter kPainters[] = {Reread, Registry,          Backup,      Add,  Edit,       Delete, SelectFromList,
                                 ChangeAssociation, EditAppList, Mark, JumpToMark, Find,   Help};

}  // namespace

Picture PaintPicture(int index, int size, PictureLook look) {
  Canvas canvas(size, kUnits);
  // An index outside the table leaves the canvas blank instead of failing.
  if (index >= 0 && index < static_cast<int>(std::size(kPainters))) kPainters[index](canvas);
  Picture picture = canvas.Take();
  // The disabled look is made from the finished picture, so both looks come from the same drawing.
  return look == PictureLook::Disabled ? DisabledLook(picture) : picture;
}

Picture PaintMarkPicture(int size) {
  // The mark uses a 16-unit grid, unlike the 24 units of the toolbar pictures.
  Canvas canvas(size, 16.0f);
  canvas.Line({4, 2}, {4, 14.5f}, 1.6f, kInk);
  canvas.FillPolygon({{4.6f, 2.2f}, {13.5f, 5}, {4.6f, 9.4f}}, kRed);
  return canvas.Take();
}

Picture PaintApplicationIcon(int size) {
  Canvas canvas(size, kUnits);
  canvas.FillRoundRect(1, 1, 23, 23, 4.5f, kBlue);
  // The lower half is drawn over in the darker colour. The flat strip from y 12 to 14 squares off
  // its rounded top corners, so the two colours meet in a straight line.
  canvas.FillRoundRect(1, 12, 23, 23, 4.5f, kDarkBlue);
  canvas.FillRoundRect(1, 12, 23, 14, 0, kDarkBlue);
  Sheet(canvas, 5, 3.5f, 15.5f, 18);
  canvas.FillCircle({16.5f, 16.5f}, 5.2f, kOrange);
  // A white arc of 270 degrees, from 200 to 470, is stroked on the orange disc, and a white
  // triangle is placed above it.
  canvas.StrokeArc({16.5f, 16.5f}, 2.6f, 1.5f, 200, 470, kWhite);
  canvas.FillPolygon({{18.8f, 11.7f}, {21.2f, 15.2f}, {17.2f, 15.4f}}, kWhite);
  return canvas.Take();
}

}  // namespace tavrel
