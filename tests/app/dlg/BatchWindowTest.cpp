// The batch page in the running program, with a real click on "Run": every diagram of
// the input tree is exported as a PNG image below the output folder; a diagram the user
// has open, with changes, stays open with them, the others are closed again.
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FileSys.h"
#include "FrameDiagram.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "dlg/Dialog_QA.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/DrawRect.h"
#include "foundation/QSettings.h"
#include "shell/KestrovaApp.h"
#include "shell/QDocsIterator.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

// The test runs the program's own application object and presses the batch page's button with the
// simulated mouse, so the export goes through real frames and documents. The suite starts the
// application once, and the test must close or hide what it shows. The page takes its folders and
// type from the settings, which are therefore filled before it is created.
class BatchWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
};

// Compares in the stored form, in which documents keep their path names.
bool IsOpen(const fs::path& path) {
  const QDocsIterator documents;
  for (CDocument* doc : documents.GetAll())
    if (doc->GetPathName() == FileSys::ToStoredPath(path)) return true;
  return false;
}

TEST_F(BatchWindowTest, PngExportKeepsTheDiagramTheUserHasOpenWithItsChanges) {
  testutil::TempDir dir;
  fs::create_directories(dir / "in" / "sub");
  QSxeDoc* open = testutil::OpenDiagramInFrame(dir, "in/sub/open.sxe", {}, wxSize(1000, 760));
  ASSERT_NE(open, nullptr);
  {
    // The block ends this document before the run, so a later hit in the list of open ones can
    // only come from the export.
    QSxeDoc other;
    other.m_bAutoDelete = false;
    ASSERT_TRUE(other.OnNewDocument());
    // A diagram lying in the input folder itself.
    ASSERT_TRUE(other.WriteToFile(FileSys::ToStoredPath(dir / "in" / "closed.sxe")));
  }
  open->Add(new QRect(CRect(100, 100, 400, 300), CDrawObj::shapeRectangle));
  // The flag is set by hand; it must still be set after the export.
  open->SetModifiedFlag(true);

  QSettings_QA* qa = QSettings::GetInstance()->GetSettings_QA();
  qa->Set_Folder_In(FileSys::ToStoredPath(dir / "in"));
  qa->Set_Folder_Out(FileSys::ToStoredPath(dir / "out"));
  qa->Set_Test_Type(Batch::kPng);
  wxDialog holder(wxTheApp->GetTopWindow(), wxID_ANY, "batch");
  auto* page = new Dialog_QA(&holder);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(page, 1, wxEXPAND);
  holder.SetSizerAndFit(sizer);
  holder.InitDialog();
  holder.Show();
  holder.Raise();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return holder.IsShownOnScreen(); }));
  WxTestEnv::Pump(150);

  wxUIActionSimulator sim;
  const wxRect run = page->FindWindow(Dialog_QA::kIdRun)->GetScreenRect();
  const wxPoint at(run.x + run.width / 2, run.y + run.height / 2);
  sim.MouseMove(at);
  // The click lands wherever the pointer is, so it waits until the move has arrived.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }));
  WxTestEnv::Pump(50);
  sim.MouseClick();
  // This line is logged after the exports, so its arrival means that the images are done.
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return page->GetLog().Contains("converted files"); }, 20000));

  EXPECT_TRUE(page->GetLog().Contains("converted files: 2")) << page->GetLog();
  EXPECT_TRUE(fs::is_regular_file(dir / "out" / "sub" / "open.sxe.png"));
  EXPECT_TRUE(fs::is_regular_file(dir / "out" / "closed.sxe.png"));
  EXPECT_TRUE(IsOpen(dir / "in" / "sub" / "open.sxe"));
  EXPECT_TRUE(open->IsModified());
  EXPECT_FALSE(IsOpen(dir / "in" / "closed.sxe")) << "a diagram opened for the export is closed again";
  holder.Hide();
  // Cleared so that closing the diagram at the end does not ask about saving.
  open->SetModifiedFlag(false);
}

}  // namespace
