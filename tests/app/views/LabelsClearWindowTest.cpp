// Labels that the program places, placed in the running program with the real mouse and
// keyboard: a symbol dropped near the sheet's left edge keeps its reference and type on
// the sheet; a cable drawn across wires 4 mm apart names its cores apart and off the
// wires; a coil's table that grows as a contact is dropped moves off the wire below it;
// an integrated circuit's reference and type stand clear of its pins' numbers; the IC
// editor draws the pin names typed into its pane apart. Each shows in the window as the
// view draws it, and prints as it shows.
#include <gtest/gtest.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DiagramWindowFixture.h"
#include "FakeDialogs.h"
#include "FileSys.h"
#include "FrameDiagram.h"
#include "PdfWords.h"
#include "PixelCompare.h"
#include "Surfaces.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "documents/QDocVnq.h"
#include "documents/QDocZdg.h"
#include "documents/QRefTable.h"
#include "dlg/QDlgVnq.h"
#include "drawing/CText.h"
#include "drawing/DrawRect.h"
#include "drawing/ObjColors.h"
#include "electrical/CElem.h"
#include "electrical/QAttribute.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QIObvod.h"
#include "electrical/Spoj.h"
#include "foundation/PositionAspect.h"
#include "shell/CAppCore.h"
#include "tools/CDrawTool.h"
#include "tools/ElemTool.h"
#include "views/QSxeDoc.h"
#include "views/QVnqDoc.h"
#include "views/QVnqView.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

// Tools > Cable.
constexpr UINT kCableCommand = 33086;

bool Overlap(const CRect& a, const CRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The box a shown label covers as drawn.
CRect Drawn(const CText& label) { return QDocSxe::TurnedBox(label.GetPosition(), label.GetAngle(), label.GetPivot()); }

class LabelsClearWindowTest : public testutil::DiagramWindowFixture {
 protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    savedLib = QSettings::GetInstance()->GetLibPath();
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    // A library of the starter contactor's coil and contact, a relay whose drawing reaches
    // far to the right of its centre and little to the left, and a 24-pin timer.
    const fs::path iec = dir / "lib" / "IEC";
    fs::create_directories(iec);
    for (const char* name : {"Coils and relays/Contactor coil.zdg", "Contacts/NO contact.zdg"})
      fs::copy_file(testutil::SourceDir() / "library" / "IEC" / name, iec / fs::path(name).filename());
    QDocZdg wide;
    wide.OnNewDocument();
    wide.Add(new QRect(CRect(-40, -100, 400, 100), CDrawObj::shapeRectangle));
    wide.Add(new QRect(CRect(-40, -60, -40, -60), CDrawObj::shapeOutlet));
    wide.Add(new QRect(CRect(-40, 60, -40, 60), CDrawObj::shapeOutlet));
    wide.SetDefRef(L"-K");
    wide.SetDefType(L"Relay box");
    wide.CalculateSize();
    wide.SetLastGuid(L"{00000000-0000-0000-0000-00000000b0c5}");
    ASSERT_TRUE(wide.WriteToFile(FileSys::ToStoredPath(iec / "Relay box.zdg")));
    QFontCollection fonts;
    fonts.Init();
    QDocVnq timer(&fonts);
    QICD icd = timer.GetQicd();
    icd.m_outletsVer = 8;
    icd.m_outletsHor = 4;
    icd.m_outletsNames = L"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24";
    timer.SetIcd(icd);
    ASSERT_TRUE(timer.WriteToFile(FileSys::ToStoredPath(iec / "Timer.vnqd")));
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(dir / "lib"));
  }
  void TearDown() override {
    if (Tools::CDrawTool* tool = Tools::CDrawTool::GetCurrentTool(); tool && View()) tool->OnCancel(View());
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    if (doc) Close(doc);
    CAppCore::SetSymbolPath(CString());
    QSettings::GetInstance()->SetLibPath(savedLib);
    DiagramWindowFixture::TearDown();
  }

  // A new diagram of the objects in the frame, the page shown from its top left corner
  // at the zoom.
  void Open(std::initializer_list<CDrawObj*> objects, int zoom) {
    doc = testutil::OpenDiagramInFrame(dir, "labels.sxe", objects, wxSize(1200, 900));
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(View(), nullptr);
    View()->SetZoom(zoom);
    View()->UpdateScrollSizes();
    View()->ScrollToPosition(CPoint(0, 0));
    WxTestEnv::Pump(150);
  }
  // The library symbol chosen as the elements pane chooses it, following the mouse to the
  // point and dropped there with a click.
  CElem* Drop(const wchar_t* path, CPoint at) {
    CAppCore::SetSymbolPath(path);
    View()->BeginInsertElem();
    MoveTo(CPoint(at.x - 40, at.y - 40));
    MoveTo(at);
    CElem* pending = Tools::QElemTool::m_pInsertedSymbol;
    EXPECT_NE(pending, nullptr) << ToUtf8(CString(path)) << " follows the mouse";
    if (!pending) return nullptr;
    const int steps = doc->GetUndoCount();
    sim.MouseClick();
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetUndoCount() > steps; }));
    View()->ExecuteCommand(QCommonView::kCmdEscape);
    WxTestEnv::Pump(50);
    return pending;
  }
  // The window shows the page as the view draws it.
  void ExpectShownAsDrawn() {
    View()->Select(nullptr);
    Canvas()->Refresh();
    int odd = 0;
    EXPECT_TRUE(WxTestEnv::WaitUntil(
        [&] {
          WxTestEnv::Pump(20);
          const wxImage shown = WxTestEnv::Capture(Canvas());
          CImageSurface drawn(shown.GetWidth(), shown.GetHeight());
          RenderView(*View(), drawn);
          odd = testutil::OddPixels(shown, drawn);
          return odd * 500 < shown.GetWidth() * shown.GetHeight();
        },
        10000))
        << odd << " odd pixels";
  }
  // The page printed to a PDF: its words.
  testutil::Page Printed(const char* name) {
    const fs::path pdf = dir / name;
    CString error;
    EXPECT_TRUE(View()->PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
    const auto pages = testutil::PdfWords(pdf);
    EXPECT_EQ(pages.size(), 1u);
    return pages.empty() ? testutil::Page() : pages[0];
  }
  QDocSxe* Page() { return doc->GetPageDoc(doc->GetCurrentPageIndex()); }

  QSxeDoc* doc = nullptr;
  CString savedLib;
};

// A relay whose drawing reaches 4 mm left of its centre and 40 mm right of it, dropped
// 36 mm from the sheet's left edge: its reference and type stand beside its drawing, on
// the sheet, and print.
TEST_F(LabelsClearWindowTest, ASymbolDroppedNearTheLeftEdgeKeepsItsLabelsOnTheSheet) {
  Open({}, 50);
  if (HasFatalFailure()) return;
  CElem* relay = Drop(L"IEC\\Relay box.zdg", CPoint(360, 600));
  ASSERT_NE(relay, nullptr);
  // And a coil, whose labels stand 6 mm left of its centre, dropped 6 mm from the edge.
  CElem* coil = Drop(L"IEC\\Contactor coil.zdg", CPoint(60, 1000));
  ASSERT_NE(coil, nullptr);
  const CRect sheet = Page()->GetRect();
  for (CElem* symbol : {relay, coil}) {
    const CRect drawing = symbol->GetDrawnRect();
    for (const wchar_t* name : {L"_ref", L"_type"}) {
      SCOPED_TRACE(ToUtf8(symbol->GetRefText()) + " " + ToUtf8(CString(name)));
      const auto attribute = symbol->GetAttributeByName(name);
      ASSERT_TRUE(attribute && attribute->GetLabel());
      const CRect box = Drawn(*attribute->GetLabel());
      EXPECT_GE(box.left, sheet.left);
      EXPECT_LE(box.right, sheet.right);
      EXPECT_FALSE(Overlap(box, drawing)) << "beside the drawing, not on it";
    }
  }
  ExpectShownAsDrawn();
  const testutil::Page printed = Printed("relay.pdf");
  for (const char* text : {"-K1", "Relay", "-K2", "24V"}) EXPECT_TRUE(testutil::Has(printed, text)) << text;
  for (const testutil::Word& w : printed.words) EXPECT_GE(w.xMin, 0) << w.text;
}

// Three wires 4 mm apart, a cable drawn across them with the mouse and its cores named
// BN, BK and GY in its dialog: no core's label covers another or a wire's stroke, and
// each prints as a word of its own.
TEST_F(LabelsClearWindowTest, ACableAcrossWiresFourMillimetresApartNamesItsCoresApart) {
  std::vector<CDrawObj*> wires;
  for (int x : {1000, 1040, 1080}) {
    auto* wire = new CSpoj();
    wire->AddPoint(CPoint(x, 400));
    wire->AddPoint(CPoint(x, 900));
    wires.push_back(wire);
  }
  Open({wires[0], wires[1], wires[2]}, 100);
  if (HasFatalFailure()) return;
  FakeDialogs dialogs;
  dialogs.cableSymbol = [](CableSymbolDialog& d) {
    const wchar_t* colours[] = {L"BN", L"BK", L"GY"};
    for (size_t i = 0; i < d.crossed.size() && i < 3; ++i)
      d.attributes->ReplaceOrAdd(
          std::make_shared<QAttribute>(FormatString(L"_c%d", static_cast<int>(i + 1)), colours[i], true, CString()));
    return true;
  };
  View()->ExecuteCommand(kCableCommand);
  MoveTo(CPoint(940, 600));
  sim.MouseDown(wxMOUSE_BTN_LEFT);
  WxTestEnv::Pump(30);
  for (int x : {980, 1040, 1100, 1140}) MoveTo(CPoint(x, 602));
  sim.MouseUp(wxMOUSE_BTN_LEFT);
  std::vector<QCableSymbol*> cables;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    cables.clear();
    Page()->GetAllCableSymbols(cables);
    return !cables.empty();
  }));
  View()->ExecuteCommand(QCommonView::kCmdEscape);
  std::vector<CRect> cores;
  for (const auto& attribute : cables[0]->GetAttributesInCustody())
    if (attribute->GetName().Left(2) == L"_c" && attribute->GetLabel()) cores.push_back(Drawn(*attribute->GetLabel()));
  ASSERT_EQ(cores.size(), 3u);
  for (size_t i = 0; i < cores.size(); ++i) {
    for (size_t j = i + 1; j < cores.size(); ++j) EXPECT_FALSE(Overlap(cores[i], cores[j])) << i << " and " << j;
    for (int x : {1000, 1040, 1080})
      EXPECT_FALSE(cores[i].left <= x + 1 && cores[i].right >= x - 1) << "core " << i + 1 << " across the wire at " << x;
  }
  ExpectShownAsDrawn();
  const testutil::Page printed = Printed("cable.pdf");
  for (const char* core : {"BN", "BK", "GY"}) EXPECT_TRUE(testutil::Has(printed, core)) << core;
  testutil::ExpectNoTextsOverlap(printed);
}

// A coil with one contact has a table of one row beside it, just above a wire; a second
// contact dropped with the mouse makes the table grow: it moves to a place clear of the
// wire and of the labels.
TEST_F(LabelsClearWindowTest, ACoilsTableGrowsClearOfTheWireBelowIt) {
  Open({}, 50);
  if (HasFatalFailure()) return;
  CElem* coil = Drop(L"IEC\\Contactor coil.zdg", CPoint(1000, 800));
  ASSERT_NE(coil, nullptr);
  ASSERT_NE(Drop(L"IEC\\NO contact.zdg", CPoint(1600, 600)), nullptr);
  auto* table = dynamic_cast<QRefTable*>(coil->GetRefTable());
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetRowCount(), 1);
  CRect before = table->GetPosition();
  before.NormalizeRect();
  // A wire just below the table, across the column of the coil's labels.
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(before.left - 200, before.bottom + 10));
  wire->AddPoint(CPoint(coil->GetAxis().x + 300, before.bottom + 10));
  doc->AddWire(wire);
  WxTestEnv::Pump(50);
  ASSERT_EQ(table->GetPosition().Height(), before.Height()) << "the wire alone does not move a clear table";

  ASSERT_NE(Drop(L"IEC\\NO contact.zdg", CPoint(1600, 1000)), nullptr);
  table = dynamic_cast<QRefTable*>(coil->GetRefTable());
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetRowCount(), 2);
  CRect after = table->GetPosition();
  after.NormalizeRect();
  EXPECT_FALSE(after.top < before.bottom + 10 + 4 && after.bottom > before.bottom + 10 - 4) << "across the wire";
  for (const auto& attribute : coil->GetAttributesInCustody())
    if (attribute->GetLabel() && attribute->GetLabel()->Is_Visible_And_Not_Empty())
      EXPECT_FALSE(Overlap(after, Drawn(*attribute->GetLabel()))) << ToUtf8(attribute->GetName());
  ExpectShownAsDrawn();
}

// A coil dropped below a contact of its own, under the column of the contact's labels
// where the table would go: just below the labels, and 12 mm below and 18 mm left of the
// contact, its body reaching under the labels' left end. The contact's table stands clear
// of the coil's body as it does of wires, and of every label.
TEST_F(LabelsClearWindowTest, AContactsTableStandsClearOfTheCoilBelowIt) {
  struct Case {
    const char* name;
    bool underTheType;  // the coil's centre under the contact's type, just below it
    CPoint offset;      // else the coil's centre from the contact's
  };
  for (const Case& c : {Case{"just below the labels", true, CPoint()},
                        Case{"12 mm below, 18 mm left", false, CPoint(-180, 120)}}) {
    SCOPED_TRACE(c.name);
    Open({}, 50);
    if (HasFatalFailure()) return;
    CElem* contact = Drop(L"IEC\\NO contact.zdg", CPoint(1400, 700));
    ASSERT_NE(contact, nullptr);
    const auto type = contact->GetAttributeByName(L"_type");
    ASSERT_TRUE(type && type->GetLabel());
    const CRect typeBox = Drawn(*type->GetLabel());
    const CPoint at = c.underTheType ? CPoint(typeBox.CenterPoint().x, typeBox.bottom + 20 + 60)
                                     : CPoint(contact->GetAxis().x + c.offset.x, contact->GetAxis().y + c.offset.y);
    CElem* coil = Drop(L"IEC\\Contactor coil.zdg", at);
    ASSERT_NE(coil, nullptr);
    CRect body = coil->GetPosition();
    body.NormalizeRect();
    ASSERT_LT(body.top, typeBox.bottom + 40) << "the coil right below the contact's labels";
    ASSERT_FALSE(Overlap(body, typeBox)) << "the coil clear of the contact's labels";
    auto* table = dynamic_cast<QRefTable*>(contact->GetRefTable());
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetRowCount(), 1);
    CRect placed = table->GetPosition();
    placed.NormalizeRect();
    EXPECT_FALSE(Overlap(placed, body)) << "the table over the coil's body";
    for (const CElem* symbol : {contact, coil})
      for (const auto& attribute : symbol->GetAttributesInCustody())
        if (attribute->GetLabel() && attribute->GetLabel()->Is_Visible_And_Not_Empty())
          EXPECT_FALSE(Overlap(placed, Drawn(*attribute->GetLabel()))) << ToUtf8(attribute->GetName());
    ExpectShownAsDrawn();
    Close(doc);
    doc = nullptr;
  }
}

// A contact's table between two wires; Insert > Cable as a vertical line through the table
// across both wires: the table moves to the nearest clear place beside its contact, not
// below the wires under the cable's end, and the coil's table, which the cable does not
// cover, stays.
TEST_F(LabelsClearWindowTest, ACableDrawnThroughATableMovesItOnlyBesideItsSymbol) {
  Open({}, 50);
  if (HasFatalFailure()) return;
  CElem* coil = Drop(L"IEC\\Contactor coil.zdg", CPoint(800, 1300));
  ASSERT_NE(coil, nullptr);
  CElem* contact = Drop(L"IEC\\NO contact.zdg", CPoint(1600, 800));
  ASSERT_NE(contact, nullptr);
  auto* table = dynamic_cast<QRefTable*>(contact->GetRefTable());
  ASSERT_NE(table, nullptr);
  CRect before = table->GetPosition();
  before.NormalizeRect();
  const CRect coilTable = coil->GetRefTable()->GetPosition();
  // Two wires across the contact's column of labels, above and below the table.
  for (int y : {before.top - 30, before.bottom + 30}) {
    auto* wire = new CSpoj();
    wire->AddPoint(CPoint(before.left - 300, y));
    wire->AddPoint(CPoint(before.left - 100, y));
    wire->AddPoint(CPoint(before.right + 10, y));
    doc->AddWire(wire);
  }
  WxTestEnv::Pump(50);
  ASSERT_EQ(CRect(table->GetPosition()), before) << "wires clear of the table do not move it";

  FakeDialogs dialogs;
  dialogs.cableSymbol = [](CableSymbolDialog&) { return true; };
  const int x = before.CenterPoint().x;
  View()->ExecuteCommand(kCableCommand);
  MoveTo(CPoint(x, before.top - 70));
  sim.MouseDown(wxMOUSE_BTN_LEFT);
  WxTestEnv::Pump(30);
  for (int y : {before.top, before.bottom + 40, before.bottom + 70}) MoveTo(CPoint(x + 1, y));
  sim.MouseUp(wxMOUSE_BTN_LEFT);
  std::vector<QCableSymbol*> cables;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    cables.clear();
    Page()->GetAllCableSymbols(cables);
    return !cables.empty();
  }));
  View()->ExecuteCommand(QCommonView::kCmdEscape);
  WxTestEnv::Pump(50);
  CPoint a, b;
  cables[0]->Position2EndPoints(a, b);
  ASSERT_LT(a.y, before.top - 30);
  ASSERT_GT(b.y, before.bottom + 30);
  CRect after = table->GetPosition();
  after.NormalizeRect();
  EXPECT_FALSE(after.left < a.x + 3 && after.right > a.x - 3 && after.top < b.y && after.bottom > a.y)
      << "the cable through the table";
  // Beside its contact: no farther from where it stood than its own size.
  EXPECT_LE(std::abs(after.top - before.top), before.Height() + 40) << "moved up or down the page";
  EXPECT_LE(std::abs(after.left - before.left), before.Width() + 40) << "moved along the page";
  EXPECT_FALSE(after.top >= b.y) << "under the cable's end";
  EXPECT_EQ(CRect(coil->GetRefTable()->GetPosition()), coilTable);
  ExpectShownAsDrawn();
}

// A 24-pin timer dropped on the page: its reference and type print clear of the numbers
// of its top row of pins, 24 23 22 21, and of every other text.
TEST_F(LabelsClearWindowTest, AnIcsLabelsStandClearOfItsPinNumbers) {
  Open({}, 50);
  if (HasFatalFailure()) return;
  auto* ic = dynamic_cast<QIObvod*>(Drop(L"IEC\\Timer.vnqd", CPoint(1400, 900)));
  ASSERT_NE(ic, nullptr);
  ExpectShownAsDrawn();
  const testutil::Page printed = Printed("timer.pdf");
  for (const char* text : {"24", "21", "Timer"}) EXPECT_TRUE(testutil::Has(printed, text)) << text;
  EXPECT_TRUE(testutil::Has(printed, ToUtf8(ic->GetRefText())));
  testutil::ExpectNoTextsOverlap(printed);
}

// In the IC editor, pin names typed into the pane's box for the names inside the body:
// the long names of the top row and those of the first pins down the sides are drawn
// apart.
TEST_F(LabelsClearWindowTest, TheIcEditorDrawsTheTopAndSidePinNamesApart) {
  QFontCollection fonts;
  fonts.Init();
  const CString path = FileSys::ToStoredPath(dir / "lib" / "IEC" / "Timer.vnqd");
  auto* ic = dynamic_cast<QVnqDoc*>(CAppCore::Get()->OpenDocumentFile(path));
  ASSERT_NE(ic, nullptr);
  WxTestEnv::Pump(100);
  QDlgVnq* form = main->GetIcForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return form->IsShownOnScreen(); }));
  auto* inner = dynamic_cast<wxTextCtrl*>(form->FindWindow(QDlgVnq::kIdInner));
  ASSERT_NE(inner, nullptr);
  // Pins 1..8 down the left, 9..12 along the bottom, 13..20 up the right, 21..24 along
  // the top from the right.
  const std::string names = "RST,TRG,THR,OUT,CV,DIS,GND,VCC,A0,A1,A2,A3,CLK,DAT,LAT,EN,STB,SEL,ALM,RDY,INT,TOUT,WDOG,SYNC";
  WxTestEnv::ClickMiddle(sim, inner);
  WxTestEnv::Pump(50);
  sim.Char('a', wxMOD_CONTROL);
  sim.Text(names.c_str());
  sim.Char(WXK_TAB);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return ToUtf8(ic->GetQicd().m_outletsDesc) == names; }))
      << ToUtf8(ic->GetQicd().m_outletsDesc);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] {
    WxTestEnv::Pump(20);
    const wxImage shown = WxTestEnv::Capture(Canvas());
    if (shown.GetWidth() < 200) return false;
    CImageSurface drawn(shown.GetWidth(), shown.GetHeight(), RGB(0, 0, 0));
    RenderView(*Canvas()->GetZoomingView(), drawn);
    const wxImage inside = shown.GetSubImage(wxRect(0, 0, shown.GetWidth() - 16, shown.GetHeight() - 16));
    return testutil::OddPixels(inside, drawn) * 200 < inside.GetWidth() * inside.GetHeight();
  }));
  // What the view draws, as a PDF: the symbol's centre in the middle of a page of 200 mm.
  const fs::path pdf = dir / "editor.pdf";
  {
    CPdfDocument file(pdf, 254);
    CDC* dc = file.StartPage(200, 200);
    ASSERT_NE(dc, nullptr);
    dc->SetViewportOrg(1000, 1000);
    ic->Draw(dc, 0, PositionAspect(), 0, ObjColors());
    ASSERT_TRUE(file.Close());
  }
  const auto pages = testutil::PdfWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  for (const char* name : {"RST", "SYNC", "INT", "RDY"}) EXPECT_TRUE(testutil::Has(pages[0], name)) << name;
  testutil::ExpectNoTextsOverlap(pages[0]);
  ic->SetModifiedFlag(false);
  Close(ic);
}

}  // namespace
