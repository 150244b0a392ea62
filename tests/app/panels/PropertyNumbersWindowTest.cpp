// Numbers in the property pane as a German user types them, with real keys in the running
// program: every decimal row shows and reads the decimal comma and the file keeps the
// point; a length row honours a typed unit and shows its unit again after an edit; a text
// that is no number is refused with a message; the rows worked out from others and the
// cable manager follow an edit at once.
#include <gtest/gtest.h>
#include <wx/grid.h>
#include <wx/propgrid/manager.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>

#include "DiagramWindowFixture.h"
#include "FakeShellUi.h"
#include "FileSys.h"
#include "FrameDiagram.h"
#include "Markup.h"
#include "SysInfo.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "dlg/QCableManagerModel.h"
#include "dlg/QDlgCableManager.h"
#include "documents/QDocSxe.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "panels/PropertiesPane.h"
#include "panels/PropertiesPaneWnd.h"
#include "shell/CAppCore.h"
#include "shell/CommandIds.h"
#include "shell/MainFrm.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

using testutil::WxTestEnv;

// The decimal separator of a German user, as the program reads it from LANG=de_DE.UTF-8;
// the process keeps the C number format, as the program does.
class GermanUser {
 public:
  GermanUser() { SysInfo::SetDecimalSeparatorOverride(L","); }
  ~GermanUser() { SysInfo::SetDecimalSeparatorOverride(nullptr); }
  GermanUser(const GermanUser&) = delete;
  GermanUser& operator=(const GermanUser&) = delete;
};

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }
wxString Wx(const CString& s) { return wxString(s.GetString()); }

class PropertyNumbersWindowTest : public testutil::DiagramWindowFixture {
 protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  }
  void TearDown() override {
    for (wxWindow* w : wxTopLevelWindows)
      if (w != wxTheApp->GetTopWindow()) w->Destroy();
    WxTestEnv::Pump(50);
  }

  // The objects in a new diagram opened in the frame, with the property pane shown.
  QSxeDoc* Open(const char* name, std::initializer_list<CDrawObj*> objects) {
    QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, name, objects, wxSize(1200, 900));
    WxTestEnv::Pump(50);
    if (!doc) return nullptr;
    main->OnShowPane(CMainFrame::kPaneProperties);
    WxTestEnv::Pump(100);
    return doc;
  }
  static CDrawObj* Object(QSxeDoc* doc, int index) { return doc->GetObjectsFromCurrentLayer()->GetAt(index); }
  // The object selected in the view: the pane shows its rows.
  void Show(CDrawObj* obj) {
    View()->Select(nullptr);
    View()->Select(obj);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return CPropertiesPane::GetInstance()->GetCurrentObject() == obj; }));
    WxTestEnv::Pump(100);
  }
  wxPropertyGrid* Grid() { return main->GetPropertiesWindow()->GetGridManager()->GetGrid(); }
  wxPGProperty* Row(int id) { return main->GetPropertiesWindow()->FindProperty(id); }
  wxString Shown(int id) {
    wxPGProperty* row = Row(id);
    return row ? row->GetValueAsString() : wxString("?");
  }
  // A real click into the row's value cell, its text chosen whole and typed over, Enter.
  void TypeIntoRow(int id, const char* typed) {
    wxPGProperty* row = Row(id);
    ASSERT_NE(row, nullptr) << id;
    wxPropertyGrid* grid = Grid();
    grid->EnsureVisible(row);
    WxTestEnv::Pump(50);
    const wxRect cell = grid->GetPropertyRect(row, row);
    const wxPoint inCell =
        grid->CalcScrolledPosition(wxPoint(grid->GetSplitterPosition() + 20, cell.y + cell.height / 2));
    WxTestEnv::ClickAt(sim, grid->GetPanel()->ClientToScreen(inCell));
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return grid->GetSelection() == row && grid->GetEditorControl(); }));
    WxTestEnv::Pump(150);
    auto* editor = dynamic_cast<wxTextCtrl*>(grid->GetEditorControl());
    ASSERT_NE(editor, nullptr);
    editor->SetFocus();
    editor->SelectAll();
    WxTestEnv::Pump(50);
    sim.Text(typed);
    WxTestEnv::Pump(50);
    sim.Char(WXK_RETURN);
  }
  // The text of the open editor.
  wxString EditorText() {
    auto* editor = dynamic_cast<wxTextCtrl*>(Grid()->GetEditorControl());
    return editor ? editor->GetValue() : wxString("?");
  }
  // The typed text is refused with the message; the value stays (value() unchanged) and
  // the editor shows the row's value again.
  void ExpectRefused(int id, const char* typed, const CString& message, const std::function<double()>& value) {
    FakeShellUi ui;
    const double before = value();
    const wxString shown = Shown(id);
    TypeIntoRow(id, typed);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !ui.messages.empty(); })) << typed << " was taken";
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], message) << typed;
    WxTestEnv::Pump(100);
    EXPECT_EQ(value(), before) << typed;
    EXPECT_EQ(Shown(id), shown) << typed;
    EXPECT_EQ(EditorText(), shown) << typed;
    // The editor is left with its value, as the user would leave it with Esc.
    sim.Char(WXK_ESCAPE);
    WxTestEnv::Pump(50);
  }
  std::string Saved(QSxeDoc* doc, const char* name) {
    const CString path = FileSys::ToStoredPath(dir / name);
    if (!doc->OnSaveDocument(path)) return std::string();
    return ToUtf8(QUtilsConvert::File2String(path));
  }
};

// A length typed into a cable symbol's row goes to every symbol of the cable and shows in
// the open cable manager at once (the type too); "7,5" is 7.5, shown "7,50"; "7,5m" is
// refused with a message and changes nothing; the file holds 7.5 with a point.
TEST_F(PropertyNumbersWindowTest, ACableLengthTakesADecimalCommaAndTheCableManagerFollowsAtOnce) {
  GermanUser german;
  QSxeDoc* doc = Open("cable.sxe", {});
  ASSERT_NE(doc, nullptr);
  for (int x : {1000, 1100}) {
    auto* wire = new CSpoj();
    wire->AddPoint(CPoint(x, 1000));
    wire->AddPoint(CPoint(x, 2000));
    doc->Add(wire);
  }
  std::vector<QCableSymbol*> symbols;
  for (int y : {1200, 1600}) {
    auto* symbol = new QCableSymbol(900, y, 1200, true, doc->GetPageDoc(0));
    doc->Add(symbol);
    QAttributes attributes;
    attributes.Add(std::make_shared<QAttribute>(L"_ref", L"W1", true, CString()));
    attributes.Add(std::make_shared<QAttribute>(L"_type", L"NYM", true, CString()));
    attributes.Add(std::make_shared<QAttribute>(L"_len", L"12.5", false, CString()));
    symbol->AddAttributes(attributes, true);
    symbols.push_back(symbol);
  }
  doc->AddCable(L"W1");
  doc->CheckPoint(L"cables drawn");

  wxCommandEvent open(wxEVT_MENU, WxId(Cmd::CableManager));
  main->GetEventHandler()->ProcessEvent(open);
  QDlgCableManager* manager = QDlgCableManager::GetInstance();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return manager->IsShownOnScreen(); }));
  wxGrid* cables = manager->GetCablesGrid();
  ASSERT_EQ(cables->GetNumberRows(), 1);
  const int length = QCableManagerModel::kCableLength;
  EXPECT_EQ(cables->GetCellValue(0, length), "12,50");

  Show(symbols[1]);
  EXPECT_EQ(Shown(PROP_CABLE_LENGTH), "12,50");
  const int steps = doc->GetUndoCount();
  // A whole number first: the manager and the cable's other symbol follow at once.
  TypeIntoRow(PROP_CABLE_LENGTH, "8");
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return symbols[1]->GetCableLen() == 8; })) << symbols[1]->GetCableLen();
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return cables->GetCellValue(0, length) == "8,00"; }))
      << "the manager shows " << cables->GetCellValue(0, length);
  EXPECT_EQ(symbols[0]->GetCableLen(), 8) << "the cable's other symbol";
  // Then a decimal comma.
  TypeIntoRow(PROP_CABLE_LENGTH, "7,5");
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return symbols[1]->GetCableLen() == 7.5; })) << symbols[1]->GetCableLen();
  EXPECT_EQ(symbols[0]->GetCableLen(), 7.5) << "the cable's other symbol";
  EXPECT_EQ(doc->GetUndoCount(), steps + 2);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Shown(PROP_CABLE_LENGTH) == "7,50"; })) << Shown(PROP_CABLE_LENGTH);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return cables->GetCellValue(0, length) == "7,50"; }))
      << "the manager shows " << cables->GetCellValue(0, length);

  ExpectRefused(PROP_CABLE_LENGTH, "7,5m", Tr(L"ids_dlg_enter_number"), [&] { return symbols[1]->GetCableLen(); });
  EXPECT_EQ(doc->GetUndoCount(), steps + 2);
  EXPECT_EQ(cables->GetCellValue(0, length), "7,50");

  // The type goes with the cable too.
  TypeIntoRow(PROP_TYPE_TEXT, "NYY");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return symbols[0]->GetCableType() == CString(L"NYY"); }));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return cables->GetCellValue(0, QCableManagerModel::kCableType) == "NYY"; }));

  const std::string saved = Saved(doc, "cable.sxe");
  EXPECT_NE(saved.find("name=\"_len\" value=\"7.5\""), std::string::npos);
  manager->Close();
  Close(doc);
}

// The other decimal rows: a rectangle's line type scale, a line's arrow scales and the
// angle of its segment, a symbol's scales. Each shows a decimal comma, takes one typed and
// shows the new value with it; the file keeps the point.
TEST_F(PropertyNumbersWindowTest, EveryDecimalRowShowsAndReadsADecimalComma) {
  GermanUser german;
  auto* line = new QPoly(CRect(0, 0, 0, 0), CDrawObj::shapePolyline);
  line->AddPoint(CPoint(600, 1400));
  line->AddPoint(CPoint(1400, 1400));
  line->AddPoint(CPoint(1400, 1800));
  QSxeDoc* doc = Open("decimals.sxe", {new QRect(CRect(1800, 400, 2200, 700), CDrawObj::shapeRectangle), line});
  ASSERT_NE(doc, nullptr);
  CDrawObj* rect = Object(doc, 0);
  auto* poly = dynamic_cast<QPoly*>(Object(doc, 1));
  ASSERT_NE(poly, nullptr);
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
  CAppCore::SetSymbolPath(L"IEC\\Contacts\\NO contact.zdg");
  auto* symbol = dynamic_cast<CElem*>(doc->InsertElem(Tools::kKindSymbol, CRect(800, 700, 800, 700)));
  CAppCore::SetSymbolPath(CString());
  ASSERT_NE(symbol, nullptr);
  const int angle = PROP_FIRST_DYNAMIC + 2;  // of the first segment

  const struct {
    const char* what;
    CDrawObj* obj;
    int id;
    const char *before, *typed, *after;
    std::function<double()> value;
    double expected;
  } cases[] = {
      {"line type scale", rect, PROP_LINE_TYPE_SCALE, "1,000", "2,5", "2,500",
       [&] { return rect->GetObjProps().m_lineScale; }, 2.5},
      {"arrow scale X", poly, PROP_ARROW_SCALE_X, "1,000", "1,5", "1,500", [&] { return poly->Get_Arrow_Scale_X(); }, 1.5},
      {"arrow scale Y", poly, PROP_ARROW_SCALE_Y, "1,000", "0,75", "0,750", [&] { return poly->Get_Arrow_Scale_Y(); },
       0.75},
      // Turned up: the segment's end goes 800 up from its start.
      {"angle of a segment", poly, angle, "0,00", "90,0", "90,00",
       [&] { return poly->GetPoint(1).y.ToDouble(); }, 600},
      {"symbol scale X", symbol, PROP_SCALE_X, "1,000", "1,5", "1,500", [&] { return symbol->Get_Scale_x(); }, 1.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Show(c.obj);
    EXPECT_EQ(Shown(c.id), c.before);
    TypeIntoRow(c.id, c.typed);
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return c.value() == c.expected; })) << c.value();
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Shown(c.id) == c.after; })) << Shown(c.id);
  }
  // Not a number: refused, whatever the row.
  Show(rect);
  ExpectRefused(PROP_LINE_TYPE_SCALE, "abc", Tr(L"ids_dlg_enter_number"),
                [&] { return rect->GetObjProps().m_lineScale; });

  const std::string saved = Saved(doc, "decimals.sxe");
  EXPECT_NE(saved.find("op-line-scale=\"2.500\""), std::string::npos);
  EXPECT_NE(saved.find("sX=\"1.5000\""), std::string::npos);
  Close(doc);
}

// Lengths. On a page without units the rows count tenths of a millimetre ("[0.1 mm]"): a
// typed unit is honoured ("25mm" is 250), a decimal without a unit refused. On a page with
// units the rows show millimetres: "30" typed comes back as "30 mm", a unit typed is
// honoured, the area follows the width at once, a text that is no length is refused.
TEST_F(PropertyNumbersWindowTest, ALengthRowHonoursATypedUnitAndTheAreaFollows) {
  GermanUser german;
  QSxeDoc* doc = Open("lengths.sxe", {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  CDrawObj* rect = Object(doc, 0);
  auto left = [&] { return static_cast<double>(rect->GetPosition().left); };
  Show(rect);
  ASSERT_NE(Row(PROP_LEFT), nullptr);
  EXPECT_TRUE(Row(PROP_LEFT)->GetLabel().EndsWith(Wx(Tr(L"ids_unit_tenth_mm"))));
  TypeIntoRow(PROP_LEFT, "25mm");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return left() == 250; })) << left();
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Shown(PROP_LEFT) == "250"; })) << Shown(PROP_LEFT);
  TypeIntoRow(PROP_TOP, "2,5 cm");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return rect->GetPosition().top == 250; })) << rect->GetPosition().top;
  TypeIntoRow(PROP_HATCH_SPACING, "2mm");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return rect->GetObjProps().m_hatchSpacing == 20; }))
      << rect->GetObjProps().m_hatchSpacing;
  ExpectRefused(PROP_LEFT, "2,5", Tr(L"ids_dlg_enter_length_tenths"), left);

  // A page drawn at 1:1 shows lengths in millimetres.
  doc->GetPageDoc(doc->GetCurrentPageIndex())->SetScale(1);
  Show(rect);
  auto area = [&] {
    CString value;
    rect->GetPropertyValue(PROP_AREA, value);
    return Wx(QUtilsConvert::FormatArea(1, value));
  };
  EXPECT_EQ(Shown(PROP_AREA), area());
  const wxString areaBefore = Shown(PROP_AREA);
  TypeIntoRow(PROP_WIDTH, "30");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return rect->GetPosition().Width() == 300; })) << rect->GetPosition().Width();
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Shown(PROP_WIDTH) == "30 mm"; })) << Shown(PROP_WIDTH);
  EXPECT_NE(Shown(PROP_AREA), areaBefore);
  EXPECT_EQ(Shown(PROP_AREA), area()) << "the area follows at once";
  TypeIntoRow(PROP_LEFT, "2,5cm");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return left() == 250; })) << left();
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Shown(PROP_LEFT) == "25 mm"; })) << Shown(PROP_LEFT);
  TypeIntoRow(PROP_LEFT, "7,5");
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return left() == 75; })) << left();
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return Shown(PROP_LEFT) == "7,5 mm"; })) << Shown(PROP_LEFT);
  ExpectRefused(PROP_LEFT, "30 apples", Tr(L"ids_dlg_enter_length"), left);
  Close(doc);
}

}  // namespace
