/*
 * Collects the options for an image export; the export itself is left to the caller. The setters
 * must run before the dialog opens, because OnInitDialog carries the values into the controls.
 * From then on a radio click or a chosen colour changes its member at once, while the frame tick
 * waits for TransferDataFromWindow, so the dialog's result decides whether the getters' values are
 * to be used.
 */
#include "dlg/QDlgExport.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "DC.h"
#include "shell/ShellHelpers.h"
#include "shell/WxUiHelpers.h"

QDlgExport::QDlgExport(wxWindow* parent) : QDlgTranslator(kTemplate, parent, "ids_dlg_document_export") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* groups = new wxBoxSizer(wxHORIZONTAL);
  auto* area = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_export");
  static const char* const kAreaTexts[3] = {"ids_dlg_export_whole_frame", "ids_dlg_export_whole",
                                            "ids_dlg_export_used"};
  // The index is the area's number and ties ids, texts and radios together, so the arrays must
  // keep the same order. wxRB_GROUP on the first radio starts the group the other two join.
  for (int i = 0; i < 3; ++i) {
    m_areas[i] = new wxRadioButton(area->GetStaticBox(), kAreaIds[i], kAreaTexts[i], wxDefaultPosition,
                                   wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
    area->Add(m_areas[i], 0, wxALL, 3);
  }
  groups->Add(area, 1, wxEXPAND | wxRIGHT, 8);
  auto* framing = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_export_framing");
  m_frameCheck = new wxCheckBox(framing->GetStaticBox(), kIdFrame, "ids_dlg_export_do_framing");
  framing->Add(m_frameCheck, 0, wxALL, 3);
  auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
  colourRow->Add(new wxButton(framing->GetStaticBox(), kIdColour, "ids_dlg_color"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_sample = new QCanvas(framing->GetStaticBox(), kIdSample, wxDefaultPosition, wxSize(48, 24));
  colourRow->Add(m_sample, 0, wxALIGN_CENTER_VERTICAL);
  framing->Add(colourRow, 0, wxALL, 3);
  groups->Add(framing, 1, wxEXPAND);
  top->Add(groups, 0, wxEXPAND | wxALL, 10);
  auto* buttons = MakeOkCancelRow(this);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  // The ids are not consecutive, so each is bound by itself. The radios sit inside the static box;
  // their command events travel up to the dialog.
  for (int id : kAreaIds) Bind(wxEVT_RADIOBUTTON, &QDlgExport::OnArea, this, id);
  Bind(wxEVT_BUTTON, &QDlgExport::OnColour, this, kIdColour);
}

bool QDlgExport::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  m_sample->SetPainter(this);
  // An area the dialog does not know is kept until a radio is clicked (GTK always
  // shows one radio of a group checked).
  if (m_area >= 0 && m_area < 3) m_areas[m_area]->SetValue(true);
  m_frameCheck->SetValue(m_frame);
  m_sample->Refresh();
  return ok;
}

// Turns the control id back into the area number: 179 is at index 1, so area 1 is chosen.
void QDlgExport::OnArea(wxCommandEvent& event) {
  for (int i = 0; i < 3; ++i)
    if (kAreaIds[i] == event.GetId()) m_area = i;
}

// The chooser gets a copy, so when it returns false the colour and the sample stay.
void QDlgExport::OnColour(wxCommandEvent&) {
  COLORREF colour = m_colour;
  if (!ChooseColour(colour)) return;
  m_colour = colour;
  m_sample->Refresh();
}

bool QDlgExport::TransferDataFromWindow() {
  m_frame = m_frameCheck->GetValue();
  return QDlgTranslator::TransferDataFromWindow();
}

void QDlgExport::Paint(CDC* dc, const CRect& client) { dc->FillSolidRect(&client, m_colour); }

