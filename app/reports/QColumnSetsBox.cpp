/*
 * Ties a name box, a list of saved sets and two buttons to a QConfRepColsList store and to the
 * dialog's own column list. Create must run first, since it makes the controls and stores the
 * column pointer and callbacks; Open then reads the sets of one report kind. Saving and deleting
 * change the store, which writes its file at once, and then FillList rebuilds the list from the
 * store. Loading replaces the contents of the dialog's vector and tells the dialog through
 * m_loaded.
 */
#include "reports/QColumnSetsBox.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "shell/IShellUi.h"

namespace {
CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }
CString TextOf(const wxString& s) { return CString(s.wc_str()); }
}  // namespace

void QColumnSetsBox::Create(wxWindow* dialog, wxSizer* sizer, Columns* columns, std::function<void()> loaded,
                            std::function<void(const wchar_t*)> message) {
  m_columns = columns;
  m_loaded = std::move(loaded);
  m_message = std::move(message);

  auto* box = new wxStaticBoxSizer(wxVERTICAL, dialog, "ids_dlg_conf");
  wxWindow* parent = box->GetStaticBox();
  // The four columns are field, button, field, button. The spacers fill the button columns in the
  // label row, and the two field columns share the extra width.
  auto* grid = new wxFlexGridSizer(2, 4, 4, 6);
  grid->AddGrowableCol(0, 1);
  grid->AddGrowableCol(2, 1);
  grid->Add(new wxStaticText(parent, wxID_ANY, "ids_dlg_save"));
  grid->AddSpacer(0);
  grid->Add(new wxStaticText(parent, wxID_ANY, "ids_dlg_open"));
  grid->AddSpacer(0);
  m_name = new wxTextCtrl(parent, kIdName, wxString(), wxDefaultPosition, wxSize(180, -1), wxTE_PROCESS_ENTER);
  grid->Add(m_name, 1, wxEXPAND);
  auto* save = new wxButton(parent, kIdSave, "ids_dlg_save_set");
  grid->Add(save);
  // The control sorts its items, so their indexes differ from the store's order; sets are
  // therefore looked up by name.
  m_sets = new wxChoice(parent, kIdSets, wxDefaultPosition, wxSize(180, -1), 0, nullptr, wxCB_SORT);
  grid->Add(m_sets, 1, wxEXPAND);
  auto* del = new wxButton(parent, kIdDelete, "ids_dlg_delete");
  grid->Add(del);
  box->Add(grid, 1, wxEXPAND | wxALL, 6);
  sizer->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);

  // The handlers capture this, so the box must live as long as its controls can send events.
  save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveSet(); });
  // Enter after a name saves the set; in the empty box it presses OK, as in other fields.
  m_name->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& event) {
    if (m_name->GetValue().Strip(wxString::both).empty())
      event.Skip();
    else
      SaveSet();
  });
  del->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { DeleteSet(); });
  m_sets->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { LoadSet(); });
}

void QColumnSetsBox::Open(const CString& configName) {
  // After a failed load the store is empty, and FillList still runs to remove the names listed
  // before.
  if (!m_store.Load(QConfRepColsList::PathOf(configName)) && m_message) m_message(L"ids_conf_file_damaged");
  FillList(CString());
}

void QColumnSetsBox::FillList(const CString& select) {
  if (!m_sets) return;
  m_sets->Clear();
  for (const CString& name : m_store.Names()) m_sets->Append(wxString(name.GetString()));
  // Selecting from code sends no choice event, so LoadSet does not run and the dialog's columns
  // stay as they are.
  if (!select.IsEmpty()) m_sets->SetStringSelection(wxString(select.GetString()));
}

void QColumnSetsBox::SaveSet() {
  if (!m_name || !m_columns) return;
  CString name = TextOf(m_name->GetValue());
  name.Trim();
  if (!QUtilsIO::IsValidFileName(name)) {
    if (m_message) m_message(L"ids_text_contains_invalid_characters");
    return;
  }
  // The search ignores case, like the store: saving "short" beside "Short" asks first, because
  // AddOrReplace would remove "Short". Any answer but yes leaves the typed name in place.
  if (m_sets->FindString(wxString(name.GetString()), false) != wxNOT_FOUND &&
      ShellUi().MessageBox(Tr(L"ids_conf_overwrite"), MB_YESNO) != IDYES)
    return;
  m_name->Clear();
  auto set = std::make_shared<QConfRepCols>();
  set->SetName(name);
  // The set gets copies of the columns, so later changes to the dialog's columns do not reach it.
  // Null entries are left out.
  for (const auto& column : *m_columns)
    if (column) set->Add(std::make_shared<QBillColumn>(*column));
  // After a failed write the set is still in the store's memory, so it appears in the list in
  // spite of the message.
  if (!m_store.AddOrReplace(set) && m_message) m_message(L"ids_conf_not_saved");
  FillList(name);
}

void QColumnSetsBox::LoadSet() {
  if (!m_sets || !m_columns) return;
  const CString name = TextOf(m_sets->GetStringSelection());
  if (name.IsEmpty()) return;
  const auto set = m_store.Find(name);
  if (!set) return;
  m_columns->clear();
  for (const auto& column : set->GetColumns()) m_columns->push_back(column);
  if (m_loaded) m_loaded();
  // ChangeValue sends no text event. With the name filled in, the set can be saved again under it
  // after changes.
  m_name->ChangeValue(wxString(name.GetString()));
}

void QColumnSetsBox::DeleteSet() {
  if (!m_sets) return;
  const CString name = TextOf(m_sets->GetStringSelection());
  if (name.IsEmpty()) return;
  if (ShellUi().AskToDelete(Tr(L"ids_conf_delete"), MB_ICONQUESTION) != IDYES) return;
  m_name->Clear();
  if (!m_store.Delete(name) && m_message) m_message(L"ids_conf_not_saved");
  FillList(CString());
}
