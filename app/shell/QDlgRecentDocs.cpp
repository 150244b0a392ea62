#include "shell/QDlgRecentDocs.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <filesystem>

#include "FileSys.h"
#include "WaitCursor.h"
#include "foundation/QTranslator.h"
#include "shell/QRecentDocs.h"

QDlgRecentDocs::QDlgRecentDocs(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent, "ids_dlg_recent_docs", wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_docs(QRecentDocs::GetInstance()) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(650, 260), wxLC_REPORT | wxLC_SINGLE_SEL);
  top->Add(m_list, 1, wxEXPAND | wxALL, 10);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  m_count = new wxStaticText(this, kIdCount, "0");
  bottom->Add(m_count, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 18);
  bottom->AddStretchSpacer(1);
  bottom->Add(new wxButton(this, kIdFill, "ids_dlg_fill"), 0, wxRIGHT, 30);
  auto* ok = new wxButton(this, wxID_OK, "ids_dlg_ok");
  ok->SetDefault();
  bottom->Add(ok, 0, wxRIGHT, 6);
  bottom->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"));
  top->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  Centre();
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFill(); }, kIdFill);
}

bool QDlgRecentDocs::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  QTranslator* translator = QTranslator::GetTranslator();
  auto heading = [translator](const wchar_t* key) {
    return wxString((translator ? translator->TranslateDialogString(key) : CString(key)).GetString());
  };
  m_list->ClearAll();
  const int width = m_list->GetClientSize().x;
  m_list->AppendColumn(heading(L"ids_dlg_recent_date"), wxLIST_FORMAT_LEFT, width * 3 / 10);
  m_list->AppendColumn(heading(L"ids_dlg_recent_name"), wxLIST_FORMAT_LEFT, width * 5 / 10);
  m_list->AppendColumn(heading(L"ids_dlg_recent_path"), wxLIST_FORMAT_LEFT, width * 2 / 10);
  FillList();
  return ok;
}

void QDlgRecentDocs::OnFill() {
  {
    CWaitCursor wait;
    m_docs->Fill();
  }
  FillList();
}

void QDlgRecentDocs::FillList() {
  const QRecentDocs::Files files = m_docs->GetFiles();
  m_list->DeleteAllItems();
  long row = 0;
  for (const QUtilsIO::FileNameTime& file : files) {
    const long item = m_list->InsertItem(row++, wxString(QRecentDocs::FormatDate(file.m_time).GetString()));
    // The path as the file system writes it.
    const std::filesystem::path path = FileSys::ToFsPath(file.m_name);
    m_list->SetItem(item, 1, wxString(path.filename().wstring()));
    m_list->SetItem(item, 2, wxString(path.wstring()));
  }
  m_count->SetLabel(wxString::Format("%d", m_list->GetItemCount()));
}
