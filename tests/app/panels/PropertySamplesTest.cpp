// The drawn samples of the property pane's drop-down rows, rendered without a window:
// the end cap, colour and end marks of line endings, the dots of wire shapes, the plain
// line of arrow type 0 in the value cell, and the hatch inside its outline.
#include <gtest/gtest.h>

#include <memory>

#include "DC.h"
#include "Surfaces.h"
#include "panels/PropertySamples.h"

namespace {

using K = PropertyRowKind;

// The cell or list entry drawn into: 200 × 50 pixels at the image's origin.
const CRect kArea(0, 0, 200, 50);

std::unique_ptr<CImageSurface> Render(K kind, int value, bool entry) {
  auto image = std::make_unique<CImageSurface>(kArea.Width(), kArea.Height());
  DrawPropertySample(&image->GetDC(), kind, value, kArea, entry);
  return image;
}

enum class Ink { White, Cyan, Dark };

Ink Classify(COLORREF c) {
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  if (r > 230 && g > 230 && b > 230) return Ink::White;
  if (r < 80 && g > 200 && b > 200) return Ink::Cyan;
  if (r < 110 && g < 110 && b < 110) return Ink::Dark;
  return Ink::White;  // a soft edge: neither of the two inks
}

const char* Name(Ink ink) { return ink == Ink::White ? "white" : ink == Ink::Cyan ? "cyan" : "dark"; }

// Pixels inked (not white) in the rows of the rectangle.
int InkedIn(const CImageSurface& image, const CRect& r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (Classify(image.GetPixel(x, y)) != Ink::White) ++n;
  return n;
}

// In the value cell a line ending is drawn from (9, 25) to (161, 25), 20 pixels wide;
// in a list entry from (12, 25) to the entry's right edge less 12 (188, 25). Wire shapes
// run from (9, 25) to (161, 25) in the cell, their dots of radius 5 at the ends.
TEST(PropertySamples, PixelsOfLineEndingsAndWireShapes) {
  struct Case {
    const char* name;
    K kind;
    int value;
    bool entry;
    CPoint at;
    Ink ink;
  };
  const Case cases[] = {
      {"the thick line is cyan", K::LineEnding, 1, false, {85, 25}, Ink::Cyan},
      {"and 20 pixels wide", K::LineEnding, 1, false, {85, 17}, Ink::Cyan},
      {"not wider", K::LineEnding, 1, false, {85, 12}, Ink::White},
      {"the line itself has no mark", K::LineEnding, 1, false, {30, 25}, Ink::Cyan},
      {"a square end reaches into the corner", K::LineEnding, 1, false, {1, 17}, Ink::Cyan},
      {"a round end does not", K::LineEnding, 0, false, {1, 17}, Ink::White},
      {"a round end reaches along the line", K::LineEnding, 0, false, {3, 25}, Ink::Cyan},
      {"a flat end stops at the point", K::LineEnding, 2, false, {5, 25}, Ink::White},
      {"the start point is ringed black", K::LineEnding, 1, false, {8, 24}, Ink::Dark},
      {"the end point is ringed black", K::LineEnding, 1, false, {162, 26}, Ink::Dark},
      {"the cell leaves 30 pixels for its button", K::LineEnding, 2, false, {175, 25}, Ink::White},
      {"a list entry runs to its edge", K::LineEnding, 2, true, {180, 25}, Ink::Cyan},
      {"wire shape 0 is a line", K::WireShape, 0, false, {85, 25}, Ink::Dark},
      {"wire shape 0 has no start dot", K::WireShape, 0, false, {12, 22}, Ink::White},
      {"wire shape 0 has no end dot", K::WireShape, 0, false, {158, 22}, Ink::White},
      {"wire shape 1 has a start dot", K::WireShape, 1, false, {12, 22}, Ink::Dark},
      {"wire shape 1 has no end dot", K::WireShape, 1, false, {158, 22}, Ink::White},
      {"wire shape 2 has an end dot", K::WireShape, 2, false, {158, 22}, Ink::Dark},
      {"wire shape 3 has both, start", K::WireShape, 3, false, {12, 28}, Ink::Dark},
      {"wire shape 3 has both, end", K::WireShape, 3, false, {164, 28}, Ink::Dark},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto image = Render(k.kind, k.value, k.entry);
    ASSERT_TRUE(image->IsValid());
    EXPECT_STREQ(Name(Classify(image->GetPixel(k.at.x, k.at.y))), Name(k.ink));
  }
}

// Arrow type 0 is a plain line in the cell; the other types draw a head off the line.
// A hatch fills its outline, the value -1 leaves it empty, and the cell's outline ends 30
// pixels before the right edge.
TEST(PropertySamples, ArrowHeadsAndHatches) {
  const CRect offLine(0, 0, 200, 22);  // above the middle line
  auto plain = Render(K::Arrow, 0, false);
  EXPECT_GT(InkedIn(*plain, CRect(0, 24, 200, 27)), 100);
  EXPECT_EQ(InkedIn(*plain, offLine), 0);
  auto headed = Render(K::Arrow, 5, false);
  EXPECT_GT(InkedIn(*headed, offLine), 0);

  const CRect inside(5, 5, 165, 45);
  EXPECT_EQ(InkedIn(*Render(K::Hatch, -1, false), inside), 0);
  for (int type = 0; type <= 5; ++type) EXPECT_GT(InkedIn(*Render(K::Hatch, type, false), inside), 0) << type;
  auto cell = Render(K::Hatch, 1, false);
  EXPECT_GT(InkedIn(*cell, CRect(169, 10, 171, 40)), 0);  // the right edge of the outline
  EXPECT_EQ(InkedIn(*cell, CRect(172, 0, 200, 50)), 0);
  EXPECT_GT(InkedIn(*Render(K::Hatch, 1, true), CRect(185, 5, 199, 45)), 0);
}

}  // namespace
