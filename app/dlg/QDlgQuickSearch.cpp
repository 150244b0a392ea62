/*
 * Connects a search field, a result list and the shared QSearchManager. Opening the dialog builds
 * the index of the library; each change of the text then either empties the list or runs a search
 * and refills the list from the manager. The list reports a refill by a menu command, on which the
 * folder line and the ".." button are brought up to date from the manager's current folder. Keys
 * typed in the field or the list are looked at here first, so results can be walked through and
 * taken without leaving the field.
 */
#include "dlg/QDlgQuickSearch.h"

#include <wx/sizer.h>

#include <algorithm>

#include "FileSys.h"
#include "dlg/TranslatedValidators.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsIO.h"
#include "panels/QSearchManager.h"

QDlgQuickSearch::QDlgQuickSearch(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_quick_search_title", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
  m_up = new wxButton(this, kIdUp, "..", wxDefaultPosition, wxSize(40, -1));
  folderRow->Add(m_up, 0, wxRIGHT, 6);
  m_folder = new wxStaticText(this, kIdFolder, wxString(), wxDefaultPosition, wxDefaultSize, wxST_ELLIPSIZE_START);
  folderRow->Add(m_folder, 1, wxALIGN_CENTRE_VERTICAL);
  top->Add(folderRow, 0, wxEXPAND | wxALL, 8);
  m_list = new QuickSearchListCtrl(this, kIdList);
  m_list->SetRowText(&QDlgQuickSearch::RowText);
  top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  // The label and the field stay together at the bottom, centred.
  auto* searchRow = new wxBoxSizer(wxHORIZONTAL);
  searchRow->Add(new wxStaticText(this, kIdLabel, "ids_dlg_search_term"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 6);
  m_field = new wxTextCtrl(this, kIdText, wxString(), wxDefaultPosition, wxSize(260, -1));
  searchRow->Add(m_field, 0, wxALIGN_CENTRE_VERTICAL);
  top->Add(searchRow, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 8);
  // Not fitted to the contents: the size is set by hand, opening 100 pixels higher than the
  // minimum.
  SetSizer(top);
  SetMinSize(wxSize(kMinWidth, kMinHeight));
  SetSize(wxSize(kMinWidth, kMinHeight + 100));
  m_field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnTextChanged(); });
  m_up->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_list->GoUp(); });
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnListRefilled(); }, QuickSearchListCtrl::kCmdRefilled);
  Bind(wxEVT_CHAR_HOOK, &QDlgQuickSearch::OnCharHook, this);
}

// A char hook sees a key before the focused control does. Keys with modifiers, or pressed while
// the focus is elsewhere, such as on "..", go on unchanged.
void QDlgQuickSearch::OnCharHook(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const wxWindow* focus = wxWindow::FindFocus();
  const bool inField = focus == m_field, inList = focus == m_list;
  if (event.HasAnyModifiers() || (!inField && !inList)) {
    event.Skip();
    return;
  }
  const int rows = m_list->GetRowCount(), current = m_list->GetSelection();
  if (inField && (key == WXK_DOWN || key == WXK_UP || key == WXK_NUMPAD_DOWN || key == WXK_NUMPAD_UP)) {
    // The results are walked through from the field, which keeps the keyboard.
    if (rows > 0) {
      const bool down = key == WXK_DOWN || key == WXK_NUMPAD_DOWN;
      // With five rows and none chosen, Down gives row 0 and Up row 4; from row 4 Down stays at 4,
      // as the ends do not wrap round.
      const int next = current == wxNOT_FOUND ? (down ? 0 : rows - 1)
                                             : std::clamp(current + (down ? 1 : -1), 0, rows - 1);
      m_list->SetSelection(next);
    }
    return;
  }
  // Enter is used up even when no row is chosen, so it never reaches the dialog's own handling of
  // the key.
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
    // Enter takes the chosen result as a double click would: a symbol ends the dialog,
    // a folder shows what it holds.
    if (current != wxNOT_FOUND) m_list->OnDoubleClickRow(current);
    return;
  }
  event.Skip();
}

CString QDlgQuickSearch::RowText(const SearchItem& entry) {
  // Files lose their extension; other entries get their path added, which tells folders of the
  // same name apart.
  if (IsSupportedFile(entry.path)) return QUtilsIO::RemoveFileExtension(entry.name);
  return entry.name + L" (" + FileSys::ToSystemText(QSettings::GetInstance()->FullPathToMiniPath(entry.path)) + L")";
}

bool QDlgQuickSearch::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  m_up->Disable();
  // The index has to exist before the first search, so it is built before the field gets the
  // focus.
  QSearchManager::GetInstance()->BuildIndex(QSettings::GetInstance()->GetLibPath());
  m_field->SetFocus();
  return ok;
}

void QDlgQuickSearch::OnTextChanged() {
  // Cleared first for both outcomes below: a folder opened earlier no longer applies, and
  // OnListRefilled leaves these two controls alone after a search.
  m_folder->SetLabel(wxString());
  m_up->Disable();
  const CString text(m_field->GetValue().wc_str());
  // With a minimum of 3, "ab" empties the list and shows the hint, while an empty field empties it
  // silently.
  if (text.GetLength() < kMinChars) {
    m_list->Empty();
    // Too few letters find nothing: the line above the list says how many it takes.
    if (!text.IsEmpty())
      m_folder->SetLabel(wxString(FormatRangeMessage(L"ids_search_needs_letters", FormatString(L"%d", kMinChars)).GetString()));
    return;
  }
  QSearchManager::GetInstance()->Search(text);
  m_list->Refill();
}

void QDlgQuickSearch::OnListRefilled() {
  QSearchManager* index = QSearchManager::GetInstance();
  // The results of a search are no folder's contents.
  if (!index->GetCurrentFolder()) return;
  m_folder->SetLabel(
      wxString(FileSys::ToSystemText(QSettings::GetInstance()->FullPathToMiniPath(index->GetCurrentPath())).GetString()));
  m_up->Enable(index->CanGoUp());
}
