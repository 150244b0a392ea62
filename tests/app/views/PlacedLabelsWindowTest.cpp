// The texts the program places (cross-reference tables, wire numbers) follow from the
// drawing, not from the order of the edits that led to it: on a motor's control circuit
// drawn from the starter library and saved, an edit and its reverse made with the real
// keyboard, or an edit, Undo and Redo, save the file that was saved before; and on the
// generated large diagram a held arrow key and Ctrl+Z bring a wire's numbers back as
// they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DiagramGenerator.h"
#include "DiagramWindowFixture.h"
#include "FileSys.h"
#include "FrameDiagram.h"
#include "Markup.h"
#include "documents/QDocSxe.h"
#include "documents/QRefTable.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "shell/CAppCore.h"
#include "shell/CommandIds.h"
#include "tools/CDrawTool.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class PlacedLabelsWindowTest : public testutil::DiagramWindowFixture {
 protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    savedLib = QSettings::GetInstance()->GetLibPath();
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  }
  void TearDown() override {
    if (doc) Close(doc);
    CAppCore::SetSymbolPath(CString());
    QSettings::GetInstance()->SetLibPath(savedLib);
    DiagramWindowFixture::TearDown();
  }

  CElem* Place(const wchar_t* relative, CPoint at) {
    CAppCore::SetSymbolPath(CString(L"IEC\\") + relative);
    auto* symbol = dynamic_cast<CElem*>(doc->InsertElem(0, CRect(at, at)));
    EXPECT_NE(symbol, nullptr) << ToUtf8(CString(relative));
    return symbol;
  }
  void Wire(std::initializer_list<CPoint> points) {
    auto* wire = new CSpoj();
    for (const CPoint& p : points) wire->AddPoint(p);
    doc->AddWire(wire);
  }
  static CPoint Pin(CElem* symbol, int n) {
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    return n >= 1 && n <= static_cast<int>(pins.size()) ? pins[n - 1] : CPoint(0, 0);
  }
  void Connect(CPoint a, CPoint b) {
    if (a.x == b.x) {
      Wire({a, b});
    } else {
      const int y = (a.y + b.y) / 2 / 20 * 20;
      Wire({a, CPoint(a.x, y), CPoint(b.x, y), b});
    }
  }

  // A motor's control circuit as a user draws it on a new diagram: a 24 V supply -G1,
  // the stop and start buttons and the contactor's coil -K1 in a column, two auxiliary
  // contacts of -K1 with their lamps beside it; numbered, and saved with Ctrl+S.
  void DrawControlCircuit() {
    doc = testutil::OpenDiagramInFrame(dir, "control.sxe", {}, wxSize(1200, 900));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(View(), nullptr);
    supply = Place(L"Supplies\\Power supply 24V DC.zdg", CPoint(300, 500));
    CElem* in = Place(L"Terminals\\Terminal.zdg", CPoint(600, 420));
    CElem* stop = Place(L"Contacts\\Push buttons\\Push button NC.zdg", CPoint(600, 640));
    CElem* start = Place(L"Contacts\\Push buttons\\Push button NO.zdg", CPoint(600, 880));
    coil = Place(L"Coils and relays\\Contactor coil.zdg", CPoint(600, 1160));
    running = Place(L"Contacts\\NO contact.zdg", CPoint(1100, 640));
    CElem* stopped = Place(L"Contacts\\NC contact.zdg", CPoint(1600, 640));
    CElem* lampOn = Place(L"Signalling\\Indicator lamp.zdg", CPoint(1100, 1160));
    CElem* lampOff = Place(L"Signalling\\Indicator lamp.zdg", CPoint(1600, 1160));
    ASSERT_TRUE(supply && in && stop && start && coil && running && stopped && lampOn && lampOff);
    Wire({Pin(supply, 2), CPoint(Pin(supply, 2).x, 260), CPoint(600, 260), Pin(in, 1)});
    Connect(Pin(in, 2), Pin(stop, 1));
    Connect(Pin(stop, 2), Pin(start, 1));
    Connect(Pin(start, 2), Pin(coil, 1));
    // The coil's return runs left just below it, under the column of its labels, and back
    // to the supply.
    Wire({Pin(coil, 2), CPoint(600, 1240), CPoint(Pin(supply, 4).x, 1240), Pin(supply, 4)});
    for (CElem* contact : {running, stopped}) Wire({CPoint(600, 260), CPoint(Pin(contact, 1).x, 260), Pin(contact, 1)});
    Connect(Pin(running, 2), Pin(lampOn, 1));
    Connect(Pin(stopped, 2), Pin(lampOff, 1));
    for (CElem* lamp : {lampOn, lampOff}) Wire({Pin(lamp, 2), CPoint(Pin(lamp, 2).x, 1240), CPoint(600, 1240)});
    doc->RenumberWires(0, false, 1);
    doc->CheckPoint(L"drawn");
    View()->SetZoom(50);
    View()->UpdateScrollSizes();
    View()->ScrollToPosition(CPoint(0, 0));
    WxTestEnv::Pump(100);
    ASSERT_NE(coil->GetRefTable(), nullptr);
    ASSERT_GT(dynamic_cast<QRefTable*>(coil->GetRefTable())->GetRowCount(), 0);
  }

  // A key as the user presses it on the drawing.
  void Key(int key, int modifiers = wxMOD_NONE) {
    main->Raise();
    Canvas()->SetFocus();
    WxTestEnv::Pump(30);
    sim.Char(key, modifiers);
    WxTestEnv::Pump(120);
  }
  // Ctrl+S: the file as it is then written.
  std::string Save() {
    doc->SetModifiedFlag(true);
    Key('s', wxMOD_CONTROL);
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }));
    return ReadAll(fs::path(FileSys::ToFsPath(doc->GetPathName())));
  }

  QSxeDoc* doc = nullptr;
  CElem* supply = nullptr;
  CElem* coil = nullptr;
  CElem* running = nullptr;
  CString savedLib;
};

// Ctrl+A, Right, Left, Esc and Ctrl+S: -K1's table stands beside the coil where it stood,
// and the file is the one saved before. A click on the coil, Right, Left, Esc and Ctrl+S:
// the table stands where it stood, in the file too.
TEST_F(PlacedLabelsWindowTest, AMoveAndItsReverseSaveTheFileSavedBefore) {
  DrawControlCircuit();
  if (HasFatalFailure()) return;
  const std::string before = Save();
  const CRect table = coil->GetRefTable()->GetPosition();
  Key('a', wxMOD_CONTROL);
  Key(WXK_RIGHT);
  Key(WXK_LEFT);
  Key(WXK_ESCAPE);
  EXPECT_EQ(CRect(coil->GetRefTable()->GetPosition()), table) << "the whole page moved and back";
  EXPECT_EQ(Save(), before) << "the whole page moved and back";

  ClickAt(coil->GetAxis());
  ASSERT_TRUE(coil->GetSelected());
  Key(WXK_RIGHT);
  Key(WXK_LEFT);
  Key(WXK_ESCAPE);
  EXPECT_EQ(CRect(coil->GetRefTable()->GetPosition()), table) << "the coil moved and back";
  // Where the file places the tables, and that no number counts as the user's.
  auto placed = [](const std::string& bytes) {
    std::vector<std::string> found;
    for (const char* tag : {"<refTable", "<fixed-labels"})
      for (size_t at = bytes.find(tag); at != std::string::npos; at = bytes.find(tag, at + 1))
        found.push_back(bytes.substr(at, bytes.find('>', at) - at));
    return found;
  };
  EXPECT_EQ(placed(Save()), placed(before)) << "the coil moved and back";
}

// The circuit saved with -K1's table at its first place below the coil's type, across
// the coil's return wire, as an earlier program left it, and opened: Ctrl+A, Right, Left,
// Esc and Ctrl+S save the file as it was opened; the table stays where the file placed it.
TEST_F(PlacedLabelsWindowTest, ATableTheFilePlacedAcrossAWireStaysThroughAMoveAndItsReverse) {
  DrawControlCircuit();
  if (HasFatalFailure()) return;
  std::string bytes = Save();
  CRect table = coil->GetRefTable()->GetPosition();
  table.NormalizeRect();
  const std::vector<CRect> places = coil->GetRefTablePlaces(table.Size());
  ASSERT_FALSE(places.empty());
  ASSERT_NE(places.front(), table) << "the first place is taken by the return wire";
  const CPoint centre = coil->GetPosition().CenterPoint();
  const size_t at = bytes.find("<refTable", bytes.find("value=\"-K1\""));
  ASSERT_NE(at, std::string::npos);
  const size_t top = bytes.find("top=\"", at) + 5;
  bytes.replace(top, bytes.find('"', top) - top, std::to_string(places.front().top - centre.y));
  const fs::path older = dir / "older.sxe";
  {
    std::ofstream out(older, std::ios::binary);
    out << bytes;
  }
  Close(doc);
  doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(FileSys::ToStoredPath(older)));
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(100);
  ClickAt(CPoint(60, 60));
  const std::string opened = Save();
  Key('a', wxMOD_CONTROL);
  Key(WXK_RIGHT);
  Key(WXK_LEFT);
  Key(WXK_ESCAPE);
  EXPECT_EQ(Save(), opened);
}

// A short wire just below the table of -K1's contact -K1.1, its number moved along it
// clear of the table; -G1 flipped and saved; Ctrl+Z, Ctrl+Y and Ctrl+S save that file
// again, and no wire number counts as placed by the user, who placed none.
TEST_F(PlacedLabelsWindowTest, AFlipUndoneAndRedoneSavesTheFileOfTheFlip) {
  DrawControlCircuit();
  if (HasFatalFailure()) return;
  CRect table = running->GetRefTable()->GetPosition();
  table.NormalizeRect();
  auto* below = new CSpoj();
  below->AddPoint(CPoint(table.left - 40, table.bottom + 8));
  below->AddPoint(CPoint(table.right + 40, table.bottom + 8));
  doc->AddWire(below);
  below->SetWireName_From_Properties(L"14");
  doc->CheckPoint(L"wire below the table");
  ASSERT_EQ(CRect(running->GetRefTable()->GetPosition()), table);
  ClickAt(supply->GetAxis());
  ASSERT_TRUE(supply->GetSelected());
  main->ProcessCommand(WxId(QCommonView::kCmdFlipHor));
  WxTestEnv::Pump(100);
  Key(WXK_ESCAPE);
  const std::string flipped = Save();
  EXPECT_EQ(flipped.find("fixed-labels"), std::string::npos);
  Key('z', wxMOD_CONTROL);
  Key('y', wxMOD_CONTROL);
  const std::string redone = Save();
  EXPECT_EQ(redone.find("fixed-labels"), std::string::npos);
  EXPECT_EQ(redone, flipped);
}

// The generated large diagram: a wire (straight between two pins, bent over to the next
// column, to a junction) selected, Right held for a few repeats, Ctrl+Z until the wire is
// back on its pins: its numbers show where and as they showed.
TEST_F(PlacedLabelsWindowTest, AHeldArrowUndoneBringsAWiresNumbersBack) {
  testutil::DiagramShape shape;
  shape.pages = 2;
  shape.symbolsPerPage = 100;
  shape.wiresPerPage = 200;
  shape.textsPerPage = 4;
  const CString path = FileSys::ToStoredPath(dir / "large.sxe");
  CMarkup xml;
  xml.SetDoc(testutil::DiagramXml(shape));
  ASSERT_TRUE(xml.Save(path));
  main->SetSize(wxSize(1200, 900));
  doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(path));
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(100);
  View()->SetZoom(100);
  View()->UpdateScrollSizes();
  View()->ScrollToPosition(CPoint(0, 0));
  WxTestEnv::Pump(100);
  // The first click on a window that is not active only makes it active.
  ClickAt(CPoint(60, 60));
  struct Shown {
    CString text;
    CRect rect;
  };
  auto labels = [](CSpoj* wire) {
    std::vector<Shown> shown;
    for (CSpoj::Wire_Label* l : {&wire->GetLabelFirst(), &wire->GetLabelMiddle(), &wire->GetLabelLast()})
      shown.push_back({l->GetText(), l->IsEmpty() ? CRect() : CRect(l->GetPosition())});
    return shown;
  };
  QDocSxe* page = doc->GetPageDoc(doc->GetCurrentPageIndex());
  ASSERT_NE(page, nullptr);
  for (const char* name : {"52", "127", "177"}) {
    SCOPED_TRACE(std::string("wire ") + name);
    std::vector<CSpoj*> wires;
    page->GetAllWires(wires);
    CSpoj* wire = nullptr;
    for (CSpoj* w : wires)
      if (ToUtf8(w->GetWireName()) == name) wire = w;
    ASSERT_NE(wire, nullptr);
    const std::vector<Shown> before = labels(wire);
    const std::vector<QPoint> points = wire->GetPoints();
    const int steps = doc->GetUndoCount();
    // A point of the wire's longest run, away from its ends and from a number at its
    // middle. (These three wires lie along no other.)
    CPoint on = points[0].ToCPoint();
    int longest = -1;
    for (size_t i = 1; i < points.size(); ++i) {
      const CPoint a = points[i - 1].ToCPoint(), b = points[i].ToCPoint();
      const int length = std::abs(a.x - b.x) + std::abs(a.y - b.y);
      if (length > longest) {
        longest = length;
        on = CPoint(a.x + (b.x - a.x) * 3 / 4, a.y + (b.y - a.y) * 3 / 4);
      }
    }
    ClickAt(on);
    ASSERT_TRUE(wire->GetSelected());
    // Right held: the key repeats faster than each step is taken.
    Canvas()->SetFocus();
    WxTestEnv::Pump(30);
    for (int i = 0; i < 3; ++i) {
      sim.Char(WXK_RIGHT);
      WxTestEnv::Pump(5);
    }
    WxTestEnv::Pump(300);
    ASSERT_NE(wire->GetPoints()[0].ToCPoint(), points[0].ToCPoint()) << "the wire moved";
    // Ctrl+Z until the wire is back where it was.
    for (int i = 0; i < 10 && doc->GetUndoCount() > steps; ++i) {
      Key('z', wxMOD_CONTROL);
      QDocSxe* shown = doc->GetPageDoc(doc->GetCurrentPageIndex());
      std::vector<CSpoj*> now;
      shown->GetAllWires(now);
      const auto back = std::find_if(now.begin(), now.end(), [&](CSpoj* w) {
        return ToUtf8(w->GetWireName()) == name && w->GetPoints() == points;
      });
      if (back != now.end()) break;
    }
    page = doc->GetPageDoc(doc->GetCurrentPageIndex());
    wires.clear();
    page->GetAllWires(wires);
    wire = nullptr;
    for (CSpoj* w : wires)
      if (ToUtf8(w->GetWireName()) == name) wire = w;
    ASSERT_NE(wire, nullptr);
    ASSERT_EQ(wire->GetPoints(), points) << "back on its pins";
    const std::vector<Shown> after = labels(wire);
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(after[i].text, before[i].text) << "label " << i;
      EXPECT_EQ(after[i].rect, before[i].rect) << "label " << i;
    }
    Key(WXK_ESCAPE);
  }
}

}  // namespace
