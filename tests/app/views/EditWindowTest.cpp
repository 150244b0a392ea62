// The editing commands in the running program with real input: a clicked symbol
// deleted with the Delete key and brought back with Ctrl+Z, as the screen shows; a
// size typed into the font bar for a clicked text, saved with Ctrl+S, and the next
// size of the bar's list as one undo step; a symbol copied
// with Ctrl+C and pasted with Ctrl+V into a second diagram, which saves it, and into
// the same diagram, where it lands under the mouse until a click drops it; a size with a
// decimal shown whole in the font bar; the face of a text shown as it is drawn; the
// question before a changed diagram closes, answered with "Save"; a coil and its contact
// pasted into a second diagram, their cross-reference tables carried with them.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <glib-object.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "DiagramGenerator.h"
#include "FileSys.h"
#include "FrameDiagram.h"
#include "Markup.h"
#include "PixelCompare.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "DiagramWindowFixture.h"
#include "WxTestEnv.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/EFont.h"
#include "drawing/QFreeText.h"
#include "foundation/QSettings.h"
#include "shell/CAppCore.h"
#include "shell/CDocTemplate.h"
#include "shell/ChildFrm.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "shell/CommandIds.h"
#include "tools/CDrawTool.h"
#include "tools/PlaceTools.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"
#include <wx/textctrl.h>
#include <wx/timer.h>
#include "FakeDialogs.h"
#include "dlg/QDlgRotate.h"
#include "shell/IDialogs.h"

namespace {

using testutil::WxTestEnv;

// On the first symbol's body, clear of its reference label.
const CPoint kOnSymbol(192, 222);

class EditWindowTest : public testutil::DiagramWindowFixture {
 protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    main->SetSize(1200, 900);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  }

  // A diagram of two symbols ((200, 200) and (360, 200), each with its reference label
  // to the right of its centre, pins 40 above and below it) and a note below them,
  // written under the name and opened in the frame. Wires leave the first symbol's
  // lower pin: one straight down, the next bent to the right. Each page alike.
  QSxeDoc* Open(const char* name, int symbols = 2, int texts = 1, int wires = 0, int pages = 1) {
    testutil::DiagramShape shape;
    shape.pages = pages;
    shape.symbolsPerPage = symbols;
    shape.kinds = 1;
    shape.wiresPerPage = wires;
    shape.textsPerPage = texts;
    shape.titleBlock = false;
    const CString path = FileSys::ToStoredPath(dir / name);
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(shape));
    if (!xml.Save(path)) return nullptr;
    auto* doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(path));
    WxTestEnv::Pump(50);
    // The first click on a window that is not active only makes it active.
    if (doc && Canvas()) ClickAt(CPoint(1500, 900));
    return doc;
  }
  // A diagram with one free text of the size (tenths of a point), the page and then the
  // text clicked, so that the font bar shows the text's font.
  void OpenAndClickText(const char* name, int tenths, QSxeDoc*& doc, QFreeText*& text, const wchar_t* face = nullptr) {
    EFont font = EFont::GetEfontNapis(1);
    font.SetSize(tenths);
    if (face) font.SetFaceName(face);
    doc = testutil::OpenDiagramInFrame(dir, name, {new QFreeText(CRect(400, 400, 400, 400), L"A note", 1, 0, &font, 0)},
                                       wxSize(1200, 900));
    ASSERT_NE(doc, nullptr);
    WxTestEnv::Pump(50);
    ClickAt(CPoint(1500, 900));
    text = dynamic_cast<QFreeText*>(doc->GetObjectsFromCurrentLayer()->GetAt(0));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(main->GetFontSizeBox(), nullptr);
    ClickAt(text->GetPosition().CenterPoint());
  }
  // A click at the screen point, all of the field's text chosen and the text typed over it.
  void TypeOver(const wxPoint& at, const char* typed) {
    sim.MouseMove(at);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }));
    sim.MouseClick();
    WxTestEnv::Pump(50);
    sim.Char('a', wxMOD_CONTROL);
    WxTestEnv::Pump(30);
    sim.Text(typed);
  }
  size_t Objects(QSxeDoc* doc) { return static_cast<size_t>(doc->GetObjectsFromCurrentLayer()->GetCount()); }
  // The window shows what the view draws.
  bool ShownAsDrawn() {
    return WxTestEnv::WaitUntil([&] {
      WxTestEnv::Pump(20);
      const wxImage shown = WxTestEnv::Capture(Canvas());
      if (shown.GetWidth() < 200) return false;
      CImageSurface drawn(shown.GetWidth(), shown.GetHeight(), RGB(0, 0, 0));
      RenderView(*View(), drawn);
      const int odd = testutil::OddPixels(shown, drawn);
      return odd * 200 < shown.GetWidth() * shown.GetHeight();
    });
  }
  static std::string FileText(const CString& path) {
    std::ifstream in(FileSys::ToFsPath(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

};

TEST_F(EditWindowTest, AClickedSymbolGoesWithDeleteAndComesBackWithCtrlZ) {
  QSxeDoc* doc = Open("delete.sxe");
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(Canvas(), nullptr);
  const size_t before = Objects(doc);
  ClickAt(kOnSymbol);
  CDrawObj* symbol = doc->GetObjectsFromCurrentLayer()->GetAt(0);
  ASSERT_TRUE(symbol->GetSelected());
  ASSERT_TRUE(ShownAsDrawn());
  const wxImage withSymbol = WxTestEnv::Capture(Canvas());

  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char(WXK_DELETE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) == before - 1; }));
  EXPECT_TRUE(ShownAsDrawn()) << "the symbol is gone from the screen";
  EXPECT_FALSE(WxTestEnv::Capture(Canvas()).IsSameAs(withSymbol));

  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) == before; }));
  EXPECT_TRUE(ShownAsDrawn()) << "and back";
  Close(doc);
}

// Saved after a deletion, the file lacks the symbol; Ctrl+Z brings it back on screen, and
// the diagram is then unsaved again, so closing it asks and Ctrl+S writes the symbol.
TEST_F(EditWindowTest, AnUndoAfterSavingLeavesTheDiagramToBeSavedAgain) {
  QSxeDoc* doc = Open("undo-saved.sxe");
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(Canvas(), nullptr);
  const size_t before = Objects(doc);
  ClickAt(kOnSymbol);
  ASSERT_TRUE(doc->GetObjectsFromCurrentLayer()->GetAt(0)->GetSelected());
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char(WXK_DELETE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) == before - 1; }));
  sim.Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }));

  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) == before; }));
  EXPECT_TRUE(doc->IsModified()) << "the screen no longer shows what the file holds";
  sim.Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }));
  QSxeDoc reread;
  ASSERT_TRUE(reread.OnOpenDocument(doc->GetPathName()));
  EXPECT_EQ(static_cast<size_t>(reread.GetObjectsFromCurrentLayer()->GetCount()), before);
  Close(doc);
}

TEST_F(EditWindowTest, ASizeTypedInTheFontBarIsSavedWithTheClickedText) {
  QSxeDoc* doc = nullptr;
  QFreeText* text = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenAndClickText("font.sxe", 100, doc, text));
  wxComboBox* sizeBox = main->GetFontSizeBox();
  ASSERT_TRUE(text->GetSelected());
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return sizeBox->GetValue() == "10"; })) << "the bar shows the text's size";

  // Into the size box: its text chosen whole, then 14 typed over it.
  const wxRect box = sizeBox->GetScreenRect();
  ASSERT_NO_FATAL_FAILURE(TypeOver(wxPoint(box.x + 15, box.y + box.height / 2), "14"));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return text->GetEfont() && text->GetEfont()->GetSize() == 140; }));

  sim.Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }));
  const std::string file = FileText(doc->GetPathName());
  EXPECT_NE(file.find("f=\"140,"), std::string::npos) << file.substr(0, 2000);

  // An entry of the list (the Down key in the box chooses one) is one step, although
  // the box's text changes with it.
  const int steps = doc->GetUndoCount();
  sim.Char(WXK_DOWN);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return text->GetEfont()->GetSize() != 140; }));
  WxTestEnv::Pump(100);
  ASSERT_GE(sizeBox->GetSelection(), 0);
  EXPECT_EQ(text->GetEfont()->GetSize(), 10 * wxAtoi(sizeBox->GetString(sizeBox->GetSelection())));
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);
  Close(doc);
}

// A new document's text is in a face the system has; a text stored in a face it lacks
// shows in the face box as the face it is drawn with.
TEST_F(EditWindowTest, TheFontBarShowsTheFaceATextIsDrawnWith) {
  ASSERT_NE(main->GetFontFaceBox(), nullptr);
  for (const wchar_t* face : {static_cast<const wchar_t*>(nullptr), L"Tahoma", L"Lucida Sans Unicode"}) {
    SCOPED_TRACE(face ? ToUtf8(face) : std::string("new document's default"));
    QSxeDoc* doc = nullptr;
    QFreeText* text = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenAndClickText("face.sxe", 100, doc, text, face));
    ASSERT_TRUE(text->GetSelected());
    wxChoice* faceBox = main->GetFontFaceBox();
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return faceBox->GetStringSelection() == "DejaVu Sans"; }))
        << faceBox->GetStringSelection();
    EXPECT_EQ(text->GetEfont()->GetFaceName(), CString(face ? face : L"DejaVu Sans")) << "the stored face stays";
    Close(doc);
  }
}

// How far the entry of a box with text has scrolled its text to the left: more than 0
// when the start of the text is hidden. The desktop's toolkit is loaded with wx; its
// function is found in the running program.
int ScrolledAway(wxComboBox* box) {
  using ChildOf = void* (*)(void*);
  auto childOf = reinterpret_cast<ChildOf>(dlsym(RTLD_DEFAULT, "gtk_bin_get_child"));
  void* entry = childOf ? childOf(box->GetHandle()) : nullptr;
  if (!entry) return -1;
  int offset = -1;
  g_object_get(G_OBJECT(entry), "scroll-offset", &offset, nullptr);
  return offset;
}

TEST_F(EditWindowTest, TheFontBarShowsASizeWithADecimalWhole) {
  QSxeDoc* doc = nullptr;
  QFreeText* text = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenAndClickText("size.sxe", 105, doc, text));
  wxComboBox* sizeBox = main->GetFontSizeBox();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return sizeBox->GetValue() == "10.5"; }));

  // Typed into the box, the caret after the last digit: the first digits stay in view.
  const wxRect box = sizeBox->GetScreenRect();
  ASSERT_NO_FATAL_FAILURE(TypeOver(wxPoint(box.x + 10, box.y + box.height / 2), "12.5"));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return text->GetEfont() && text->GetEfont()->GetSize() == 125; }));
  WxTestEnv::Pump(50);
  EXPECT_EQ(sizeBox->GetInsertionPoint(), 4);
  EXPECT_EQ(ScrolledAway(sizeBox), 0) << "the box shows only the end of \"12.5\"";
  Close(doc);
}

// The buttons of the desktop's message box on screen (the toolkit's own window, which
// wx does not list), from left to right: their text and the screen point of their
// middle. Empty while none is shown. The toolkit's functions are found in the running
// program, as above.
struct ShownButton {
  std::string label;
  wxPoint middle;
};
std::vector<ShownButton> ShownMessageBoxButtons() {
  struct Area {
    int x, y, width, height;
  };
  const auto fn = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
  auto toplevels = reinterpret_cast<GList* (*)()>(fn("gtk_window_list_toplevels"));
  auto visible = reinterpret_cast<gboolean (*)(void*)>(fn("gtk_widget_get_visible"));
  auto forResponse = reinterpret_cast<void* (*)(void*, int)>(fn("gtk_dialog_get_widget_for_response"));
  auto label = reinterpret_cast<const char* (*)(void*)>(fn("gtk_button_get_label"));
  auto translate = reinterpret_cast<gboolean (*)(void*, void*, int, int, int*, int*)>(fn("gtk_widget_translate_coordinates"));
  auto area = reinterpret_cast<void (*)(void*, Area*)>(fn("gtk_widget_get_allocation"));
  auto gdkWindow = reinterpret_cast<void* (*)(void*)>(fn("gtk_widget_get_window"));
  auto origin = reinterpret_cast<int (*)(void*, int*, int*)>(fn("gdk_window_get_origin"));
  std::vector<ShownButton> buttons;
  if (!toplevels || !visible || !forResponse || !label || !translate || !area || !gdkWindow || !origin) return buttons;
  GList* windows = toplevels();
  for (GList* w = windows; w && buttons.empty(); w = w->next) {
    if (std::string(G_OBJECT_TYPE_NAME(w->data)) != "GtkMessageDialog" || !visible(w->data) || !gdkWindow(w->data))
      continue;
    int ox = 0, oy = 0;
    origin(gdkWindow(w->data), &ox, &oy);
    Area dialog{};
    area(w->data, &dialog);
    for (int response : {-9, -6, -8}) {  // no, cancel, yes
      void* button = forResponse(w->data, response);
      if (!button) continue;
      int x = 0, y = 0;
      Area size{};
      area(button, &size);
      translate(button, w->data, 0, 0, &x, &y);
      buttons.push_back({label(button) ? label(button) : "",
                         wxPoint(ox + dialog.x + x + size.width / 2, oy + dialog.y + y + size.height / 2)});
    }
  }
  g_list_free(windows);
  std::sort(buttons.begin(), buttons.end(), [](const auto& a, const auto& b) { return a.middle.x < b.middle.x; });
  return buttons;
}

// Ctrl+W on a changed diagram asks with the desktop's words in the desktop's order;
// "Save" saves the diagram, and it closes.
TEST_F(EditWindowTest, ClosingAChangedDiagramAsksWithTheDesktopsButtons) {
  QSxeDoc* doc = Open("close.sxe");
  ASSERT_NE(doc, nullptr);
  const CString path = doc->GetPathName();
  const size_t before = Objects(doc);
  ClickAt(kOnSymbol);
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char(WXK_DELETE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) == before - 1; }));
  ASSERT_TRUE(doc->IsModified());

  // The question runs a loop of its own: a timer reads its buttons and clicks "Save".
  std::vector<std::string> shown;
  wxPoint save;
  int step = 0;
  wxTimer answer;
  int ticks = 0;
  answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (++ticks > 80) {  // no box found or clicked: every modal dialog is cancelled, the test never hangs
      auto list = reinterpret_cast<GList* (*)()>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
      auto modal = reinterpret_cast<gboolean (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_window_get_modal"));
      auto respond = reinterpret_cast<void (*)(void*, int)>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
      const GType dialogType = g_type_from_name("GtkDialog");
      if (list && modal && respond && dialogType) {
        GList* windows = list();
        for (GList* w = windows; w; w = w->next)
          if (g_type_is_a(G_OBJECT_TYPE(w->data), dialogType) && modal(w->data)) respond(w->data, -6);
        g_list_free(windows);
      }
      answer.Stop();
      return;
    }
    if (step == 0) {
      const std::vector<ShownButton> buttons = ShownMessageBoxButtons();
      if (buttons.empty()) return;
      for (const ShownButton& b : buttons) {
        shown.push_back(b.label);
        if (b.label == "Save") save = b.middle;
      }
      if (save == wxPoint()) save = buttons.back().middle;  // none reads so: the question still ends
      sim.MouseMove(save);
      step = 1;
    } else if (step == 1 && wxGetMousePosition() == save) {
      sim.MouseClick();
      step = 2;
      answer.Stop();
    }
  });
  answer.Start(100);
  const auto documents = [] { return CAppCore::Get()->GetTemplate(1)->GetDocuments().size(); };
  const size_t open = documents();
  sim.Char('w', wxMOD_CONTROL);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return documents() == open - 1; }, 10000)) << "closed";
  answer.Stop();
  EXPECT_EQ(shown, (std::vector<std::string>{"Close without saving", "Cancel", "Save"}));
  const std::string file = FileText(path);
  size_t symbols = 0;
  for (size_t at = file.find("<elem"); at != std::string::npos; at = file.find("<elem", at + 1)) ++symbols;
  EXPECT_EQ(symbols, 1u) << "saved without the deleted symbol";
}

TEST_F(EditWindowTest, ASymbolCopiedWithCtrlCIsPastedIntoASecondDiagramAndSaved) {
  QSxeDoc* first = Open("from.sxe", 1, 0);
  ASSERT_NE(first, nullptr);
  ClickAt(kOnSymbol);
  ASSERT_EQ(View()->GetSelection().GetSelectedCount(), 1);
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('c', wxMOD_CONTROL);
  WxTestEnv::Pump(100);

  QSxeDoc* second = Open("to.sxe", 0, 0);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  ASSERT_EQ(Objects(second), 0u);
  Canvas()->SetFocus();
  ClickAt(CPoint(1000, 1000));  // the second window has the focus and the mouse
  sim.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(second) == 1; }));
  EXPECT_TRUE(second->GetObjectsFromCurrentLayer()->GetAt(0)->IsCElem());
  sim.Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !second->IsModified(); }));
  const std::string file = FileText(second->GetPathName());
  EXPECT_NE(file.find("<elem"), std::string::npos) << "the symbol is saved";
  EXPECT_NE(file.find("guid-0"), std::string::npos) << "with its part";
  Close(second);
  Close(first);
}

TEST_F(EditWindowTest, ASymbolPastedWithCtrlVLandsUnderTheMouseAndAClickDropsIt) {
  QSxeDoc* doc = Open("paste.sxe", 2, 0);
  ASSERT_NE(doc, nullptr);
  const size_t before = Objects(doc);
  ClickAt(kOnSymbol);
  ASSERT_EQ(View()->GetSelection().GetSelectedCount(), 1);
  sim.Char('c', wxMOD_CONTROL);
  WxTestEnv::Pump(100);
  // A click on the empty page, then Ctrl+V with the mouse there.
  ClickAt(CPoint(1000, 700));
  ASSERT_EQ(View()->GetSelection().GetSelectedCount(), 0);
  sim.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) == before + 1; }));
  CDrawObj* pasted = doc->GetObjectsFromCurrentLayer()->GetAt(static_cast<int>(before));
  auto centredAt = [&](CPoint p) {
    CRect r = pasted->GetInvalidateRect();
    r.NormalizeRect();
    const CPoint c = r.CenterPoint();
    return std::abs(c.x - p.x) <= 20 && std::abs(c.y - p.y) <= 20;
  };
  EXPECT_TRUE(pasted->GetSelected());
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return centredAt(CPoint(1000, 700)); })) << "under the mouse";
  // Both places lie inside the test's window, which is smaller than the page.
  MoveTo(CPoint(1200, 800));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return centredAt(CPoint(1200, 800)); })) << "following the mouse";
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
  const CRect dropped = pasted->GetPosition();
  MoveTo(CPoint(600, 400));
  WxTestEnv::Pump(100);
  EXPECT_EQ(pasted->GetPosition(), dropped) << "dropped";
  EXPECT_TRUE(centredAt(CPoint(1200, 800)));
  EXPECT_TRUE(ShownAsDrawn());
  sim.Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }));
  const std::string file = FileText(doc->GetPathName());
  size_t symbols = 0;
  for (size_t at = file.find("<elem"); at != std::string::npos; at = file.find("<elem", at + 1)) ++symbols;
  EXPECT_EQ(symbols, 3u);
  Close(doc);
}

// Turned from the menu, a clicked symbol takes the wires on its pins along, bent at
// right angles; Ctrl+Z brings symbol and wires back in one step.
TEST_F(EditWindowTest, ATurnedSymbolKeepsTheWiresOnItsPinsAndCtrlZTakesBothBack) {
  QSxeDoc* doc = Open("turn.sxe", 2, 0, 2);
  ASSERT_NE(doc, nullptr);
  auto symbolAndWires = [&](CElem*& symbol, std::vector<CSpoj*>& wires) {
    symbol = dynamic_cast<CElem*>(doc->GetObjectsFromCurrentLayer()->GetAt(0));
    wires.clear();
    doc->GetDocShared()->GetAllWiresFromCurrentLayer(wires);
  };
  CElem* symbol = nullptr;
  std::vector<CSpoj*> wires;
  symbolAndWires(symbol, wires);
  ASSERT_NE(symbol, nullptr);
  ASSERT_EQ(wires.size(), 2u);
  std::vector<std::vector<QPoint>> drawn;
  for (CSpoj* wire : wires) drawn.push_back(wire->GetPoints());
  ClickAt(kOnSymbol);
  ASSERT_TRUE(symbol->GetSelected());

  main->ProcessCommand(WxId(QCommonView::kTurnCommands[2]));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return symbol->GetTurns() == 2; }));
  std::vector<CPoint> pins;
  symbol->GetVyvody(pins);
  ASSERT_EQ(pins.size(), 2u);
  for (CSpoj* wire : wires) {
    EXPECT_EQ(wire->GetEndingPoint(true), pins[1]) << "on the pin that was the lower one";
    const std::vector<QPoint>& pts = wire->GetPoints();
    for (size_t i = 1; i < pts.size(); ++i) EXPECT_TRUE(pts[i].x == pts[i - 1].x || pts[i].y == pts[i - 1].y) << i;
  }
  EXPECT_TRUE(ShownAsDrawn());

  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    symbolAndWires(symbol, wires);
    return symbol && symbol->GetTurns() == 0;
  }));
  ASSERT_EQ(wires.size(), drawn.size());
  for (size_t i = 0; i < wires.size(); ++i) EXPECT_EQ(wires[i]->GetPoints(), drawn[i]) << i;
  EXPECT_TRUE(ShownAsDrawn());
  Close(doc);
}

// A change on the second page, then a symbol dragged on the first: Ctrl+Z takes the drag
// back and the first page stays shown.
TEST_F(EditWindowTest, CtrlZUndoesADragOnThePageShownAndStaysThere) {
  QSxeDoc* doc = Open("pages.sxe", 2, 0, 0, 2);
  ASSERT_NE(doc, nullptr);
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char(WXK_PAGEDOWN);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetCurrentPageIndex() == 1; }));
  const size_t onSecond = Objects(doc);
  ClickAt(kOnSymbol);
  ASSERT_TRUE(doc->GetObjectsFromCurrentLayer()->GetAt(0)->GetSelected());
  sim.Char(WXK_DELETE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) < onSecond; }));
  sim.Char(WXK_PAGEUP);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetCurrentPageIndex() == 0; }));

  const CRect placed = doc->GetObjectsFromCurrentLayer()->GetAt(0)->GetPosition();
  // Well after the click on page 2, at the same place: never a double click.
  WxTestEnv::Pump(650);
  MoveTo(kOnSymbol);
  sim.MouseDown();
  WxTestEnv::Pump(50);
  for (int step = 1; step <= 4; ++step) MoveTo(CPoint(kOnSymbol.x + 50 * step, kOnSymbol.y + 25 * step));
  sim.MouseUp();
  ASSERT_TRUE(WxTestEnv::WaitUntil(
      [&] { return doc->CanUndo() && doc->GetObjectsFromCurrentLayer()->GetAt(0)->GetPosition() != placed; }));

  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(
      WxTestEnv::WaitUntil([&] { return doc->GetObjectsFromCurrentLayer()->GetAt(0)->GetPosition() == placed; }));
  EXPECT_EQ(doc->GetCurrentPageIndex(), 0) << "the page the drag was undone on";
  EXPECT_EQ(doc->GetCurrentPageName(), L"1");
  EXPECT_TRUE(ShownAsDrawn());
  // Redone, the drag shows on the same page too.
  sim.Char('y', wxMOD_CONTROL);
  ASSERT_TRUE(
      WxTestEnv::WaitUntil([&] { return doc->GetObjectsFromCurrentLayer()->GetAt(0)->GetPosition() != placed; }));
  EXPECT_EQ(doc->GetCurrentPageIndex(), 0);
  Close(doc);
}

TEST_F(EditWindowTest, RotateByTurnsAClickedSymbolAndWithCopyTheCopyTurns) {
  QSxeDoc* doc = Open("rotate.sxe", 1, 0);
  ASSERT_NE(doc, nullptr);
  const size_t before = Objects(doc);
  ClickAt(kOnSymbol);
  ASSERT_EQ(View()->GetSelection().GetSelectedCount(), 1);
  auto* original = dynamic_cast<CElem*>(doc->GetObjectsFromCurrentLayer()->GetAt(0));
  ASSERT_NE(original, nullptr);
  ASSERT_TRUE(original->GetSelected());
  const int angle = original->GetAngle();
  const CRect place = original->GetPosition();
  const int steps = doc->GetUndoCount();

  // The dialog answered as the user would: 90 typed over the angle, OK clicked; the
  // first time with "Copy" as proposed, then without.
  auto rotateBy = [&](bool untickCopy) {
    bool answered = false, busy = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (busy || answered) return;
      busy = true;
      if (auto* dlg = WxTestEnv::ShownModal<QDlgRotate>()) {
        WxTestEnv::Pump(100);
        wxTextCtrl* field = dlg->GetAngleField();
        WxTestEnv::ClickMiddle(sim, field);
        WxTestEnv::Pump(50);
        field->SelectAll();
        sim.Text("90");
        WxTestEnv::Pump(50);
        if (untickCopy) WxTestEnv::ClickMiddle(sim, dlg->FindWindow(QDlgRotate::kIdCopy));
        WxTestEnv::Pump(50);
        WxTestEnv::ClickMiddle(sim, dlg->FindWindow(wxID_OK));
        answered = true;
      }
      busy = false;
    });
    timer.Start(50);
    main->ProcessCommand(WxId(QCommonView::kCmdRotateBy));
    timer.Stop();
    WxTestEnv::Pump(50);
    return answered;
  };
  ASSERT_TRUE(rotateBy(false));
  ASSERT_EQ(Objects(doc), before + 1) << "one copy";
  EXPECT_EQ(original->GetAngle(), angle) << "the original stays as it was";
  EXPECT_EQ(original->GetPosition(), place);
  auto* copy = dynamic_cast<CElem*>(doc->GetObjectsFromCurrentLayer()->GetAt(static_cast<int>(before)));
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->GetSelected() && !original->GetSelected()) << "the copy is selected";
  EXPECT_EQ(copy->GetAngle(), angle + 900) << "the copy is the turned one";
  EXPECT_EQ(doc->GetUndoCount(), steps + 1);

  // Undone, and again without the copy: the clicked symbol itself turns.
  sim.Char('z', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) == before; }));
  ClickAt(kOnSymbol);
  auto* symbol = dynamic_cast<CElem*>(doc->GetObjectsFromCurrentLayer()->GetAt(0));
  ASSERT_NE(symbol, nullptr);
  ASSERT_TRUE(symbol->GetSelected());
  ASSERT_TRUE(rotateBy(true));
  EXPECT_EQ(Objects(doc), before);
  EXPECT_EQ(symbol->GetAngle(), angle + 900);
  EXPECT_TRUE(ShownAsDrawn());
  Close(doc);
}

TEST_F(EditWindowTest, AnInsertedSnippetFollowsTheMouseAndAClickDropsIt) {
  QSxeDoc* doc = Open("snippet.sxe", 1, 0);
  ASSERT_NE(doc, nullptr);
  const size_t before = Objects(doc);
  ClickAt(kOnSymbol);
  ASSERT_EQ(View()->GetSelection().GetSelectedCount(), 1);
  const CRect original = doc->GetObjectsFromCurrentLayer()->GetAt(0)->GetPosition();
  IDialogs& programs = Dialogs();
  {
    // The library's chooser answers with one file: saved there, then chosen from there.
    FakeDialogs dialogs;
    const CString file = FileSys::ToStoredPath(dir / "relay");
    dialogs.snippets = [&](bool choose, CString& path) {
      path = choose ? file : file + L".snippet";
      return true;
    };
    main->ProcessCommand(WxId(QSxeView::kCmdSaveSnippet));
    ASSERT_TRUE(std::filesystem::is_regular_file(dir / "relay.snippet"));
    ClickAt(CPoint(1000, 700));
    ASSERT_EQ(View()->GetSelection().GetSelectedCount(), 0);
    main->ProcessCommand(WxId(QSxeView::kCmdInsertSnippet));
  }
  SetDialogs(&programs);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) > before; }));
  CDrawObj* inserted = doc->GetObjectsFromCurrentLayer()->GetAt(static_cast<int>(before));
  ASSERT_NE(inserted, nullptr);
  EXPECT_TRUE(inserted->GetSelected());
  auto centredAt = [&](CPoint p) {
    CRect r = inserted->GetInvalidateRect();
    r.NormalizeRect();
    const CPoint c = r.CenterPoint();
    return std::abs(c.x - p.x) <= 20 && std::abs(c.y - p.y) <= 20;
  };
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return centredAt(CPoint(1000, 700)); }))
      << "under the mouse, not over the objects it was made from";
  EXPECT_NE(inserted->GetPosition(), original);
  MoveTo(CPoint(1200, 800));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return centredAt(CPoint(1200, 800)); })) << "following the mouse";
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
  const CRect dropped = inserted->GetPosition();
  MoveTo(CPoint(600, 400));
  WxTestEnv::Pump(100);
  EXPECT_EQ(inserted->GetPosition(), dropped) << "dropped";
  sim.Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }));
  const std::string file = FileText(doc->GetPathName());
  size_t symbols = 0;
  for (size_t at = file.find("<elem"); at != std::string::npos; at = file.find("<elem", at + 1)) ++symbols;
  EXPECT_EQ(symbols, 2u);
  Close(doc);
}

// A coil and its contact from the library, selected with Ctrl+A, copied with Ctrl+C and
// pasted with Ctrl+V into a second diagram, carried and dropped with a click: each pasted
// symbol's cross-reference table stands beside it where it stood beside the original,
// and the window shows it there.
TEST_F(EditWindowTest, PastedSymbolsCarryTheirCrossReferenceTablesToWhereTheyAreDropped) {
  const CString library = QSettings::GetInstance()->GetLibPath();
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
  struct Restore {
    CString library;
    ~Restore() {
      QSettings::GetInstance()->SetLibPath(library);
      CAppCore::SetSymbolPath(CString());
    }
  } restore{library};
  QSxeDoc* first = Open("relay.sxe", 0, 0);
  ASSERT_NE(first, nullptr);
  auto place = [](QSxeDoc* doc, const wchar_t* symbol, CPoint at) {
    CAppCore::SetSymbolPath(symbol);
    return dynamic_cast<CElem*>(doc->InsertElem(0, CRect(at, at)));
  };
  CElem* coil = place(first, L"IEC\\Coils and relays\\Contactor coil.zdg", CPoint(600, 500));
  CElem* contact = place(first, L"IEC\\Contacts\\NO contact.zdg", CPoint(1000, 500));
  ASSERT_TRUE(coil && contact);
  first->CheckPoint(L"placed");
  auto offset = [](const CElem* symbol) {
    const CDrawObj* table = symbol->GetRefTable();
    const CPoint c = symbol->GetPosition().CenterPoint();
    return table ? CPoint(table->GetPosition().left - c.x, table->GetPosition().top - c.y) : CPoint(0, 0);
  };
  ASSERT_NE(coil->GetRefTable(), nullptr);
  ASSERT_NE(contact->GetRefTable(), nullptr);
  const CPoint coilTable = offset(coil), contactTable = offset(contact);
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('a', wxMOD_CONTROL);
  WxTestEnv::Pump(50);
  ASSERT_GE(View()->GetSelection().GetSelectedCount(), 2);
  sim.Char('c', wxMOD_CONTROL);
  WxTestEnv::Pump(100);

  QSxeDoc* second = Open("copy.sxe", 0, 0);
  ASSERT_NE(second, nullptr);
  ClickAt(CPoint(800, 600));
  sim.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Tools::QPasteTool::m_bPasting; }));
  MoveTo(CPoint(900, 760));
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
  std::vector<CElem*> pasted;
  second->GetDocShared()->GetAllCElems(pasted);
  ASSERT_EQ(pasted.size(), 2u);
  for (CElem* symbol : pasted) {
    SCOPED_TRACE(ToUtf8(symbol->GetRefText()));
    ASSERT_NE(symbol->GetRefTable(), nullptr);
    EXPECT_NE(symbol->GetPosition(), (symbol->GetRefText() == coil->GetRefText() ? coil : contact)->GetPosition())
        << "carried";
    EXPECT_EQ(offset(symbol), symbol->GetRefText() == coil->GetRefText() ? coilTable : contactTable);
  }
  EXPECT_TRUE(ShownAsDrawn());
  Close(second);
  Close(first);
}

// A page's wires selected with Ctrl+A, copied with Ctrl+C and pasted with Ctrl+V into a
// new diagram (Ctrl+N), dropped with a click: each pasted wire shows its number at once,
// on the screen and in the exported PDF.
TEST_F(EditWindowTest, PastedWiresShowTheirNumbersAsSoonAsTheyAreDropped) {
  QSxeDoc* first = Open("numbered.sxe", 2, 0, 2);
  ASSERT_NE(first, nullptr);
  std::vector<CSpoj*> wires;
  first->GetPageDoc(0)->GetAllWires(wires);
  ASSERT_EQ(wires.size(), 2u);
  wires[0]->SetWireName_From_Properties(L"71");
  wires[1]->SetWireName_From_Properties(L"72");
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('a', wxMOD_CONTROL);
  WxTestEnv::Pump(50);
  sim.Char('c', wxMOD_CONTROL);
  WxTestEnv::Pump(100);
  sim.Char('n', wxMOD_CONTROL);
  QSxeDoc* second = nullptr;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    second = View() ? View()->GetSxeDoc() : nullptr;
    return second && second != first;
  }));
  ClickAt(CPoint(1500, 900));
  sim.Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Tools::QPasteTool::m_bPasting; }));
  MoveTo(CPoint(800, 700));
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
  std::vector<CSpoj*> pasted;
  second->GetPageDoc(0)->GetAllWires(pasted);
  ASSERT_EQ(pasted.size(), 2u);
  for (CSpoj* wire : pasted) {
    SCOPED_TRACE(ToUtf8(wire->GetWireName()));
    int shown = 0;
    for (CSpoj::Wire_Label* label : {&wire->GetLabelFirst(), &wire->GetLabelMiddle(), &wire->GetLabelLast()})
      if (!label->IsEmpty()) {
        ++shown;
        EXPECT_EQ(label->GetText(), wire->GetWireName());
      }
    EXPECT_GT(shown, 0) << "no number shown";
  }
  EXPECT_TRUE(ShownAsDrawn());
  const std::filesystem::path pdf = dir / "pasted.pdf";
  CString error;
  ASSERT_TRUE(View()->PrintToFile(FileSys::ToStoredPath(pdf), &error)) << ToUtf8(error);
  std::string text;
  if (FILE* out = popen(("pdftotext '" + pdf.string() + "' -").c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    pclose(out);
  }
  EXPECT_NE(text.find("71"), std::string::npos) << text;
  EXPECT_NE(text.find("72"), std::string::npos) << text;
  Close(second);
  Close(first);
}

}  // namespace
