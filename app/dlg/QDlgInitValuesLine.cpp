/*
 * Lays out a width field with its spin button and a colour button in one row, and tells the parent
 * when either value changes. The controls must exist before values are set or read, since both
 * accessors use them without a check. The width travels through m_width by way of the field's
 * validator, while the colour is passed to and taken from the button directly.
 */
#include "dlg/QDlgInitValuesLine.h"

#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "dlg/QColourButton.h"
#include "dlg/TranslatedValidators.h"

namespace Dialogs {

void QDlgInitValuesLine::BuildControls() {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_line_width"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_widthField = new wxTextCtrl(this, kIdWidth, wxString(), wxDefaultPosition, wxSize(50, -1));
  // The validator keeps the address of m_width, so UpdateData can move the number between field
  // and member.
  m_widthField->SetValidator(QIntValidator(&m_width, kMinWidth, kMaxWidth));
  row->Add(m_widthField, 0, wxALIGN_CENTER_VERTICAL);
  m_spin = new wxSpinButton(this, kIdSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  row->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  row->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_line_colour"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_colourButton = new QColourButton(this, kIdColour, m_colour);
  row->Add(m_colourButton, 0, wxALIGN_CENTER_VERTICAL);
  SetSizer(row);

  m_widthField->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Notify(kMsgChanged, 0); });
  Bind(EVT_COLOUR_BUTTON_CHANGED, [this](wxCommandEvent&) {
    m_colour = m_colourButton->GetColour();
    Notify(kMsgChanged, 0);
  }, kIdColour);
}

void QDlgInitValuesLine::OnInitDialog() { AttachSpinBuddy(m_spin, m_widthField, kMinWidth, kMaxWidth); }

void QDlgInitValuesLine::SetWidthAndColor(int width, COLORREF colour) {
  m_width = width;
  m_colour = colour;
  // UpdateData copies m_width into the field, so the member has to be assigned first.
  UpdateData(this, false);
  m_colourButton->SetColour(colour);
}

bool QDlgInitValuesLine::GetWidthAndColor(int& width, COLORREF& colour) {
  if (!UpdateData(this, true)) return false;
  width = m_width;
  colour = m_colourButton->GetColour();
  return true;
}

}  // namespace Dialogs
