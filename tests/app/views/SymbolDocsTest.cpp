// The part-symbol, title-block and IC-symbol documents and their views, without a
// window: the symbol editor's size from the symbol opened, what a failed open tells,
// the new GUID and purge of every symbol save, scaling with a preview, centring,
// the property pages, title-block texts and area, the IC symbol edited only through its
// description, and a failed save that is told and keeps the document modified.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "Markup.h"
#include "RecordingDoc.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/CSoucastky.h"
#include "drawing/DrawRect.h"
#include "drawing/QTbText.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "shell/CCmdUI.h"
#include "shell/CFrameWnd.h"
#include "shell/CommandIds.h"
#include "shell/DiagramDialogs.h"
#include "shell/ShellHelpers.h"
#include "tools/CDrawTool.h"
#include "views/QKbxDoc.h"
#include "views/QKbxView.h"
#include "views/QVnqDoc.h"
#include "views/QVnqView.h"
#include "views/QZdgDoc.h"
#include "views/QZdgView.h"

namespace {

CString Stored(const std::filesystem::path& p) { return FileSys::ToStoredPath(p); }
CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// A file that can't be opened gives an empty string, not an error, so a caller comparing contents
// should know that the file exists.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// when the function returns. An existing file is replaced.
void WriteAll(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Used where a test counts or reads the captions of the undo steps a document records.
template <class Doc>
using Recording = testutil::RecordingDoc<Doc>;

// The settings sheet as the documents see it: the test plays the user.
class ScriptedSheet : public IPropertySheet {
 public:
  // No test here drives the diagram pages, so this sheet answers as if the user had cancelled.
  bool RunWithDiagramPages(DiagramPropertyPages&) override { return false; }
  // A page without a script counts as cancelled. The check comes first because calling an empty
  // std::function throws.
  bool RunWithSymbolPage(SymbolPropertyPage& page) override { return symbol && symbol(page); }
  bool RunWithTitleBlockSizePage(TitleBlockSizePage& page) override { return titleBlock && titleBlock(page); }
  std::function<bool(SymbolPropertyPage&)> symbol;
  std::function<bool(TitleBlockSizePage&)> titleBlock;
};

// The main frame: which view is active, and the library refreshes it was asked for.
class Frame : public CFrameWnd {
 public:
  Frame() {
    // The documents ask for a library refresh through a frame command; counting it here shows how
    // often a save did so.
    OnCommand(Cmd::RefreshItems, [this] { ++refreshes; });
  }
  int refreshes = 0;
};

// Asks the target for the state of a command the way a menu or toolbar does before it is shown,
// without running the command.
bool IsEnabled(CCmdTarget& target, UINT id) {
  CCmdUIState state(id);
  state.DoUpdate(&target);
  return state.enabled;
}

class SymbolDocsTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    // The tests judge edits by the steps recorded, so undo has to be on whatever the fresh
    // settings say.
    QSettings::GetInstance()->SetUseUndo(1);
    // The current tool is a static shared by all views, so a shape left over from an earlier test
    // would change what this one sees.
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    SetMainFrameWnd(&frame);
  }
  void TearDown() override {
    // The frame is a member and dies after TearDown; the global pointer to it has to be cleared
    // before that.
    SetMainFrameWnd(nullptr);
    FreshSettingsTest::TearDown();
  }
  // A part symbol with a rectangle and a pin, written to the file.
  CString WriteSymbol(const char* name, const CRect& body = CRect(-300, -200, 300, 200)) {
    QDocZdg symbol;
    symbol.OnNewDocument();
    symbol.Add(new QRect(body, CDrawObj::shapeRectangle));
    // The pin is a rectangle without extent on the left edge at height 0, by default at (-300, 0).
    // For a body that does not cross height 0, such as the one from 100 to 300 in the centring
    // test, it lies above the body and widens the symbol.
    symbol.Add(new QRect(CRect(body.left, 0, body.left, 0), CDrawObj::shapeOutlet));
    symbol.CalculateSize();
    const CString path = Stored(dir / name);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one.
    EXPECT_TRUE(symbol.WriteToFile(path));
    return path;
  }
  template <class Doc, class View>
  void Attach(Doc& doc, View& view) {
    // The view gets its document, its window and its place as active view before OnInitialUpdate,
    // which already works with them. Declare the view after the document in a test, so that it is
    // destroyed first.
    doc.AddView(&view);
    view.SetWindow(&window);
    frame.SetActiveView(&view, false);
    view.OnInitialUpdate();
  }

  FakeShellUi ui;
  FakeDialogs dialogs;
  FakeViewWindow window{800, 600};
  Frame frame;
  testutil::TempDir dir;
};

// ---- part symbols

TEST_F(SymbolDocsTest, TheEditorSizeIsTheLargerSideAndAFifthWithinItsLimits) {
  struct Case {
    CSize size;
    int editor;
  };
  // The larger side times 1.2, rounded to the nearest whole number and kept between 100 and 10000.
  // 3000 gives 3600 whichever side it is; 50 gives 60, raised to 100; 9000 gives 10800, cut to
  // 10000. 84 gives 100.8 and so 101, while 8332 gives 9998.4 and so 9998, which tells rounding
  // from cutting off or rounding up.
  for (const Case& c : {Case{CSize(3000, 1000), 3600}, Case{CSize(1000, 3000), 3600}, Case{CSize(50, 40), 100},
                        Case{CSize(84, 0), 101}, Case{CSize(9000, 10), 10000}, Case{CSize(8332, 0), 9998}}) {
    SCOPED_TRACE(c.editor);
    EXPECT_EQ(QZdgDoc::EditorSizeFor(c.size), c.editor);
  }
}

TEST_F(SymbolDocsTest, OnlyASymbolThatLoadedSetsTheSharedEditorSize) {
  const CString good = WriteSymbol("big.zdg", CRect(-3000, -1000, 3000, 1000));
  // No symbol used here would lead to 7, so the value shows whether an open wrote the setting.
  QSettings::GetInstance()->SetZdgEditorSize(7);
  {
    QZdgDoc doc;
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(good));
    // The setting holds whole hundreds, so the computed size is cut down by integer division
    // first: 3650 would compare as 3600.
    EXPECT_EQ(QDocZdg::GetEditorSize(), QZdgDoc::EditorSizeFor(doc.GetDocZdg()->GetZdgSize()) / 100 * 100);
    EXPECT_GE(QDocZdg::GetEditorSize(), 3600);
    EXPECT_TRUE(ui.messages.empty());
  }

  // Each failure keeps the setting and names the file with its reason.
  QSettings::GetInstance()->SetZdgEditorSize(7);
  std::string newer = ReadAll(FileSys::ToFsPath(good));
  // The search includes the first digits of the number, so it passes over the version="1.0" of an
  // XML declaration and finds the one of the document.
  const size_t at = newer.find("version=\"12");
  ASSERT_NE(at, std::string::npos) << newer.substr(0, 300);
  // The 11 characters are version=" and the two digits; whatever follows them in the number stays
  // as it was.
  newer.replace(at, 11, "version=\"13");
  WriteAll(dir / "newer.zdg", newer);
  // The text breaks off inside a tag, so it starts like a symbol but is no complete XML.
  WriteAll(dir / "damaged.zdg", "<?xml version=\"1.0\"?>\n<document type=\"zdg\" version=\"12\"><layers><layer");
  WriteAll(dir / "text.zdg", "just some words\n");
  struct Case {
    const char* file;
    const wchar_t* key;
  };
  // The first file is never written. A damaged file and plain text share one message, while a
  // newer version has its own.
  for (const Case& c : {Case{"missing.zdg", L"ids_could_not_find"}, Case{"newer.zdg", L"ids_opening_future_version"},
                        Case{"damaged.zdg", L"ids_opening_wrong_kind"}, Case{"text.zdg", L"ids_opening_wrong_kind"}}) {
    SCOPED_TRACE(c.file);
    ui.messages.clear();
    QZdgDoc doc;
    doc.m_bAutoDelete = false;
    EXPECT_FALSE(doc.OnOpenDocument(Stored(dir / c.file)));
    EXPECT_EQ(QSettings::GetInstance()->GetZdgEditorSize(), 7);
    ASSERT_EQ(ui.messages.size(), 1u);
    // A position of 0 means that the message starts with the translated reason; the file name may
    // stand anywhere in it.
    EXPECT_EQ(ui.messages[0].Find(Tr(c.key)), 0) << ui.messages[0].GetString();
    EXPECT_GE(ui.messages[0].Find(CString(c.file)), 0);
  }
}

TEST_F(SymbolDocsTest, EverySaveGivesANewGuidPurgesAndRefreshesTheLibrary) {
  const CString path = WriteSymbol("save.zdg");
  Recording<QZdgDoc> doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  const CString first = doc.GetDocZdg()->GetLastGuid();
  ASSERT_TRUE(doc.DoSave(path));
  const CString second = doc.GetDocZdg()->GetLastGuid();
  ASSERT_TRUE(doc.DoSave(path));
  const CString third = doc.GetDocZdg()->GetLastGuid();
  // Nothing was edited between the saves, so the new GUID comes from saving itself and not from a
  // change in the drawing.
  EXPECT_NE(second, first);
  EXPECT_NE(third, second);
  EXPECT_FALSE(second.IsEmpty());
  // The purge found nothing to drop: the saves changed no drawing and recorded no step.
  EXPECT_EQ(doc.Count(L"purge"), 0);
  // One refresh for each of the two saves; opening the file asked for none.
  EXPECT_EQ(frame.refreshes, 2);
  // The file carries the last GUID, so diagrams see the change.
  QDocZdg reread;
  // LoadFromPath returns 0 on success.
  ASSERT_EQ(reread.LoadFromPath(path), 0);
  EXPECT_EQ(reread.GetLastGuid(), third);
}

TEST_F(SymbolDocsTest, TheScaleDialogPreviewsAndOnlyOkResizesTheSymbol) {
  const CString path = WriteSymbol("scale.zdg");
  Recording<QZdgDoc> doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  QZdgView view;
  Attach(doc, view);
  // WriteSymbol adds the rectangle before the pin, so the body is the first object of the layer.
  CDrawObj* body = doc.GetObjectsFromCurrentLayer()->GetAt(0);
  const CRect before = body->GetPosition();
  body->SetSelected(1);

  std::vector<double> previewed;
  auto tryScales = [&](int answer, bool ok) {
    return [&, answer, ok](int& percent, IScaleSymbol* preview) {
      const CRect shown = body->GetPosition();
      EXPECT_EQ(percent, 100);
      EXPECT_EQ(preview, static_cast<IScaleSymbol*>(&view));
      for (int p : {200, answer}) {
        preview->SetScale(p);
        // The preview changes the scale of the display: 200 percent reads back as 2.0 and 150 as
        // 1.5.
        previewed.push_back(doc.GetScaleX());
      }
      EXPECT_EQ(body->GetPosition(), shown) << "a preview leaves the symbol as it is";
      // The percentage goes back through the reference even on Cancel, so the view has to go by
      // the returned flag and not by the changed number.
      percent = answer;
      return ok;
    };
  };
  dialogs.scaleSymbol = tryScales(150, false);
  ASSERT_TRUE(IsEnabled(view, QZdgView::kCmdScale));
  view.ExecuteCommand(QZdgView::kCmdScale);
  EXPECT_EQ(previewed, (std::vector<double>{2.0, 1.5}));
  EXPECT_FALSE(window.invalidated.empty()) << "every value tried is shown";
  EXPECT_TRUE(body->GetSelected()) << "what was selected stays selected";
  EXPECT_EQ(body->GetPosition(), before);
  // The dialog left the preview at 150, so the view itself has to put the scale back after a
  // Cancel.
  EXPECT_EQ(doc.GetScaleX(), 1.0);
  EXPECT_EQ(doc.GetScaleY(), 1.0);
  EXPECT_EQ(doc.Count(L"resized symbol"), 0);

  dialogs.scaleSymbol = tryScales(150, true);
  view.ExecuteCommand(QZdgView::kCmdScale);
  EXPECT_EQ(doc.Count(L"resized symbol"), 1);
  // 150 percent is three halves: a width of 600 becomes 900.
  EXPECT_EQ(body->GetPosition().Width(), before.Width() * 3 / 2);
  EXPECT_EQ(doc.GetScaleX(), 1.0) << "the preview ends at 100 %";

  // OK at 100 changes nothing.
  dialogs.scaleSymbol = tryScales(100, true);
  view.ExecuteCommand(QZdgView::kCmdScale);
  // The count is still the 1 of the previous OK, so no empty undo step was recorded.
  EXPECT_EQ(doc.Count(L"resized symbol"), 1);

  // Without the dialog the command is greyed.
  dialogs.scaleSymbol = nullptr;
  EXPECT_FALSE(IsEnabled(view, QZdgView::kCmdScale));
}

TEST_F(SymbolDocsTest, CentringMovesTheSymbolOnceAndRecordsOnlyAMove) {
  // The body lies wholly to the right of and below the origin, so centring has a real distance to
  // move it.
  const CString path = WriteSymbol("centre.zdg", CRect(100, 100, 500, 300));
  Recording<QZdgDoc> doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  QZdgView view;
  Attach(doc, view);
  view.ExecuteCommand(QZdgView::kCmdCenter);
  EXPECT_EQ(doc.Count(L"centered symbol"), 1);
  EXPECT_TRUE(doc.IsModified());
  // The symbol is now in the middle; a second run must find no distance left and record no step.
  view.ExecuteCommand(QZdgView::kCmdCenter);
  EXPECT_EQ(doc.Count(L"centered symbol"), 1) << "a centred symbol does not move";
}

TEST_F(SymbolDocsTest, SymbolPropertiesApplyTheTextsAndTheEditorSizeResizesTheView) {
  const CString path = WriteSymbol("props.zdg");
  Recording<QZdgDoc> doc;
  ASSERT_TRUE(doc.OnOpenDocument(path));
  // Set to 1 beforehand so that the page has a value to show and the later change to 0 is a real
  // one.
  doc.GetDocZdg()->SetFunction(1);
  QZdgView view;
  Attach(doc, view);
  ScriptedSheet sheet;
  const CSize total = view.GetTotalSize();
  const int size = QSettings::GetInstance()->GetZdgEditorSize();

  // Only the editor size: no undo step, the document unmodified, the view resized.
  sheet.symbol = [&](SymbolPropertyPage& page) {
    EXPECT_EQ(page.function, 1);
    EXPECT_EQ(page.editorSize, size);
    // The editor size belongs to the settings and not to the symbol, which is why changing it
    // leaves the document unmodified.
    page.editorSize = size * 2;
    return true;
  };
  EXPECT_TRUE(doc.EditProperties(&sheet));
  EXPECT_TRUE(doc.captions.empty());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(QSettings::GetInstance()->GetZdgEditorSize(), size * 2);
  EXPECT_GT(view.GetTotalSize().cx, total.cx);
  // The setting counts hundreds and the area reaches that far to each side of the origin, so its
  // right edge is the setting times 100.
  EXPECT_EQ(view.GetEditorRect().right, size * 2 * 100);

  // The texts and the function: one step for all of them; the units flag is stored.
  sheet.symbol = [&](SymbolPropertyPage& page) {
    page.norm = L"IEC 60617";
    page.defRef = L"-K";
    page.function = 0;
    // Inverted and not set to a fixed value, so the check below holds whatever the setting was at
    // the start.
    page.useUnits = !page.useUnits;
    return true;
  };
  const bool units = QSettings::GetInstance()->GetSettingsSymbols()->Get_Use_Units();
  EXPECT_TRUE(doc.EditProperties(&sheet));
  // The norm, the reference and the function change together, yet a single undo must take them all
  // back.
  EXPECT_EQ(doc.captions, std::vector<CString>{L"changed props of doc"});
  EXPECT_EQ(doc.GetDocZdg()->GetNorm(), L"IEC 60617");
  EXPECT_EQ(doc.GetDocZdg()->GetDefRef(), L"-K");
  EXPECT_EQ(doc.GetDocZdg()->GetFunction(), 0);
  EXPECT_NE(QSettings::GetInstance()->GetSettingsSymbols()->Get_Use_Units(), units);

  // Cancel changes nothing.
  sheet.symbol = [](SymbolPropertyPage& page) {
    // The script changes the page before it cancels, so the check shows that a cancelled page is
    // not applied.
    page.norm = L"other";
    return false;
  };
  EXPECT_FALSE(doc.EditProperties(&sheet));
  EXPECT_EQ(doc.GetDocZdg()->GetNorm(), L"IEC 60617");
}

TEST_F(SymbolDocsTest, TheSymbolViewHasTheOutletToolAndNotTheDiagramInserts) {
  Recording<QZdgDoc> zdg;
  ASSERT_TRUE(zdg.OnNewDocument());
  QZdgView zdgView;
  Attach(zdg, zdgView);
  Recording<QKbxDoc> kbx;
  ASSERT_TRUE(kbx.OnNewDocument());
  QKbxView kbxView;
  // This view is only asked for command states, so it needs neither a window nor the place as
  // active view.
  kbx.AddView(&kbxView);
  for (CCmdTarget* view : {static_cast<CCmdTarget*>(&zdgView), static_cast<CCmdTarget*>(&kbxView)})
    for (UINT id : {32821u, 32822u, 32830u}) {
      SCOPED_TRACE(id);
      EXPECT_FALSE(IsEnabled(*view, id));
    }
  CCmdUIState outlet(QCommonView::kCmdDrawOutlet);
  outlet.DoUpdate(&zdgView);
  EXPECT_TRUE(outlet.enabled);
  EXPECT_EQ(outlet.checked, 0);
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeOutlet;
  // The same state object is updated again: the check mark follows the shared current tool, not
  // anything kept in the view.
  outlet.DoUpdate(&zdgView);
  EXPECT_EQ(outlet.checked, 1);
  // Put back before the title-block view is asked, so that its answer does not come from a pin
  // tool left in use.
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  EXPECT_FALSE(IsEnabled(kbxView, QCommonView::kCmdDrawOutlet)) << "pins belong to part symbols";
}

TEST_F(SymbolDocsTest, TheSettingsCommandRunsTheSheetWithTheActiveSymbolsPage) {
  CAppCore app;
  ScriptedSheet sheet;
  int runs = 0;
  sheet.symbol = [&runs](SymbolPropertyPage& page) {
    ++runs;
    page.editorSize = 40;
    return true;
  };
  Recording<QZdgDoc> doc;
  ASSERT_TRUE(doc.OnNewDocument());
  QZdgView view;
  Attach(doc, view);
  // The command depends on the sheet as well as on the active view: it stays greyed until the
  // dialogs offer a sheet.
  EXPECT_FALSE(IsEnabled(app, Cmd::AppSetup)) << "no sheet, no command";
  dialogs.settingsSheet = &sheet;
  ASSERT_TRUE(IsEnabled(app, Cmd::AppSetup));
  app.ExecuteCommand(Cmd::AppSetup);
  EXPECT_EQ(runs, 1);
  // The page asked for 40, and the setting counts hundreds, so the view of the active document now
  // reaches to 4000.
  EXPECT_EQ(view.GetEditorRect().right, 4000);
  EXPECT_FALSE(doc.IsModified());

  // An IC symbol has no pages of its own: the sheet has the program's pages alone.
  QVnqDoc ic;
  ic.m_bAutoDelete = false;
  QVnqView icView;
  ic.AddView(&icView);
  frame.SetActiveView(&icView, false);
  // The command must not depend on the active document having a page to add.
  EXPECT_TRUE(IsEnabled(app, Cmd::AppSetup));
}

// ---- title blocks

TEST_F(SymbolDocsTest, ATitleBlockOpensCentredAndItsTextsAreTitleBlockTexts) {
  QSettings::GetInstance()->SetTbEditorSize(CSize(15, 3));
  Recording<QKbxDoc> doc;
  ASSERT_TRUE(doc.OnNewDocument());
  QKbxView view;
  Attach(doc, view);
  // Each number of the setting gives the half side in hundreds: 15 and 3 reach 1500 to the left
  // and right and 300 up and down, around the origin.
  EXPECT_EQ(view.GetEditorRect(), CRect(-1500, -300, 1500, 300));
  // Centring is posted and not done at once; the fake window keeps the command until RunPosted
  // delivers it to the view.
  ASSERT_EQ(window.posted, std::vector<UINT>{QZoomingView::kCmdCentre});
  window.RunPosted(view);
  // The middle of the window shows the middle of the area (within the drawing margin
  // that the zooming view keeps on the top and left when the area is smaller).
  const CPoint middle = view.GetClientCentre();
  EXPECT_LE(std::abs(middle.x), 20);
  EXPECT_LE(std::abs(middle.y), QZoomingView::GetMargin());

  CDrawObj* text = doc.AddText(CRect(0, 0, 0, 0), 1, L"{_name}");
  // The document decides the class of a new text. A plain text would look alike on the page, so
  // the type is checked and not just the content.
  EXPECT_NE(dynamic_cast<QTbText*>(text), nullptr);
  EXPECT_TRUE(doc.VerifyPointer(text));

  // Every save purges first; with nothing to drop it records no step.
  const CString path = Stored(dir / "block.kbx");
  ASSERT_TRUE(doc.DoSave(path));
  EXPECT_EQ(doc.Count(L"purge"), 0);
  Recording<QKbxDoc> reread;
  ASSERT_TRUE(reread.OnOpenDocument(path));
  ASSERT_EQ(reread.GetObjectsFromCurrentLayer()->GetCount(), 1);
  // The class has to survive the file as well: reading must create a title-block text again, not a
  // plain one.
  EXPECT_NE(dynamic_cast<QTbText*>(reread.GetObjectsFromCurrentLayer()->GetAt(0)), nullptr);
}

TEST_F(SymbolDocsTest, TheTitleBlockSizePageResizesTheAreaWithoutAChange) {
  QSettings::GetInstance()->SetTbEditorSize(CSize(15, 3));
  Recording<QKbxDoc> doc;
  ASSERT_TRUE(doc.OnNewDocument());
  QKbxView view;
  Attach(doc, view);
  // Attaching already posted a centring; without this line the one expected after the resize could
  // not be told from it.
  window.posted.clear();
  const CSize total = view.GetTotalSize();
  ScriptedSheet sheet;
  sheet.titleBlock = [](TitleBlockSizePage& page) {
    EXPECT_EQ(page.x, 15);
    EXPECT_EQ(page.y, 3);
    // The height is left alone, so the new area must grow in width only, from 1500 to 3000 on each
    // side.
    page.x = 30;
    return true;
  };
  EXPECT_TRUE(doc.EditProperties(&sheet));
  EXPECT_EQ(QSettings::GetInstance()->GetTbEditorSize(), CSize(30, 3));
  EXPECT_EQ(view.GetEditorRect(), CRect(-3000, -300, 3000, 300));
  EXPECT_GT(view.GetTotalSize().cx, total.cx);
  EXPECT_EQ(window.posted, std::vector<UINT>{QZoomingView::kCmdCentre});
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.captions.empty());
}

// The document as a step of its history holds it.
std::string Snapshot(MyDoc& doc) {
  // The root element is the one the undo history uses, and the text holds all that SaveToXml
  // writes, so comparing two snapshots compares everything a step can bring back.
  CMarkup snapshot;
  snapshot.AddElem(CUndo::kRoot);
  doc.GetDocShared()->SaveToXml(&snapshot);
  return snapshot.GetDocUtf8();
}

// In a new title block or part symbol, of two layers: a text placed centred on the
// click, then a rectangle. Undo gives back the state with the text as it was placed (not
// read as a file of an older format: left of its point, or on another layer), and Redo
// the state with the rectangle.
template <class Doc>
void UndoGivesBackTheNewDocumentAsItWas(const CString& text) {
  SCOPED_TRACE(text.GetString());
  testutil::RecordingDoc<Doc> doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.InitialCheckPoint();
  // The second layer is needed to notice a text that comes back on another layer.
  doc.GetDocShared()->AddLayer(L"1");
  doc.CheckPoint(L"layer");
  // The rectangle is a single unit in size, at the click; the text itself is placed around that
  // point.
  ASSERT_NE(doc.AddText(CRect(500, 200, 501, 201), 1, text), nullptr);
  doc.CheckPoint(L"text");
  // Taken right after its step was recorded, so it is exactly the state that undoing the rectangle
  // has to restore.
  const std::string placed = Snapshot(doc);
  doc.Add(new QRect(CRect(-400, -100, -200, 100), CDrawObj::shapeRectangle));
  doc.CheckPoint(L"rectangle");
  const std::string drawn = Snapshot(doc);
  // The qualified name calls the function of CUndo itself, without virtual dispatch to an override
  // in the document class.
  doc.CUndo::Undo();
  EXPECT_EQ(Snapshot(doc), placed);
  doc.CUndo::Redo();
  EXPECT_EQ(Snapshot(doc), drawn);
}

TEST_F(SymbolDocsTest, UndoInANewTitleBlockOrPartSymbolGivesBackWhatTheUserSaw) {
  // The two kinds of document run through the same steps, each with a text typical of its kind.
  UndoGivesBackTheNewDocumentAsItWas<QKbxDoc>(L"{project}");
  UndoGivesBackTheNewDocumentAsItWas<QZdgDoc>(L"K1");
}

TEST_F(SymbolDocsTest, AFileThatIsNoTitleBlockIsSaidAndNothingOpens) {
  WriteAll(dir / "notes.kbx", "Title block notes\nline two\n");
  Recording<QKbxDoc> doc;
  EXPECT_FALSE(doc.OnOpenDocument(Stored(dir / "notes.kbx")));
  ASSERT_EQ(ui.messages.size(), 1u);
  // The message must start with the text meant for title blocks, not with the general one that
  // part symbols use for a wrong kind of file.
  EXPECT_EQ(ui.messages[0].Find(Tr(L"ids_kbx_not_title_block")), 0) << ui.messages[0].GetString();
}

// ---- IC symbols

TEST_F(SymbolDocsTest, AnIcSymbolIsModifiedOnlyByADifferentDescription) {
  QVnqDoc doc;
  doc.m_bAutoDelete = false;
  ASSERT_TRUE(doc.OnNewDocument());
  const CString path = Stored(dir / "chip.vnqd");
  ASSERT_TRUE(doc.DoSave(path));
  EXPECT_EQ(frame.refreshes, 1);
  // Save is greyed while there is nothing to save, so the command's state follows the modified
  // mark.
  EXPECT_FALSE(IsEnabled(doc, Cmd::FileSave));

  // Setting the description it already has must not count as an edit; the document compares before
  // it marks itself.
  doc.SetIcd(doc.GetQicd());
  EXPECT_FALSE(doc.IsModified());
  QICD icd = doc.GetQicd();
  icd.m_outletsNames = L"VCC,GND";
  doc.SetIcd(icd);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_TRUE(IsEnabled(doc, Cmd::FileSave));
  // No path is passed: the document remembers the one from the DoSave above and writes there.
  ASSERT_TRUE(doc.DoFileSave());
  EXPECT_FALSE(doc.IsModified());

  QVnqDoc reread;
  reread.m_bAutoDelete = false;
  ASSERT_TRUE(reread.OnOpenDocument(path));
  EXPECT_EQ(reread.GetQicd().m_outletsNames, L"VCC,GND");
  // Loading fills in the description too, but that must not leave the document marked as modified.
  EXPECT_FALSE(reread.IsModified());

  ui.messages.clear();
  QVnqDoc missing;
  missing.m_bAutoDelete = false;
  EXPECT_FALSE(missing.OnOpenDocument(Stored(dir / "gone.vnqd")));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].Find(Tr(L"ids_could_not_find")), 0);
  EXPECT_GE(ui.messages[0].Find(L"gone.vnqd"), 0);
}

TEST_F(SymbolDocsTest, TheIcViewSpansTheSymbolEditorSizeWithRaster20) {
  QSettings::GetInstance()->SetZdgEditorSize(30);
  QVnqDoc doc;
  doc.m_bAutoDelete = false;
  ASSERT_TRUE(doc.OnNewDocument());
  QVnqView view;
  doc.AddView(&view);
  view.SetWindow(&window);
  view.OnInitialUpdate();
  // IC symbols share the size setting of part symbols: 30 reaches 3000 to each side.
  EXPECT_EQ(view.GetEditorRect(), CRect(-3000, -3000, 3000, 3000));
  EXPECT_EQ(view.GetRaster(), QNumber(20));
  EXPECT_EQ(view.GetZoom(), 100);
  // Notifications of the document do not repaint it.
  window.invalidated.clear();
  doc.UpdateAllViews(nullptr, 4);
  EXPECT_TRUE(window.invalidated.empty());
  view.SetWindow(nullptr);
}

// A write that the system refuses (the file-size limit) is told, and the document
// keeps its modified mark.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    // Writing beyond the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error that the save can report.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    // Only the soft limit is lowered. The hard one stays, because an ordinary process could not
    // raise it again and the old limit could not be restored.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit goes back before the signal handler, so that no write can hit the small limit with
    // the default action in force.
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
  }

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
};

TEST_F(SymbolDocsTest, AFailedSaveIsToldAndTheDocumentStaysModified) {
  Recording<QZdgDoc> zdg;
  ASSERT_TRUE(zdg.OnOpenDocument(WriteSymbol("full.zdg")));
  // A recorded step marks the document as modified; without it the check after the failed save
  // would prove nothing.
  zdg.CheckPoint(L"edited");
  QVnqDoc vnq;
  vnq.m_bAutoDelete = false;
  ASSERT_TRUE(vnq.OnNewDocument());
  QICD icd = vnq.GetQicd();
  icd.m_desc = L"a long description that does not fit";
  vnq.SetIcd(icd);
  const CString zdgPath = Stored(dir / "full.zdg");
  const CString vnqPath = Stored(dir / "full.vnqd");
  // WriteSymbol has already put a complete symbol here, so there is an old file that a failed save
  // could damage.
  const std::string before = ReadAll(FileSys::ToFsPath(zdgPath));
  // Both start as true, so that the checks pass only if the saves really returned false.
  bool zdgSaved = true, vnqSaved = true;
  {
    // The limit holds for the whole process, so the block contains nothing but the two saves; the
    // checks, which may write output of their own, run after it is lifted. Neither file fits into
    // 40 bytes.
    FileSizeLimit limit(40);
    zdgSaved = zdg.DoSave(zdgPath);
    vnqSaved = vnq.DoSave(vnqPath);
  }
  EXPECT_FALSE(zdgSaved);
  EXPECT_FALSE(vnqSaved);
  EXPECT_TRUE(zdg.IsModified());
  EXPECT_TRUE(vnq.IsModified());
  // One message for each document, in the order of the saves.
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].Find(Tr(L"ids_save_failed")), 0);
  EXPECT_GE(ui.messages[0].Find(L"full.zdg"), 0);
  EXPECT_GE(ui.messages[1].Find(L"full.vnqd"), 0);
  // A save that fails halfway must not have touched the existing file, so its bytes are compared
  // with those read before.
  EXPECT_EQ(ReadAll(FileSys::ToFsPath(zdgPath)), before) << "the old file stays whole";
  EXPECT_EQ(frame.refreshes, 2) << "the library is refreshed all the same";
}

}  // namespace
