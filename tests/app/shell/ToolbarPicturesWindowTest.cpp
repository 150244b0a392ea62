// The running program's pictures: every toolbar button shows its icon (neither blank
// nor text), with the caption and key as its tooltip; menu entries and pane captions
// carry the same pictures, and the main window has the program's icon. A real click
// on a picture-only button does its command.
#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/uiaction.h>

#ifdef __WXGTK__
#include <glib-object.h>
#endif

#include <algorithm>
#include <cmath>

#include "TestUtil.h"
#include "WxTestEnv.h"
#include "shell/CommandIcons.h"
#include "shell/CommandIds.h"
#include "shell/CommandTables.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "shell/QIconTheme.h"

namespace {

using testutil::WxTestEnv;

class ToolbarPicturesWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
};

// How well the captured button shows the picture: the share of the picture's pixels
// whose colour on screen is the picture laid over the button's background, at the
// best of the few places the picture may be centred at.
double Likeness(const wxImage& screen, const wxRect& button, const wxBitmap& picture) {
  const wxImage pic = picture.ConvertToImage();
  const int w = pic.GetWidth(), h = pic.GetHeight();
  const wxPoint corner(button.x + 2, button.y + 2);
  const int bgR = screen.GetRed(corner.x, corner.y), bgG = screen.GetGreen(corner.x, corner.y),
            bgB = screen.GetBlue(corner.x, corner.y);
  double best = 0;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const int left = button.x + (button.width - w) / 2 + dx, top = button.y + (button.height - h) / 2 + dy;
      int inked = 0, matched = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const double a = pic.HasAlpha() ? pic.GetAlpha(x, y) / 255.0 : 1.0;
          if (a < 0.5) continue;
          ++inked;
          const int sx = left + x, sy = top + y;
          if (sx < 0 || sy < 0 || sx >= screen.GetWidth() || sy >= screen.GetHeight()) continue;
          const auto near = [a](int drawn, int fg, int bg) { return std::abs(drawn - (a * fg + (1 - a) * bg)) <= 40; };
          if (near(screen.GetRed(sx, sy), pic.GetRed(x, y), bgR) && near(screen.GetGreen(sx, sy), pic.GetGreen(x, y), bgG) &&
              near(screen.GetBlue(sx, sy), pic.GetBlue(x, y), bgB))
            ++matched;
        }
      if (inked > 0) best = std::max(best, static_cast<double>(matched) / inked);
    }
  return best;
}

bool SamePixels(const wxBitmap& a, const wxBitmap& b) {
  const wxImage x = a.ConvertToImage(), y = b.ConvertToImage();
  if (x.GetSize() != y.GetSize() || x.HasAlpha() != y.HasAlpha()) return false;
  const size_t n = static_cast<size_t>(x.GetWidth()) * x.GetHeight();
  return std::equal(x.GetData(), x.GetData() + 3 * n, y.GetData()) &&
         (!x.HasAlpha() || std::equal(x.GetAlpha(), x.GetAlpha() + n, y.GetAlpha()));
}

TEST_F(ToolbarPicturesWindowTest, EveryButtonShowsItsPictureAndMenusPanesAndTheWindowHaveTheirs) {
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  // The frame's first size: every bar fits whole.
  main->SetSize(0, 0, 1200, 800);
  WxTestEnv::Pump(300);

  // The window's own icon, at the sizes a window list and a launcher use.
  const wxIconBundle& icons = main->GetIcons();
  for (int size : {16, 32, 48}) EXPECT_TRUE(icons.GetIconOfExactSize(size).IsOk()) << size;

  int checked = 0;
  for (const auto& def : CommandTables::Toolbars()) {
    wxAuiPaneInfo& pane = main->GetAuiManager().GetPane(wxString(def.name));
    ASSERT_TRUE(pane.IsOk()) << def.name;
    auto* bar = dynamic_cast<wxAuiToolBar*>(pane.window);
    ASSERT_NE(bar, nullptr) << def.name;
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return bar->IsShownOnScreen() && bar->GetClientSize().x > 50; }));
    // The buttons' states settle on idle time; the capture shows them once repainted.
    bar->Refresh();
    bar->Update();
    WxTestEnv::Pump(50);
    const wxImage screen = WxTestEnv::Capture(bar);
    for (size_t i = 0; i < bar->GetToolCount(); ++i) {
      wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
      if (tool->GetKind() == wxITEM_SEPARATOR || tool->GetWindow()) continue;
      const unsigned cmd = CmdId(tool->GetId());
      const wxRect rect = bar->GetToolRect(tool->GetId());
      ASSERT_FALSE(rect.IsEmpty()) << def.name << ": command " << cmd << " is not on screen";
      ASSERT_TRUE(wxRect(screen.GetSize()).Contains(rect)) << def.name << ": command " << cmd << " is cut off";
      // The button carries the icon of the command's row in the icon table...
      EXPECT_TRUE(SamePixels(tool->GetBitmapFor(bar), QIconTheme::Get().ForCommand(cmd, 22).GetBitmapFor(bar)))
          << def.name << ": command " << cmd << " is not its icon";
      // ... and the screen shows it (greyed while the command is disabled).
      const wxBitmap picture = tool->GetCurrentBitmapFor(bar);
      ASSERT_TRUE(picture.IsOk()) << cmd;
      EXPECT_GE(Likeness(screen, rect, picture), 0.8) << def.name << ": command " << cmd << " does not show its picture";
      ++checked;
    }
  }
  EXPECT_GE(checked, 60);

  // Tooltips: the caption and the key.
  auto* standard = dynamic_cast<wxAuiToolBar*>(main->GetAuiManager().GetPane("Standard").window);
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(standard->GetToolShortHelp(WxId(Cmd::FileSave)), "Save (Ctrl+S)");
  auto* tools = dynamic_cast<wxAuiToolBar*>(main->GetAuiManager().GetPane("Tools").window);
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(tools->GetToolShortHelp(WxId(32771)), "Line (U)") << "a plain key counts too";
  EXPECT_EQ(tools->GetToolShortHelp(WxId(32909)), "Arc") << "no key: the caption alone";

  // Menu entries with a picture; an entry with a tick shows the tick.
  wxMenuBar* menus = main->GetMenuBar();
  for (unsigned cmd : {Cmd::FileSave, Cmd::EditUndo, 32840u, 33081u}) {
    wxMenuItem* item = menus->FindItem(WxId(cmd));
    EXPECT_TRUE(item->GetBitmapBundle().IsOk()) << cmd;
#ifdef __WXGTK__
    // GTK draws it whatever the desktop's settings say of pictures in menus.
    gboolean always = FALSE;
    g_object_get(G_OBJECT(item->GetMenuItem()), "always-show-image", &always, nullptr);
    EXPECT_TRUE(always) << cmd;
#endif
  }
  EXPECT_FALSE(menus->FindItem(WxId(32786))->GetBitmapBundle().IsOk()) << "the grid toggle shows its tick";

  // The panes' captions (every pane the frame has; those still to come get theirs the same way).
  for (unsigned pane : {105u, 106u, 107u, 108u, 109u, 111u}) {
    const wxAuiPaneInfo& info = main->GetAuiManager().GetPane(wxString::Format("pane%u", pane));
    ASSERT_TRUE(info.IsOk()) << pane;
    EXPECT_TRUE(info.icon.IsOk()) << pane;
  }

  // A real click on the elements pane's button, a picture without text, shows the pane.
  auto* panes = dynamic_cast<wxAuiToolBar*>(main->GetAuiManager().GetPane("Panes").window);
  ASSERT_NE(panes, nullptr);
  ASSERT_FALSE(main->GetAuiManager().GetPane("pane109").IsShown());
  const wxRect button = panes->GetToolRect(WxId(CMainFrame::kPaneElements));
  wxUIActionSimulator sim;
  sim.MouseMove(panes->ClientToScreen(wxPoint(button.x + button.width / 2, button.y + button.height / 2)));
  WxTestEnv::Pump(100);
  sim.MouseClick();
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] { return main->GetAuiManager().GetPane("pane109").IsShown(); }));
  EXPECT_TRUE(main->GetAuiManager().GetPane("pane109").icon.IsOk());
}

}  // namespace
