/*
 * Shows the offered names in a single-selection list and keeps the selected row as an index into
 * them. A double click ends the dialog without the data transfer that OK runs, so its handler
 * stores the index itself before it calls EndModal, and TransferDataFromWindow does the same for
 * OK.
 */
#include "dlg/QDlgMoveToLayer.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "shell/WxUiHelpers.h"

QDlgMoveToLayer::QDlgMoveToLayer(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_select_target_layer") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListBox(this, kIdList, wxDefaultPosition, wxSize(240, 220), 0, nullptr, wxLB_SINGLE);
  top->Add(m_list, 1, wxEXPAND | wxALL, 10);
  auto* buttons = MakeOkCancelRow(this);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  m_list->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { m_selected = m_list->GetSelection(); });
  m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) {
    m_selected = m_list->GetSelection();
    if (m_selected != wxNOT_FOUND) EndModal(wxID_OK);
  });
}

bool QDlgMoveToLayer::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  m_list->Clear();
  if (m_names)
    for (const CString& name : *m_names) m_list->Append(wxString(name.GetString()));
  // Clearing the list dropped the earlier selection, so an index from a previous run must go too.
  m_selected = -1;
  m_list->SetFocus();
  return ok;
}

bool QDlgMoveToLayer::TransferDataFromWindow() {
  m_selected = m_list->GetSelection();
  return true;
}
