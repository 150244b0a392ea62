// The preview list's lines drawn without a window: the selection round a white inner
// area, light yellow on the focused line, and the painter's drawing inside it.
#include <gtest/gtest.h>

#include <vector>

#include "DC.h"
#include "Surfaces.h"
#include "panels/QListDocPreview.h"

namespace {

// The colours differ from one another, so a single pixel tells whether the edge or the inner area
// was painted there.
constexpr COLORREF kHighlight = RGB(48, 96, 200), kBackground = RGB(230, 230, 230), kWhite = RGB(255, 255, 255);

// A painter that records what it was asked and inks the middle of its rectangle.
class RecordingPainter : public QDocPreviewPainter {
 public:
  // Inks a 4 by 4 square: for the rectangle (2, 101, 98, 299) the centre is (50, 200) and the ink
  // covers 48 to 51 across and 198 to 201 down.
  void DrawPreviewItem(int index, CDC* dc, const CRect& rect) override {
    calls.push_back({index, rect});
    CRect dot(rect.CenterPoint().x - 2, rect.CenterPoint().y - 2, rect.CenterPoint().x + 2, rect.CenterPoint().y + 2);
    dc->FillSolidRect(&dot, RGB(0, 0, 0));
  }
  struct Call {
    int index;
    CRect rect;
  };
  std::vector<Call> calls;
};

TEST(ListDocPreview, LinesShowSelectionFocusAndThePaintersDrawing) {
  const CRect line(0, 0, 100, QListDocPreview::kLineHeight);
  struct Case {
    const char* name;
    bool selected, focused;
    COLORREF edge, inside;
  };
  // Selection changes only the edge and focus only the inside, so the four combinations show that
  // neither affects the other.
  const Case cases[] = {
      {"plain", false, false, kBackground, kWhite},
      {"selected", true, false, kHighlight, kWhite},
      {"focused", false, true, kBackground, QListDocPreview::kFocusColour},
      {"selected and focused", true, true, kHighlight, QListDocPreview::kFocusColour},
  };
  for (const Case& c : cases) {
    CImageSurface image(100, QListDocPreview::kLineHeight);
    QListDocPreview::DrawLine(&image.GetDC(), line, 3, c.selected, c.focused, kHighlight, kBackground, nullptr);
    EXPECT_EQ(image.GetPixel(0, 100), c.edge) << c.name << ": 2 pixels at the left";
    EXPECT_EQ(image.GetPixel(1, 100), c.edge) << c.name;
    EXPECT_EQ(image.GetPixel(50, 0), c.edge) << c.name << ": 1 pixel at the top";
    EXPECT_EQ(image.GetPixel(2, 1), c.inside) << c.name << ": the inner area";
    EXPECT_EQ(image.GetPixel(50, 100), c.inside) << c.name << ": without a painter nothing more";
    // The inner area's right bound is exclusive: column 97 is its last, and 98 already belongs to
    // the edge.
    EXPECT_EQ(image.GetPixel(97, 198), c.inside) << c.name;
    EXPECT_EQ(image.GetPixel(98, 100), c.edge) << c.name;
  }

  RecordingPainter painter;
  CImageSurface image(100, 300);
  // This line starts at y = 100, so a painter rectangle measured from the image's top would show
  // up. Taking 2 off left and right and 1 off top and bottom turns (0, 100, 100, 300) into (2,
  // 101, 98, 299).
  QListDocPreview::DrawLine(&image.GetDC(), CRect(0, 100, 100, 300), 2, false, false, kHighlight, kBackground,
                            &painter);
  ASSERT_EQ(painter.calls.size(), 1u);
  EXPECT_EQ(painter.calls[0].index, 2);
  EXPECT_EQ(painter.calls[0].rect, CRect(2, 101, 98, 299));
  EXPECT_EQ(image.GetPixel(50, 200), RGB(0, 0, 0));
}

}  // namespace
