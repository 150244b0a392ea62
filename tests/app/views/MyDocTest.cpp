// The document base: checkpoints, undo over the model, saving with its prompts and its
// ".bak" copy, and the timed save to a recovery file that is offered back when the
// document is opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <set>
#include <fstream>
#include <sstream>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "LogProbe.h"
#include "Markup.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "documents/QDocZdg.h"
#include "drawing/DrawRect.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "shell/CommandIds.h"
#include "shell/RecoveryFiles.h"
#include "shell/ShellHelpers.h"
#include "views/MyDoc.h"
#include "views/ViewPanes.h"

namespace {

class SymbolDoc : public MyDoc {
 public:
  QDocShared* GetDocShared() const override { return &m_model; }
  CString GetExtension() const override { return L"zdg"; }
  bool OnOpenDocument(const CString& path) override {
    m_model.DeleteContents();
    const bool loaded = m_model.LoadFromPath(path) == 0;
    SetModifiedFlag(false);
    return loaded;
  }
  void BeforeSave(const CString& path) override { events.push_back(L"before " + path); }
  void AfterSave(const CString& path) override { events.push_back(L"after " + path); }
  bool OnSaveDocument(const CString& path) override {
    if (failWrite) {
      BeforeSave(path);
      AfterSave(path);
      return false;
    }
    return MyDoc::OnSaveDocument(path);
  }

  int Count() const {
    CSoucastky* objects = m_model.GetObjectsFromCurrentLayer();
    return objects ? objects->GetCount() : 0;
  }
  void AddBox(int x) {
    Add(new QRect(CRect(x, 0, x + 100, 100), CDrawObj::shapeRectangle));
    CheckPoint(L"added");
  }

  // The recovery file's write fails with this error (0: it does not).
  bool WriteToFile(const CString& path) override {
    if (recoveryError && path.Find(Recovery::GetFolder()) == 0) {
      errno = recoveryError;
      return false;
    }
    return MyDoc::WriteToFile(path);
  }

  mutable QDocZdg m_model;
  std::vector<CString> events;
  bool failWrite = false;
  int recoveryError = 0;
};

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

CString Stored(const std::filesystem::path& p) { return FileSys::ToStoredPath(p); }

class MyDocTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetUseUndo(1);
  }
  void TearDown() override {
    std::filesystem::remove_all(FileSys::ToFsPath(Recovery::GetFolder()));
    FreshSettingsTest::TearDown();
  }
  FakeShellUi ui;
  testutil::TempDir dir;
};

TEST_F(MyDocTest, UndoAndRedoBringBackTheObjectsOfEarlierEdits) {
  SymbolDoc doc;
  doc.InitialCheckPoint();
  EXPECT_FALSE(doc.IsModified());
  for (int i = 0; i < 3; ++i) doc.AddBox(i * 200);
  EXPECT_TRUE(doc.IsModified());
  ASSERT_EQ(doc.Count(), 3);
  doc.Undo();
  doc.Undo();
  EXPECT_EQ(doc.Count(), 1);
  doc.Redo();
  EXPECT_EQ(doc.Count(), 2);
  doc.Undo();
  doc.Undo();
  EXPECT_EQ(doc.Count(), 0);
  EXPECT_FALSE(doc.CanUndo());
}

TEST_F(MyDocTest, WithUndoOffACheckpointOnlyMarksTheDocumentModified) {
  QSettings::GetInstance()->SetUseUndo(0);
  SymbolDoc doc;
  doc.AddBox(0);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetUndoCount(), 0);
}

TEST_F(MyDocTest, SwitchingTheLayerIsAChangeAndAnUndoStep) {
  SymbolDoc doc;
  doc.m_model.AddLayer(L"0");
  doc.m_model.AddLayer(L"1");
  doc.m_model.SetCurrentLayer(0);
  doc.InitialCheckPoint();
  doc.SetCurrentLayer(1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetCurrentLayerIndex(), 1);
  EXPECT_TRUE(doc.CanUndo());
}

TEST_F(MyDocTest, SavingWritesTheModelBetweenBeforeAndAfterAndClearsTheMark) {
  SymbolDoc doc;
  doc.AddBox(0);
  const CString path = Stored(dir / "relay.zdg");
  ASSERT_TRUE(doc.DoSave(path));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.events, (std::vector<CString>{L"before " + path, L"after " + path}));
  EXPECT_NE(ReadAll(dir / "relay.zdg").find("<rect"), std::string::npos);
}

TEST_F(MyDocTest, SaveAsProposesTheTitleWithItsExtensionInTheDefaultFolder) {
  QSettings::GetInstance()->SetLibPath(Stored(dir.path()));
  std::filesystem::create_directories(dir / "relays");
  CAppCore::SetSymbolPath(L"relays\\r1.zdg");
  struct Case {
    const wchar_t* title;
    const wchar_t* proposal;
  } cases[] = {{L"Relay", L"relays\\Relay.zdg"}, {L"Relay.zdg", L"relays\\Relay.zdg"}, {L"Relay.ZDG", L"relays\\Relay.ZDG.zdg"}};
  for (const Case& c : cases) {
    SymbolDoc doc;
    doc.SetTitle(c.title);
    ui.files.push_back(CString());  // cancelled
    EXPECT_FALSE(doc.DoSave(CString()));
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    ASSERT_FALSE(ui.proposals.empty());
    EXPECT_EQ(ui.proposals.back(), Stored(dir.path()) + L"\\" + c.proposal) << c.title;
  }
  CAppCore::SetSymbolPath(CString());
}

// A document type that is no part symbol: its first save starts in the drawings folder.
class DiagramLikeDoc : public SymbolDoc {
 public:
  CString GetExtension() const override { return L"sxe"; }
};

// A drawings folder that is gone (renamed, on a drive not there now): the nearest folder
// above it that is there; nothing of it left but the root: the documents folder.
TEST_F(MyDocTest, AFirstSaveStartsInTheDrawingsFolderElseInTheDocumentsFolder) {
  const auto documents = dir / "Documents";
  std::filesystem::create_directories(documents);
  ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  struct Case {
    std::filesystem::path drawings;  // empty: not set
    std::filesystem::path expected;
  } cases[] = {{dir / "plans", dir / "plans"},
               {{}, documents},
               {dir / "gone", dir.path()},
               {dir / "plans" / "gone" / "deeper", dir / "plans"},
               {"/kestrova-no-such-folder/drawings", documents}};
  std::filesystem::create_directories(dir / "plans");
  for (const Case& c : cases) {
    QSettings::GetInstance()->SetSxePath(c.drawings.empty() ? CString() : Stored(c.drawings));
    DiagramLikeDoc doc;
    doc.SetTitle(L"Kestrova1");
    ui.files.push_back(CString());  // cancelled
    EXPECT_FALSE(doc.DoSave(CString()));
    ASSERT_FALSE(ui.proposals.empty());
    EXPECT_EQ(ui.proposals.back(), Stored(c.expected) + L"\\Kestrova1.sxe") << c.drawings;
  }
  ::unsetenv("XDG_DOCUMENTS_DIR");
}

TEST_F(MyDocTest, AFailedWriteTellsTheFileAndTheReasonAndKeepsTheMark) {
  std::ofstream(dir / "file") << "not a folder";
  struct Case {
    std::filesystem::path target;
    int error;
  } cases[] = {{dir / "lost" / "a.zdg", ENOENT}, {dir / "file" / "a.zdg", ENOTDIR}};
  for (const Case& c : cases) {
    SymbolDoc doc;
    doc.AddBox(0);
    ui.messages.clear();
    EXPECT_FALSE(doc.DoSave(Stored(c.target)));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    ASSERT_EQ(ui.messages.size(), 1u) << c.target;
    const CString& text = ui.messages[0];
    EXPECT_GE(text.Find(QTranslator::GetTranslator()->TranslateString(L"ids_save_failed")), 0) << text.GetString();
    EXPECT_GE(text.Find(CString(c.target.wstring().c_str())), 0) << text.GetString();
    EXPECT_GE(text.Find(GetErrorText(c.error)), 0) << text.GetString();
  }
}

TEST_F(MyDocTest, ACopyIsMadeOnlyOfASuccessfulSave) {
  const auto copy = dir / "copy.zdg";
  {
    // Never saved, and the chooser is cancelled: no file, no copy.
    SymbolDoc doc;
    doc.AddBox(0);
    EXPECT_FALSE(doc.SaveCopyTo(Stored(copy)));
    EXPECT_FALSE(std::filesystem::exists(copy));
  }
  {
    // The write fails: the older file on disk is not copied as if it were the document.
    SymbolDoc doc;
    const auto file = dir / "plan.zdg";
    doc.AddBox(0);
    ASSERT_TRUE(doc.DoSave(Stored(file)));
    doc.AddBox(200);
    doc.failWrite = true;
    EXPECT_FALSE(doc.SaveCopyTo(Stored(copy)));
    EXPECT_FALSE(std::filesystem::exists(copy));
    doc.failWrite = false;
    EXPECT_TRUE(doc.SaveCopyTo(Stored(copy)));
    EXPECT_EQ(ReadAll(copy), ReadAll(file));
    EXPECT_NE(ReadAll(copy).find("<rect"), std::string::npos);
  }
}

// A document its file holds as it is: the copy is the file as it is, and neither the
// file nor its ".bak" (the version before) is written anew.
TEST_F(MyDocTest, ACopyOfAnUnchangedDocumentLeavesItsFileAndBackupAsTheyAre) {
  QSettings::GetInstance()->SetAutoSaveBak(1);
  const auto file = dir / "plan.zdg";
  SymbolDoc doc;
  doc.AddBox(0);
  ASSERT_TRUE(doc.DoSave(Stored(file)));
  std::ofstream(dir / "plan.zdg.bak") << "the version before";
  const auto past = std::filesystem::last_write_time(file) - std::chrono::hours(1);
  std::filesystem::last_write_time(file, past);
  std::filesystem::last_write_time(dir / "plan.zdg.bak", past);
  doc.SetPathName(Stored(file), false);  // as opened
  const std::string held = ReadAll(file);
  const int captions = static_cast<int>(doc.events.size());

  ASSERT_TRUE(doc.SaveCopyTo(Stored(dir / "copy.zdg")));
  EXPECT_EQ(ReadAll(dir / "copy.zdg"), held);
  EXPECT_EQ(ReadAll(file), held);
  EXPECT_EQ(std::filesystem::last_write_time(file), past);
  EXPECT_EQ(ReadAll(dir / "plan.zdg.bak"), "the version before");
  EXPECT_EQ(std::filesystem::last_write_time(dir / "plan.zdg.bak"), past);
  EXPECT_EQ(static_cast<int>(doc.events.size()), captions) << "no save";

  // Changed: saved first, so the copy holds the change, and the file saved over is the .bak.
  doc.AddBox(200);
  ASSERT_TRUE(doc.SaveCopyTo(Stored(dir / "copy.zdg")));
  EXPECT_EQ(ReadAll(dir / "copy.zdg"), ReadAll(file));
  EXPECT_NE(ReadAll(file), held);
  EXPECT_EQ(ReadAll(dir / "plan.zdg.bak"), held);
}

// The document's file was written by another command since the document read it: a save
// asks first. Cancel writes nothing, not even the .bak, and keeps the document changed;
// Reload writes nothing and leaves the window to be read anew once the command has
// returned; Overwrite saves (the other version becomes the .bak).
TEST_F(MyDocTest, ASaveOverAFileChangedOnDiskAsksToReloadOverwriteOrCancel) {
  QSettings::GetInstance()->SetAutoSaveBak(1);
  const auto file = dir / "lamp.zdg";
  {
    SymbolDoc other;
    other.AddBox(0);
    ASSERT_TRUE(other.WriteToFile(Stored(file)));
  }
  std::ofstream(dir / "lamp.zdg.bak") << "the version before";
  SymbolDoc doc;
  ASSERT_TRUE(doc.OnOpenDocument(Stored(file)));
  doc.SetPathName(Stored(file), false);
  EXPECT_FALSE(doc.FileChangedOnDisk());
  {
    // Another command writes the file anew.
    SymbolDoc other;
    other.AddBox(0);
    other.AddBox(500);
    ASSERT_TRUE(other.WriteToFile(Stored(file)));
  }
  ASSERT_TRUE(doc.FileChangedOnDisk());
  const std::string theirs = ReadAll(file);
  doc.AddBox(900);

  for (const int answer : {IDCANCEL, IDYES}) {
    SCOPED_TRACE(answer);
    ui.messages.clear();
    ui.answers = {answer};
    EXPECT_FALSE(doc.DoFileSave());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_GE(ui.messages[0].Find(CString(file.wstring().c_str())), 0) << ui.messages[0].GetString();
    EXPECT_GE(ui.messages[0].Find(L"changed on disk"), 0) << ui.messages[0].GetString();
    EXPECT_EQ(ReadAll(file), theirs);
    EXPECT_EQ(ReadAll(dir / "lamp.zdg.bak"), "the version before");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(ui.later.size(), answer == IDYES ? 1u : 0u) << "reloaded once the command returned";
  }
  ui.later.clear();  // no window to read anew here

  ui.answers = {IDNO};
  ASSERT_TRUE(doc.DoFileSave());
  EXPECT_EQ(ReadAll(dir / "lamp.zdg.bak"), theirs);
  SymbolDoc back;
  ASSERT_TRUE(back.OnOpenDocument(Stored(file)));
  EXPECT_EQ(back.Count(), 2);
  EXPECT_FALSE(doc.FileChangedOnDisk()) << "the file is the document's own again";
  ui.messages.clear();
  doc.AddBox(1200);
  ASSERT_TRUE(doc.DoFileSave());
  EXPECT_TRUE(ui.messages.empty()) << "nothing to ask";
}

TEST_F(MyDocTest, CancelOrAFailedSaveKeepsAModifiedDocumentOpen) {
  SymbolDoc doc;
  doc.AddBox(0);
  doc.SetPathName(Stored(dir / "a.zdg"), false);
  ui.answers = {IDCANCEL};
  EXPECT_FALSE(doc.SaveModified());
  doc.failWrite = true;
  ui.answers = {IDYES};
  EXPECT_FALSE(doc.SaveModified());
  EXPECT_TRUE(doc.IsModified());
  ui.answers = {IDNO};
  EXPECT_TRUE(doc.SaveModified());
  ASSERT_FALSE(ui.messages.empty());
  EXPECT_EQ(ui.messages[0], L"Save changes to a.zdg?");
}

TEST_F(MyDocTest, AutosaveOfANeverSavedOrReadOnlyDocumentOnlyReminds) {
  SymbolDoc doc;
  doc.SetTitle(L"Symbol3");
  doc.AddBox(0);
  doc.ExecuteCommand(Cmd::AutoSave);
  ASSERT_EQ(ui.statuses.size(), 1u);
  EXPECT_EQ(ui.statuses[0].text,
            L"Time to save the document \"Symbol3\": it has no file yet, or its file is read-only.");
  EXPECT_TRUE(ui.fileFilters.empty());  // no Save As chooser

  const auto file = dir / "ro.zdg";
  std::ofstream(file) << "old";
  ::chmod(file.c_str(), 0444);
  doc.SetPathName(Stored(file), false);
  doc.ExecuteCommand(Cmd::AutoSave);
  EXPECT_EQ(ui.statuses.size(), 2u);
  EXPECT_TRUE(doc.IsModified());
  ::chmod(file.c_str(), 0644);
  EXPECT_EQ(ReadAll(file), "old");
}

// Once the document has a file, the reminder to save it leaves the status bar; a save
// without a reminder shown leaves the status bar alone.
TEST_F(MyDocTest, TheReminderToSaveGoesWithTheFirstSave) {
  SymbolDoc doc;
  doc.AddBox(0);
  doc.ExecuteCommand(Cmd::AutoSave);
  ASSERT_EQ(ui.statuses.size(), 1u);
  ui.prompts.clear();
  ASSERT_TRUE(doc.DoSave(Stored(dir / "first.zdg")));
  EXPECT_EQ(ui.prompts, std::vector<UINT>{0});
  doc.AddBox(1);
  ui.prompts.clear();
  ASSERT_TRUE(doc.DoSave(Stored(dir / "first.zdg")));
  EXPECT_TRUE(ui.prompts.empty());
}

// Each reminder names its document. Saved, a document's reminder goes: the one shown gives
// way to the reminder of another unsaved document, and the last one to the idle prompt; a
// document saved whose reminder is not shown leaves the status bar alone.
TEST_F(MyDocTest, EachReminderToSaveNamesItsDocumentAndGoesWhenThatOneIsSaved) {
  SymbolDoc first, second, third;
  first.SetTitle(L"Symbol1");
  second.SetTitle(L"Symbol2");
  third.SetTitle(L"Symbol3");
  for (SymbolDoc* doc : {&first, &second, &third}) {
    doc->AddBox(0);
    doc->ExecuteCommand(Cmd::AutoSave);
  }
  ASSERT_EQ(ui.statuses.size(), 3u);
  EXPECT_NE(ui.statuses[0].text.Find(L"\"Symbol1\""), -1) << ui.statuses[0].text;
  EXPECT_NE(ui.statuses[2].text.Find(L"\"Symbol3\""), -1) << ui.statuses[2].text;

  ui.prompts.clear();
  ASSERT_TRUE(first.DoSave(Stored(dir / "one.zdg")));
  EXPECT_EQ(ui.statuses.size(), 3u) << "the reminder shown speaks of another document";
  EXPECT_TRUE(ui.prompts.empty());

  ASSERT_TRUE(third.DoSave(Stored(dir / "three.zdg")));
  ASSERT_EQ(ui.statuses.size(), 4u);
  EXPECT_NE(ui.statuses[3].text.Find(L"\"Symbol2\""), -1) << ui.statuses[3].text;
  EXPECT_TRUE(ui.prompts.empty());

  ASSERT_TRUE(second.DoSave(Stored(dir / "two.zdg")));
  EXPECT_EQ(ui.statuses.size(), 4u);
  EXPECT_EQ(ui.prompts, std::vector<UINT>{0});
}

// The timed save writes the document to a recovery file of its own, never to the
// document's file: the file changes only on Save, the document stays changed (so closing
// it asks), and a Save or a close removes the recovery file.
TEST_F(MyDocTest, TheTimedSaveWritesARecoveryFileAndLeavesTheDocumentsFileAlone) {
  QSettings::GetInstance()->SetAutoSaveBak(1);
  const auto file = dir / "plan.zdg";
  SymbolDoc doc;
  doc.AddBox(0);
  ASSERT_TRUE(doc.DoSave(Stored(file)));
  const std::string first = ReadAll(file);
  doc.ExecuteCommand(Cmd::AutoSave);  // not modified: nothing
  EXPECT_FALSE(doc.GetRecoveryFile().IsHeld());

  doc.AddBox(300);
  doc.ExecuteCommand(Cmd::AutoSave);
  doc.ExecuteCommand(Cmd::AutoSave);  // a second tick: still the user's file untouched
  EXPECT_EQ(ReadAll(file), first);
  EXPECT_FALSE(std::filesystem::exists(dir / "plan.zdg.bak"));
  EXPECT_TRUE(doc.IsModified());
  const CString recovery = doc.GetRecoveryFile().GetDrawingPath();
  ASSERT_FALSE(recovery.IsEmpty());
  EXPECT_EQ(recovery.Left(Recovery::GetFolder().GetLength()), Recovery::GetFolder());
  EXPECT_EQ(Recovery::GetFolder(), FileSys::GetStateFolder() + L"\\kestrova\\recovery");
  {
    SymbolDoc back;
    ASSERT_EQ(back.m_model.LoadFromPath(recovery), 0);
    EXPECT_EQ(back.Count(), 2) << "the edit is in the recovery file";
  }
  EXPECT_TRUE(doc.events.size() == 2u) << "no save ran (BeforeSave/AfterSave of the first only)";

  // Saved: the file holds the edit, the one it replaced is the .bak, the recovery goes.
  ASSERT_TRUE(doc.DoSave(Stored(file)));
  EXPECT_EQ(ReadAll(dir / "plan.zdg.bak"), first);
  EXPECT_NE(ReadAll(file), first);
  EXPECT_FALSE(doc.GetRecoveryFile().IsHeld());
  EXPECT_FALSE(FileSys::Exists(recovery));

  // Closed without saving: nothing is left to recover.
  doc.AddBox(600);
  doc.ExecuteCommand(Cmd::AutoSave);
  const CString again = doc.GetRecoveryFile().GetDrawingPath();
  ASSERT_TRUE(FileSys::IsFile(again));
  doc.m_bAutoDelete = false;
  doc.OnCloseDocument();
  EXPECT_FALSE(FileSys::Exists(again));
}

// Two documents of one name in two folders, and documents never saved, each get a
// recovery file of their own.
TEST_F(MyDocTest, EveryDocumentGetsARecoveryFileOfItsOwn) {
  std::filesystem::create_directories(dir / "a");
  std::filesystem::create_directories(dir / "b");
  SymbolDoc docs[4];
  docs[0].SetPathName(Stored(dir / "a" / "relay.zdg"), false);
  docs[1].SetPathName(Stored(dir / "b" / "relay.zdg"), false);
  docs[2].SetTitle(L"Kestrova1");
  docs[3].SetTitle(L"Kestrova1");
  std::set<CString> paths;
  for (int i = 0; i < 4; ++i) {
    docs[i].AddBox(i * 200);
    docs[i].ExecuteCommand(Cmd::AutoSave);
    ASSERT_TRUE(FileSys::IsFile(docs[i].GetRecoveryFile().GetDrawingPath())) << i;
    paths.insert(docs[i].GetRecoveryFile().GetDrawingPath());
  }
  EXPECT_EQ(paths.size(), 4u);
  EXPECT_FALSE(FileSys::Exists(Stored(dir / "a" / "relay.zdg")));
  EXPECT_TRUE(Recovery::FindOrphans().empty()) << "held by the documents that are open";
}

// A timed save that fails (a full disk) is said once in the status bar and the log,
// and again only after a write or a save succeeded in between.
TEST_F(MyDocTest, AFailedTimedSaveIsSaidOnceUntilASaveSucceeds) {
  std::ofstream(dir / "full.zdg") << "x";
  SymbolDoc doc;
  doc.SetPathName(Stored(dir / "full.zdg"), false);
  doc.AddBox(0);
  doc.recoveryError = ENOSPC;
  const int logged = testutil::LogRecordsFrom("drawdoc");
  for (int tick = 0; tick < 3; ++tick) doc.ExecuteCommand(Cmd::AutoSave);
  ASSERT_EQ(ui.statuses.size(), 1u);
  const CString said = ui.statuses.back().text;
  EXPECT_TRUE(ui.statuses.back().severe);
  EXPECT_GE(said.Find(L"full.zdg"), 0) << said.GetString();
  EXPECT_GE(said.Find(GetErrorText(ENOSPC)), 0) << said.GetString();
  EXPECT_EQ(testutil::LogRecordsFrom("drawdoc"), logged + 1);
  EXPECT_TRUE(ui.messages.empty()) << "no message box";

  doc.recoveryError = 0;
  doc.ExecuteCommand(Cmd::AutoSave);
  doc.recoveryError = ENOSPC;
  doc.ExecuteCommand(Cmd::AutoSave);
  doc.ExecuteCommand(Cmd::AutoSave);
  EXPECT_EQ(std::count_if(ui.statuses.begin(), ui.statuses.end(), [&](const auto& s) { return s.text == said; }), 2);
  EXPECT_TRUE(doc.IsModified());
}

// While a timed save's failure stands, the status bar keeps a mark of it, whatever else it
// shows; an edit made since is not kept either, so the next failure is said again. A write
// that succeeds takes the mark back.
TEST_F(MyDocTest, AFailedTimedSaveKeepsItsMarkAndIsSaidAgainAfterANewEdit) {
  std::ofstream(dir / "full.zdg") << "x";
  SymbolDoc doc;
  doc.SetPathName(Stored(dir / "full.zdg"), false);
  doc.AddBox(0);
  doc.recoveryError = ENOSPC;
  const CString mark = QTranslator::GetTranslator()->TranslateString(L"ids_recovery_alert");
  doc.ExecuteCommand(Cmd::AutoSave);
  ASSERT_EQ(ui.statuses.size(), 1u);
  ASSERT_EQ(ui.alerts.size(), 1u);
  EXPECT_EQ(ui.alerts.back(), mark);
  doc.ExecuteCommand(Cmd::AutoSave);
  EXPECT_EQ(ui.statuses.size(), 1u) << "nothing new: said once";

  doc.AddBox(200);
  doc.ExecuteCommand(Cmd::AutoSave);
  ASSERT_EQ(ui.statuses.size(), 2u) << "a new edit is not kept either: said again";
  EXPECT_EQ(ui.statuses.back().text, ui.statuses.front().text);
  EXPECT_TRUE(ui.statuses.back().severe);
  EXPECT_EQ(ui.alerts.back(), mark);

  doc.recoveryError = 0;
  doc.ExecuteCommand(Cmd::AutoSave);
  ASSERT_FALSE(ui.alerts.empty());
  EXPECT_TRUE(ui.alerts.back().IsEmpty()) << "written again: the mark goes";
}

TEST_F(MyDocTest, AnEmptyFileNeverReplacesTheBackupAndAFailedSaveKeepsTheFile) {
  QSettings::GetInstance()->SetAutoSaveBak(1);
  const auto file = dir / "plan.zdg";
  std::ofstream(file).flush();  // empty: an earlier write went wrong elsewhere
  std::ofstream(dir / "plan.zdg.bak") << "good";
  SymbolDoc doc;
  doc.SetPathName(Stored(file), false);
  doc.AddBox(0);
  doc.failWrite = true;
  EXPECT_FALSE(doc.DoSave(Stored(file)));
  EXPECT_EQ(ReadAll(dir / "plan.zdg.bak"), "good");
  EXPECT_TRUE(doc.IsModified());
  doc.failWrite = false;
  // With the setting off no copy is made.
  QSettings::GetInstance()->SetAutoSaveBak(0);
  std::ofstream(file) << "older";
  ui.answers = {IDNO};  // the file changed on disk since: overwritten
  ASSERT_TRUE(doc.DoSave(Stored(file)));
  EXPECT_EQ(ReadAll(dir / "plan.zdg.bak"), "good");
}

// Ctrl+S on a file that may not be written says so, with the file, before the chooser
// asks for another name.
TEST_F(MyDocTest, SavingOverAReadOnlyFileSaysSoBeforeAskingForAnotherName) {
  const auto file = dir / "ro.zdg";
  std::ofstream(file) << "old";
  ::chmod(file.c_str(), 0444);
  SymbolDoc doc;
  doc.SetPathName(Stored(file), false);
  doc.AddBox(0);
  ui.files.push_back(CString());  // the chooser cancelled
  EXPECT_FALSE(doc.DoFileSave());
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_GE(ui.messages[0].Find(QTranslator::GetTranslator()->TranslateString(L"ids_save_read_only")), 0);
  EXPECT_GE(ui.messages[0].Find(CString(file.wstring().c_str())), 0) << ui.messages[0].GetString();
  EXPECT_EQ(ui.proposals.size(), 1u) << "then the chooser";
  EXPECT_TRUE(doc.IsModified());
  ::chmod(file.c_str(), 0644);
  EXPECT_EQ(ReadAll(file), "old");
}

// A recovery entry that a run which ended without saving left: the drawing and its
// description, as the program writes them, newer than the document's file.
void LeaveOrphan(const CString& origin, const CString& title, int boxes, const CString& name) {
  FileSys::CreateFolderRecursive(Recovery::GetFolder());
  const CString drawing = Recovery::GetFolder() + L"\\" + name;
  SymbolDoc doc;
  for (int i = 0; i < boxes; ++i) doc.AddBox(i * 200);
  ASSERT_TRUE(doc.WriteToFile(drawing));
  CMarkup info;
  info.AddElem(L"recovery");
  info.SetAttrib(L"origin", origin);
  info.SetAttrib(L"title", title);
  ASSERT_TRUE(info.Save(drawing + L".info"));
  if (!origin.IsEmpty() && FileSys::IsFile(origin)) {
    const auto own = FileSys::ToFsPath(origin);
    std::filesystem::last_write_time(own, std::filesystem::last_write_time(FileSys::ToFsPath(drawing)) -
                                              std::chrono::minutes(5));
  }
}

// Opened while a newer recovery file of it is left: the user chooses. Recovered, the
// document shows the recovered drawing, changed, under its own file's path, whose file
// is left as it is; discarded, the file opens and the recovery file is gone; put off, the
// file opens, the recovery file stays and is not asked about again in this run.
TEST_F(MyDocTest, OpeningADocumentOffersItsNewerRecoveryFile) {
  const auto file = dir / "plan.zdg";
  struct Case {
    int answer;
    int boxes;
    bool modified;
    bool kept;
  } cases[] = {{IDYES, 3, true, true}, {IDNO, 1, false, false}, {IDCANCEL, 1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    {
      SymbolDoc saved;
      saved.AddBox(0);
      ASSERT_TRUE(saved.DoSave(Stored(file)));
    }
    const std::string original = ReadAll(file);
    std::filesystem::remove_all(FileSys::ToFsPath(Recovery::GetFolder()));
    ASSERT_NO_FATAL_FAILURE(LeaveOrphan(Stored(file), L"plan.zdg", 3, L"plan.zdg"));
    ui.messages.clear();
    ui.answers = {c.answer};
    SymbolDoc doc;
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OpenFromFile(Stored(file)));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_GE(ui.messages[0].Find(CString(file.wstring().c_str())), 0) << ui.messages[0].GetString();
    EXPECT_EQ(doc.Count(), c.boxes);
    EXPECT_EQ(doc.IsModified(), c.modified);
    EXPECT_EQ(ReadAll(file), original);
    EXPECT_EQ(FileSys::IsFile(Recovery::GetFolder() + L"\\plan.zdg"), c.kept);
    EXPECT_EQ(doc.GetRecoveryFile().IsHeld(), c.answer == IDYES) << "a recovered document owns the entry";
    // Opened again in this run: asked only while the entry is left and not put off.
    SymbolDoc second;
    ASSERT_TRUE(second.OpenFromFile(Stored(file)));
    EXPECT_EQ(ui.messages.size(), 1u);
    if (c.answer == IDYES) {
      // Saved, the recovered drawing is the file and the entry goes.
      ASSERT_TRUE(doc.DoSave(Stored(file)));
      EXPECT_FALSE(FileSys::Exists(Recovery::GetFolder() + L"\\plan.zdg"));
      SymbolDoc reread;
      ASSERT_TRUE(reread.OpenFromFile(Stored(file)));
      EXPECT_EQ(reread.Count(), 3);
    }
  }
}

// A recovery file not newer than its document's file (saved since) is offered neither
// at the opening nor at the start, and goes; one whose description lacks a drawing too.
TEST_F(MyDocTest, ARecoveryFileOlderThanItsDocumentIsNotOffered) {
  const auto file = dir / "plan.zdg";
  std::filesystem::remove_all(FileSys::ToFsPath(Recovery::GetFolder()));
  ASSERT_NO_FATAL_FAILURE(LeaveOrphan(Stored(file), L"plan.zdg", 3, L"plan.zdg"));
  {
    SymbolDoc saved;
    saved.AddBox(0);
    ASSERT_TRUE(saved.DoSave(Stored(file)));
  }
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::minutes(1));
  ASSERT_NO_FATAL_FAILURE(LeaveOrphan(CString(), L"Kestrova1", 1, L"Kestrova1.zdg"));
  std::filesystem::remove(FileSys::ToFsPath(Recovery::GetFolder() + L"\\Kestrova1.zdg"));
  SymbolDoc doc;
  ASSERT_TRUE(doc.OpenFromFile(Stored(file)));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(doc.Count(), 1);
  EXPECT_TRUE(Recovery::FindOrphans().empty());
  EXPECT_TRUE(std::filesystem::is_empty(FileSys::ToFsPath(Recovery::GetFolder())));
}

}  // namespace

namespace {

TEST_F(MyDocTest, NewObjectsJoinTheModelAndATextOrAFailedImageRecordsNoStep) {
  SymbolDoc doc;
  doc.m_model.AddLayer(L"0");
  doc.AddJunction(CPoint(10, 10));
  ASSERT_NE(doc.AddCircle(CPoint(100, 100)), nullptr);
  ASSERT_NE(doc.AddRect(CPoint(200, 200), CDrawObj::shapeEllipse), nullptr);
  CDrawObj* text = doc.AddText(CRect(0, 0, 300, 100), 0, L"K1");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(doc.Count(), 4);
  EXPECT_TRUE(doc.VerifyPointer(text));
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetUndoCount(), 0);

  EXPECT_FALSE(doc.InsertImage(CPoint(0, 0), Stored(dir / "missing.png"), 2000, false));
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QTranslator::GetTranslator()->TranslateString(L"ids_image_not_inserted"));
  EXPECT_FALSE(doc.IsModified());
  // No symbol chosen: nothing placed.
  CAppCore::SetSymbolPath(CString());
  EXPECT_EQ(doc.InsertElem(0, CRect(0, 0, 100, 100)), nullptr);
  // A chosen symbol is placed as the library symbol only, never as a gate (10330) or a
  // transformer (10026).
  QSettings::GetInstance()->SetLibPath(Stored(testutil::SourceDir() / "library"));
  CAppCore::SetSymbolPath(L"IEC\\Contacts\\NO contact.zdg");
  EXPECT_EQ(doc.InsertElem(10330, CRect(0, 0, 0, 0)), nullptr);
  EXPECT_EQ(doc.InsertElem(10026, CRect(0, 0, 0, 0)), nullptr);
  EXPECT_EQ(doc.Count(), 4);
  EXPECT_NE(doc.InsertElem(0, CRect(0, 0, 0, 0)), nullptr);
  EXPECT_EQ(doc.Count(), 5);
  CAppCore::SetSymbolPath(CString());
}

// An inserted picture is one step, and the explorer is refilled so that it lists it.
TEST_F(MyDocTest, AnInsertedImageIsListedInTheExplorer) {
  struct Panes : IViewPanes {
    Panes() { SetViewPanes(this); }
    ~Panes() override { SetViewPanes(nullptr); }
    void UpdateExplorer(CDocument* doc) override { refilled.push_back(doc); }
    std::vector<CDocument*> refilled;
  } panes;
  SymbolDoc doc;
  doc.m_model.AddLayer(L"0");
  CImageSurface picture(40, 20, RGB(255, 0, 0));
  ASSERT_TRUE(picture.SavePng(dir / "red.png"));
  ASSERT_TRUE(doc.InsertImage(CPoint(0, 0), Stored(dir / "red.png"), 1000, false));
  EXPECT_EQ(doc.Count(), 1);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(panes.refilled, std::vector<CDocument*>{&doc});
}

TEST_F(MyDocTest, RemovingAForeignOrNullObjectRemovesNothing) {
  SymbolDoc doc;
  doc.m_model.AddLayer(L"0");
  doc.AddBox(0);
  QRect foreign(CRect(0, 0, 10, 10), CDrawObj::shapeRectangle);
  EXPECT_EQ(doc.Remove(&foreign), 0);
  EXPECT_EQ(doc.Remove(nullptr), 0);
  EXPECT_EQ(doc.Count(), 1);
  CDrawObj* mine = doc.GetObjectsFromCurrentLayer()->GetAt(0);
  EXPECT_EQ(doc.Remove(mine), 1);
  EXPECT_EQ(doc.Count(), 0);
}

}  // namespace
