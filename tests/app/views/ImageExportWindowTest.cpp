// The image export in the running program: the menu command reaches the diagram's view,
// the options are picked with real input, the page is written as a PNG and the list of
// written files shows it; the view keeps its zoom. (GTK's file chooser gives no path
// unless it really runs: the chooser is the fake shell's.)
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <wx/bmpbndl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "FrameDiagram.h"
#include "RasterImage.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "dlg/QDlgExport.h"
#include "dlg/QDlgExported.h"
#include "drawing/DrawRect.h"
#include "foundation/QSettings.h"
#include "shell/ChildFrm.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "views/QSxeView.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

class ImageExportWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }

  template <class Dialog>
  static Dialog* ShownDialog() {
    return WxTestEnv::ShownModal<Dialog>();
  }
  void Click(wxWindow* control) { WxTestEnv::ClickMiddle(sim, control); }
  wxUIActionSimulator sim;
};

TEST_F(ImageExportWindowTest, TheCommandWritesThePageAndNamesTheFile) {
  testutil::TempDir dir;
  ASSERT_NE(testutil::OpenDiagramInFrame(dir, "plan.sxe",
                                         {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)}),
            nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  auto* view = dynamic_cast<QSxeView*>(main->GetActiveChild()->GetActiveView());
  ASSERT_NE(view, nullptr);
  const int zoom = view->GetZoom();
  testutil::WxTestEnv::Pump(50);

  // Stored: the editing area, no border, red. The user ticks the border, then picks the
  // area the objects occupy (the tick stays), OK; the list then shows the file.
  QSettings* settings = QSettings::GetInstance();
  settings->SetExportType(1);
  settings->SetExportFrame(0);
  settings->SetExportColor(RGB(255, 0, 0));
  FakeShellUi ui;
  ui.files = {FileSys::ToStoredPath(dir / "picture")};
  // Each dialog is answered once it is up, whichever loop runs then.
  std::vector<wxString> rows;
  int step = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool busy = false;
  wxTimer timer;
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (busy) return;
    busy = true;
    if (step == 0)
      if (auto* options = ShownDialog<QDlgExport>()) {
        WxTestEnv::Pump(100);
        Click(options->GetFrameCheck());
        Click(options->GetAreaRadio(2));
        Click(options->FindWindow(wxID_OK));
        step = 1;
      }
    if (step == 1)
      if (auto* list = ShownDialog<QDlgExported>()) {
        WxTestEnv::Pump(100);
        for (long i = 0; i < list->GetList()->GetItemCount(); ++i) rows.push_back(list->GetList()->GetItemText(i));
        Click(list->FindWindow(wxID_OK));
        step = 2;
      }
    if (step != 2 && std::chrono::steady_clock::now() > deadline) {
      // A step failed: close what is open so the test ends.
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    }
    busy = false;
  });
  timer.Start(50);
  // The name typed without an extension: the chosen type's is added.
  main->ProcessCommand(WxId(QCommonView::kCmdExport));
  timer.Stop();
  ASSERT_EQ(ui.proposals.size(), 1u);
  EXPECT_EQ(ui.proposals[0], FileSys::ToStoredPath(dir / "plan")) << "the diagram's name in its folder";
  EXPECT_EQ(ui.chooserTitles, std::vector<CString>{L"Export Image"});
  EXPECT_EQ(settings->GetExportType(), 2);
  EXPECT_EQ(settings->GetExportFrame(), 1);
  RasterImage image;
  ASSERT_TRUE(image.Load(dir / "picture.png"));
  // The used area of the rectangle (1200 x 800 units, its pen, and 20 around) at 200 %,
  // with a red border.
  EXPECT_NEAR(image.GetWidth(), 1244, 4);
  EXPECT_NEAR(image.GetHeight(), 844, 4);
  EXPECT_EQ(image.GetPixel(0, 0), (ImageRgba{255, 0, 0, 255}));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], FileSys::ToSystemText(FileSys::ToStoredPath(dir / "picture.png")).GetString());
  EXPECT_EQ(view->GetZoom(), zoom);
}

// "Draw a border round the image" ticked, in blue: the PNG, the BMP and the SVG each show
// the border in that colour on all four edges, and the drawing inside it.
TEST_F(ImageExportWindowTest, EveryFormatDrawsTheBorderInItsColour) {
  testutil::TempDir dir;
  ASSERT_NE(testutil::OpenDiagramInFrame(dir, "plan.sxe",
                                         {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)}),
            nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  testutil::WxTestEnv::Pump(50);
  QSettings* settings = QSettings::GetInstance();
  settings->SetExportType(2);
  settings->SetExportFrame(0);
  settings->SetExportColor(RGB(0, 0, 255));
  for (const char* name : {"picture.png", "picture.bmp", "picture.svg"}) {
    SCOPED_TRACE(name);
    FakeShellUi ui;
    ui.files = {FileSys::ToStoredPath(dir / name)};
    // The options: the border ticked (untick first when a former round left it on), OK;
    // then the list of written files, OK.
    int step = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool busy = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (busy) return;
      busy = true;
      if (step == 0)
        if (auto* options = ShownDialog<QDlgExport>()) {
          WxTestEnv::Pump(100);
          if (!options->GetFrameCheck()->GetValue()) Click(options->GetFrameCheck());
          Click(options->FindWindow(wxID_OK));
          step = 1;
        }
      if (step == 1)
        if (auto* list = ShownDialog<QDlgExported>()) {
          WxTestEnv::Pump(100);
          Click(list->FindWindow(wxID_OK));
          step = 2;
        }
      if (step != 2 && std::chrono::steady_clock::now() > deadline) {
        for (wxWindow* window : wxTopLevelWindows)
          if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
      }
      busy = false;
    });
    timer.Start(50);
    main->ProcessCommand(WxId(QCommonView::kCmdExport));
    timer.Stop();
    ASSERT_EQ(step, 2);
    EXPECT_EQ(settings->GetExportFrame(), 1);
    // The picture as a viewer shows it.
    wxImage image;
    const fs::path file = dir / name;
    if (file.extension() == ".svg") {
      // Drawn 1200 pixels across, about a pixel a document unit (the area is some 1250
      // units wide), at the picture's own proportions.
      std::ifstream in(file);
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      std::smatch box;
      ASSERT_TRUE(std::regex_search(text, box, std::regex(R"re(viewBox="0 0 ([\d.]+) ([\d.]+)")re")));
      const wxSize size(1200, static_cast<int>(1200 * std::stod(box[2]) / std::stod(box[1])));
      wxBitmapBundle svg = wxBitmapBundle::FromSVGFile(file.string(), size);
      ASSERT_TRUE(svg.IsOk());
      image = svg.GetBitmap(size).ConvertToImage();
    } else {
      ASSERT_TRUE(image.LoadFile(file.string()));
    }
    ASSERT_TRUE(image.IsOk());
    const int w = image.GetWidth(), h = image.GetHeight();
    auto blue = [&](int x, int y) {
      return image.GetRed(x, y) < 60 && image.GetGreen(x, y) < 60 && image.GetBlue(x, y) > 180;
    };
    for (const wxPoint& p : {wxPoint(w / 2, 0), wxPoint(w / 2, h - 1), wxPoint(0, h / 2), wxPoint(w - 1, h / 2),
                             wxPoint(0, 0), wxPoint(w - 1, h - 1)})
      EXPECT_TRUE(blue(p.x, p.y)) << p.x << "," << p.y << " of " << w << "x" << h;
    EXPECT_FALSE(blue(w / 4, h / 4)) << "a border, not a fill";
  }
  settings->SetExportFrame(0);
}

// Insert > Image asks for the picture under a title of its own (the desktop showed the
// program's name) and names its file type; cancelled, it inserts nothing.
TEST_F(ImageExportWindowTest, TheImageChooserIsTitledForWhatItDoes) {
  testutil::TempDir dir;
  auto* doc = testutil::OpenDiagramInFrame(dir, "pictures.sxe", {});
  ASSERT_NE(doc, nullptr);
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  const int objects = doc->GetObjectsFromCurrentLayer()->GetCount();
  WxTestEnv::Pump(50);
  FakeShellUi ui;
  main->ProcessCommand(WxId(QCommonView::kCmdInsertImage));
  EXPECT_EQ(ui.chooserTitles, std::vector<CString>{L"Insert Image"});
  ASSERT_EQ(ui.fileFilters.size(), 1u);
  EXPECT_EQ(ui.fileFilters[0].Left(7), CString(L"Images "));
  EXPECT_EQ(doc->GetObjectsFromCurrentLayer()->GetCount(), objects);
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
  WxTestEnv::Pump(50);
}

}  // namespace
