/*
 * Searches the active document on each change of the field and lists the hits. The entries live in
 * m_results; the list box holds only their number and fetches each label by index while drawing,
 * so a change to the model has to be followed by Refill. The static functions pass document events
 * to the one registered pane and do nothing without it. Entries dropped by such an event lead
 * through SyncList to a delayed new search.
 */
#include "dlg/QDlgSearch.h"

#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "shell/ShellHelpers.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"

QDlgSearch* QDlgSearch::s_instance = nullptr;

QSearchResultsList::QSearchResultsList(wxWindow* parent, wxWindowID id, const QObjectSearch& results)
    : wxVListBox(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN), m_results(results) {}

void QSearchResultsList::Refill() {
  SetSelection(wxNOT_FOUND);
  SetItemCount(static_cast<size_t>(m_results.GetCount()));
  RefreshAll();
}

// The 6 extra pixels leave 3 above the text and 3 below it, matching the offset of 3 in
// OnDrawItem.
wxCoord QSearchResultsList::OnMeasureItem(size_t) const { return GetCharHeight() + 6; }

void QSearchResultsList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const {
  dc.SetFont(GetFont());
  dc.SetTextForeground(
      wxSystemSettings::GetColour(IsSelected(n) ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_LISTBOXTEXT));
  dc.DrawText(wxString(m_results.GetLabel(static_cast<int>(n)).GetString()), rect.x + 4, rect.y + 3);
}

QDlgSearch::QDlgSearch(wxWindow* parent) : QPPageTranslator(kTemplate, parent) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_field = new wxTextCtrl(this, kIdText, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  top->Add(m_field, 0, wxEXPAND | wxALL, 4);
  m_list = new QSearchResultsList(this, kIdList, m_results);
  top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  SetSizer(top);
  m_field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnTextChanged(); });
  // Handled without Skip, so Enter goes no further up the window tree.
  m_field->Bind(wxEVT_TEXT_ENTER, [](wxCommandEvent&) {});
  m_field->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
    if (!OnFieldKey(e.GetKeyCode())) e.Skip();
  });
  m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { OnSelectionChanged(e.GetSelection()); });
  // The pane's controls are not commands of the frame: their update events end here.
  for (int id : {kIdText, kIdList}) Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent&) {}, id);
  s_instance = this;
}

QDlgSearch::~QDlgSearch() {
  // The test keeps a pane created later registered when an older one is destroyed after it.
  if (s_instance == this) s_instance = nullptr;
}

void QDlgSearch::ClearResults() {
  if (!s_instance) return;
  // ChangeValue sends no wxEVT_TEXT, so emptying the field starts no search.
  s_instance->m_field->ChangeValue(wxString());
  s_instance->m_results.Clear();
  s_instance->m_list->Refill();
}

void QDlgSearch::DocumentChanged(const CDocument* doc) {
  if (!s_instance) return;
  s_instance->m_results.DocumentChanged(doc);
  s_instance->SyncList();
}

void QDlgSearch::DocumentClosing(const CDocument* doc) {
  if (!s_instance) return;
  // The count tells whether the closing document had entries here; if it had none, the typed text
  // stays.
  const int before = s_instance->m_results.GetCount();
  s_instance->m_results.DocumentClosing(doc);
  // What was found in a closed document goes with its text.
  if (s_instance->m_results.GetCount() != before) ClearResults();
}

void QDlgSearch::ObjectRemoved(const CDrawObj* obj) {
  if (!s_instance) return;
  s_instance->m_results.ObjectRemoved(obj);
  s_instance->SyncList();
}

void QDlgSearch::SyncList() {
  // Equal counts are taken to mean that nothing was dropped, which keeps the selection and avoids
  // a redraw.
  if (static_cast<int>(m_list->GetItemCount()) == m_results.GetCount()) return;
  m_list->Refill();
  // The entries went with a change of the document: once the change is done, the text
  // is searched for again in the document as it is now.
  if (m_searchPending || m_field->IsEmpty()) return;
  // The flag merges a burst of changes into one search: if 50 objects are removed in a row, only
  // the first removal that shortens the list queues a call.
  m_searchPending = true;
  CallAfter([this] {
    m_searchPending = false;
    // Skipped when entries exist by now, whether some survived the change or a search typed
    // meanwhile found them.
    if (m_results.GetCount() == 0) OnTextChanged();
  });
}

void QDlgSearch::OnTextChanged() {
  const CString text(m_field->GetValue().wc_str());
  m_results.Search(text.IsEmpty() ? nullptr : QObjectSearch::ActiveDocument(), text);
  m_list->Refill();
}

void QDlgSearch::OnSelectionChanged(int index) {
  // A failed jump may mean that the entries have gone, so the list is compared with the model.
  if (!m_results.GoTo(index)) SyncList();
}

bool QDlgSearch::OnFieldKey(int keyCode) {
  switch (keyCode) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_ESCAPE:
      return true;
    case WXK_UP:
    case WXK_DOWN: {
      const int next = QObjectSearch::Step(m_results.GetCount(), m_list->GetSelection(), keyCode == WXK_DOWN);
      // With no entry to move to, the key is still used up, so the caret does not move.
      if (next < 0) return true;
      m_list->SetSelection(next);
      // SetSelection sends no wxEVT_LISTBOX, so the jump to the object is made directly.
      OnSelectionChanged(next);
      return true;
    }
    default:
      return false;
  }
}
