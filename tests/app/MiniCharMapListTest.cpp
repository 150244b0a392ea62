// The character-map list and the rich edit of the text dialog, under a real
// display (Xvfb in the test run).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FileSys.h"
#include "Profile.h"
#include "WxEnglishTest.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "ui/QMiniCharMapList.h"
#include "ui/QMyRichEditCtrl.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

class MiniCharMapListTest : public testutil::WxEnglishTest {
 protected:
  void SetUp() override {
    WxEnglishTest::SetUp();
    m_file = FileSys::ToFsPath(QMiniCharMapList::GetCharmapPath());
    fs::create_directories(m_file.parent_path());
    frame = new wxFrame(nullptr, wxID_ANY, "chars", wxPoint(40, 40), wxSize(420, 260));
  }
  void TearDown() override {
    WxEnglishTest::TearDown();  // the frame goes with the other windows
    std::error_code ec;
    fs::remove(m_file, ec);
  }
  void WriteCharmap(const std::string& bytes) {
    std::ofstream out(m_file, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  static std::vector<wchar_t> Items(const QMiniCharMapList& list) {
    std::vector<wchar_t> items;
    for (int i = 0; i < list.GetItemCount(); ++i) items.push_back(list.GetItemChar(i));
    return items;
  }

  fs::path m_file;
  wxFrame* frame = nullptr;
};

// The file's characters, last first, from each encoding the text reader knows; a
// character beyond the 16-bit range is one tile, never half a pair.
TEST_F(MiniCharMapListTest, ReadsTheCharacterFileInAnyEncoding) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<wchar_t> tiles;
  } cases[] = {
      {"UTF-8", "\xCE\xB1\xCE\xB2\r\n\xCE\xB3\xF0\x9F\x94\x8C\n", {0x1F50C, 0x3B3, 0x3B2, 0x3B1}},
      {"UTF-8 with mark", "\xEF\xBB\xBF\xCE\xA9\n\xC2\xB0", {0xB0, 0x3A9}},
      {"UTF-16 with mark",
       std::string("\xFF\xFE\xB1\x03\xB2\x03\r\0\n\0\xB3\x03\x3D\xD8\x0C\xDD", 16),
       {0x1F50C, 0x3B3, 0x3B2, 0x3B1}},
      {"UTF-16 big-endian", std::string("\xFE\xFF\x03\xA9\0\n\x22\x05", 8), {0x2205, 0x3A9}},
      {"Windows-1252", "\xB0\xB1\r\n\x80\xB5", {0xB5, 0x20AC, 0xB1, 0xB0}},
  };
  QMiniCharMapList list(frame, 209, wxDefaultPosition, wxSize(180, 120));
  for (const auto& c : cases) {
    WriteCharmap(c.bytes);
    list.LoadChars();
    EXPECT_EQ(Items(list), c.tiles) << c.what;
    EXPECT_EQ(list.GetSelection(), -1) << c.what;
  }
  // Tiles fill a row from the left, then the next row.
  ASSERT_EQ(list.GetClientSize().x / 52, 3);
  EXPECT_EQ(list.GetTileRect(0), wxRect(0, 0, 52, 52));
  EXPECT_EQ(list.GetTileRect(1), wxRect(52, 0, 52, 52));
  EXPECT_EQ(list.GetTileRect(3), wxRect(0, 52, 52, 52));
  EXPECT_EQ(list.GetTileRect(4), wxRect());
  EXPECT_EQ(list.HitTest(wxPoint(60, 60)), -1);
  EXPECT_EQ(list.HitTest(wxPoint(51, 53)), 3);
  EXPECT_EQ(list.HitTest(wxPoint(160, 10)), -1);
}

TEST_F(MiniCharMapListTest, AnEmptyFileGivesAnEmptyListAndNoFileTheProgramsCharacters) {
  WriteCharmap("ab");
  QMiniCharMapList list(frame, 209);
  ASSERT_EQ(list.GetItemCount(), 2);
  for (const char* bytes : {"", "\r\n\n", "\xEF\xBB\xBF"}) {
    WriteCharmap(bytes);
    list.LoadChars();
    EXPECT_EQ(list.GetItemCount(), 0) << '"' << bytes << '"';
  }
  WriteCharmap("x");
  list.LoadChars();
  ASSERT_EQ(list.GetItemCount(), 1);
  WriteCharmap("");
  list.LoadChars();
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(list.HitTest(wxPoint(5, 5)), -1);
  EXPECT_TRUE(list.GetToolTipText().empty());
  EXPECT_EQ(list.GetCurrentChar(), L' ');  // nothing was chosen: still the blank
  frame->Show();
  WxTestEnv::Pump(50);  // an empty list paints without trouble

  // Before the user ever saved a file, the list offers the program's characters, the
  // last first, and the editor starts from them.
  fs::remove(m_file);
  list.LoadChars();
  const CString defaults = QMiniCharMapList::GetDefaultChars();
  ASSERT_GE(defaults.GetLength(), 20);
  ASSERT_EQ(list.GetItemCount(), defaults.GetLength());
  EXPECT_EQ(list.GetItemChar(0), defaults[defaults.GetLength() - 1]);
  EXPECT_EQ(list.GetItemChar(defaults.GetLength() - 1), L'\u00B0');
  EXPECT_EQ(QMiniCharMapList::LoadCharmapText(), defaults);
  EXPECT_FALSE(fs::exists(m_file)) << "nothing is written for it";
}

bool Near(const wxImage& img, const wxPoint& p, const wxColour& c) {
  const auto close = [](int a, int e) { return std::abs(a - e) <= 8; };
  return close(img.GetRed(p.x, p.y), c.Red()) && close(img.GetGreen(p.x, p.y), c.Green()) &&
         close(img.GetBlue(p.x, p.y), c.Blue());
}

// Hovering a tile selects it and names its code in the tip; a click tells the
// owner the character; the list never takes the keyboard, and the rich edit takes the
// focus when the mouse comes over it.
TEST_F(MiniCharMapListTest, ChoosingATileWithTheMouseTellsTheOwnerItsCharacter) {
  WriteCharmap("\xCE\xB1\xCE\xB2\n\xCE\xB3");  // α β, line end, γ
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  auto* edit = new QMyRichEditCtrl(frame, 231);
  auto* list = new QMiniCharMapList(frame, 209, wxDefaultPosition, wxSize(180, 200));
  sizer->Add(edit, 1, wxEXPAND);
  sizer->Add(list, 0, wxEXPAND);
  frame->SetSizer(sizer);
  frame->Layout();
  std::vector<std::pair<int, wxString>> told;
  frame->Bind(EVT_CHARMAP_CHOSEN, [&](wxCommandEvent& e) {
    EXPECT_EQ(e.GetId(), 209);
    told.emplace_back(e.GetInt(), e.GetString());
  });
  frame->Show();
  frame->Raise();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->IsShownOnScreen() && list->GetClientSize().x >= 156; }));
  WxTestEnv::Pump(100);

  ASSERT_EQ(list->GetItemCount(), 3);
  EXPECT_EQ(list->GetItemChar(0), L'γ');
  EXPECT_EQ(list->GetItemChar(2), L'α');
  EXPECT_TRUE(edit->IsMultiLine());
  EXPECT_TRUE(edit->HasFlag(wxTE_RICH2));

  wxUIActionSimulator sim;
  const auto moveTo = [&](wxWindow* w, const wxPoint& client) {
    sim.MouseMove(w->ClientToScreen(client));
    WxTestEnv::Pump(30);
  };
  const wxRect alpha = list->GetTileRect(2);
  moveTo(list, alpha.GetTopLeft() + wxPoint(20, 20));
  moveTo(list, wxPoint(alpha.x + 26, alpha.y + 26));
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return list->GetSelection() == 2; }));
  EXPECT_EQ(list->GetCurrentChar(), L'α');
  EXPECT_EQ(list->GetToolTipText(), "Alt+945");
  EXPECT_NE(wxWindow::FindFocus(), list) << "the list takes no keyboard";
  EXPECT_TRUE(told.empty()) << "hovering chooses nothing";

  // The selected tile is yellow, the others pale yellow.
  wxImage img;
  const wxPoint inTile(26, 46);  // inside the rounded tile, below the character
  const wxRect gamma = list->GetTileRect(0);
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] {
    img = WxTestEnv::Capture(list);
    return img.IsOk() && Near(img, alpha.GetTopLeft() + inTile, wxColour(0xFF, 0xFF, 0x80)) &&
           Near(img, gamma.GetTopLeft() + inTile, wxColour(0xFF, 0xFF, 0xC0));
  }));

  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !told.empty(); }));
  WxTestEnv::Pump(50);
  EXPECT_NE(wxWindow::FindFocus(), list) << "a click gives the list no keyboard";
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first, 945);
  EXPECT_EQ(told[0].second, wxString(L"α"));

  // Below the last tile nothing is chosen and the selection stays.
  moveTo(list, wxPoint(10, 52 + 30));
  sim.MouseClick();
  WxTestEnv::Pump(100);
  EXPECT_EQ(told.size(), 1u);
  EXPECT_EQ(list->GetSelection(), 2);

  moveTo(edit, wxPoint(30, 30));
  moveTo(edit, wxPoint(40, 40));
  EXPECT_TRUE(WxTestEnv::WaitUntil([&] {
    wxWindow* focus = wxWindow::FindFocus();
    return focus == edit || (focus && focus->GetParent() == edit);
  }));
}

}  // namespace
