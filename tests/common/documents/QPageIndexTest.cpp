// The index of a page's boxes: what it answers equals what a walk of the page answers,
// for every kind and area, also after a label moved and its owner was filed anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "DiagramGenerator.h"
#include "FileSys.h"
#include "Markup.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QPageIndex.h"
#include "electrical/CElem.h"
#include "drawing/CText.h"
#include "electrical/QAttribute.h"
#include "electrical/Spoj.h"

namespace {

class PageIndexTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    testutil::DiagramShape shape;
    shape.pages = 2;
    shape.symbolsPerPage = 60;
    shape.kinds = 5;
    shape.wiresPerPage = 120;
    shape.textsPerPage = 8;
    CMarkup generated(testutil::DiagramXml(shape));
    ASSERT_TRUE(generated.Save(FileSys::ToStoredPath(tmp / "generated.sxe")));
    ASSERT_EQ(pages.LoadFromPath(FileSys::ToStoredPath(tmp / "generated.sxe")), LDR_LOADED);
    page = pages[0];
    ASSERT_NE(page, nullptr);
  }

  // What the page answers for areas across the whole page, each kind alone and all of
  // them, with and without clearance, skipping a symbol and a wire.
  std::vector<std::vector<CRect>> Answers() const {
    std::vector<CElem*> symbols;
    page->GetAllCElems(symbols);
    std::vector<CSpoj*> wires;
    page->GetAllWires(wires);
    const std::vector<const CDrawObj*> skip = {symbols.at(3), wires.at(5)};
    std::vector<std::vector<CRect>> answers;
    for (unsigned kinds : {1u, 2u, 4u, 8u, 16u, 32u, 63u})
      for (int clearance : {0, 4})
        for (int y = 0; y < 1200; y += 97)
          for (int x = 0; x < 4400; x += 233) {
            std::vector<CRect> out;
            page->GetObstacles(CRect(x, y, x + 150 + (x % 7) * 40, y + 90), kinds, clearance, skip, out);
            answers.push_back(out);
          }
    return answers;
  }

  testutil::TempDir tmp;
  QCollectionPages pages;
  QDocSxe* page = nullptr;
};

TEST_F(PageIndexTest, AnswersAsAWalkOfThePageDoes) {
  const auto walked = Answers();
  size_t found = 0;
  for (const auto& a : walked) found += a.size();
  ASSERT_GT(found, 1000u) << "the areas reach what the page draws";
  {
    const QDocSxe::IndexScope indexed(page);
    EXPECT_EQ(Answers(), walked);
  }
  // A wire's number and a symbol's label moved, each owner filed anew: the index answers
  // as the walk does after the move.
  std::vector<CSpoj*> wires;
  page->GetAllWires(wires);
  std::vector<CElem*> symbols;
  page->GetAllCElems(symbols);
  std::vector<std::vector<CRect>> moved;
  {
    const QDocSxe::IndexScope indexed(page);
    ASSERT_EQ(Answers(), walked);
    bool one = false;
    for (CSpoj* wire : wires)
      for (CSpoj::Wire_Label* label : {&wire->GetLabelFirst(), &wire->GetLabelMiddle(), &wire->GetLabelLast()})
        if (!one && !label->IsEmpty()) {
          one = true;
          CRect r = label->GetPosition();
          r.OffsetRect(300, 170);
          label->SetRect(r);
          page->Refile(wire);
        }
    ASSERT_TRUE(one);
    CText* reference = symbols.at(7)->GetAttributeByName(L"_ref")->GetLabel().get();
    ASSERT_NE(reference, nullptr);
    reference->MoveBy(CSize(-410, 260));
    page->Refile(symbols.at(7));
    moved = Answers();
  }
  EXPECT_NE(moved, walked);
  EXPECT_EQ(Answers(), moved);
}

// The grid alone: boxes filed, found once each near them, taken out with their owner.
TEST(PageIndexGrid, FilesFindsOnceAndTakesOutByOwner) {
  QPageIndex index(100);
  const auto* a = reinterpret_cast<const CDrawObj*>(0x10);
  const auto* b = reinterpret_cast<const CDrawObj*>(0x20);
  index.File(a, {{CRect(-250, -250, 250, 250), 1, a, a}, {CRect(900, 900, 950, 950), 2, a, a}});
  index.File(b, {{CRect(0, 0, 10, 10), 4, b, b}, {CRect(-5000000, 0, 5000000, 3), 8, b, b}});
  auto near = [&](const CRect& area) {
    std::vector<unsigned> kinds;
    index.ForEachNear(area, [&](const QPageIndex::Box& b) { kinds.push_back(b.kind); });
    std::sort(kinds.begin(), kinds.end());
    return kinds;
  };
  EXPECT_EQ(near(CRect(-300, -300, 300, 300)), (std::vector<unsigned>{1, 4, 8}));
  EXPECT_EQ(near(CRect(920, 920, 930, 930)), (std::vector<unsigned>{2, 8}));
  index.File(a, {{CRect(2000, 2000, 2010, 2010), 16, a, a}});
  EXPECT_EQ(near(CRect(-300, -300, 300, 300)), (std::vector<unsigned>{4, 8}));
  EXPECT_EQ(near(CRect(1990, 1990, 2000, 2000)), (std::vector<unsigned>{8, 16}));
  index.Unfile(b);
  EXPECT_EQ(index.GetCount(), 1u);
  EXPECT_EQ(near(CRect(-300, -300, 300, 300)), (std::vector<unsigned>{}));
}

}  // namespace
