// The font chooser and the fonts page: sizes as typed, a face the system does not list,
// the page that cannot be left while a chooser cannot be read, and the sample.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/propdlg.h>
#include <wx/bookctrl.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include "GoldenImage.h"
#include "LogProbe.h"
#include "Profile.h"
#include "Surfaces.h"
#include "WxEnglishTest.h"
#include "WxTestEnv.h"
#include "dlg/CFontPage.h"
#include "dlg/QDlgFont.h"
#include "drawing/EFont.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/PrivateMessage.h"

namespace {

using Dialogs::CFontPage;
using Dialogs::QDlgFont;
using testutil::WxTestEnv;

EFont Font(const wchar_t* face, int size, bool bold = false, COLORREF colour = RGB(0, 0, 0)) {
  EFont f;
  f.SetFaceName(face);
  f.SetSize(size);
  f.SetBold(bold);
  f.SetColor(colour);
  return f;
}

TEST(FontChooserSizeTest, SizesReadAndShownAsTheUserTypesThem) {
  struct Shown {
    int tenths;
    const wchar_t* text;
  };
  for (const Shown& s : {Shown{100, L"10"}, {105, L"10.5"}, {0, L""}, {80, L"8"}, {7205, L"720.5"}})
    EXPECT_EQ(QDlgFont::SizeText(s.tenths), s.text) << s.tenths;
  struct Typed {
    const wchar_t* text;
    bool ok;
    int tenths;
  };
  for (const Typed& t : {Typed{L"10", true, 100}, {L"10.5", true, 105}, {L"7,5", true, 75}, {L"3.5", true, 35},
                         {L"4", true, 40}, {L"720", true, 7200}, {L"", false, 0}, {L"3", false, 0},
                         {L"800", false, 0}, {L"10.2", false, 0}, {L"abc", false, 0},
                         // Only whole sizes are held to the range; a huge half size would overflow.
                         {L"99999999999.5", false, 0}}) {
    int tenths = -1;
    EXPECT_EQ(QDlgFont::ReadSize(t.text, tenths), t.ok) << ToUtf8(t.text);
    if (t.ok) {
      EXPECT_EQ(tenths, t.tenths) << ToUtf8(t.text);
    }
  }
}

class FontPageTest : public testutil::WxEnglishTest {
 protected:

  // The page in a bare sheet with a second page to go to; the fonts set as the opener does.
  struct Sheet {
    wxPropertySheetDialog* dialog;
    CFontPage* page;
    wxPanel* other;
  };
  static Sheet OpenSheet(const std::array<EFont, CFontPage::kRoles>& fonts) {
    auto* dialog = new wxPropertySheetDialog(nullptr, wxID_ANY, "sheet");
    dialog->CreateButtons(wxOK | wxCANCEL);
    wxBookCtrlBase* book = dialog->GetBookCtrl();
    auto* page = new CFontPage(book);
    for (int role = 0; role < CFontPage::kRoles; ++role) page->SetFont(role, fonts[static_cast<size_t>(role)]);
    auto* other = new wxPanel(book);
    book->AddPage(page, page->GetLabel());
    book->AddPage(other, "other");
    dialog->LayoutDialog();
    dialog->Show();
    WxTestEnv::Pump(50);
    return {dialog, page, other};
  }
  // Whether the book lets the user go from the fonts page to the other page.
  static bool MayLeave(const Sheet& sheet) {
    wxBookCtrlBase* book = sheet.dialog->GetBookCtrl();
    wxBookCtrlEvent changing(wxEVT_NOTEBOOK_PAGE_CHANGING, book->GetId(), 1, 0);
    changing.SetEventObject(book);
    book->GetEventHandler()->ProcessEvent(changing);
    return changing.IsAllowed();
  }
  static std::array<EFont, CFontPage::kRoles> SomeFonts() {
    std::array<EFont, CFontPage::kRoles> fonts;
    for (int role = 0; role < CFontPage::kRoles; ++role) fonts[static_cast<size_t>(role)] = Font(L"DejaVu Sans", 80 + 10 * role);
    return fonts;
  }
};

TEST_F(FontPageTest, AnUnlistedFaceReadsBackAndThePageCanBeLeft) {
  std::array<EFont, CFontPage::kRoles> fonts = SomeFonts();
  // A face of another system, and one installed nowhere.
  fonts[0] = Font(L"Arial", 105, true, RGB(200, 0, 0));
  fonts[3] = Font(L"No Such Face 7", 100);
  Sheet sheet = OpenSheet(fonts);
  QDlgFont* chooser = sheet.page->GetChooser(3);
  EXPECT_EQ(chooser->GetFaceList()->GetStringSelection(), "No Such Face 7");
  EXPECT_EQ(chooser->GetSizeBox()->GetValue(), "10");
  EXPECT_EQ(sheet.page->GetChooser(0)->GetSizeBox()->GetValue(), "10.5");
  EXPECT_TRUE(sheet.page->GetChooser(0)->GetBoldButton()->GetValue());

  // A change anywhere reads every chooser: the fonts come back as they were set.
  PostPrivateMessage(sheet.page, QDlgFont::kMsgChanged, CFontPage::kNotifyId, 0);
  WxTestEnv::Pump(30);
  EXPECT_TRUE(sheet.page->IsValid());
  for (int role = 0; role < CFontPage::kRoles; ++role)
    EXPECT_EQ(sheet.page->GetFont(role), fonts[static_cast<size_t>(role)]) << role;
  EXPECT_TRUE(MayLeave(sheet));
  EXPECT_TRUE(sheet.dialog->TransferDataFromWindow());
}

TEST_F(FontPageTest, AnUnreadableSizeKeepsThePageAndTheLastFonts) {
  const std::array<EFont, CFontPage::kRoles> fonts = SomeFonts();
  Sheet sheet = OpenSheet(fonts);
  const int logged = testutil::LogRecordsFrom("FontPage");
  QDlgFont* chooser = sheet.page->GetChooser(2);
  // Typed as the user does: each change tells the page.
  chooser->GetSizeBox()->SetValue("");
  WxTestEnv::Pump(30);
  EXPECT_FALSE(sheet.page->IsValid());
  EXPECT_EQ(sheet.page->GetFont(2), fonts[2]) << "the last readable state";
  EXPECT_GT(testutil::LogRecordsFrom("FontPage"), logged);
  EXPECT_FALSE(MayLeave(sheet)) << "the page stays";
  EXPECT_FALSE(sheet.dialog->TransferDataFromWindow()) << "OK cannot close the sheet";

  chooser->GetSizeBox()->SetValue("7,5");
  WxTestEnv::Pump(30);
  EXPECT_TRUE(sheet.page->IsValid());
  EXPECT_EQ(sheet.page->GetFont(2).GetSize(), 75);
  EXPECT_TRUE(MayLeave(sheet));
}

TEST_F(FontPageTest, SampleShowsEachRolesFontInItsPlace) {
  std::array<EFont, CFontPage::kRoles> fonts;
  const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 120, 0), RGB(0, 0, 200), RGB(150, 0, 150),
                              RGB(0, 130, 130), RGB(130, 90, 0), RGB(90, 90, 90), RGB(255, 100, 0)};
  for (int role = 0; role < CFontPage::kRoles; ++role)
    fonts[static_cast<size_t>(role)] = Font(role % 2 ? L"DejaVu Serif" : L"DejaVu Sans", 100 + 20 * role, role == 0,
                                            colours[role]);
  CImageSurface image(CFontPage::kSampleWidth, CFontPage::kSampleHeight);
  CFontPage::DrawSample(&image.GetDC(), CRect(0, 0, CFontPage::kSampleWidth, CFontPage::kSampleHeight), fonts,
                        L"Lettering");
  // Each text in its font's colour beside its point.
  EXPECT_EQ(image.GetPixel(180, 146), RGB(0, 0, 0)) << "the resistor's lead";
  EXPECT_EQ(image.GetPixel(174, 170), RGB(0, 0, 0)) << "the resistor";
  EXPECT_EQ(image.GetPixel(120, 340), RGB(0, 0, 0)) << "the wire";
  EXPECT_EQ(testutil::CompareWithGolden(image, "font_sample.png"), "");
}

// Real input: a click on "B" of the first chooser makes the page's heading font bold.
TEST_F(FontPageTest, ClickingBoldChangesThePagesFont) {
  const std::array<EFont, CFontPage::kRoles> fonts = SomeFonts();
  Sheet sheet = OpenSheet(fonts);
  sheet.dialog->Raise();
  WxTestEnv::Pump(100);
  wxToggleButton* bold = sheet.page->GetChooser(0)->GetBoldButton();
  const wxRect r = bold->GetScreenRect();
  wxUIActionSimulator sim;
  sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
  WxTestEnv::Pump(50);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return sheet.page->GetFont(0).GetBold(); }));
  EXPECT_TRUE(bold->GetValue());
  // And again: back to normal, a second change told.
  WxTestEnv::Pump(700);
  sim.MouseClick();
  ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return !sheet.page->GetFont(0).GetBold(); }));
  EXPECT_FALSE(sheet.page->GetChooser(0)->GetBold());
}

}  // namespace
