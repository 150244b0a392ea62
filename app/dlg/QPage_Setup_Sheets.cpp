/*
 * Assembles the page setup sheet from the opener's PageSetupSheet, runs it modally and writes the
 * result back. The constructor creates the tabs for the full or the short form and hands each its
 * values; OnInit then opens the remembered tab. Each tab shown is marked in m_seen, and TryOk uses
 * those marks to decide which pages to check before it copies the values into the caller's data.
 * The pages, their tab descriptions, icons and seen marks all share one index, so their order must
 * agree.
 */
#include "dlg/QPage_Setup_Sheets.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/image.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/panel.h>

#include "dlg/QDlgDimStyleManager.h"
#include "dlg/QDlgPagePrint.h"
#include "dlg/QDlgPageVariables.h"
#include "dlg/QPageSetupPages.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "ui/QDlgTranslator.h"
#include "shell/ShellHelpers.h"
#include "shell/WxUiHelpers.h"

namespace {

wxString W(const CString& text) { return wxString(text.GetString()); }

// The caption key and icon of one tab; the entry at an index belongs to the page at the same index
// in m_pages.
struct Tab {
  const wchar_t* key;
  bool dialog;  // the dialog translation, else the strings one
  const char* art;
};

}  // namespace

// Keeps a reference to the sheet data, which must outlive the dialog: the copy callbacks and TryOk
// use it later.
QPage_Setup_Sheets::QPage_Setup_Sheets(wxWindow* parent, PageSetupSheet& sheet) : m_sheet(sheet) {
  Create(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  CreateButtons(wxOK | wxCANCEL);
  QDlgTranslator::TakeKeyboardOnOpen(this);
  QDlgTranslator::EndCellEditOnEscape(this);
  wxBookCtrlBase* book = GetBookCtrl();
  std::vector<Tab> tabs;
  if (sheet.fullForm) {
    m_print = new QDlgPagePrint(book);
    m_print->SetPrintSettings(sheet.print);
    // Passes on the settings the page holds at the time of the call, not those in m_sheet. Gives
    // false when the opener supplied no function. The size page below works the same way.
    m_print->m_copyToPages = [this] {
      return m_sheet.applyPrintToPages && m_sheet.applyPrintToPages(m_print->GetPrintSettings());
    };
    m_size = new QDlgPageSize(book);
    m_size->SetSizeSettings(sheet.size);
    m_size->m_copyToPages = [this] {
      return m_sheet.applySizeToPages && m_sheet.applySizeToPages(m_size->GetSizeSettings());
    };
  }
  m_variables = new QDlgPageVariables(book, sheet.pageNames, sheet.currentIndex, sheet.variablesMode);
  m_variables->m_summInfo = sheet.summary;
  m_titleBlock = new QDlgTb(book);
  m_titleBlock->SetPage(sheet.titleBlock);
  if (sheet.fullForm) {
    m_scale = new QDlgPageScale(book);
    m_scale->SetScale(sheet.scale);
    m_scale->SetDocument(sheet.page);
    // The dimension styles page shows the page's style selected and gives back the one
    // chosen (empty when none is: the page keeps its style).
    m_dimStyle = new QDlgDimStyleManager(book);
    m_dimStyle->SetDocSxe(sheet.page);
    m_dimStyle->m_styleName = sheet.dimStyle;
    m_others = new QDlgPageOthers(book);
    m_others->SetHideRefGrid(sheet.hideRefGrid);
    // A page added or moved here needs the same change in tabs, or it gets another page's caption
    // and icon.
    m_pages = {m_print, m_size, m_variables, m_titleBlock, m_scale, m_dimStyle, m_others};
    tabs = {{L"ids_dlg_page_print", true, wxART_PRINT},        {L"ids_dlg_page_size", true, wxART_NORMAL_FILE},
            {L"ids_dlg_summary", false, wxART_LIST_VIEW},       {L"ids_dlg_tb", false, wxART_REPORT_VIEW},
            {L"ids_page_scale", false, wxART_FIND_AND_REPLACE}, {L"ids_page_dim_style", false, wxART_EDIT},
            {L"ids_dlg_others", false, wxART_EXECUTABLE_FILE}};
  } else {
    m_orientation = new QDlgPageOri(book);
    m_orientation->m_orientation = sheet.orientation;
    m_pages = {m_variables, m_titleBlock, m_orientation};
    tabs = {{L"ids_dlg_summary", false, wxART_LIST_VIEW},
            {L"ids_dlg_tb", false, wxART_REPORT_VIEW},
            {L"ids_dlg_page_ori", true, wxART_EXECUTABLE_FILE}};
  }
  // Sized once m_pages is complete; MarkShown ignores an index outside it.
  m_seen.assign(m_pages.size(), false);
  auto* images = new wxImageList(16, 16, true, 0);
  for (const Tab& tab : tabs) {
    wxBitmap icon = wxArtProvider::GetBitmap(tab.art, wxART_MENU, wxSize(16, 16));
    // The image list holds 16 by 16 images and AddPage uses the tab's index as the image index, so
    // each tab must add exactly one image. An icon that is missing or of another size is replaced
    // by a fully transparent one, not left out, which would shift the icons after it.
    if (!icon.IsOk() || icon.GetSize() != wxSize(16, 16)) {
      wxImage blank(16, 16);
      blank.InitAlpha();
      std::fill_n(blank.GetAlpha(), 16 * 16, static_cast<unsigned char>(0));
      icon = wxBitmap(blank);
    }
    images->Add(icon);
  }
  // AssignImageList hands the list to the book, which deletes it.
  book->AssignImageList(images);
  QTranslator* translator = QTranslator::GetTranslator();
  for (size_t i = 0; i < m_pages.size(); ++i) {
    // Without a translator the key itself stays as the caption.
    CString text = tabs[i].key;
    if (translator)
      text = tabs[i].dialog ? translator->TranslateDialogString(tabs[i].key) : translator->TranslateString(tabs[i].key);
    book->AddPage(m_pages[i], W(text), false, static_cast<int>(i));
  }
  if (translator) {
    SetTitle(W(translator->TranslateString(L"ids_page_setup")));
    if (auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK))) ok->SetLabel(W(translator->TranslateDialogString(L"ids_dlg_ok")));
    if (auto* cancel = dynamic_cast<wxButton*>(FindWindow(wxID_CANCEL)))
      cancel->SetLabel(W(translator->TranslateDialogString(L"ids_dlg_cancel")));
  }
  LayoutDialog();

  Bind(wxEVT_INIT_DIALOG, &QPage_Setup_Sheets::OnInit, this);
  // Bound after the pages are added, so building the book can neither overwrite the remembered tab
  // nor mark a page as seen.
  book->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& e) {
    // Such events travel up from child windows, so a book control inside a page could reach this
    // handler; only the sheet's own tabs count.
    if (e.GetEventObject() == GetBookCtrl() && e.GetSelection() >= 0) {
      QSettings::GetInstance()->SetCurrentTabInPageSetup(e.GetSelection());
      MarkShown(e.GetSelection());
    }
    e.Skip();
  });
  // OK reads only what the user has seen; wx's own OK would check every page.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (TryOk()) EndModal(wxID_OK);
  }, wxID_OK);
}

void QPage_Setup_Sheets::OnInit(wxInitDialogEvent& event) {
  event.Skip();
  // The sheet's own font, a quarter larger, as its pages set theirs: once it is on the
  // screen, where the sheet is laid out anew when GTK has restyled it.
  SetLargerFont(m_font, this, false);
  // The two forms share the remembered index, so it may not exist here: 5 from the seven tabs of
  // the full form is out of range for the three of the short form, which then opens on tab 0.
  const int remembered = QTranslator::HasTranslator() ? QSettings::GetInstance()->GetCurrentTabInPageSetup() : 0;
  const int index = remembered >= 0 && remembered < static_cast<int>(m_pages.size()) ? remembered : 0;
  // Choosing the tab tells the book's listeners: the settings keep what they hold.
  GetBookCtrl()->ChangeSelection(static_cast<size_t>(index));
  // ChangeSelection sends no page changed event, so the opening tab is marked here. Otherwise
  // TryOk would neither check nor read it.
  MarkShown(index);
}

void QPage_Setup_Sheets::MarkShown(int index) {
  if (index >= 0 && index < static_cast<int>(m_seen.size())) m_seen[static_cast<size_t>(index)] = true;
}

// Works in two passes: the seen pages are all checked before m_sheet is written. If the second of
// two seen pages refuses, the first has already read its controls into its own members, but the
// caller's data is unchanged.
bool QPage_Setup_Sheets::TryOk() {
  wxBookCtrlBase* book = GetBookCtrl();
  for (size_t i = 0; i < m_pages.size(); ++i) {
    if (!m_seen[i]) continue;
    auto* page = dynamic_cast<QSetupPage*>(m_pages[i]);
    // Pages derived from QSetupPage go through OnApply, the others through the plain wx transfer.
    if (page ? !page->OnApply() : !m_pages[i]->TransferDataFromWindow()) {
      if (book->GetSelection() != static_cast<int>(i)) book->ChangeSelection(i);
      return false;
    }
  }
  // Pages not seen are copied too and give back what they hold. The pointers tested are null in
  // the form that lacks the page; variables and title block exist in both.
  if (m_print) m_sheet.print = m_print->GetPrintSettings();
  if (m_size) m_sheet.size = m_size->GetSizeSettings();
  m_sheet.summary = m_variables->m_summInfo;
  m_sheet.titleBlock = m_titleBlock->GetPage();
  if (m_scale) m_sheet.scale = m_scale->GetScale();
  if (m_dimStyle) m_sheet.dimStyle = m_dimStyle->m_styleName;
  if (m_others) m_sheet.hideRefGrid = m_others->GetHideRefGrid();
  if (m_orientation) m_sheet.orientation = m_orientation->m_orientation;
  return true;
}

// Cancel does not go through TryOk, so none of its writes to the sheet data take place.
bool RunPageSetupSheet(wxWindow* parent, PageSetupSheet& sheet) {
  QPage_Setup_Sheets dialog(parent, sheet);
  return dialog.ShowModal() == wxID_OK;
}

bool RunSelectPagesDialog(wxWindow* parent, const CStringArray& pages, CStringArray& chosen) {
  // Declared before the dialog, which keeps a reference to it. After Cancel chosen is untouched;
  // on OK the picked names are added behind those it already holds.
  CStringArray picked;
  QDlgSelectPages dialog(picked, parent);
  dialog.SetPages(pages);
  if (dialog.ShowModal() != wxID_OK) return false;
  chosen.Append(picked);
  return true;
}
