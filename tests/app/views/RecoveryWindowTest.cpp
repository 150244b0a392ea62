// The timed save and the recovery files in the running program with real input: a
// symbol deleted with the Delete key, the timer's tick writes the recovery file and the
// diagram's file stays as it was, closing asks and "Close without saving" leaves nothing;
// a diagram opened while a newer recovery file of it is left is offered, opened changed
// from it and saved with Ctrl+S; a document never saved is offered at the start; Ctrl+S
// on a read-only diagram, or on one whose folder is gone, says so before the chooser; a
// timed save that fails stays in the status bar over the reminders; a new drawing never
// takes the name of a recovered one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/aui/auibook.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "DiagramGenerator.h"
#include "ExpectMessage.h"
#include "FileSys.h"
#include "Markup.h"
#include "PixelCompare.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "DiagramWindowFixture.h"
#include "WxTestEnv.h"
#include "documents/CSoucastky.h"
#include "drawing/DRAWOBJ.h"
#include "foundation/QSettings.h"
#include "shell/CAppCore.h"
#include "drawing/DrawRect.h"
#include "shell/ChildFrm.h"
#include "shell/ColoredStatusBar.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "shell/RecoveryFiles.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"

namespace {

using testutil::WxTestEnv;
namespace fs = std::filesystem;

// On the first symbol's body, clear of its reference label.
const CPoint kOnSymbol(192, 222);

// The file chooser, cancelled, the folder it opened in kept.
class ChooserSeen : public wxExpectModal<wxFileDialog> {
 public:
  explicit ChooserSeen(wxString* folder) : wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL), m_folder(folder) {}

 protected:
  int OnInvoked(wxFileDialog* dlg) const override {
    *m_folder = dlg->GetDirectory();
    return wxID_CANCEL;
  }

 private:
  wxString* m_folder;
};

// A message box answered with the button, its text kept.
class AnswerMessage : public wxExpectModal<wxMessageDialog> {
 public:
  AnswerMessage(int answer, wxString* seen) : wxExpectModal<wxMessageDialog>(answer), m_answer(answer), m_seen(seen) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    if (m_seen) *m_seen = dlg->GetMessage();
    return m_answer;
  }

 private:
  int m_answer;
  wxString* m_seen;
};

class RecoveryWindowTest : public testutil::DiagramWindowFixture {
 protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    main->SetSize(1200, 900);
    QSettings::GetInstance()->SetAutoSaveInt(1);
    QSettings::GetInstance()->SetAutoSaveBak(1);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    fs::remove_all(FileSys::ToFsPath(Recovery::GetFolder()));
  }
  void TearDown() override { fs::remove_all(FileSys::ToFsPath(Recovery::GetFolder())); }

  // A diagram of symbols (the first at (200, 200)) written under the path.
  static bool WriteDiagram(const CString& path, int symbols) {
    testutil::DiagramShape shape;
    shape.pages = 1;
    shape.symbolsPerPage = symbols;
    shape.kinds = 1;
    shape.wiresPerPage = 0;
    shape.textsPerPage = 1;
    shape.titleBlock = false;
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(shape));
    return xml.Save(path);
  }
  QSxeDoc* Open(const CString& path) {
    auto* doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(path));
    WxTestEnv::Pump(50);
    // The first click on a window that is not active only makes it active.
    if (doc && Canvas()) ClickAt(CPoint(1500, 900));
    return doc;
  }
  // The first symbol clicked and deleted with the Delete key.
  void DeleteFirstSymbol(QSxeDoc* doc) {
    const int before = Objects(doc);
    ClickAt(kOnSymbol);
    ASSERT_TRUE(doc->GetObjectsFromCurrentLayer()->GetAt(0)->GetSelected());
    Canvas()->SetFocus();
    WxTestEnv::Pump(30);
    sim.Char(WXK_DELETE);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return Objects(doc) == before - 1; }));
  }
  static int Objects(const QSxeDoc* doc) { return doc->GetObjectsFromCurrentLayer()->GetCount(); }
  // A new drawing made with Ctrl+N.
  QSxeDoc* NewDrawing() {
    const size_t before = main->GetNotebook()->GetPageCount();
    main->Raise();
    main->SetFocus();
    WxTestEnv::Pump(50);
    sim.Char('n', wxMOD_CONTROL);
    if (!WxTestEnv::WaitUntil([&] { return main->GetNotebook()->GetPageCount() == before + 1; })) return nullptr;
    WxTestEnv::Pump(100);
    return dynamic_cast<QSxeDoc*>(main->GetActiveChild()->GetActiveDocument());
  }
  wxString StatusMessage() const { return main->GetColoredStatusBar()->GetStatusText(CColoredStatusBarCtrl::kMessage); }
  static int ObjectsInFile(const CString& path) {
    QSxeDoc doc;
    doc.m_bAutoDelete = false;
    return doc.OnOpenDocument(path) ? Objects(&doc) : -1;
  }
  // The window shows what the view draws.
  bool ShownAsDrawn() {
    return WxTestEnv::WaitUntil([&] {
      WxTestEnv::Pump(20);
      const wxImage shown = WxTestEnv::Capture(Canvas());
      if (shown.GetWidth() < 200) return false;
      CImageSurface drawn(shown.GetWidth(), shown.GetHeight(), RGB(0, 0, 0));
      RenderView(*View(), drawn);
      return testutil::OddPixels(shown, drawn) * 200 < shown.GetWidth() * shown.GetHeight();
    });
  }
  static std::string FileText(const CString& path) {
    std::ifstream in(FileSys::ToFsPath(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A recovery entry as a run that was killed leaves it: the drawing, newer than the
  // document's file, and its description; nobody holds its lock.
  static void LeaveOrphan(const CString& origin, const CString& title, const CString& name, int symbols) {
    ASSERT_TRUE(FileSys::CreateFolderRecursive(Recovery::GetFolder()));
    const CString drawing = Recovery::GetFolder() + L"\\" + name;
    ASSERT_TRUE(WriteDiagram(drawing, symbols));
    CMarkup info;
    info.AddElem(L"recovery");
    info.SetAttrib(L"origin", origin);
    info.SetAttrib(L"title", title);
    ASSERT_TRUE(info.Save(drawing + L".info"));
    if (!origin.IsEmpty())
      fs::last_write_time(FileSys::ToFsPath(origin),
                          fs::last_write_time(FileSys::ToFsPath(drawing)) - std::chrono::minutes(5));
  }

};

// Deleted, then the timer ticks: the file on disk still holds the symbol, the recovery
// file holds the deletion, and the diagram is still changed, so closing it asks;
// "Close without saving" leaves the file as it was and no recovery file.
TEST_F(RecoveryWindowTest, TheTimerWritesTheEditToTheRecoveryFileAndNotOverTheDiagram) {
  const CString path = FileSys::ToStoredPath(dir / "a.sxe");
  ASSERT_TRUE(WriteDiagram(path, 2));
  const std::string original = FileText(path);
  QSxeDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  const int before = Objects(doc);
  ASSERT_NO_FATAL_FAILURE(DeleteFirstSymbol(doc));

  main->AutosaveTick();  // the minute's tick of the timer, the interval being 1
  main->AutosaveTick();  // and the next
  WxTestEnv::Pump(50);
  EXPECT_EQ(FileText(path), original) << "the file changes only on Save";
  EXPECT_FALSE(fs::exists(dir / "a.sxe.bak"));
  EXPECT_TRUE(doc->IsModified());
  const CString recovery = doc->GetRecoveryFile().GetDrawingPath();
  ASSERT_TRUE(FileSys::IsFile(recovery));
  EXPECT_EQ(ObjectsInFile(recovery), before - 1) << "the deletion is in the recovery file";

  // Ctrl+W asks; the answer "Close without saving" (No) discards the change.
  wxString asked;
  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  wxTEST_DIALOG(
      {
        sim.Char('w', wxMOD_CONTROL);
        WxTestEnv::WaitUntil([&] { return !asked.empty(); });
        WxTestEnv::Pump(50);
      },
      AnswerMessage(wxID_NO, &asked));
  EXPECT_TRUE(asked.Contains("a.sxe")) << asked;
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !FileSys::Exists(recovery); })) << "closed: nothing to recover";
  EXPECT_EQ(FileText(path), original);
}

// A diagram opened while a recovery file newer than it is left: asked, the recovered
// drawing opens, changed, under the diagram's own path, as the screen shows; the file
// is untouched until Ctrl+S, which keeps the file it replaces as .bak and removes the
// recovery file.
TEST_F(RecoveryWindowTest, ADiagramWithANewerRecoveryFileIsOfferedAndOpensChanged) {
  const CString path = FileSys::ToStoredPath(dir / "plan.sxe");
  ASSERT_TRUE(WriteDiagram(path, 3));
  const std::string original = FileText(path);
  ASSERT_NO_FATAL_FAILURE(LeaveOrphan(path, L"plan.sxe", L"plan.sxe", 1));
  const CString recovery = Recovery::GetFolder() + L"\\plan.sxe";

  wxString asked;
  QSxeDoc* doc = nullptr;
  wxTEST_DIALOG({ doc = Open(path); }, AnswerMessage(wxID_YES, &asked));
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(asked.Contains(wxString(FileSys::ToSystemText(path).GetString()))) << asked;
  EXPECT_EQ(Objects(doc), ObjectsInFile(recovery));
  EXPECT_LT(Objects(doc), ObjectsInFile(path));
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_EQ(doc->GetCollectionPages()->GetDocumentPath(), path);
  EXPECT_TRUE(ShownAsDrawn());
  EXPECT_EQ(FileText(path), original);

  Canvas()->SetFocus();
  WxTestEnv::Pump(30);
  sim.Char('s', wxMOD_CONTROL);
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !doc->IsModified(); }));
  EXPECT_EQ(ObjectsInFile(path), Objects(doc));
  EXPECT_EQ(FileText(FileSys::ToStoredPath(dir / "plan.sxe.bak")), original);
  EXPECT_FALSE(FileSys::Exists(recovery));
  Close(doc);
}

// At the start, what a document never saved left is offered and opens as a changed
// document under its title; a discarded one is gone.
TEST_F(RecoveryWindowTest, AtTheStartADocumentNeverSavedIsOffered) {
  ASSERT_NO_FATAL_FAILURE(LeaveOrphan(CString(), L"Kestrova7", L"Kestrova7.sxe", 2));
  ASSERT_NO_FATAL_FAILURE(LeaveOrphan(CString(), L"Kestrova8", L"Kestrova8.sxe", 1));
  fs::last_write_time(FileSys::ToFsPath(Recovery::GetFolder() + L"\\Kestrova8.sxe"),
                      fs::file_time_type::clock::now() + std::chrono::seconds(5));
  wxString first, second;
  wxTEST_DIALOG({ CAppCore::Get()->OfferRecoveredDocuments(); }, AnswerMessage(wxID_YES, &first),
                AnswerMessage(wxID_NO, &second));
  WxTestEnv::Pump(50);
  EXPECT_TRUE(first.Contains("Kestrova7")) << first;
  EXPECT_TRUE(second.Contains("Kestrova8")) << second;
  CChildFrame* child = main->GetActiveChild();
  ASSERT_NE(child, nullptr);
  auto* doc = dynamic_cast<QSxeDoc*>(View() ? View()->GetDocument() : nullptr);
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle(), L"Kestrova7");
  EXPECT_TRUE(doc->GetPathName().IsEmpty());
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(Objects(doc), ObjectsInFile(doc->GetRecoveryFile().GetDrawingPath()));
  EXPECT_GT(Objects(doc), 0);
  EXPECT_FALSE(FileSys::Exists(Recovery::GetFolder() + L"\\Kestrova8.sxe"));
  EXPECT_TRUE(Recovery::FindOrphans().empty());
  Close(doc);
}

// Ctrl+S on a diagram whose file is read-only: the user is told so, with the file, and
// only then does the chooser ask for another name (cancelled here: nothing is written).
TEST_F(RecoveryWindowTest, CtrlSOnAReadOnlyDiagramSaysSoBeforeTheChooser) {
  const CString path = FileSys::ToStoredPath(dir / "locked.sxe");
  ASSERT_TRUE(WriteDiagram(path, 2));
  const std::string original = FileText(path);
  QSxeDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  ASSERT_NO_FATAL_FAILURE(DeleteFirstSymbol(doc));
  ::chmod(FileSys::ToFsPath(path).c_str(), 0444);
  wxString told;
  wxTEST_DIALOG(
      {
        sim.Char('s', wxMOD_CONTROL);
        WxTestEnv::WaitUntil([&] { return !told.empty(); });
        WxTestEnv::Pump(100);
      },
      ExpectMessage(&told), wxExpectModal<wxFileDialog>(wxString(), wxID_CANCEL));
  EXPECT_TRUE(told.Contains("read-only")) << told;
  EXPECT_TRUE(told.Contains(wxString(FileSys::ToSystemText(path).GetString()))) << told;
  EXPECT_TRUE(doc->IsModified());
  ::chmod(FileSys::ToFsPath(path).c_str(), 0644);
  EXPECT_EQ(FileText(path), original);
  Close(doc);
}

// Ctrl+S on a diagram whose folder was removed: the user is told so, with the file, and
// the chooser asks at once for another place, opening in a folder that exists (cancelled
// here: the edits stay).
TEST_F(RecoveryWindowTest, CtrlSOnADiagramWhoseFolderIsGoneOffersAnotherPlace) {
  fs::create_directories(dir / "gone");
  const CString path = FileSys::ToStoredPath(dir / "gone" / "g.sxe");
  ASSERT_TRUE(WriteDiagram(path, 2));
  QSxeDoc* doc = Open(path);
  ASSERT_NE(doc, nullptr);
  ASSERT_NO_FATAL_FAILURE(DeleteFirstSymbol(doc));
  const int objects = Objects(doc);
  fs::remove_all(dir / "gone");
  wxString told, folder;
  wxTEST_DIALOG(
      {
        sim.Char('s', wxMOD_CONTROL);
        WxTestEnv::WaitUntil([&] { return !folder.empty(); });
        WxTestEnv::Pump(100);
      },
      ExpectMessage(&told), ChooserSeen(&folder));
  EXPECT_TRUE(told.Contains("folder")) << told;
  EXPECT_TRUE(told.Contains(wxString(FileSys::ToSystemText(path).GetString()))) << told;
  EXPECT_TRUE(fs::is_directory(folder.ToStdString())) << folder;
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(Objects(doc), objects);
  Close(doc);
}

// Two changed drawings, one with a file, one new; the recovery folder cannot be written (a
// file stands in its place). The failure of the timed save is said in the status bar and
// stays there at the next ticks, when the new drawing's reminder to be saved comes again;
// once the recovery copies are written again the reminder is back.
TEST_F(RecoveryWindowTest, AFailedTimedSaveStaysInTheStatusBarOverTheReminders) {
  const CString path = FileSys::ToStoredPath(dir / "kept.sxe");
  ASSERT_TRUE(WriteDiagram(path, 2));
  QSxeDoc* saved = Open(path);
  ASSERT_NE(saved, nullptr);
  ASSERT_NO_FATAL_FAILURE(DeleteFirstSymbol(saved));
  QSxeDoc* fresh = NewDrawing();
  ASSERT_NE(fresh, nullptr);
  fresh->Add(new QRect(CRect(400, 400, 800, 700), CDrawObj::shapeRectangle));
  fresh->CheckPoint(L"added");
  const fs::path folder = FileSys::ToFsPath(Recovery::GetFolder());
  fs::remove_all(folder);
  fs::create_directories(folder.parent_path());
  std::ofstream(folder) << "in the way";

  for (int tick = 0; tick < 3; ++tick) {
    main->AutosaveTick();
    WxTestEnv::Pump(50);
    EXPECT_TRUE(StatusMessage().StartsWith("The recovery copy of")) << tick << ": " << StatusMessage();
  }
  fs::remove(folder);
  main->AutosaveTick();
  WxTestEnv::Pump(50);
  EXPECT_TRUE(StatusMessage().StartsWith("Time to save")) << StatusMessage();
  Close(fresh);
  Close(saved);
}

// A recovered drawing that was never saved keeps its name; a new drawing made after it
// takes another one, so no two tabs read the same.
TEST_F(RecoveryWindowTest, ANewDrawingNeverTakesTheNameOfARecoveredOne) {
  // The name the next new drawing would take.
  QSxeDoc* probe = NewDrawing();
  ASSERT_NE(probe, nullptr);
  const CString taken = probe->GetTitle();
  Close(probe);
  CString next = taken;
  while (!next.IsEmpty() && next[next.GetLength() - 1] >= L'0' && next[next.GetLength() - 1] <= L'9')
    next = next.Left(next.GetLength() - 1);
  next += FormatString(L"%ld", std::wcstol(taken.Mid(next.GetLength()).GetString(), nullptr, 10) + 1);
  ASSERT_NO_FATAL_FAILURE(LeaveOrphan(CString(), next, next + L".sxe", 1));
  wxTEST_DIALOG({ CAppCore::Get()->OfferRecoveredDocuments(); }, AnswerMessage(wxID_YES, nullptr));
  WxTestEnv::Pump(50);
  auto* recovered = dynamic_cast<QSxeDoc*>(View() ? View()->GetDocument() : nullptr);
  ASSERT_NE(recovered, nullptr);
  ASSERT_EQ(recovered->GetTitle(), next);

  QSxeDoc* fresh = NewDrawing();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh->GetTitle(), next);
  wxAuiNotebook* tabs = main->GetNotebook();
  std::set<wxString> labels;
  for (size_t i = 0; i < tabs->GetPageCount(); ++i) labels.insert(tabs->GetPageText(i));
  EXPECT_EQ(labels.size(), tabs->GetPageCount()) << "two tabs read the same";
  Close(fresh);
  Close(recovered);
}

}  // namespace
