/*
 * Opens, translates and guards one page of a property sheet. The constructor binds to the
 * top-level window's init event; that handler calls InitDialog, which sends the page its own init
 * event and so runs the virtual OnInitDialog. This sets the font, translates the captions, then
 * grows the window to the resulting texts. When the book is about to change pages, the page being
 * left asks OnKillActive.
 */
#include "ui/QPPageTranslator.h"

#include <wx/bookctrl.h>
#include <wx/choicebk.h>
#include <wx/listbook.h>
#include <wx/notebook.h>
#include <wx/treebook.h>
#include <wx/wx.h>

#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "ui/TranslatorWindows.h"
#include "WinTypes.h"

QPPageTranslator::QPPageTranslator(int templateId, wxWindow* parent, const wxString& caption)
    : wxPanel(parent, wxID_ANY), m_templateId(templateId) {
  SetLabel(caption);
  Bind(wxEVT_INIT_DIALOG, &QPPageTranslator::OnInitDialogEvent, this);
  // A page does not receive the opening of the dialog that holds it: it listens to
  // that dialog itself.
  m_owner = wxGetTopLevelParent(this);
  if (m_owner && m_owner != this) m_owner->Bind(wxEVT_INIT_DIALOG, &QPPageTranslator::OnOwnerInitDialog, this);
  // The book asks before it shows another page.
  if (dynamic_cast<wxBookCtrlBase*>(parent)) BindBook(parent, true);
}

void QPPageTranslator::BindBook(wxWindow* book, bool bind) {
  auto tie = [&](const auto& type) {
    if (bind) book->Bind(type, &QPPageTranslator::OnBookPageChanging, this);
    else book->Unbind(type, &QPPageTranslator::OnBookPageChanging, this);
  };
  tie(wxEVT_NOTEBOOK_PAGE_CHANGING);
  tie(wxEVT_TREEBOOK_PAGE_CHANGING);
  tie(wxEVT_LISTBOOK_PAGE_CHANGING);
  tie(wxEVT_CHOICEBOOK_PAGE_CHANGING);
}

void QPPageTranslator::OnBookPageChanging(wxBookCtrlEvent& event) {
  // Sibling pages bind to the same book, so the event is skipped first to reach their handlers
  // too; a veto still holds after that.
  event.Skip();
  auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent());
  const int old = event.GetOldSelection();
  if (!book || old == wxNOT_FOUND || book->GetPage(static_cast<size_t>(old)) != this) return;
  if (!OnKillActive()) event.Veto();
}

QPPageTranslator::~QPPageTranslator() {
  if (auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent())) BindBook(book, false);
  if (m_owner && m_owner != this) m_owner->Unbind(wxEVT_INIT_DIALOG, &QPPageTranslator::OnOwnerInitDialog, this);
}

void QPPageTranslator::OnOwnerInitDialog(wxInitDialogEvent& event) {
  InitDialog();
  event.Skip();
}

void QPPageTranslator::OnInitDialogEvent(wxInitDialogEvent& event) {
  OnInitDialog();
  // Skipping lets the default wxWidgets handler load validator data into the controls once
  // OnInitDialog has run.
  event.Skip();
}

bool QPPageTranslator::OnInitDialog() {
  QTranslator* translator = QTranslator::GetTranslator();
  if (!translator) {
    QLogger::Log(10, L"", L"..\\common\\QPPageTranslator", __LINE__, QLogger::GetProductVersion());
    return false;
  }
  SetCustomFont(m_font, this);
  // Read before TranslateDialog replaces the label, so that the tab text can be compared with the
  // old caption; a tab with a different text keeps it.
  const wxString caption = GetLabel();
  translator->TranslateDialog(this);
  // The tab that shows the page's caption follows it.
  if (auto* book = dynamic_cast<wxBookCtrlBase*>(GetParent())) {
    const int index = book->FindPage(this);
    if (index != wxNOT_FOUND && book->GetPageText(static_cast<size_t>(index)) == caption)
      book->SetPageText(static_cast<size_t>(index), GetLabel());
  }
  translator_windows::GrowToFit(this);
  return true;
}

void QPPageTranslator::SetCustomFont(wxFont& font, wxWindow* window) {
  if (!window) return;
  // A font made earlier is reused, so opening again does not enlarge it twice.
  if (!font.IsOk()) {
    wxFont base = window->GetFont();
    if (!base.IsOk()) base = *wxNORMAL_FONT;
    font = base;
    font.SetFractionalPointSize(base.GetFractionalPointSize() * 10.0 / 8.0);
    // Weight 400 becomes 500; 900 would give 1125 and is held at 1000, the top of the range.
    int weight = MulDiv(base.GetNumericWeight(), 10, 8);
    font.SetNumericWeight(std::clamp(weight, 1, 1000));
  }
  window->SetFont(font);
  translator_windows::ForEachControl(window, [&](wxWindow* w) { w->SetFont(font); });
}

CString QPPageTranslator::TranslateString(const CString& key) {
  QTranslator* translator = QTranslator::GetTranslator();
  if (!translator) {
    QLogger::Log(10, L"", L"..\\common\\QPPageTranslator", __LINE__, QLogger::GetProductVersion());
    return CString();
  }
  return translator->TranslateString(key);
}
