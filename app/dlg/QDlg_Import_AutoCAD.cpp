/*
 * Builds the chooser's two command links and a Cancel button, and turns a click on a link into a
 * stored choice. The caller reads that choice after the modal loop ends, because the modal result
 * is Cancel in either case.
 */
#include "dlg/QDlg_Import_AutoCAD.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "dlg/QCadConverterRow.h"
#include "foundation/QTranslator.h"

namespace {

wxString TrDialog(const wchar_t* key) {
  return wxString(QTranslator::GetTranslator()->TranslateDialogString(key).GetString());
}

}  // namespace

QDlg_Import_AutoCAD::QDlg_Import_AutoCAD(wxWindow* parent) : QDlgTranslator(kTemplate, parent) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_image = new wxCommandLinkButton(this, kIdImage, "ids_imp_ACAD_c1", "ids_imp_ACAD_n1");
  m_symbol = new wxCommandLinkButton(this, kIdSymbol, "ids_imp_ACAD_c2", "ids_imp_ACAD_n2");
  top->Add(m_image, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  top->Add(m_symbol, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
  top->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  Bind(wxEVT_BUTTON, &QDlg_Import_AutoCAD::OnLink, this, kIdImage);
  Bind(wxEVT_BUTTON, &QDlg_Import_AutoCAD::OnLink, this, kIdSymbol);
}

bool QDlg_Import_AutoCAD::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  // A command link holds a caption and a note, which the translator does not split.
  m_image->SetMainLabelAndNote(TrDialog(L"ids_imp_ACAD_c1"), TrDialog(L"ids_imp_ACAD_n1"));
  m_symbol->SetMainLabelAndNote(TrDialog(L"ids_imp_ACAD_c2"), TrDialog(L"ids_imp_ACAD_n2"));
  SetTitle(QCadConverterRow::Title());
  // The translated texts differ in size from the keys the constructor laid out, so the dialog is
  // fitted again.
  Fit();
  return ok;
}

void QDlg_Import_AutoCAD::OnLink(wxCommandEvent& event) {
  // Just the two links are bound to this handler, so an id other than the image link's means the
  // symbol link. Leaving by the Cancel button keeps kNone.
  m_choice = event.GetId() == kIdImage ? kImage : kSymbol;
  EndModal(wxID_CANCEL);
}
