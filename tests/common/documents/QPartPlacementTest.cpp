// Exploding a placed symbol: the objects of its part land on the page where the symbol drew
// them, turned, mirrored and scaled as it was; the page looks the same before and after.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Markup.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "documents/Repository.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/QFreeText.h"
#include "electrical/CElem.h"
#include "documents/QPartPlacement.h"

namespace {

// Lines, a polyline, rectangles and ellipses upright and turned, a rounded rectangle, a
// chord, a pie and an arc, a circle, a three-point arc; with texts or without.
const wchar_t* const kShapes =
    L"<line op-lw=\"3\" pts=\"0,-120,0,-40,\" />"
    L"<polyline op-lw=\"2\" pts=\"-150,100,-110,60,-70,100,-30,60,\" />"
    L"<rect left=\"-60\" top=\"-40\" right=\"40\" bottom=\"20\" op-lw=\"3\" />"
    L"<rect left=\"60\" top=\"-100\" right=\"140\" bottom=\"-60\" a=\"300\" op-lw=\"2\" />"
    L"<ellipse left=\"-140\" top=\"-110\" right=\"-80\" bottom=\"-70\" op-lw=\"2\" />"
    L"<ellipse left=\"70\" top=\"30\" right=\"150\" bottom=\"70\" a=\"-450\" op-lw=\"2\" />"
    L"<roundRect left=\"-140\" top=\"0\" right=\"-90\" bottom=\"40\" rX=\"20\" rY=\"20\" op-lw=\"2\" />"
    L"<arc left=\"-40\" top=\"40\" right=\"40\" bottom=\"120\" bX=\"40\" bY=\"0\" eX=\"-40\" eY=\"-20\" op-lw=\"2\" />"
    L"<pie left=\"60\" top=\"90\" right=\"120\" bottom=\"150\" bX=\"30\" bY=\"-30\" eX=\"-30\" eY=\"0\" op-lw=\"2\" />"
    L"<chord left=\"100\" top=\"-40\" right=\"160\" bottom=\"10\" bX=\"30\" bY=\"20\" eX=\"-30\" eY=\"0\" op-lw=\"2\" />"
    L"<circle centerx=\"-100\" centery=\"140\" tangentx=\"-75\" tangenty=\"140\" op-lw=\"2\" />"
    L"<arc_3p p_1x=\"0\" p_1y=\"140\" p_2x=\"30\" p_2y=\"170\" p_3x=\"70\" p_3y=\"150\" op-lw=\"2\" />";
const wchar_t* const kTexts =
    L"<text x=\"40\" y=\"-130\" f=\"80,0,0,0,DejaVu Sans,000000\" al=\"2\">A1 {U}</text>"
    L"<text x=\"-120\" y=\"-20\" f=\"70,0,0,0,DejaVu Sans,000000\" a=\"900\" tws=\"1\" al=\"9\">K</text>"
    L"<text x=\"120\" y=\"120\" f=\"70,0,0,0,DejaVu Sans,000000\" tws=\"0\" al=\"6\">Q</text>";

class QPartPlacementTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    // Symbols draw their lines as wide as the page does, as the program sets it up.
    savedCoef = CDrawObj::m_coefThick;
    CDrawObj::m_coefThick = 1.0;
    pages.AddPageByName(L"1", true, true);
    page = pages[0];
    Part(L"G-SHAPES", kShapes, L"");
    Part(L"G-TEXTS", kShapes, kTexts);
  }
  void TearDown() override {
    CDrawObj::m_coefThick = savedCoef;
    FreshSettingsTest::TearDown();
  }
  void Part(const wchar_t* guid, const wchar_t* shapes, const wchar_t* texts) {
    const CString xml = CString(L"<repo><zdg name=\"Test\\") + guid + L".zdg\" lG=\"" + guid +
                        L"\"><layers current=\"0\"><layer name=\"0\" v=\"1\">" + shapes + texts +
                        L"<outlet x=\"0\" y=\"-120\" /><outlet x=\"0\" y=\"180\" /></layer></layers></zdg></repo>";
    CMarkup repo{xml};
    ASSERT_TRUE(repo.FindElem(L"repo"));
    page->GetRepository()->LoadFromXml(&repo, false);
    QDocZdg* pd = page->GetRepository()->GetPdVolatile(guid);
    ASSERT_NE(pd, nullptr);
    ASSERT_GT(pd->Get_Current_Layer()->GetObjects()->GetCount(), 10);
    pd->CalculateSize();
  }
  // The page around (1000, 1000), one pixel a unit.
  std::unique_ptr<CImageSurface> Draw() {
    auto image = std::make_unique<CImageSurface>(kSide, kSide);
    CDC& dc = image->GetDC();
    dc.SetWindowOrg(1000 - kSide / 2, 1000 - kSide / 2);
    page->Draw(&dc, true, nullptr, false, false, 0);
    return image;
  }

  static constexpr int kSide = 600;
  double savedCoef = 0;
  QCollectionPages pages;
  QDocSxe* page = nullptr;
};

bool Inked(const CImageSurface& image, int x, int y) {
  const COLORREF c = image.GetPixel(x, y);
  return GetRValue(c) < 200 || GetGValue(c) < 200 || GetBValue(c) < 200;
}

// Inked pixels of a with no inked pixel of b within the reach around: a line drawn a
// fraction of a unit aside still matches.
int Unmatched(const CImageSurface& a, const CImageSurface& b, int reach, int* inked) {
  int odd = 0;
  *inked = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      if (!Inked(a, x, y)) continue;
      ++*inked;
      bool matched = false;
      for (int dy = -reach; dy <= reach && !matched; ++dy)
        for (int dx = -reach; dx <= reach && !matched; ++dx) {
          const int u = x + dx, v = y + dy;
          matched = u >= 0 && v >= 0 && u < b.Width() && v < b.Height() && Inked(b, u, v);
        }
      if (!matched) ++odd;
    }
  return odd;
}

TEST_F(QPartPlacementTest, TheExplodedDrawingIsWhatTheSymbolShowed) {
  struct Case {
    const wchar_t* guid;
    int turns;
    int angle;  // tenths, when turns is -1
    int flipHor, flipVer;
    double scaleX, scaleY;
  };
  const Case cases[] = {
      {L"G-TEXTS", 0, 0, 0, 0, 1.0, 1.0},     {L"G-TEXTS", 2, 0, 0, 0, 1.0, 1.0},
      {L"G-TEXTS", 1, 0, 0, 0, 1.0, 1.0},     {L"G-TEXTS", 0, 0, 1, 0, 1.0, 1.0},
      {L"G-TEXTS", 0, 0, 0, 1, 1.0, 1.0},     {L"G-TEXTS", 6, 0, 1, 0, 1.0, 1.0},
      {L"G-TEXTS", 4, 0, 1, 1, 1.0, 1.0},     {L"G-TEXTS", -1, 300, 0, 1, 1.0, 1.0},
      {L"G-TEXTS", 0, 0, 0, 0, 1.5, 1.5},     {L"G-SHAPES", 0, 0, 0, 0, 1.5, 0.75},
      {L"G-SHAPES", 2, 0, 0, 0, 0.8, 1.4},    {L"G-SHAPES", 2, 0, 1, 0, 1.6, 0.9},
      {L"G-SHAPES", 1, 0, 0, 1, 1.3, 0.8},    {L"G-SHAPES", -1, 1200, 1, 1, 0.7, 1.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << CString(c.guid).GetString() << " turns " << c.turns << " angle " << c.angle
                                    << " flips " << c.flipHor << c.flipVer << " scales " << c.scaleX << " "
                                    << c.scaleY);
    auto* symbol = new CElem(CRect(950, 950, 1050, 1050), c.guid, page, 1.0);
    if (c.turns >= 0)
      symbol->SetTurns(c.turns);
    else
      symbol->SetAngle(c.angle);
    symbol->SetHorizontal(c.flipHor);
    symbol->SetVertical(c.flipVer);
    symbol->Set_Scales(c.scaleX, c.scaleY);
    symbol->Set_Param(L"U", L"24V");
    symbol->UpdateSize();
    page->Add(symbol);
    const auto before = Draw();

    const std::vector<CDrawObj*> made = QPartPlacement::Explode(*symbol, *page);
    ASSERT_EQ(made.size(), page->GetObjectsFromCurrentLayer()->GetCount() - 1u);
    ASSERT_GE(made.size(), 12u);
    page->Remove(symbol);
    for (CDrawObj* obj : made) {
      EXPECT_TRUE(obj->GetSelected());
      obj->SetSelected(0);
    }
    const auto after = Draw();

    int inked = 0;
    const int lost = Unmatched(*before, *after, 1, &inked);
    EXPECT_GT(inked, 2000) << "the symbol was drawn";
    int inkedAfter = 0;
    const int added = Unmatched(*after, *before, 1, &inkedAfter);
    EXPECT_LT(lost * 200, inked) << lost << " of " << inked << " inked pixels of the symbol are missing";
    EXPECT_LT(added * 200, inkedAfter) << added << " of " << inkedAfter << " inked pixels are new";
    if (HasFailure()) {
      const std::string name = "explode_" + std::to_string(&c - cases);
      before->SavePng(testing::TempDir() + name + "_before.png");
      after->SavePng(testing::TempDir() + name + "_after.png");
    }
    // The page empty for the next case.
    while (page->GetObjectsFromCurrentLayer()->GetCount() > 0) {
      page->Remove(page->GetObjectsFromCurrentLayer()->GetAt(0));
    }
  }
}

// A text of the part shows the symbol's parameter, turned with the symbol.
TEST_F(QPartPlacementTest, TextsTakeTheSymbolsTurnAndParameters) {
  auto* symbol = new CElem(CRect(950, 950, 1050, 1050), L"G-TEXTS", page, 1.0);
  symbol->SetTurns(2);
  symbol->Set_Param(L"U", L"24V");
  symbol->UpdateSize();
  page->Add(symbol);
  std::vector<QFreeText*> texts;
  for (CDrawObj* obj : QPartPlacement::Explode(*symbol, *page))
    if (auto* text = dynamic_cast<QFreeText*>(obj)) texts.push_back(text);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0]->GetText(), L"A1 24V");
  EXPECT_EQ(texts[0]->GetAngle(), 900) << "turned with the symbol";
  // Left-aligned at (40, -130) of the part: a quarter turn puts the pivot at (-130, -40).
  EXPECT_EQ(texts[0]->GetPivot(), CPoint(1000 - 130, 1000 - 40));
  EXPECT_EQ(texts[1]->GetAngle(), -1800) << "half a turn";
  EXPECT_EQ(texts[2]->GetAngle(), 0) << "a text that does not turn with its symbol stays upright";
  page->Remove(symbol);
}

}  // namespace
