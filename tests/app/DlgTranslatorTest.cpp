// Translated dialogs and property pages under a real display (Xvfb in the test run).
#include <gtest/gtest.h>

#include <wx/bookctrl.h>
#include <wx/propdlg.h>
#include <wx/radiobox.h>
#include <wx/statbox.h>
#include <wx/wx.h>

#include "Profile.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "ui/QDlgTranslator.h"
#include "ui/QPPageTranslator.h"

namespace {

// Expected texts come from the translator itself, so the cases do not depend on the wording of the
// language file. If keys came back untranslated, most comparisons would hold trivially; the first
// assertion of the modal case rules that out.
wxString Dlg(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateDialogString(key).GetString(); }

// A control with a window of its own inside: that window is not the dialog's.
class Composite : public wxControl {
 public:
  explicit Composite(wxWindow* parent) : wxControl(parent, wxID_ANY) {
    // The inner text bears a key that does have a translation, so an unchanged label later shows
    // that the walk stopped at the composite, not that the lookup failed.
    inner = new wxStaticText(this, wxID_ANY, "ids_dlg_new");
    SetInitialSize(wxSize(120, 30));
  }
  wxStaticText* inner;
};

// A dialog whose texts are translator keys, with one control for each way the translation can go:
// translated, left alone, nested in a box, split over radio items, or not found.
class SmallDlg : public QDlgTranslator {
 public:
  SmallDlg() : QDlgTranslator(1197, nullptr, "ids_dlg_group") {
    // A fixed 8 pt gives the enlargement a known result. It is set before the controls are
    // created, so that they start from their parent's font.
    SetFont(wxFontInfo(8).FaceName("DejaVu Sans"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    label = new wxStaticText(this, 1001, "ids_dlg_new");
    edit = new wxTextCtrl(this, 1002, "ids_dlg_new");
    auto* boxSizer = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_filter");
    box = boxSizer->GetStaticBox();
    // The check box is a child of the static box, not of the dialog, so a walk over the dialog's
    // direct children alone would miss it.
    check = new wxCheckBox(box, 1004, "ids_dlg_modify");
    boxSizer->Add(check);
    radio = new wxRadioBox(this, 1006, "ids_dlg_filter", wxDefaultPosition, wxDefaultSize,
                           wxArrayString{2, std::array<wxString, 2>{"ids_dlg_new", "ids_dlg_delete"}.data()});
    unknown = new wxButton(this, 1005, "ids_dlg_no_such_key");
    composite = new Composite(this);
    ok = new wxButton(this, wxID_OK, "ids_dlg_ok");
    for (wxWindow* w : std::initializer_list<wxWindow*>{label, edit}) sizer->Add(w);
    sizer->Add(boxSizer);
    for (wxWindow* w : std::initializer_list<wxWindow*>{radio, unknown, composite, ok}) sizer->Add(w);
    // The dialog is fitted here to the raw keys in the small font; the modal case takes this size
    // as the one that has to grow.
    SetSizerAndFit(sizer);
  }

  bool OnInitDialog() override {
    const bool ok = QDlgTranslator::OnInitDialog();
    ++opened;
    return ok;
  }

  int opened = 0;
  wxStaticText* label;
  wxTextCtrl* edit;
  wxStaticBox* box;
  wxCheckBox* check;
  wxRadioBox* radio;
  wxButton* unknown;
  Composite* composite;
  wxButton* ok;
};

// The caption is a key as well. The sheet's tab is first labelled with it, and the page has to
// replace it there when it opens.
class Page : public QPPageTranslator {
 public:
  Page(wxWindow* parent, const wxString& caption) : QPPageTranslator(1294, parent, caption) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    label = new wxStaticText(this, 1313, "ids_dlg_delete");
    button = new wxButton(this, 1314, "ids_dlg_modify");
    sizer->Add(label);
    sizer->Add(button);
    SetSizer(sizer);
  }
  bool OnInitDialog() override {
    ++opened;
    return QPPageTranslator::OnInitDialog();
  }
  int opened = 0;
  wxStaticText* label;
  wxButton* button;
};

// The toolkit runs once for the suite, while the context, settings and translator are made anew
// for each case. TearDown drops the translator first, so that no case sees the language state of
// another.
class DlgTranslatorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(testutil::WxTestEnv::Start()); }
  static void TearDownTestSuite() { testutil::WxTestEnv::Stop(); }
  void SetUp() override {
    CAppContext::InstallDefault();
    QSettings::GetInstance()->SetLang(L"english");
  }
  void TearDown() override {
    QTranslator::DeleteTranslator();
    QSettings::DeleteInstance();
    CAppContext::Install(nullptr);
  }
};

TEST_F(DlgTranslatorTest, ModalDialogOpensTranslatedWithTheEnlargedFont) {
  ASSERT_NE(Dlg(L"ids_dlg_new"), "ids_dlg_new") << "lang/English.ini beside the tests";
  SmallDlg dlg;
  const wxSize before = dlg.GetSize();

  wxString title, label, edit, box, check, radioLabel, radio0, radio1, unknown, inner, ok;
  // ShowModal blocks, so the texts are copied from inside its event loop and compared after it
  // returns. EndModal must come last here; without it the case would wait for input that never
  // comes.
  dlg.CallAfter([&] {
    title = dlg.GetTitle();
    label = dlg.label->GetLabel();
    edit = dlg.edit->GetValue();
    box = dlg.box->GetLabel();
    check = dlg.check->GetLabel();
    radioLabel = dlg.radio->GetLabel();
    radio0 = dlg.radio->GetString(0);
    radio1 = dlg.radio->GetString(1);
    unknown = dlg.unknown->GetLabel();
    inner = dlg.composite->inner->GetLabel();
    ok = dlg.ok->GetLabel();
    dlg.EndModal(wxID_OK);
  });
  EXPECT_EQ(dlg.ShowModal(), wxID_OK);
  EXPECT_EQ(dlg.opened, 1);

  EXPECT_EQ(title, Dlg(L"ids_dlg_group"));
  EXPECT_EQ(label, Dlg(L"ids_dlg_new"));
  EXPECT_EQ(edit, "ids_dlg_new");  // the text of an edit field is no caption
  EXPECT_EQ(box, Dlg(L"ids_dlg_filter"));
  EXPECT_EQ(check, Dlg(L"ids_dlg_modify"));  // laid out inside the group box
  EXPECT_EQ(radioLabel, Dlg(L"ids_dlg_filter"));
  EXPECT_EQ(radio0, Dlg(L"ids_dlg_new"));
  EXPECT_EQ(radio1, Dlg(L"ids_dlg_delete"));
  EXPECT_EQ(unknown, "ids_dlg_no_such_key");
  EXPECT_EQ(inner, "ids_dlg_new");  // inside another control
  EXPECT_EQ(ok, Dlg(L"ids_dlg_ok"));

  // Size and weight times 10/8: 8 pt normal (400) becomes 10 pt medium (500).
  const wxFont font = dlg.GetFont();
  EXPECT_DOUBLE_EQ(font.GetFractionalPointSize(), 10.0);
  EXPECT_EQ(font.GetNumericWeight(), 500);
  for (wxWindow* w : std::initializer_list<wxWindow*>{dlg.label, dlg.edit, dlg.box, dlg.check, dlg.radio, dlg.ok})
    EXPECT_DOUBLE_EQ(w->GetFont().GetFractionalPointSize(), 10.0) << w->GetClassInfo()->GetClassName();
  // The inner text keeps its 8 pt: like the translation, the new font stops at the composite
  // control.
  EXPECT_DOUBLE_EQ(dlg.composite->inner->GetFont().GetFractionalPointSize(), 8.0);

  // The dialog grew so that the larger, translated texts are not cut off (the
  // toolkit settles the sizes of the new font a moment after the opening).
  wxYield();
  const wxSize need = dlg.GetSizer()->GetMinSize();
  EXPECT_GE(dlg.GetClientSize().x, need.x);
  EXPECT_GE(dlg.GetClientSize().y, need.y);
  EXPECT_GT(dlg.GetSize().y, before.y);

  // Opening the same dialog again keeps the enlarged font instead of enlarging again.
  dlg.Show();
  wxYield();
  EXPECT_EQ(dlg.opened, 2);
  EXPECT_DOUBLE_EQ(dlg.GetFont().GetFractionalPointSize(), 10.0);
  EXPECT_DOUBLE_EQ(dlg.label->GetFont().GetFractionalPointSize(), 10.0);
  EXPECT_EQ(dlg.label->GetLabel(), Dlg(L"ids_dlg_new"));
  dlg.Hide();

  wxRect area;
  // No control has the id 9999. It has to be passed over, leaving the area as the union of the two
  // rectangles that exist.
  dlg.CalculateTotalArea({1001, 1002, 9999}, area);
  const wxRect labelRect = dlg.label->GetRect();
  const wxRect editRect = dlg.edit->GetRect();
  EXPECT_EQ(area, labelRect.Union(editRect));
}

TEST_F(DlgTranslatorTest, PagesOfAPropertySheetTranslateThemselvesWhenItOpens) {
  wxPropertySheetDialog sheet(nullptr, wxID_ANY, "sheet");
  sheet.CreateButtons(wxOK | wxCANCEL);
  wxBookCtrlBase* book = sheet.GetBookCtrl();
  auto* first = new Page(book, "ids_dlg_new");
  auto* second = new Page(book, "ids_dlg_filter");
  book->AddPage(first, first->GetLabel());
  book->AddPage(second, second->GetLabel());
  sheet.LayoutDialog();
  // The pages use the toolkit's default font, whose size differs between systems, so the
  // enlargement is checked as a ratio and not as a fixed size.
  const double base = first->GetFont().GetFractionalPointSize();

  sheet.Show();
  wxYield();
  // Both pages are checked, although one of them lies behind the other: opening the sheet has to
  // initialise each page exactly once, not when its tab is chosen.
  for (Page* page : {first, second}) {
    EXPECT_EQ(page->opened, 1);
    EXPECT_EQ(page->label->GetLabel(), Dlg(L"ids_dlg_delete"));
    EXPECT_EQ(page->button->GetLabel(), Dlg(L"ids_dlg_modify"));
    EXPECT_DOUBLE_EQ(page->GetFont().GetFractionalPointSize(), base * 1.25);
    EXPECT_DOUBLE_EQ(page->button->GetFont().GetFractionalPointSize(), base * 1.25);
  }
  // The tabs were added with the raw keys, so these texts show that a page also renames its own
  // tab in the book.
  EXPECT_EQ(book->GetPageText(0), Dlg(L"ids_dlg_new"));
  EXPECT_EQ(book->GetPageText(1), Dlg(L"ids_dlg_filter"));
  sheet.Hide();

  EXPECT_EQ(QPPageTranslator::TranslateString(L"ids_page_setup"), L"Page setup");
}

}  // namespace
