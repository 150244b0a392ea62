// The document base: checkpoints, undo over the model, saving with its prompts and
// the timed save with its ".bak" copy.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "documents/QDocZdg.h"
#include "drawing/DrawRect.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "shell/CommandIds.h"
#include "shell/ShellHelpers.h"
#include "views/MyDoc.h"
#include "views/ViewPanes.h"

namespace {

class SymbolDoc : public MyDoc {
 public:
  QDocShared* GetDocShared() const override { return &m_model; }
  CString GetExtension() const override { return L"zdg"; }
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

  mutable QDocZdg m_model;
  std::vector<CString> events;
  bool failWrite = false;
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

TEST_F(MyDocTest, AFirstSaveStartsInTheDrawingsFolderElseInTheDocumentsFolder) {
  const auto documents = dir / "Documents";
  std::filesystem::create_directories(documents);
  ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  struct Case {
    std::filesystem::path drawings;  // empty: not set
    std::filesystem::path expected;
  } cases[] = {{dir / "plans", dir / "plans"}, {{}, documents}, {dir / "gone", documents}};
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

TEST_F(MyDocTest, AutosaveKeepsTheFormerFileAsBakThenSaves) {
  QSettings::GetInstance()->SetAutoSaveBak(1);
  const auto file = dir / "plan.zdg";
  SymbolDoc doc;
  doc.AddBox(0);
  ASSERT_TRUE(doc.DoSave(Stored(file)));
  const std::string first = ReadAll(file);
  std::ofstream(dir / "plan.zdg.bak") << "an older copy";

  doc.ExecuteCommand(Cmd::AutoSave);  // not modified: nothing
  EXPECT_EQ(ReadAll(dir / "plan.zdg.bak"), "an older copy");

  doc.AddBox(300);
  doc.ExecuteCommand(Cmd::AutoSave);
  EXPECT_EQ(ReadAll(dir / "plan.zdg.bak"), first);
  EXPECT_NE(ReadAll(file), first);
  EXPECT_FALSE(doc.IsModified());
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
  doc.ExecuteCommand(Cmd::AutoSave);
  EXPECT_EQ(ReadAll(dir / "plan.zdg.bak"), "good");
  EXPECT_TRUE(doc.IsModified());  // the next tick tries again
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
