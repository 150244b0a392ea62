/*
 * Lets the user pick a report title and turns the pick into a page type. OnInitDialog fills the
 * list and stores the type with each row as client data, since the list sorts itself and a row
 * number says nothing about the type. The OK button and a double click both end in Choose, which
 * reads that data back for GetPageType.
 */
#include "reports/QDlgSpecialPage.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "documents/QOnePage.h"
#include "foundation/QTranslator.h"
#include "reports/QReportGridBom.h"
#include "reports/QReportGridLoc.h"
#include "reports/QReportGridLop.h"
#include "reports/QReportGridLot.h"
#include "reports/QReportGridLow.h"

QDlgSpecialPage::QDlgSpecialPage(wxWindow* parent) : QDlgTranslator(kTemplate, parent, "ids_dlg_add_report_page") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListBox(this, kIdList, wxDefaultPosition, wxSize(300, 150), 0, nullptr, wxLB_SINGLE | wxLB_SORT);
  top->Add(m_list, 1, wxEXPAND | wxALL, 12);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, "ids_dlg_ok");
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);
  SetSizerAndFit(top);

  m_list->Bind(wxEVT_LISTBOX, [ok](wxCommandEvent&) { ok->Enable(true); });
  m_list->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Choose(); });
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Choose(); });
}

bool QDlgSpecialPage::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  const std::pair<CString, int> titles[] = {{QReportGridLop::Get_Report_Title_Static(), PAGE_TYPE_LOP},
                                            {QReportGridBom::Get_Report_Title_Static(), PAGE_TYPE_BOM},
                                            {QReportGridLow::Get_Report_Title_Static(), PAGE_TYPE_LOW},
                                            {QReportGridLoc::Get_Report_Title_Static(), PAGE_TYPE_LOC},
                                            {QReportGridLot::Get_Report_Title_Static(), PAGE_TYPE_LOT}};
  m_list->Clear();
  // Append returns the row where the title landed after sorting, so the type is attached to the
  // right title even though later ones may shift it.
  for (const auto& [title, type] : titles)
    m_list->SetClientData(m_list->Append(wxString(title.GetString())), reinterpret_cast<void*>(intptr_t(type)));
  if (QTranslator::HasTranslator())
    SetTitle(wxString(QTranslator::GetTranslator()->TranslateString(L"ids_add_report_page").GetString()));
  // Nothing is selected yet, so OK stays disabled until the list reports a selection.
  FindWindow(wxID_OK)->Enable(false);
  return ok;
}

void QDlgSpecialPage::Choose() {
  const int selected = m_list->GetSelection();
  m_type = selected == wxNOT_FOUND ? 0 : static_cast<int>(reinterpret_cast<intptr_t>(m_list->GetClientData(selected)));
  // EndModal may be called only while the dialog runs modally; otherwise just the type is stored.
  if (IsModal()) EndModal(wxID_OK);
}
