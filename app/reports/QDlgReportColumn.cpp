/*
 * Lets the user choose one report column, either from a predefined list or by typing a name, with
 * an optional caption. OnInitDialog turns m_column into the state of the controls, and TryOk turns
 * the controls back into m_result. The OK button and a double click in the list both go through
 * TryOk, and the dialog ends only when it returns true.
 */
#include "reports/QDlgReportColumn.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "foundation/QUtilsIO.h"

namespace {
// Trimmed, so a caption of blanks alone counts as empty.
CString TextOf(const wxString& s) {
  CString text(s.wc_str());
  text.Trim();
  return text;
}
}  // namespace

QDlgReportColumn::QDlgReportColumn(wxWindow* parent) : QDlgTranslator(kTemplate, parent, "ids_dlg_column") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_variable");
  wxWindow* in = box->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 8, 10);
  grid->AddGrowableCol(1, 1);
  grid->AddGrowableRow(0, 1);
  m_radioPredefined = new wxRadioButton(in, kIdRadioPredefined, "ids_dlg_predefined", wxDefaultPosition,
                                        wxDefaultSize, wxRB_GROUP);
  grid->Add(m_radioPredefined);
  m_list = new wxListBox(in, kIdPredefined, wxDefaultPosition, wxSize(260, 140));
  grid->Add(m_list, 1, wxEXPAND);
  m_radioCustom = new wxRadioButton(in, kIdRadioCustom, "ids_dlg_custom");
  grid->Add(m_radioCustom, 0, wxALIGN_CENTER_VERTICAL);
  m_custom = new wxTextCtrl(in, kIdCustomName, wxString(), wxDefaultPosition, wxSize(260, -1));
  grid->Add(m_custom, 1, wxEXPAND);
  grid->Add(new wxStaticText(in, wxID_ANY, "ids_dlg_column_label"), 0, wxALIGN_CENTER_VERTICAL);
  m_caption = new wxTextCtrl(in, kIdCaption, wxString(), wxDefaultPosition, wxSize(260, -1));
  grid->Add(m_caption, 1, wxEXPAND);
  box->Add(grid, 1, wxEXPAND | wxALL, 8);
  top->Add(box, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  m_message.AddTo(this, top, kIdMessage);
  SetSizerAndFit(top);

  m_radioPredefined->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableByChoice(); });
  m_radioCustom->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { EnableByChoice(); });
  m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    if (TryOk()) EndModal(wxID_OK);
  });
  // The event is not skipped, so wxDialog's own OK handling does not run and a failed check keeps
  // the dialog open.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (TryOk()) EndModal(wxID_OK);
  }, wxID_OK);
}

bool QDlgReportColumn::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  m_message.Hide();
  m_list->Clear();
  for (const QBillColumn& c : m_predefined)
    m_list->Append(wxString((c.GetNameInt() + L" (" + c.GetNameExt() + L")").GetString()));
  const CString& nameInt = m_column.GetNameInt();
  const CString& nameExt = m_column.GetNameExt();
  bool predefined = true;
  if (!nameInt.IsEmpty()) {
    int found = -1;
    // Matched by internal name, and the first match wins; a name not in the list is treated as a
    // custom column.
    for (size_t i = 0; i < m_predefined.size() && found < 0; ++i)
      if (m_predefined[i].GetNameInt() == nameInt) found = static_cast<int>(i);
    if (found >= 0) {
      m_list->SetSelection(found);
      if (nameExt != m_predefined[found].GetNameInt()) m_caption->ChangeValue(wxString(nameExt.GetString()));
    } else {
      predefined = false;
      m_custom->ChangeValue(wxString(nameInt.GetString()));
      // A caption equal to the name is left out: a column "Lot" captioned "Lot" opens with an
      // empty caption, and TryOk builds the same pair from it.
      if (nameExt != nameInt) m_caption->ChangeValue(wxString(nameExt.GetString()));
    }
  }
  // If own columns are not allowed, a custom one falls back to the list with nothing selected, so
  // the user has to pick an entry.
  if (!m_allowOwn) predefined = true;
  m_radioCustom->Enable(m_allowOwn);
  (predefined ? m_radioPredefined : m_radioCustom)->SetValue(true);
  EnableByChoice();
  return ok;
}

// The caption stays enabled, as it applies to both choices.
void QDlgReportColumn::EnableByChoice() {
  const bool predefined = m_radioPredefined->GetValue();
  m_list->Enable(predefined);
  m_custom->Enable(!predefined);
}

// m_result may already be overwritten when the caption is refused, so it counts only after a true
// result.
bool QDlgReportColumn::TryOk() {
  if (m_radioPredefined->GetValue()) {
    const int chosen = m_list->GetSelection();
    // The list shows m_predefined in the same order, so the selection is also its index.
    if (chosen == wxNOT_FOUND || chosen >= static_cast<int>(m_predefined.size())) {
      m_message.Show(L"ids_select_one_column");
      return false;
    }
    m_result = m_predefined[chosen];
  } else {
    const CString name = TextOf(m_custom->GetValue());
    if (!QUtilsIO::IsValidFileName(name)) {
      m_message.Show(L"ids_select_one_column");
      return false;
    }
    m_result = QBillColumn(name, name, 0);
  }
  const CString caption = TextOf(m_caption->GetValue());
  if (!caption.IsEmpty()) {
    if (!QUtilsIO::IsValidFileName(caption)) {
      m_message.Show(L"ids_select_one_column");
      return false;
    }
    m_result.SetNameExt(caption);
  }
  return true;
}
