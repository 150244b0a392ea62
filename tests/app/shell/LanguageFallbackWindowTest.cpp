// The program started as a new user on a desktop in a language it has no file for (only
// English ships), or with a profile naming such a language: it speaks English everywhere
// the user reads (title, menus, status bar, a dialog opened with a key), and a fresh
// profile stores the language it speaks, so that a later start under any locale reads
// the same.
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/testing.h>
#include <wx/treebook.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <filesystem>
#include <functional>

#include "LocaleScope.h"
#include "Profile.h"
#include "WxTestEnv.h"
#include "dlg/QDlgAppSettings.h"
#include "dlg/QTreePropSheet.h"
#include "foundation/QTranslator.h"
#include "shell/AppSettings.h"
#include "shell/ChildFrm.h"
#include "shell/ColoredStatusBar.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"

namespace {

using testutil::WxTestEnv;

// No text that the window and the windows inside it show is a raw key: the captions of
// controls, the entries of lists, the names of pages.
void ExpectNoKeys(wxWindow* w, const wxString& where) {
  if (dynamic_cast<wxControl*>(w)) EXPECT_FALSE(w->GetLabel().Contains("ids_")) << where << ": " << w->GetLabel();
  if (auto* choice = dynamic_cast<wxChoice*>(w))
    for (const wxString& item : choice->GetStrings()) EXPECT_FALSE(item.Contains("ids_")) << where << ": " << item;
  if (auto* book = dynamic_cast<wxBookCtrlBase*>(w))
    for (size_t i = 0; i < book->GetPageCount(); ++i)
      EXPECT_FALSE(book->GetPageText(i).Contains("ids_")) << where << ": " << book->GetPageText(i);
  for (wxWindow* child : w->GetChildren()) ExpectNoKeys(child, where);
}

void ExpectNoKeysInMenu(wxMenu* menu, const wxString& path) {
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    const wxString label = item->GetItemLabelText();
    EXPECT_FALSE(label.Contains("ids_")) << path << " > " << label;
    EXPECT_FALSE(item->GetHelp().Contains("ids_")) << path << " > " << label << ": " << item->GetHelp();
    if (wxMenu* sub = item->GetSubMenu()) ExpectNoKeysInMenu(sub, path + " > " + label);
  }
}

// What the settings sheet showed: its texts checked while it was up, and the language list.
struct SheetSeen {
  bool opened = false;
  wxArrayString languages;
  wxString language;
};

class ExpectSheetInEnglish : public wxExpectModalBase<wxDialog> {
 public:
  explicit ExpectSheetInEnglish(SheetSeen& seen) : m_seen(seen) {}

 protected:
  int OnInvoked(wxDialog* dlg) const override {
    auto* sheet = dynamic_cast<QTreePropSheet*>(dlg);
    if (!sheet) return wxID_CANCEL;
    sheet->InitDialog();
    m_seen.opened = true;
    EXPECT_FALSE(sheet->GetTitle().Contains("ids_")) << sheet->GetTitle();
    ExpectNoKeys(sheet, "settings sheet");
    if (auto* list = dynamic_cast<wxChoice*>(sheet->FindWindow(QDlgOthers::kIdLanguage))) {
      m_seen.languages = list->GetStrings();
      m_seen.language = list->GetStringSelection();
    }
    return wxID_CANCEL;
  }

 private:
  SheetSeen& m_seen;
};

struct Start {
  const char* locale;
  const wchar_t* storedLang;  // null: an empty profile
};

class LanguageFallbackWindowTest : public ::testing::TestWithParam<Start> {};

TEST_P(LanguageFallbackWindowTest, EveryTextTheUserReadsIsEnglish) {
  const Start start = GetParam();
  testutil::LocaleScope keep(nullptr);  // the program takes the desktop's locale: put back afterwards
  testutil::ScopedLocaleEnv desktop(start.locale, nullptr, start.locale);
  if (!testutil::LocaleScope(start.locale).ok()) GTEST_SKIP() << start.locale << " is not installed";
  ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp, [&] {
    // An empty profile, whatever a test of the same process left in it before.
    std::error_code ec;
    std::filesystem::remove(CProfileStore::DefaultPath(), ec);
    CAppContext::InstallDefault();
    if (start.storedLang) WriteProfileString(L"Others", L"Lang", start.storedLang);
  }));
  struct StopAtEnd {
    ~StopAtEnd() { WxTestEnv::Stop(); }
  } stop;

  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  ASSERT_NE(main, nullptr);
  main->Raise();
  WxTestEnv::Pump(300);
  ASSERT_NE(main->GetActiveChild(), nullptr);
  EXPECT_EQ(QTranslator::GetTranslator()->GetLang(), L"english");
  // A fresh profile names the language spoken; a stored one stays as the user had it.
  EXPECT_EQ(GetProfileString(L"Others", L"Lang"), start.storedLang ? start.storedLang : L"english");

  EXPECT_TRUE(main->GetTitle().StartsWith("Kestrova")) << main->GetTitle();
  for (size_t i = 0; i < main->GetNotebook()->GetPageCount(); ++i)
    EXPECT_FALSE(main->GetNotebook()->GetPageText(i).Contains("ids_")) << main->GetNotebook()->GetPageText(i);
  wxMenuBar* bar = main->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetMenuLabelText(0), "File");
  for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
    EXPECT_FALSE(bar->GetMenuLabelText(i).Contains("ids_")) << bar->GetMenuLabelText(i);
    ExpectNoKeysInMenu(bar->GetMenu(i), bar->GetMenuLabelText(i));
  }
  const wxAuiPaneInfoArray& panes = main->GetAuiManager().GetAllPanes();
  for (size_t i = 0; i < panes.GetCount(); ++i) EXPECT_FALSE(panes[i].caption.Contains("ids_")) << panes[i].caption;

  // The status bar: the page count the new diagram's window shows, then the panes that
  // follow the mouse over the drawing.
  CColoredStatusBarCtrl* status = main->GetColoredStatusBar();
  ASSERT_NE(status, nullptr);
  const auto statusTexts = [&] {
    wxString texts;
    for (int i = 0; i < status->GetFieldsCount(); ++i) texts += status->GetStatusText(i) + " | ";
    return texts;
  };
  EXPECT_TRUE(status->GetMessage().Find(L"Pages in the document") == 0) << status->GetMessage();
  EXPECT_EQ(statusTexts().Find("ids_"), wxNOT_FOUND) << statusTexts();
  wxWindow* canvas = main->GetActiveChild()->GetViewWindow();
  ASSERT_NE(canvas, nullptr);
  wxUIActionSimulator sim;
  WxTestEnv::ClickAt(sim, canvas->ClientToScreen(wxPoint(canvas->GetSize().x / 2, canvas->GetSize().y / 2)));
  sim.MouseMove(canvas->ClientToScreen(wxPoint(canvas->GetSize().x / 3, canvas->GetSize().y / 3)));
  WxTestEnv::Pump(300);
  EXPECT_EQ(statusTexts().Find("ids_"), wxNOT_FOUND) << statusTexts();

  // A dialog the user opens with a key: the settings sheet, whose language list offers
  // the languages that have a file and shows the one spoken.
  SheetSeen seen;
  wxTEST_DIALOG(
      {
        sim.Char(WXK_F12);
        WxTestEnv::WaitUntil([&] { return seen.opened; }, 10000);
      },
      ExpectSheetInEnglish(seen));
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.language, "English");
  EXPECT_EQ(seen.languages.size(), AppSettings::Languages().size());
  EXPECT_EQ(seen.languages.Index("English"), 0);
}

const Start kStarts[] = {
    {"de_DE.UTF-8", nullptr}, {"fr_FR.UTF-8", nullptr}, {"C.UTF-8", L"deutsch"}, {"fr_FR.UTF-8", L"klingon"}};

std::string StartName(const ::testing::TestParamInfo<Start>& info) {
  static const char* const kNames[] = {"GermanFresh", "FrenchFresh", "StoredGerman", "StoredKlingon"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Desktops, LanguageFallbackWindowTest, ::testing::ValuesIn(kStarts), StartName);

}  // namespace
