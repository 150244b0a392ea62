/*
 * Asks for an angle, a centre point and whether to rotate a copy. The three numbers pass between
 * the fields and the members through validators, which UpdateData runs in both directions, while
 * the check box is carried over by hand in the two transfer methods. Members set before the dialog
 * opens are its starting values, and they hold the answers after OK.
 */
#include "dlg/QDlgRotate.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "dlg/TranslatedValidators.h"
#include "foundation/QTranslator.h"
#include "shell/WxUiHelpers.h"

namespace {

// A number field with its spin button: the spin steps within spin, OK checks within check.
wxTextCtrl* AddNumber(wxWindow* parent, wxSizer* row, int id, int spinId, int* value, int spin, int check) {
  // The validator gets the address of the dialog's member, so the value needs no code of its own
  // in the transfer methods.
  auto* field = new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(70, -1), wxTE_RIGHT,
                               QIntValidator(value, -check, check));
  auto* button = new wxSpinButton(parent, spinId, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  // The arrows have their own range, separate from the one the validator checks.
  AttachSpinBuddy(button, field, -spin, spin);
  row->Add(field, 0, wxALIGN_CENTRE_VERTICAL);
  row->Add(button, 0, wxEXPAND | wxRIGHT, 8);
  return field;
}

}  // namespace

QDlgRotate::QDlgRotate(wxWindow* parent)
    : QDlgTranslator(kTemplate, parent,
                     QTranslator::GetTranslator()->TranslateMenuString(L"ids_menu_object_rotate_by").GetString()) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* angle = new wxBoxSizer(wxHORIZONTAL);
  angle->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_rotate_angle"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 8);
  m_angleField = AddNumber(this, angle, kIdAngle, kIdAngleSpin, &m_angle, kMaxAngle, kMaxAngle);
  top->Add(angle, 0, wxALL, 10);

  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_turn_around_point");
  auto* centre = new wxBoxSizer(wxHORIZONTAL);
  centre->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "X:"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  // The centre uses two limits: kSpinCentre for the arrows and kMaxCentre for the check on OK.
  AddNumber(box->GetStaticBox(), centre, kIdX, kIdXSpin, &m_x, kSpinCentre, kMaxCentre);
  centre->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "Y:"), 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 4);
  AddNumber(box->GetStaticBox(), centre, kIdY, kIdYSpin, &m_y, kSpinCentre, kMaxCentre);
  // The unit is a tenth of a millimetre, so 250 stands for 25 mm.
  centre->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, "[0,1mm]"), 0, wxALIGN_CENTRE_VERTICAL);
  box->Add(centre, 0, wxALL, 6);
  top->Add(box, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  m_copyBox = new wxCheckBox(this, kIdCopy, "ids_dlg_copy");
  top->Add(m_copyBox, 0, wxALL, 10);
  auto* buttons = MakeOkCancelRow(this);
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
}

bool QDlgRotate::TransferDataToWindow() {
  m_copyBox->SetValue(m_copy);
  if (!UpdateData(this, false)) return false;
  // After the transfer, so that the selection covers the filled-in angle and typing replaces it.
  m_angleField->SetFocus();
  m_angleField->SelectAll();
  return true;
}

bool QDlgRotate::TransferDataFromWindow() {
  // A failed check returns before m_copy is touched and keeps the dialog open.
  if (!UpdateData(this, true)) return false;
  m_copy = m_copyBox->GetValue();
  return true;
}

