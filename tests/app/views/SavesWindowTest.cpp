// Saves that must not destroy another version, in the running program with real input: a
// new drawing never takes the name of an open file, and Save As onto a file open in another
// window is refused; Ctrl+S on a symbol whose file another command changed asks to reload,
// overwrite or cancel; Save labels and "Save a copy to the library" leave a symbol file
// open in a window alone; a failed timed save keeps its mark in the status bar after a
// click and is said again after a new edit; recovered untitled drawings and the new one
// each have a name of their own.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cwchar>
#include <functional>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "DiagramGenerator.h"
#include "DiagramWindowFixture.h"
#include "FileSys.h"
#include "Markup.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "dlg/QDlgOutlets.h"
#include "documents/CSoucastky.h"
#include "documents/QDocZdg.h"
#include "drawing/DrawRect.h"
#include "electrical/CElem.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "panels/PropertiesPaneWnd.h"
#include "shell/CAppCore.h"
#include "shell/CDocManager.h"
#include "shell/CDocTemplate.h"
#include "shell/ColoredStatusBar.h"
#include "shell/RecoveryFiles.h"
#include "shell/CommandIds.h"
#include "shell/WxShellUi.h"
#include "tools/CDrawTool.h"
#include "tools/ElemTool.h"
#include "foundation/QSettingsControl.h"
#include "views/QSxeDoc.h"
#include "views/QZdgDoc.h"

namespace {

using testutil::WxTestEnv;
namespace fs = std::filesystem;

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// Every message box is answered from a queue (Cancel when it is empty) and its text kept.
class MessagesAnswered : public wxModalDialogHook {
 public:
  MessagesAnswered() { Register(); }
  ~MessagesAnswered() override { Unregister(); }
  std::vector<wxString> told;
  std::deque<int> answers;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* message = dynamic_cast<wxMessageDialog*>(dialog);
    if (!message) return wxID_NONE;
    told.push_back(message->GetMessage());
    if (answers.empty()) return wxID_CANCEL;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void Exit(wxDialog*) override {}
};

class SavesWindowTest : public testutil::DiagramWindowFixture {
 protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    main->SetSize(1200, 900);
    QSettings::GetInstance()->SetAutoSaveBak(1);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    WxShellUi::SetChooserRunner([this](bool, const wxString& folder, const wxString& name) {
      chooserStarts.push_back({folder, name});
      if (chosen.empty()) return wxString();
      const wxString answer = chosen.front();
      chosen.pop_front();
      return answer;
    });
    messages = std::make_unique<MessagesAnswered>();
  }
  void TearDown() override {
    messages.reset();
    WxShellUi::SetChooserRunner({});
    for (CDocument* doc : std::vector<CDocument*>(opened)) Close(doc);
    fs::remove_all(FileSys::ToFsPath(Recovery::GetFolder()));
  }

  // A diagram of symbols (the first at (200, 200)) written under the path.
  static bool WriteDiagram(const fs::path& path, int symbols) {
    testutil::DiagramShape shape;
    shape.pages = 1;
    shape.symbolsPerPage = symbols;
    shape.kinds = 1;
    shape.wiresPerPage = 0;
    shape.textsPerPage = 1;
    shape.titleBlock = false;
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(shape));
    return xml.Save(FileSys::ToStoredPath(path));
  }
  // A part symbol of that many rectangles written under the path.
  static bool WriteSymbol(const fs::path& path, int boxes) {
    QDocZdg symbol;
    symbol.OnNewDocument();
    for (int i = 0; i < boxes; ++i) symbol.Add(new QRect(CRect(i * 300, 0, i * 300 + 200, 200), CDrawObj::shapeRectangle));
    return symbol.WriteToFile(FileSys::ToStoredPath(path));
  }
  static int BoxesInSymbol(const fs::path& path) {
    QDocZdg symbol;
    if (symbol.LoadFromPath(FileSys::ToStoredPath(path)) != 0) return -1;
    return symbol.GetObjectsFromCurrentLayer()->GetCount();
  }
  CDocument* Open(const fs::path& path) {
    CDocument* doc = CAppCore::Get()->OpenDocumentFile(FileSys::ToStoredPath(path));
    WxTestEnv::Pump(80);
    if (doc) opened.push_back(doc);
    return doc;
  }
  CDocument* ActiveDocument() {
    CChildFrame* child = main->GetActiveChild();
    return child ? child->GetActiveDocument() : nullptr;
  }
  // A key with Ctrl (and more) on the active window, as the user presses it.
  void Press(int key, int modifiers = wxMOD_CONTROL) {
    main->Raise();
    if (CChildFrame* child = main->GetActiveChild(); child && child->GetViewWindow())
      child->GetViewWindow()->SetFocus();
    else
      main->SetFocus();
    WxTestEnv::Pump(50);
    sim.Char(key, modifiers);
    WxTestEnv::Pump(150);
  }
  // A new drawing made with Ctrl+N.
  CDocument* NewDrawing() {
    const size_t before = main->GetNotebook()->GetPageCount();
    Press('n');
    if (!WxTestEnv::WaitUntil([&] { return main->GetNotebook()->GetPageCount() == before + 1; })) return nullptr;
    WxTestEnv::Pump(100);
    CDocument* doc = ActiveDocument();
    if (doc) opened.push_back(doc);
    return doc;
  }
  void Close(CDocument* doc) {
    std::erase(opened, doc);
    // Only one still open: a reloaded window's document is gone already.
    bool open = false;
    for (CDocTemplate* t : CAppCore::Get()->GetDocManager().GetTemplates())
      for (CDocument* d : t->GetDocuments()) open = open || d == doc;
    if (open) DiagramWindowFixture::Close(doc);
  }
  std::set<wxString> TabLabels() const {
    std::set<wxString> labels;
    for (size_t i = 0; i < main->GetNotebook()->GetPageCount(); ++i) labels.insert(main->GetNotebook()->GetPageText(i));
    return labels;
  }
  // The name the next new drawing would take, one past the one a probe took.
  CString NextNewName() {
    CDocument* probe = NewDrawing();
    if (!probe) return CString();
    const CString taken = probe->GetTitle();
    Close(probe);
    CString stem = taken;
    while (!stem.IsEmpty() && stem[stem.GetLength() - 1] >= L'0' && stem[stem.GetLength() - 1] <= L'9')
      stem = stem.Left(stem.GetLength() - 1);
    return stem + FormatString(L"%ld", std::wcstol(taken.Mid(stem.GetLength()).GetString(), nullptr, 10) + 1);
  }
  wxString Told() const { return messages->told.empty() ? wxString() : messages->told.back(); }

  // Runs the action while a timer plays the steps, one each time it returns true (they
  // answer the modal dialogs the action opens); after the deadline every modal dialog is
  // closed so that the test ends.
  bool Play(const std::function<void()>& action, std::vector<std::function<bool()>> steps) {
    size_t step = 0;
    bool busy = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (busy) return;
      busy = true;
      if (step < steps.size() && steps[step]()) ++step;
      if (step < steps.size() && std::chrono::steady_clock::now() > deadline)
        for (wxWindow* window : wxTopLevelWindows)
          if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
      busy = false;
    });
    timer.Start(50);
    action();
    WxTestEnv::WaitUntil([&] { return step == steps.size() || std::chrono::steady_clock::now() > deadline; }, 25000);
    timer.Stop();
    return step == steps.size();
  }
  // A right click on the symbol; its menu's entry of the command is chosen with the keys.
  void ChooseFromSymbolMenu(CElem* symbol, unsigned command) {
    MoveTo(symbol->GetAxis());
    CViewCanvas* canvas = Canvas();
    bool opened = false;
    auto onOpen = [&opened, command, canvas](wxMenuEvent& event) {
      event.Skip();
      if (opened || !event.GetMenu()) return;
      opened = true;
      int steps = 0;
      for (const wxMenuItem* item : event.GetMenu()->GetMenuItems()) {
        if (item->IsSeparator()) continue;
        ++steps;
        if (item->GetId() == WxId(command)) break;
      }
      canvas->CallAfter([steps] {
        wxUIActionSimulator keys;
        for (int i = 0; i < steps; ++i) {
          keys.Char(WXK_DOWN);
          WxTestEnv::Pump(30);
        }
        keys.Char(WXK_RETURN);
      });
    };
    canvas->Bind(wxEVT_MENU_OPEN, onOpen);
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    WxTestEnv::Pump(100);
    canvas->Unbind(wxEVT_MENU_OPEN, onOpen);
  }
  // A recovery entry as a run that was killed leaves it: a drawing never saved.
  static void LeaveOrphan(const CString& title, const CString& name) {
    ASSERT_TRUE(FileSys::CreateFolderRecursive(Recovery::GetFolder()));
    const CString drawing = Recovery::GetFolder() + L"\\" + name;
    ASSERT_TRUE(WriteDiagram(FileSys::ToFsPath(drawing), 1));
    CMarkup info;
    info.AddElem(L"recovery");
    info.SetAttrib(L"origin", CString());
    info.SetAttrib(L"title", title);
    ASSERT_TRUE(info.Save(drawing + L".info"));
  }

  std::deque<wxString> chosen;  // the file choosers' answers
  std::vector<std::pair<wxString, wxString>> chooserStarts;  // where each chooser started: folder, name
  std::unique_ptr<MessagesAnswered> messages;
  std::vector<CDocument*> opened;
};

// With the saved diagram "<next>.sxe" open, Ctrl+N makes a drawing of another name (which
// Save As would otherwise propose as that very file); Save As onto the file open in the
// other window is refused with a message naming it, and the file stays as it was.
TEST_F(SavesWindowTest, ANewDrawingPassesTheNameOfAnOpenFileAndSaveAsOntoItIsRefused) {
  const CString next = NextNewName();
  ASSERT_FALSE(next.IsEmpty());
  const fs::path file = dir / (ToUtf8(next) + ".sxe");
  ASSERT_TRUE(WriteDiagram(file, 2));
  const std::string original = FileText(file);
  ASSERT_NE(Open(file), nullptr);
  EXPECT_EQ(ActiveDocument()->GetTitle(), next + L".sxe");

  CDocument* fresh = NewDrawing();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->GetTitle(), next) << "the name of the open file";
  EXPECT_EQ(TabLabels().size(), main->GetNotebook()->GetPageCount()) << "two tabs read the same";

  // Ctrl+Shift+S, the chooser answered with the open file.
  chosen = {wxString(file.string())};
  Press('s', wxMOD_CONTROL | wxMOD_SHIFT);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !messages->told.empty(); }));
  EXPECT_TRUE(Told().Contains("is open in another window")) << Told();
  EXPECT_TRUE(Told().Contains(file.string())) << Told();
  EXPECT_EQ(FileText(file), original);
  EXPECT_TRUE(fresh->GetPathName().IsEmpty()) << "still the new drawing";
}

// Something placed, and the next copy following the pointer (a gate after H and a click,
// a gate after Insert > Gate... and a transformer after Insert > Transformer..., each
// chosen in the menu with the keys, and a text after Insert > Text and a click): Ctrl+S
// saves the drawing as placed, the copy at the pointer left out, and the placing goes on.
TEST_F(SavesWindowTest, CtrlSSavesWhileTheNextCopyFollowsThePointerAndLeavesItOut) {
  QSettingsControl::Set_text_enter_before_insert(false);
  struct Case {
    const char* name;
    std::function<void()> choose;  // the tool
    int shape, kind;               // the tool chosen and what it places
  };
  // Alt+I opens the Insert menu; the item's mnemonic chooses it.
  const auto fromInsertMenu = [&](int mnemonic) {
    Press('i', wxMOD_ALT);
    WxTestEnv::Pump(300);
    sim.Char(mnemonic);
    WxTestEnv::Pump(200);
  };
  const Case cases[] = {
      {"gate", [&] { Press('h', wxMOD_NONE); }, Tools::kShapeSymbol, Tools::kKindGate},
      {"gate-menu", [&] { fromInsertMenu('g'); }, Tools::kShapeSymbol, Tools::kKindGate},
      {"transformer-menu", [&] { fromInsertMenu('r'); }, Tools::kShapeTrafo, Tools::kKindTrafo},
      {"text", [&] { main->ProcessCommand(WxId(32848)); }, Tools::kShapeText, Tools::kKindText},
  };
  const auto follower = [] {
    return Tools::QElemTool::m_pInsertedSymbol != nullptr ||
           (Tools::CDrawTool::m_nCurrentShape == Tools::kShapeText && wxWindow::GetCapture() != nullptr);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = dir / (std::string(c.name) + ".sxe");
    ASSERT_TRUE(WriteDiagram(file, 1));
    auto* doc = dynamic_cast<QSxeDoc*>(Open(file));
    ASSERT_NE(doc, nullptr);
    ClickAt(CPoint(1500, 900));  // the window active
    const int objects = doc->GetObjectsFromCurrentLayer()->GetCount();
    const std::string original = FileText(file);

    MoveTo(CPoint(600, 500));
    c.choose();
    MoveTo(CPoint(650, 520));
    ASSERT_TRUE(WxTestEnv::WaitUntil(follower));
    EXPECT_EQ(Tools::CDrawTool::m_nCurrentShape, c.shape);
    EXPECT_EQ(Tools::CDrawTool::m_nObjectKind, c.kind);
    ClickAt(CPoint(700, 540));  // placed: one step
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->IsModified(); }));
    MoveTo(CPoint(900, 600));
    MoveTo(CPoint(950, 620));
    ASSERT_TRUE(WxTestEnv::WaitUntil(follower)) << "the next copy follows";
    ASSERT_EQ(doc->GetObjectsFromCurrentLayer()->GetCount(), objects + 2);

    Press('s');
    EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return FileText(file) != original; })) << "saved";
    EXPECT_FALSE(doc->IsModified());
    QSxeDoc saved;
    saved.m_bAutoDelete = false;
    ASSERT_TRUE(saved.OnOpenDocument(FileSys::ToStoredPath(file)));
    EXPECT_EQ(saved.GetObjectsFromCurrentLayer()->GetCount(), objects + 1) << "the copy at the pointer left out";
    EXPECT_TRUE(follower()) << "the placing goes on";

    Press(WXK_ESCAPE, wxMOD_NONE);
    EXPECT_TRUE(WxTestEnv::WaitUntil([] { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }));
    Close(doc);
  }
  QSettingsControl::Set_text_enter_before_insert(true);
}

// A saved drawing whose folder was removed: Save As starts in the nearest folder above it
// that is there, with the file's name, and (cancelled) makes no folder anywhere.
TEST_F(SavesWindowTest, SaveAsOfAFileWhoseFolderIsGoneStartsInTheNearestFolderThatIsThere) {
  const fs::path folder = dir / "jobs" / "2026" / "plant";
  fs::create_directories(folder);
  ASSERT_TRUE(WriteDiagram(folder / "plan.sxe", 1));
  CDocument* doc = Open(folder / "plan.sxe");
  ASSERT_NE(doc, nullptr);
  fs::remove_all(dir / "jobs" / "2026");
  const fs::path drawings = FileSys::ToFsPath(QSettings::GetInstance()->GetSxePath());
  const bool drawingsThere = fs::exists(drawings);
  chooserStarts.clear();
  Press('s', wxMOD_CONTROL | wxMOD_SHIFT);  // cancelled: the chooser answers nothing
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !chooserStarts.empty(); }));
  EXPECT_EQ(fs::path(chooserStarts[0].first.ToStdString()).lexically_normal() / "", (dir / "jobs").lexically_normal() / "")
      << chooserStarts[0].first;
  EXPECT_EQ(chooserStarts[0].second, "plan.sxe");
  EXPECT_FALSE(fs::exists(dir / "jobs" / "2026"));
  EXPECT_EQ(fs::exists(drawings), drawingsThere) << drawings;
  EXPECT_EQ(doc->GetPathName(), FileSys::ToStoredPath(folder / "plan.sxe"));
}

// A symbol open in its window; another command writes its file anew. Ctrl+S asks: Cancel
// writes nothing; Overwrite writes the window's symbol (the other version is the .bak);
// after another such change, Reload drops the window's edit and shows the file as it is.
TEST_F(SavesWindowTest, CtrlSOverASymbolFileChangedOnDiskAsksToReloadOverwriteOrCancel) {
  const fs::path file = dir / "lamp.zdg";
  ASSERT_TRUE(WriteSymbol(file, 1));
  auto* symbol = dynamic_cast<QZdgDoc*>(Open(file));
  ASSERT_NE(symbol, nullptr);
  ASSERT_TRUE(WriteSymbol(file, 3));  // the other command
  const std::string theirs = FileText(file);
  symbol->Add(new QRect(CRect(0, 500, 400, 900), CDrawObj::shapeRectangle));
  symbol->CheckPoint(L"added");

  messages->answers = {wxID_CANCEL};
  Press('s');
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return messages->told.size() == 1; }));
  EXPECT_TRUE(Told().Contains("changed on disk")) << Told();
  EXPECT_TRUE(Told().Contains(file.string())) << Told();
  EXPECT_EQ(FileText(file), theirs) << "Cancel: nothing written";
  EXPECT_FALSE(fs::exists(dir / "lamp.zdg.bak"));
  EXPECT_TRUE(symbol->IsModified());

  messages->answers = {wxID_NO};  // Overwrite
  Press('s');
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !symbol->IsModified(); }));
  EXPECT_EQ(messages->told.size(), 2u);
  EXPECT_EQ(BoxesInSymbol(file), 2);
  EXPECT_EQ(FileText(dir / "lamp.zdg.bak"), theirs);

  ASSERT_TRUE(WriteSymbol(file, 4));
  const std::string again = FileText(file);
  symbol->Add(new QRect(CRect(0, 1000, 400, 1400), CDrawObj::shapeRectangle));
  symbol->CheckPoint(L"added");
  messages->answers = {wxID_YES};  // Reload
  Press('s');
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    auto* shown = dynamic_cast<QZdgDoc*>(ActiveDocument());
    return shown && shown != symbol && shown->GetPathName() == FileSys::ToStoredPath(file);
  }));
  auto* reloaded = dynamic_cast<QZdgDoc*>(ActiveDocument());
  opened.push_back(reloaded);
  EXPECT_EQ(reloaded->GetObjectsFromCurrentLayer()->GetCount(), 4) << "the window shows the file as it is";
  EXPECT_FALSE(reloaded->IsModified());
  EXPECT_EQ(FileText(file), again) << "Reload: nothing written";
  int windows = 0;
  for (CDocument* d : CAppCore::Get()->GetTemplate(3)->GetDocuments()) windows += d->GetPathName() == reloaded->GetPathName();
  EXPECT_EQ(windows, 1) << "the old window is gone";
  std::erase(opened, static_cast<CDocument*>(symbol));
}

// A part symbol of the library open in its window, and placed in a diagram: its right-click
// "Save labels..." > Save and the property pane's "Save a copy to the library" say that the
// symbol is open in a window and write nothing, so the window's later save cannot silently
// undo them.
TEST_F(SavesWindowTest, SaveLabelsAndSaveACopyLeaveASymbolOpenInAWindowAlone) {
  const fs::path lib = dir / "lib";
  fs::create_directories(lib / "IEC");
  fs::copy_file(testutil::SourceDir() / "library" / "IEC" / "Contacts" / "NO contact.zdg", lib / "IEC" / "NO contact.zdg");
  const fs::path file = lib / "IEC" / "NO contact.zdg";
  const CString savedLib = QSettings::GetInstance()->GetLibPath();
  QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(lib));
  const std::string original = FileText(file);
  ASSERT_NE(dynamic_cast<QZdgDoc*>(Open(file)), nullptr);

  ASSERT_TRUE(WriteDiagram(dir / "plan.sxe", 0));
  auto* diagram = dynamic_cast<QSxeDoc*>(Open(dir / "plan.sxe"));
  ASSERT_NE(diagram, nullptr);
  CPoint at(300, 250);
  View()->ClientToDoc(at, false);
  CAppCore::SetSymbolPath(L"IEC\\NO contact.zdg");
  auto* symbol = dynamic_cast<CElem*>(diagram->InsertElem(Tools::kKindSymbol, CRect(at, at)));
  ASSERT_NE(symbol, nullptr);
  diagram->CheckPoint(L"placed");
  View()->Invalidate(true);
  ClickAt(CPoint(1500, 900));  // the window active
  ClickAt(symbol->GetAxis());
  ASSERT_TRUE(symbol->GetSelected());

  // Right click > Save labels... > Save: said, nothing written; Close.
  bool savedShown = true;
  const bool played = Play([&] { ChooseFromSymbolMenu(symbol, 1285); },
                           {[&] {
                              auto* dlg = WxTestEnv::ShownModal<QDlgSaveLabels>();
                              if (!dlg) return false;
                              WxTestEnv::Pump(100);
                              WxTestEnv::ClickMiddle(sim, dlg->FindWindow(QDlgSaveLabels::kIdSave));
                              return true;
                            },
                            [&] {
                              auto* dlg = WxTestEnv::ShownModal<QDlgSaveLabels>();
                              if (!dlg || messages->told.empty()) return false;
                              WxTestEnv::Pump(100);
                              savedShown = dlg->GetDoneText()->IsShown();
                              WxTestEnv::ClickMiddle(sim, dlg->FindWindow(wxID_CANCEL));
                              return true;
                            }});
  ASSERT_TRUE(played);
  ASSERT_EQ(messages->told.size(), 1u);
  EXPECT_TRUE(Told().Contains("open in a window")) << Told();
  EXPECT_TRUE(Told().Contains(file.string())) << Told();
  EXPECT_FALSE(savedShown) << "no \"saved\"";
  EXPECT_EQ(FileText(file), original);

  // The property pane's link "Save a copy to the library", the chooser answered with the
  // symbol's file: said, nothing written.
  main->OnShowPane(CMainFrame::kPaneProperties);
  WxTestEnv::Pump(100);
  ClickAt(symbol->GetAxis());
  wxHyperlinkCtrl* link = nullptr;
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] {
    std::function<wxHyperlinkCtrl*(wxWindow*)> find = [&](wxWindow* w) -> wxHyperlinkCtrl* {
      if (auto* l = dynamic_cast<wxHyperlinkCtrl*>(w); l && l->IsShownOnScreen() && l->GetLabel() == wxString(Tr(L"ids_saveCopy").GetString()))
        return l;
      for (wxWindow* child : w->GetChildren())
        if (wxHyperlinkCtrl* found = find(child)) return found;
      return nullptr;
    };
    link = find(main->GetPropertiesWindow());
    return link != nullptr;
  }));
  chosen = {wxString(file.string())};
  WxTestEnv::ClickMiddle(sim, link);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return messages->told.size() == 2; }));
  EXPECT_TRUE(Told().Contains("open in a window")) << Told();
  EXPECT_EQ(FileText(file), original);
  QSettings::GetInstance()->SetLibPath(savedLib);
}

// The recovery folder cannot be written: the timed save's failure is said and a mark stays
// in the status bar, drawn light red, after a click on the drawing has taken the message
// away; the next tick without a new edit is silent, a tick after a new edit (Ctrl+Z) says
// it again; once the copies are written again the mark goes.
TEST_F(SavesWindowTest, AFailedTimedSaveKeepsItsMarkAfterAClickAndIsSaidAgainAfterANewEdit) {
  QSettings::GetInstance()->SetAutoSaveInt(1);
  ASSERT_TRUE(WriteDiagram(dir / "kept.sxe", 2));
  auto* doc = dynamic_cast<QSxeDoc*>(Open(dir / "kept.sxe"));
  ASSERT_NE(doc, nullptr);
  ClickAt(CPoint(1500, 900));  // the window active
  const int before = doc->GetObjectsFromCurrentLayer()->GetCount();
  ClickAt(CPoint(192, 222));  // the first symbol
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char(WXK_DELETE);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetObjectsFromCurrentLayer()->GetCount() == before - 1; }));
  const fs::path folder = FileSys::ToFsPath(Recovery::GetFolder());
  fs::remove_all(folder);
  fs::create_directories(folder.parent_path());
  std::ofstream(folder) << "in the way";

  CColoredStatusBarCtrl* bar = main->GetColoredStatusBar();
  const auto message = [&] { return bar->GetStatusText(CColoredStatusBarCtrl::kMessage); };
  main->AutosaveTick();
  WxTestEnv::Pump(50);
  const wxString failure = message();
  ASSERT_TRUE(failure.StartsWith("The recovery copy of")) << failure;
  EXPECT_EQ(bar->GetAlert(), Tr(L"ids_recovery_alert"));
  EXPECT_EQ(bar->GetAlertDetails(), CString(failure.wc_str()));
  // What the screen shows: the mark, light red, beside the message.
  const auto markShown = [&] {
    wxRect field;
    if (!bar->GetFieldRect(CColoredStatusBarCtrl::kAlert, field) || field.width < 20) return false;
    bar->Refresh();
    bar->Update();
    WxTestEnv::Pump(50);
    const wxImage shown = WxTestEnv::Capture(bar);
    const wxPoint p(field.x + 3, field.y + field.height / 2);
    return shown.GetRed(p.x, p.y) == 255 && shown.GetGreen(p.x, p.y) == 128 && shown.GetBlue(p.x, p.y) == 128;
  };
  EXPECT_TRUE(WxTestEnv::WaitUntil(markShown));

  // Everything selected (Ctrl+A), then a click on the empty drawing, which takes the
  // selection and the message away.
  CPoint empty(-1, -1);
  const wxSize client = Canvas()->GetClientSize();
  for (int y = 100; y < client.y - 50 && empty.x < 0; y += 40)
    for (int x = 100; x < client.x - 50 && empty.x < 0; x += 40) {
      CPoint p(x, y);
      View()->ClientToDoc(p, false);
      if (!doc->ObjectAt(p, 60)) empty = p;
    }
  ASSERT_GE(empty.x, 0);
  Press('a');
  ClickAt(empty);
  EXPECT_NE(message(), failure) << "the click took the message away";
  EXPECT_TRUE(markShown()) << "the mark stays";
  main->AutosaveTick();
  WxTestEnv::Pump(50);
  EXPECT_NE(message(), failure) << "nothing new since: not said again";

  Press('z');  // a new edit: undone the deletion
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return doc->GetObjectsFromCurrentLayer()->GetCount() == before; }));
  main->AutosaveTick();
  WxTestEnv::Pump(50);
  EXPECT_EQ(message(), failure) << "a new edit is not kept either: said again";
  EXPECT_TRUE(markShown());

  fs::remove(folder);
  main->AutosaveTick();
  WxTestEnv::Pump(50);
  EXPECT_TRUE(bar->GetAlert().IsEmpty()) << "written again: the mark goes";
  wxRect field;
  ASSERT_TRUE(bar->GetFieldRect(CColoredStatusBarCtrl::kAlert, field));
  EXPECT_LE(field.width, 2);
  EXPECT_TRUE(FileSys::IsFile(doc->GetRecoveryFile().GetDrawingPath()));
}

// After a kill with two untitled drawings, the start's new drawing and the two recovered
// ones each have a name of their own, on the tabs and in the questions at the end.
TEST_F(SavesWindowTest, RecoveredUntitledDrawingsAndTheNewOneEachHaveANameOfTheirOwn) {
  fs::remove_all(FileSys::ToFsPath(Recovery::GetFolder()));
  const std::vector<CDocument*> before = CAppCore::Get()->GetTemplate(1)->GetDocuments();
  CDocument* blank = NewDrawing();
  ASSERT_NE(blank, nullptr);
  const CString name = blank->GetTitle();
  ASSERT_NO_FATAL_FAILURE(LeaveOrphan(name, name + L".sxe"));
  ASSERT_NO_FATAL_FAILURE(LeaveOrphan(name, name + L"-2.sxe"));
  messages->answers = {wxID_YES, wxID_YES};
  CAppCore::Get()->OfferRecoveredDocuments();
  WxTestEnv::Pump(100);
  ASSERT_EQ(messages->told.size(), 2u);
  std::set<CString> titles;
  std::vector<CDocument*> diagrams;
  for (CDocument* d : CAppCore::Get()->GetTemplate(1)->GetDocuments()) {
    if (std::find(before.begin(), before.end(), d) != before.end()) continue;
    titles.insert(d->GetTitle());
    diagrams.push_back(d);
    if (d != blank) opened.push_back(d);
  }
  EXPECT_EQ(diagrams.size(), 3u);
  EXPECT_EQ(titles.size(), diagrams.size()) << "every document has a name of its own";
  EXPECT_EQ(TabLabels().size(), main->GetNotebook()->GetPageCount()) << "two tabs read the same";

  // The questions at the end ("Close without saving" to each) name three documents.
  blank->SetModifiedFlag(true);
  messages->told.clear();
  messages->answers = {wxID_NO, wxID_NO, wxID_NO};
  EXPECT_TRUE(CAppCore::Get()->GetDocManager().SaveAllModified());
  const std::set<wxString> asked(messages->told.begin(), messages->told.end());
  EXPECT_EQ(messages->told.size(), 3u);
  EXPECT_EQ(asked.size(), messages->told.size()) << "each question names another document";
}

}  // namespace
