#include "dlg/QDlgScaleSymbol.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "dlg/TranslatedValidators.h"
#include "shell/IDialogs.h"

QDlgScaleSymbol::QDlgScaleSymbol(wxWindow* parent) : QDlgTranslator(kTemplate, parent, "ids_dlg_scale_symbol") {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  auto* marks = new wxBoxSizer(wxVERTICAL);
  marks->Add(new wxStaticText(this, wxID_ANY, "+"), 0, wxALIGN_CENTER_HORIZONTAL);
  // Upside down: the position is 330 - scale, so larger scales stand at the top.
  m_slider = new wxSlider(this, kIdSlider, 330 - m_scale, 330 - kMax, 330 - kMin, wxDefaultPosition, wxSize(-1, 220),
                          wxSL_VERTICAL);
  // Ticks at the ends and at 100 %.
  for (int tick : kTicks) m_slider->SetTick(tick);
  marks->Add(m_slider, 1, wxALIGN_CENTER_HORIZONTAL);
  marks->Add(new wxStaticText(this, wxID_ANY, "-"), 0, wxALIGN_CENTER_HORIZONTAL);
  row->Add(marks, 0, wxEXPAND | wxRIGHT, 10);
  auto* value = new wxBoxSizer(wxHORIZONTAL);
  m_value = new wxTextCtrl(this, kIdValue, wxString(), wxDefaultPosition, wxSize(60, -1), wxTE_RIGHT);
  // A number typed out of range or no number at all is refused when OK is pressed.
  m_value->SetValidator(QIntValidator(&m_scale, kMin, kMax));
  value->Add(m_value, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  value->Add(new wxStaticText(this, wxID_ANY, "%"), 0, wxALIGN_CENTER_VERTICAL);
  row->Add(value, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(row, 1, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, "ids_dlg_ok"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"));
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(top);
  auto moved = [this](wxScrollEvent& event) { OnSliderMoved(event.GetPosition()); };
  m_slider->Bind(wxEVT_SCROLL_THUMBTRACK, moved);
  m_slider->Bind(wxEVT_SCROLL_CHANGED, moved);
  m_slider->Bind(wxEVT_SCROLL_LINEUP, moved);
  m_slider->Bind(wxEVT_SCROLL_LINEDOWN, moved);
  m_slider->Bind(wxEVT_SCROLL_PAGEUP, moved);
  m_slider->Bind(wxEVT_SCROLL_PAGEDOWN, moved);
  m_slider->Bind(wxEVT_SCROLL_TOP, moved);
  m_slider->Bind(wxEVT_SCROLL_BOTTOM, moved);
  m_value->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnValueTyped(); });
}

void QDlgScaleSymbol::OnValueTyped() {
  // Taken while it is a scale the slider can show; the text stays as typed.
  int typed = 0;
  if (!QIntValidator::Parse(CString(m_value->GetValue().wc_str()), typed) || typed < kMin || typed > kMax) return;
  m_scale = typed;
  m_slider->SetValue(330 - m_scale);
  if (m_preview) m_preview->SetScale(m_scale);
}

void QDlgScaleSymbol::SetScale(int percent) {
  m_scale = std::clamp(percent, kMin, kMax);
  if (m_slider) m_slider->SetValue(330 - m_scale);
  if (m_value) m_value->ChangeValue(wxString::Format("%d", m_scale));
}

bool QDlgScaleSymbol::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  SetScale(m_scale);
  // The scale takes the keyboard: a number typed at once replaces the one shown.
  m_value->SetFocus();
  m_value->SelectAll();
  Fit();
  return ok;
}

void QDlgScaleSymbol::OnSliderMoved(int position) {
  SetScale(330 - position);
  if (m_preview) m_preview->SetScale(m_scale);
}
