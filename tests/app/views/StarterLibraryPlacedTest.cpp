// The starter library's symbols placed on a diagram page as the symbol tool places them:
// each symbol's texts stand clear of each other and of its drawing, the reference and
// type to the left of it; a coil and contacts placed one after the other form one
// component, so their cross references show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <vector>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/CSoucastky.h"
#include "documents/QDocZdg.h"
#include "documents/QLayer.h"
#include "documents/QRefTable.h"
#include "dlg/QDlgRenumber.h"
#include "electrical/Spoj.h"
#include "reports/QReportGridBom.h"
#include "reports/QReportGridLot.h"
#include "../../common/reports/MemoryGrid.h"
#include "drawing/CText.h"
#include "drawing/DrawPoly.h"
#include "electrical/CElem.h"
#include "electrical/QAttribute.h"
#include "foundation/QSettings.h"
#include "shell/CAppCore.h"
#include "views/QSxeDoc.h"

namespace {

namespace fs = std::filesystem;

class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};

class StarterLibraryPlacedTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
    ASSERT_TRUE(doc.OnNewDocument());
  }
  void TearDown() override {
    CAppCore::SetSymbolPath(CString());
    FreshSettingsTest::TearDown();
  }
  // Places the library symbol (a path below the library) with its centre at the point.
  CElem* Place(const CString& relative, CPoint at) {
    CAppCore::SetSymbolPath(relative);
    return dynamic_cast<CElem*>(doc.InsertElem(0, CRect(at, at)));
  }

  FakeShellUi ui;
  Diagram doc;
};

std::vector<CString> LibrarySymbols() {
  const fs::path root = testutil::SourceDir() / "library";
  std::vector<CString> out;
  for (const auto& e : fs::recursive_directory_iterator(root / "IEC"))
    if (e.is_regular_file() && e.path().extension() == ".zdg")
      out.push_back(FileSys::ToStoredPath(fs::relative(e.path(), root)));
  std::sort(out.begin(), out.end());
  return out;
}

bool Overlap(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether the segment crosses the rectangle's inside.
bool Crosses(CPoint p, CPoint q, const CRect& r) {
  for (int i = 0; i <= 64; ++i) {
    const CPoint s(p.x + (q.x - p.x) * i / 64, p.y + (q.y - p.y) * i / 64);
    if (s.x > r.left && s.x < r.right && s.y > r.top && s.y < r.bottom) return true;
  }
  return false;
}

struct Drawing {
  std::vector<std::pair<CPoint, CPoint>> segments;
  std::vector<CRect> shapes;  // closed shapes and texts
  int left = 0;               // the leftmost x of the drawing
};

// The part's drawing as it stands on the page about the symbol's centre (scale 1, not
// turned).
Drawing DrawingOf(const CElem& symbol) {
  Drawing d;
  const QDocZdg* part = symbol.GetPartDescription();
  if (!part) return d;
  const CPoint c = symbol.GetPosition().CenterPoint();
  bool first = true;
  auto extend = [&](int x) {
    d.left = first ? x : std::min(d.left, x);
    first = false;
  };
  for (int l = 0; l < part->GetLayers().GetCount(); ++l) {
    const CSoucastky* objects = part->GetLayers().GetAt(l)->GetObjects();
    for (int i = 0; i < objects->GetCount(); ++i) {
      CDrawObj* obj = objects->GetAt(i);
      if (!obj || obj->IsOutlet()) continue;
      if (auto* poly = dynamic_cast<QPoly*>(obj); poly && !poly->IsClosed()) {
        for (int k = 1; k < poly->GetPointsCount(); ++k)
          d.segments.push_back({poly->GetPoint(k - 1).ToCPoint() + c, poly->GetPoint(k).ToCPoint() + c});
        for (const QPoint& p : poly->GetPoints()) extend(p.ToCPoint().x + c.x);
        continue;
      }
      CRect r = obj->GetPosition();
      r.NormalizeRect();
      r.OffsetRect(c);
      d.shapes.push_back(r);
      extend(r.left);
    }
  }
  return d;
}

TEST_F(StarterLibraryPlacedTest, EverySymbolsTextsStandClearOfEachOtherAndOfItsDrawing) {
  const std::vector<CString> symbols = LibrarySymbols();
  ASSERT_GE(symbols.size(), 40u);
  for (const CString& relative : symbols) {
    SCOPED_TRACE(ToUtf8(relative));
    CElem* symbol = Place(relative, CPoint(2000, 2000));
    ASSERT_NE(symbol, nullptr);
    // Every device shows its reference as placed (its type is set); earth marks name none.
    {
      auto reference = symbol->GetAttributeByName(L"_ref");
      ASSERT_TRUE(reference && reference->GetLabel());
      EXPECT_EQ(reference->GetLabel()->IsVisible(), relative.Find(L"\\Earth\\") < 0);
    }
    // The reference and the type shown, as with a type set or their boxes ticked.
    for (const wchar_t* name : {L"_ref", L"_type"}) {
      auto attribute = symbol->GetAttributeByName(name);
      ASSERT_TRUE(attribute && attribute->GetLabel());
      CText* label = attribute->GetLabel().get();
      if (label->GetText().IsEmpty()) label->SetText(L"24V DC");
      label->SetVisible(true);
      label->Refresh();
    }
    struct Text {
      CString name, text;
      CRect box;
    };
    std::vector<Text> texts;
    for (const auto& attribute : symbol->GetAttributesInCustody()) {
      const auto& label = attribute->GetLabel();
      if (!label || !label->IsVisible() || label->GetText().IsEmpty()) continue;
      CRect box = label->GetPosition();
      box.NormalizeRect();
      texts.push_back({attribute->GetName(), label->GetText(), box});
    }
    const Drawing drawing = DrawingOf(*symbol);
    for (size_t i = 0; i < texts.size(); ++i) {
      const Text& t = texts[i];
      for (size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(Overlap(t.box, texts[j].box)) << ToUtf8(t.text) << " and " << ToUtf8(texts[j].text);
      for (const auto& [p, q] : drawing.segments)
        EXPECT_FALSE(Crosses(p, q, t.box)) << ToUtf8(t.text) << " over a line";
      for (const CRect& shape : drawing.shapes) EXPECT_FALSE(Overlap(t.box, shape)) << ToUtf8(t.text) << " over a shape";
      if (t.name == L"_ref" || t.name == L"_type") EXPECT_LE(t.box.right, drawing.left) << ToUtf8(t.name) << " left";
    }
  }
}

TEST_F(StarterLibraryPlacedTest, ACoilAndTheContactsPlacedAfterItShowWhereTheOthersAre) {
  CElem* coil = Place(L"IEC\\Coils and relays\\Relay coil.zdg", CPoint(1000, 1000));
  CElem* no = Place(L"IEC\\Contacts\\NO contact.zdg", CPoint(2000, 1000));
  CElem* nc = Place(L"IEC\\Contacts\\NC contact.zdg", CPoint(2400, 1000));
  ASSERT_TRUE(coil && no && nc);
  EXPECT_EQ(coil->GetRefText(), L"-K1");
  EXPECT_EQ(no->GetRefText(), L"-K1.1");
  EXPECT_EQ(nc->GetRefText(), L"-K1.2");
  // A second coil is -K2: the contacts do not count as coils.
  CElem* second = Place(L"IEC\\Coils and relays\\Relay coil.zdg", CPoint(1000, 2000));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetRefText(), L"-K2");

  doc.GetCollectionPages()->SetupSymbolsLinks();
  auto refs = [](const CElem* symbol) {
    std::vector<CString> out;
    if (const auto* table = dynamic_cast<const QRefTable*>(symbol->GetRefTable()))
      for (const QRefTable::Entry& e : table->GetEntries()) out.push_back(e.ref);
    return out;
  };
  EXPECT_EQ(refs(coil), (std::vector<CString>{L"-K1.1", L"-K1.2"}));
  EXPECT_EQ(refs(no), std::vector<CString>{L"-K1"});
  EXPECT_EQ(refs(nc), std::vector<CString>{L"-K1"});
  EXPECT_TRUE(refs(second).empty());
}

// A contact placed on another page shows in the coil's cross references, and the coil in
// the contact's, once the user turns to another page of the changed diagram.
TEST_F(StarterLibraryPlacedTest, AContactOnAnotherPageShowsInTheCrossReferencesAfterAPageTurn) {
  CElem* coil = Place(L"IEC\\Coils and relays\\Contactor coil.zdg", CPoint(1000, 1000));
  ASSERT_NE(coil, nullptr);
  ASSERT_EQ(doc.AddPageByName(L"2"), 1);
  doc.SetCurrentPage(1, false);
  CElem* contacts = Place(L"IEC\\Main contacts\\Main contact 3-pole.zdg", CPoint(1000, 1000));
  ASSERT_NE(contacts, nullptr);
  EXPECT_EQ(contacts->GetRefText(), L"-K1.1");
  doc.SetModifiedFlag(true);
  doc.SetCurrentPage(0, false);
  auto refs = [](const CElem* symbol) {
    std::vector<CString> out;
    if (const auto* table = dynamic_cast<const QRefTable*>(symbol->GetRefTable()))
      for (const QRefTable::Entry& e : table->GetEntries()) out.push_back(e.ref);
    return out;
  };
  EXPECT_EQ(refs(coil), std::vector<CString>{L"-K1.1"});
  EXPECT_EQ(refs(contacts), std::vector<CString>{L"-K1"});
}

// A contactor drawn from the library after a circuit breaker -Q1: the coil is -K1, its
// main contacts and auxiliary contacts are -K1.1, -K1.2 ..., each pointing to the coil,
// the coil's table lists them all with page and zone, the pins carry the numbers printed
// on the device, and the bill of materials has one row for the contactor.
TEST_F(StarterLibraryPlacedTest, AContactorIsOneDeviceOfCoilMainContactsAndAuxiliaryContacts) {
  CElem* breaker = Place(L"IEC\\Protection\\Circuit breaker 3-pole.zdg", CPoint(1000, 1000));
  CElem* coil = Place(L"IEC\\Coils and relays\\Contactor coil.zdg", CPoint(1000, 1600));
  CElem* main = Place(L"IEC\\Main contacts\\Main contact 3-pole.zdg", CPoint(1000, 1300));
  CElem* no = Place(L"IEC\\Contacts\\NO contact.zdg", CPoint(1600, 1600));
  CElem* nc = Place(L"IEC\\Contacts\\NC contact.zdg", CPoint(2000, 1600));
  ASSERT_TRUE(breaker && coil && main && no && nc);
  EXPECT_EQ(breaker->GetRefText(), L"-Q1");
  EXPECT_EQ(coil->GetRefText(), L"-K1");
  EXPECT_EQ(main->GetRefText(), L"-K1.1");
  EXPECT_EQ(no->GetRefText(), L"-K1.2");
  EXPECT_EQ(nc->GetRefText(), L"-K1.3");
  auto pins = [](CElem* symbol, int count) {
    std::vector<CString> out;
    for (int n = 1; n <= count; ++n) {
      const QAttributes::Ptr a = symbol->GetAttributeByName(FormatString(L"_o%d", n));
      out.push_back(a ? a->GetValue() : CString(L"?"));
    }
    return out;
  };
  EXPECT_EQ(pins(main, 6), (std::vector<CString>{L"1", L"2", L"3", L"4", L"5", L"6"}));
  EXPECT_EQ(pins(no, 2), (std::vector<CString>{L"13", L"14"}));
  EXPECT_EQ(pins(nc, 2), (std::vector<CString>{L"21", L"22"}));

  doc.GetCollectionPages()->SetupSymbolsLinks();
  auto rows = [](const CElem* symbol) {
    std::vector<CString> out;
    if (const auto* table = dynamic_cast<const QRefTable*>(symbol->GetRefTable()))
      for (const QRefTable::Entry& e : table->GetEntries())
        out.push_back(QRefTable::FormatCrossReference(e.ref, e.pageNo, e.page, e.zone));
    return out;
  };
  const std::vector<CString> coilRows = rows(coil);
  ASSERT_EQ(coilRows.size(), 3u);
  for (const auto& [row, ref] : {std::pair{coilRows[0], L"-K1.1/1."}, std::pair{coilRows[1], L"-K1.2/1."},
                                 std::pair{coilRows[2], L"-K1.3/1."}}) {
    EXPECT_EQ(row.Left(static_cast<int>(wcslen(ref))), ref);
    EXPECT_GT(row.GetLength(), static_cast<int>(wcslen(ref))) << "a zone: " << ToUtf8(row);
  }
  for (const CElem* part : {main, no, nc}) {
    const std::vector<CString> partRows = rows(part);
    ASSERT_EQ(partRows.size(), 1u);
    EXPECT_EQ(partRows[0].Left(6), L"-K1/1.");
  }
  EXPECT_TRUE(rows(breaker).empty());

  // The bill of materials with its default settings: the breaker and the contactor.
  QReportGridBom bom;
  testutil::MemoryGrid grid;
  bom.ReloadFromDoc(doc.GetCollectionPages(), false);
  bom.RefreshGrid(doc.GetCollectionPages(), &grid, false);
  std::vector<CString> refsListed;
  const std::vector<std::vector<CString>> texts = grid.Texts();
  ASSERT_FALSE(texts.empty());
  for (size_t r = 1; r < texts.size(); ++r)
    for (const CString& cell : texts[r])
      if (cell == L"-Q1" || cell.Left(3) == L"-K1") refsListed.push_back(cell);
  EXPECT_EQ(refsListed, (std::vector<CString>{L"-Q1", L"-K1"}));
}

// The power circuit drawn before the control circuit: the main contact and an auxiliary
// contact come first as -K1.1 and -K1.2, the coil placed after them is the -K1 they name
// and lists them; the next coil is -K2.
TEST_F(StarterLibraryPlacedTest, AContactorCoilDrawnAfterItsContactsIsTheOneTheyName) {
  CElem* main = Place(L"IEC\\Main contacts\\Main contact 3-pole.zdg", CPoint(1000, 1000));
  CElem* no = Place(L"IEC\\Contacts\\NO contact.zdg", CPoint(1600, 1600));
  CElem* coil = Place(L"IEC\\Coils and relays\\Contactor coil.zdg", CPoint(1000, 1600));
  CElem* second = Place(L"IEC\\Coils and relays\\Contactor coil.zdg", CPoint(2200, 1600));
  ASSERT_TRUE(main && no && coil && second);
  EXPECT_EQ(main->GetRefText(), L"-K1.1");
  EXPECT_EQ(no->GetRefText(), L"-K1.2");
  EXPECT_EQ(coil->GetRefText(), L"-K1");
  EXPECT_EQ(second->GetRefText(), L"-K2");
  doc.GetCollectionPages()->SetupSymbolsLinks();
  const auto* table = dynamic_cast<const QRefTable*>(coil->GetRefTable());
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetEntries().size(), 2u);
  EXPECT_EQ(second->GetRefTable(), nullptr);
}

// The library's terminal blocks are numbered by the renumbering of terminals: one number
// per terminal, shared by its two pins, block after block; an earth terminal keeps "PE".
// Their top pins are the incoming side of the list of terminals, the bottom pins the other.
TEST_F(StarterLibraryPlacedTest, TheTerminalsAreNumberedBlockAfterBlock) {
  CElem* single = Place(L"IEC\\Terminals\\Terminal.zdg", CPoint(1000, 1000));
  CElem* strip = Place(L"IEC\\Terminals\\Terminal strip 4.zdg", CPoint(2000, 1000));
  CElem* earth = Place(L"IEC\\Terminals\\Earth terminal.zdg", CPoint(3000, 1000));
  ASSERT_TRUE(single && strip && earth);
  for (CElem* block : {single, strip, earth}) EXPECT_TRUE(block->IsTerminal()) << ToUtf8(block->GetRefText());
  std::vector<CString> skipped;
  EXPECT_EQ(QDlg_Renumber_Terminals::Renumber(doc, skipped), 3);
  auto labels = [](CElem* block, int pins) {
    std::vector<CString> out;
    for (int n = 1; n <= pins; ++n) {
      const QAttributes::Ptr a = block->GetAttributeByName(FormatString(L"_o%d", n));
      out.push_back(a ? a->GetValue() : CString(L"?"));
    }
    return out;
  };
  EXPECT_EQ(labels(single, 2), (std::vector<CString>{L"1", L"1"}));
  EXPECT_EQ(labels(strip, 8), (std::vector<CString>{L"2", L"2", L"3", L"3", L"4", L"4", L"5", L"5"}));
  EXPECT_EQ(labels(earth, 2), (std::vector<CString>{L"PE", L"PE"}));

  // The list of terminals shows the wire at the top pin of a terminal on its first side
  // and the wire at the bottom pin on its second.
  std::vector<CPoint> pins;
  single->GetVyvody(pins);
  ASSERT_EQ(pins.size(), 2u);
  for (const auto& [pin, far, name] : {std::tuple{pins[0], CPoint(pins[0].x, pins[0].y - 200), L"3"},
                                       std::tuple{pins[1], CPoint(pins[1].x, pins[1].y + 200), L"7"}}) {
    auto* wire = new CSpoj();
    wire->AddPoint(pin);
    wire->AddPoint(far);
    wire->SetWireName_From_Properties(name);
    doc.Add(wire);
  }
  QReportGridLot lot;
  lot.ReloadFromDoc(doc.GetCollectionPages(), false);
  ASSERT_FALSE(lot.GetTerminals().empty());
  const QReportGridLot::TerminalMap& first = lot.GetTerminals().front();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(first.begin()->second.size(), 1u);
  const Outlet_With_Wires_Record& terminal = first.begin()->second.front();
  EXPECT_EQ(terminal.Get(0, Outlet_With_Wires_Record::WIRE), L"3");
  EXPECT_EQ(terminal.Get(1, Outlet_With_Wires_Record::WIRE), L"7");
}

}  // namespace
