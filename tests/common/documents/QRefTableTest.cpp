// Cross-reference tables of placed symbols: what they list, where they appear, what they
// answer at a point, and that a deleted table leaves nothing behind in the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Markup.h"
#include "RecordingDC.h"
#include "drawing/ObjColors.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "documents/QRefTable.h"
#include "documents/RefGrid.h"
#include "electrical/CElem.h"
#include "electrical/QComponents.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsSymbol.h"

namespace {

// Two pages of one diagram with a reference grid on the left and top edges; the
// diagram's repository holds a small part.
class RefTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMarkup repo{CString(L"<repo><zdg name=\"Relays\\K.zdg\" lG=\"G-K\"/></repo>")};
    ASSERT_TRUE(repo.FindElem(L"repo"));
    pages.GetRepository()->LoadFromXml(&repo, false);
    QSettingsRefGrid* grid = pages.GetSettingsRefGrid();
    grid->SetGridLeft(true);
    grid->SetGridTop(true);
    grid->SetFieldSize(50);
    pages.GetFontCollection()->Init();
    for (QDocSxe* p : {&page1, &page2}) {
      p->AddLayer(L"0");
      p->RecalculatePageSize();
    }
    page1.SetName(L"P1");
    page2.SetName(L"P2");
  }

  // A symbol of the part with that reference, centred at the point.
  CElem* Place(QDocSxe& page, const wchar_t* ref, CPoint centre) {
    auto* e = new CElem(CRect(centre.x - 100, centre.y - 50, centre.x + 100, centre.y + 50), L"G-K", &page, 1.0);
    e->AddDefaultRefAndType(ref, L"", 0, 0);
    page.Add(e);
    return e;
  }

  CString Zone(const QDocSxe& page, CPoint p) const {
    CString zone;
    GetRefGridZone(page.GetRect(), p, zone, *pages.GetSettingsRefGrid());
    return zone;
  }

  static QRefTable* TableOf(const CElem* e) { return dynamic_cast<QRefTable*>(e->GetRefTable()); }

  QCollectionPages pages;
  QDocSxe page1{&pages};
  QDocSxe page2{&pages};
};

// A relay on two pages: the coil lists both contacts, each contact lists the coil; the
// rows read reference, page and zone.
TEST_F(RefTableTest, TableListsTheOtherPartsOfTheComponentOnTwoPages) {
  ASSERT_GT(page1.GetRect().Width(), 1200);
  const CPoint coilAt(300, 300), firstAt(1200, 300), secondAt(700, 900);
  CElem* coil = Place(page1, L"K1", coilAt);
  CElem* first = Place(page1, L"K1.1", firstAt);
  CElem* second = Place(page2, L"K1.2", secondAt);
  QComponents components;
  components.AddSymbolToComponent(L"K1", 1, L"P1", Zone(page1, coilAt));
  components.AddSymbolToComponent(L"K1.1", 1, L"P1", Zone(page1, firstAt));
  components.AddSymbolToComponent(L"K1.2", 2, L"P2", Zone(page2, secondAt));
  for (CElem* e : {coil, first, second})
    e->UpdateQRefTable(components.GetComponent(QComponents::GetComponentName(e->GetRefText())));

  QRefTable* table = TableOf(coil);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetComponentName(), L"K1");
  ASSERT_EQ(table->GetRowCount(), 2);
  EXPECT_GT(table->GetRowHeight(), 0);
  // The table lies in the symbol's page and cannot be deleted on its own.
  EXPECT_EQ(page1.GetObjectLayer(table), 0);
  EXPECT_FALSE(table->CanBeDeleted());

  const CRect r = table->GetPosition();
  const int h = table->GetRowHeight();
  EXPECT_EQ(r.Height(), 2 * h);
  EXPECT_EQ(table->GetReferenceAt(CPoint(r.left, r.top)), L"K1.1/P1." + Zone(page1, firstAt));
  EXPECT_EQ(table->GetReferenceAt(CPoint(r.left, r.top + h + 1)), L"K1.2/P2." + Zone(page2, secondAt));
  EXPECT_EQ(table->GetReferenceAt(CPoint(r.left, r.top - 1)), L"");
  EXPECT_EQ(table->GetReferenceAt(CPoint(r.left, r.top + 2 * h)), L"");
  EXPECT_EQ(Zone(page2, secondAt), L"B2");

  for (CElem* contact : {first, second}) {
    ASSERT_NE(TableOf(contact), nullptr);
    ASSERT_EQ(TableOf(contact)->GetEntries().size(), 1u);
    EXPECT_EQ(TableOf(contact)->GetEntries()[0].ref, L"K1");
  }
  EXPECT_EQ(second->GetDocument(), &page2);
  EXPECT_EQ(page2.GetObjectLayer(TableOf(second)), 0);

  // Drawn row under row in the cross-reference font; the selection frame lies just outside.
  CRecordingDC dc;
  table->Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
  const auto rows = dc.Calls("DrawText");
  ASSERT_EQ(rows.size(), 2u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].args[0], r.left);
    EXPECT_EQ(rows[i].args[1], r.top + static_cast<int>(i) * h);
  }
  EXPECT_EQ(rows[1].text, (L"K1.2/P2." + Zone(page2, secondAt)).GetString());
  EXPECT_EQ(dc.Count("SetTextColor"), 1u);  // the font's blue
  dc.ClearRecords();
  table->DrawTracker(&dc, CDrawObj::trackSelected);
  const auto segments = dc.Segments();
  ASSERT_FALSE(segments.empty());
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (const auto& seg : segments) {
    minX = std::min({minX, seg.x1, seg.x2});
    minY = std::min({minY, seg.y1, seg.y2});
    maxX = std::max({maxX, seg.x1, seg.x2});
    maxY = std::max({maxY, seg.y1, seg.y2});
  }
  EXPECT_EQ(CRect(int(minX), int(minY), int(maxX), int(maxY)), CRect(r.left - 5, r.top - 3, r.right + 6, r.bottom + 2));

  // A second update refills the same table.
  coil->UpdateQRefTable(components.GetComponent(L"K1"));
  EXPECT_EQ(TableOf(coil), table);
  EXPECT_EQ(table->GetRowCount(), 2);
}

// A contact whose coil is not drawn has a table without rows: nothing at any point.
TEST_F(RefTableTest, TableWithoutRowsAnswersEmpty) {
  CElem* contact = Place(page1, L"K2.1", CPoint(400, 400));
  QComponents components;
  components.AddSymbolToComponent(L"K2.1", 1, L"P1", L"A1");
  contact->UpdateQRefTable(components.GetComponent(L"K2"));
  QRefTable* table = TableOf(contact);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetRowCount(), 0);
  const CRect r = table->GetPosition();
  for (int dy : {-1, 0, 1, 100}) EXPECT_EQ(table->GetReferenceAt(CPoint(r.left, r.top + dy)), L"") << dy;

  QRefTable loose;
  EXPECT_EQ(loose.GetReferenceAt(CPoint(0, 0)), L"");
}

// A stored place is used again after loading; a deleted table is not written, and after
// reloading a new table starts at the next attribute position, not at the old spot.
TEST_F(RefTableTest, StoredPlaceAfterLoadingAndDeleteSaveReload) {
  QComponents components;
  components.AddSymbolToComponent(L"K3", 1, L"P1", L"A1");
  components.AddSymbolToComponent(L"K3.1", 1, L"P1", L"A2");
  auto read = [&](const CString& xml) {
    CMarkup reader(xml);
    EXPECT_TRUE(reader.FindElem(L"elem"));
    auto* e = new CElem(&reader, &page1);
    e->UpdateSize();
    page1.Add(e);
    return e;
  };
  CElem* e = read(L"<elem lG=\"G-K\" x=\"1000\" y=\"500\"><attributes><attribute name=\"_ref\" value=\"K3\" v=\"1\"/>"
                  L"</attributes><refTable left=\"40\" right=\"140\" top=\"-30\" rel=\"1\"/></elem>");
  ASSERT_EQ(e->GetRefText(), L"K3");
  e->UpdateQRefTable(components.GetComponent(L"K3"));
  ASSERT_NE(TableOf(e), nullptr);
  // The stored place relative to the centre (1000, 500); the table grows from the edge on
  // the labels' side.
  const bool labelsLeft = QSettings::GetInstance()->GetSettingsSymbols()->GetLabelsLeft();
  const CRect placed = TableOf(e)->GetPosition();
  EXPECT_EQ(placed.top, 470);
  if (labelsLeft)
    EXPECT_EQ(placed.right, 1140);
  else
    EXPECT_EQ(placed.left, 1040);

  CMarkup live;
  e->SaveToXml(&live);
  EXPECT_NE(live.GetDoc().Find(L"top=\"-30\" rel=\"1\""), -1) << live.GetDoc().GetString();

  QRefTable* old = TableOf(e);
  e->DeleteRefTable();
  EXPECT_EQ(page1.GetObjectLayer(old), -1);
  CMarkup saved;
  e->SaveToXml(&saved);
  const CString xml = saved.GetDoc();
  EXPECT_EQ(xml.Find(L"refTable"), -1) << xml.GetString();

  CElem* again = read(xml);
  EXPECT_EQ(again->GetStoredTablePlace(), nullptr);
  again->UpdateQRefTable(components.GetComponent(L"K3"));
  ASSERT_NE(TableOf(again), nullptr);
  EXPECT_NE(TableOf(again)->GetPosition().top, 470);
}

// Symbols elsewhere than on a diagram page get no table.
TEST_F(RefTableTest, NoTableOutsideADiagram) {
  QDocZdg symbol;
  symbol.OnNewDocument();
  CElem e(CRect(0, 0, 200, 100), L"G-K", &symbol, 1.0);
  QComponent component(L"K1");
  component.AddSymbol(L"K1.1", 1, L"P1", L"A1");
  e.UpdateQRefTable(&component);
  EXPECT_EQ(e.GetRefTable(), nullptr);
}

}  // namespace
