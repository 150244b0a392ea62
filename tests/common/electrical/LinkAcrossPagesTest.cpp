#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QLayer.h"
#include "electrical/QLink.h"
#include "electrical/Spoj.h"
#include "foundation/QSettingsNumberingWire.h"

namespace {

// Two pages of one diagram, each with a wire named A that ends loose: the link label at
// either loose end names the place where the wire continues on the other page.
class TwoPages : public ::testing::Test {
 protected:
  void SetUp() override {
    pages.GetSettingsNumberingWire()->SetWireLabelDist_c(7);
    for (QDocSxe* page : {&first, &second}) {
      page->RecalculatePageSize();
      page->AddLayer(L"0");
    }
    first.SetName(L"1");
    second.SetName(L"2");
    leaving = AddWire(first, {{100, 100}, {300, 100}}, L"A");   // loose at its last end
    // Loose at its first end, with room for the label before it on the page.
    arriving = AddWire(second, {{150, 200}, {350, 200}}, L"A");
    leaving->SetIs_connected_first(true);
    arriving->SetIs_connected_last(true);
  }

  static CSpoj* AddWire(QDocSxe& page, std::initializer_list<CPoint> points, const CString& name) {
    auto* wire = new CSpoj();
    for (const CPoint& p : points) wire->AddPoint(p);
    wire->SetWireName(name);
    page.Add(wire);
    return wire;
  }

  static bool InLayer(QDocSxe& page, const CDrawObj* obj) {
    const CSoucastky* objects = page.Get_Current_Layer()->GetObjects();
    for (int i = 0; i < objects->GetCount(); ++i)
      if (objects->GetAt(i) == obj) return true;
    return false;
  }

  QCollectionPages pages;
  QDocSxe first{&pages};
  QDocSxe second{&pages};
  CSpoj* leaving = nullptr;
  CSpoj* arriving = nullptr;
};

TEST_F(TwoPages, LooseEndsShowWhereTheWireContinues) {
  const CString there = second.GetPageAndZone(CPoint(150, 200));
  const CString back = first.GetPageAndZone(CPoint(300, 100));
  ASSERT_EQ(there.Find(L"/2."), 0) << there;
  ASSERT_EQ(back.Find(L"/1."), 0) << back;
  leaving->Setup_Wire_Link(false, there, leaving->GetWireName());
  arriving->Setup_Wire_Link(true, back, arriving->GetWireName());

  QLinkWire* out = leaving->GetLink(false);
  QLinkWire* in = arriving->GetLink(true);
  ASSERT_NE(out, nullptr);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(leaving->GetLink(true), nullptr);
  // Each label lies on its own wire's page, beyond the loose end, and leads to the other.
  EXPECT_TRUE(InLayer(first, out));
  EXPECT_TRUE(InLayer(second, in));
  EXPECT_EQ(out->GetLinkPage(CPoint()), there);
  EXPECT_EQ(out->GetLinkName(), L"A");
  EXPECT_EQ(in->GetLinkPage(CPoint()), back);
  CPoint ref;
  out->GetRefPoint(ref, QUtilsMath::WEST);
  EXPECT_EQ(ref, CPoint(307, 100));
  in->GetRefPoint(ref, QUtilsMath::EAST);
  EXPECT_EQ(ref, CPoint(143, 200));
  CRect loose;
  ASSERT_TRUE(leaving->Get_Loose_End_Rect(loose));
  EXPECT_EQ(loose, out->GetPosition());
  ASSERT_TRUE(arriving->Get_Loose_End_Rect(loose));
  EXPECT_EQ(loose, in->GetPosition());

  // The wire renamed on page 1: the page renews its links, and the label that follows
  // (the same object, where the user left it) leads to the new name.
  out->MoveBy(CSize(20, 0));
  leaving->SetWireName_From_Properties(L"B");
  EXPECT_EQ(leaving->GetWireName(), L"B");
  leaving->Setup_Wire_Link(false, L"/3.C4", leaving->GetWireName());
  EXPECT_EQ(leaving->GetLink(false), out);
  EXPECT_EQ(out->GetLinkName(), L"B");
  EXPECT_EQ(out->GetLinkText(), L"/3.C4");
  out->GetRefPoint(ref, QUtilsMath::WEST);
  EXPECT_EQ(ref, CPoint(327, 100));

  // Connected at both ends, a wire has no loose-end label to show.
  leaving->SetIs_connected_last(true);
  EXPECT_FALSE(leaving->Get_Loose_End_Rect(loose));
}

// Two wires on page 1 whose loose ends face each other 10 mm apart, each continued on page
// 2: their link labels, each beyond its end, would stand over each other; they are laid
// out so that every label stands apart from the others, in either order of the wires and
// however often the page lays its links out.
TEST_F(TwoPages, LinkLabelsOfLooseEndsFacingEachOtherDoNotOverlap) {
  const struct {
    const char* name;
    bool reversed;  // the right-hand wire added first
  } cases[] = {{"left wire first", false}, {"right wire first", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QCollectionPages diagram;
    diagram.GetSettingsNumberingWire()->SetWireLabelDist_c(7);
    const auto addPage = [&](const wchar_t* name) {
      auto page = std::make_shared<QDocSxe>(&diagram);
      page->RecalculatePageSize();
      page->SetName(name);
      page->AddLayer(L"0");
      page->SetCurrentLayer(0);
      diagram.AddPage(QOnePage(page));
      return page.get();
    };
    QDocSxe& one = *addPage(L"1");
    QDocSxe& two = *addPage(L"2");
    CSpoj* left = nullptr;
    CSpoj* right = nullptr;
    // Loose where they face each other, at x 300 and 400.
    const auto addLeft = [&] { left = AddWire(one, {{100, 100}, {300, 100}}, L"701"); };
    const auto addRight = [&] { right = AddWire(one, {{400, 100}, {600, 100}}, L"702"); };
    if (c.reversed) {
      addRight();
      addLeft();
    } else {
      addLeft();
      addRight();
    }
    left->SetIs_connected_first(true);
    right->SetIs_connected_last(true);
    // Where they continue on page 2.
    AddWire(two, {{100, 300}, {200, 300}}, L"701")->SetIs_connected_last(true);
    AddWire(two, {{100, 400}, {200, 400}}, L"702")->SetIs_connected_last(true);
    for (int pass = 1; pass <= 2; ++pass) {
      SCOPED_TRACE(pass);
      one.Setup_Wire_Links_All_Wires_In_This_Page();
      QLinkWire* a = left->GetLink(false);
      QLinkWire* b = right->GetLink(true);
      ASSERT_NE(a, nullptr);
      ASSERT_NE(b, nullptr);
      ASSERT_FALSE(a->GetLinkText().IsEmpty());
      ASSERT_FALSE(b->GetLinkText().IsEmpty());
      CRect boxA = a->GetPosition(), boxB = b->GetPosition();
      boxA.NormalizeRect();
      boxB.NormalizeRect();
      ASSERT_FALSE(boxA.IsRectEmpty());
      ASSERT_FALSE(boxB.IsRectEmpty());
      CRect both;
      EXPECT_FALSE(both.IntersectRect(boxA, boxB))
          << boxA.left << "," << boxA.top << "," << boxA.right << "," << boxA.bottom << " and " << boxB.left << ","
          << boxB.top << "," << boxB.right << "," << boxB.bottom;
    }
  }
}

}  // namespace
