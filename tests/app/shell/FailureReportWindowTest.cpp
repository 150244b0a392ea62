// An exception that leaves a handler in the running program: a command that throws, run
// with a real key, is logged with the command, the user is told and the program goes on;
// so is a call made after an event. When the program cannot go on, the changed documents
// are first written to recovery files that stay for the next start.
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "DiagramWindowFixture.h"
#include "ExpectMessage.h"
#include "FileSys.h"
#include "FrameDiagram.h"
#include "LogProbe.h"
#include "WxTestEnv.h"
#include "drawing/DrawRect.h"
#include "shell/FailureReport.h"
#include "shell/RecoveryFiles.h"
#include "shell/WxShellUi.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

class FailureReportWindowTest : public testutil::DiagramWindowFixture {
 protected:
  void SetUp() override {
    DiagramWindowFixture::SetUp();
    fs::remove_all(FileSys::ToFsPath(Recovery::GetFolder()));
  }
  void TearDown() override {
    WxShellUi::SetLauncher({});
    Recovery::KeepEntriesAtExit(false);
    fs::remove_all(FileSys::ToFsPath(Recovery::GetFolder()));
  }
  void PressF1() {
    main->Raise();
    main->SetFocus();
    WxTestEnv::Pump(50);
    sim.Char(WXK_F1);
  }
};

TEST_F(FailureReportWindowTest, ACommandThatThrowsIsLoggedToldAndTheProgramGoesOn) {
  const int logged = testutil::LogRecordsFrom("FailureReport");
  WxShellUi::SetLauncher([](const CString&, const std::vector<CString>&) -> bool {
    throw std::runtime_error("the opener is gone \xCE\xA9");
  });
  wxString told;
  wxTEST_DIALOG(
      {
        PressF1();
        WxTestEnv::WaitUntil([&] { return !told.empty(); });
      },
      ExpectMessage(&told));
  EXPECT_EQ(told,
            wxString::FromUTF8("The command \"Help Topics\" could not be finished because of an error:\n"
                               "std::runtime_error: the opener is gone \xCE\xA9\n\n"
                               "Kestrova goes on. Look over your drawing, and if in doubt save it under a new name."));
  EXPECT_EQ(testutil::LogRecordsFrom("FailureReport"), logged + 1);
  EXPECT_NE(testutil::LogText().find("the command 57667 \"Help Topics\" failed: std::runtime_error: the opener is gone \xCE\xA9"),
            std::string::npos);

  // The program goes on: the same key runs the command again.
  std::vector<CString> launched;
  WxShellUi::SetLauncher([&](const CString&, const std::vector<CString>& args) {
    launched = args;
    return true;
  });
  PressF1();
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return !launched.empty(); }));
  EXPECT_EQ(wxTheApp->GetTopWindow(), main);
}

// wx itself lets what a call made with CallAfter throws end the program.
TEST_F(FailureReportWindowTest, ACallAfterAnEventThatThrowsIsToldAndTheCallsAfterItRun) {
  bool next = false;
  wxString told;
  wxTEST_DIALOG(
      {
        wxTheApp->CallAfter([] { throw std::length_error("a list too long"); });
        wxTheApp->CallAfter([&] { next = true; });
        WxTestEnv::WaitUntil([&] { return next && !told.empty(); });
      },
      ExpectMessage(&told));
  EXPECT_TRUE(next);
  EXPECT_EQ(told, "The last action could not be finished because of an error:\nstd::length_error: a list too long\n\n"
                  "Kestrova goes on. Look over your drawing, and if in doubt save it under a new name.");
  EXPECT_NE(testutil::LogText().find("an event handler failed: std::length_error: a list too long"), std::string::npos);
}

// The program cannot go on: the changed diagram is written to its recovery file, and the
// entry outlives the document's closing, to be offered at the next start.
TEST_F(FailureReportWindowTest, WhenItCannotGoOnTheChangedDocumentsAreKeptForTheNextStart) {
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "unsaved.sxe", {});
  ASSERT_NE(doc, nullptr);
  doc->Add(new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle));
  doc->SetModifiedFlag(true);
  try {
    throw std::logic_error("a broken promise");
  } catch (...) {
    wxTheApp->OnUnhandledException();
  }
  EXPECT_NE(testutil::LogText().find("The program cannot go on: std::logic_error: a broken promise"), std::string::npos);
  Close(doc);
  const std::vector<Recovery::Entry> left = Recovery::FindOrphans();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].origin, FileSys::ToStoredPath(dir / "unsaved.sxe"));
  QSxeDoc recovered;
  recovered.m_bAutoDelete = false;
  ASSERT_TRUE(recovered.OnOpenDocument(left[0].drawing));
  EXPECT_EQ(recovered.GetObjectsFromCurrentLayer()->GetCount(), 1);
}

// The end by a signal of the session or the terminal is no failure: its log line says what
// ended the program and how many changed drawings were kept, and which could not be.
TEST(EndBySignal, TheLogLineSaysWhatEndedTheProgramAndWhatWasKept) {
  const struct {
    int signal, written, failed;
    const wchar_t* line;
  } cases[] = {
      {SIGTERM, 2, 0, L"Ended by signal 15 (the session ended): 2 changed drawings kept for recovery"},
      {SIGHUP, 1, 0, L"Ended by signal 1 (the terminal closed): 1 changed drawing kept for recovery"},
      {SIGTERM, 0, 0, L"Ended by signal 15 (the session ended): no changed drawing to keep"},
      {SIGTERM, 1, 2, L"Ended by signal 15 (the session ended): 1 changed drawing kept for recovery, 2 could not be written"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::wstring(FailureReport::DescribeEndBySignal(c.signal, c.written, c.failed).GetString()), c.line);
}

}  // namespace
