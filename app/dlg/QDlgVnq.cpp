#include "dlg/QDlgVnq.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "WinTypes.h"
#include "foundation/QTranslator.h"
#include "shell/IShellUi.h"
#include "shell/ShellHelpers.h"
#include "views/QVnqDoc.h"
#include "views/QVnqView.h"

namespace {

wxString W(const CString& text) { return wxString(text.GetString()); }
CString C(const wxString& text) { return CString(text.wc_str()); }

// A pin list as the symbol stores it, comma-separated: a line break typed in the box
// separates pins as a comma does; one after a comma, or at either end, adds none.
CString PinList(const wxString& typed) {
  wxString text = typed;
  text.Replace("\r\n", "\n");
  text.Replace("\r", "\n");
  text.Trim(true).Trim(false);
  wxString out;
  for (const wxString& line : wxSplit(text, '\n', '\0')) {
    wxString piece = line;
    piece.Trim(true);
    if (!out.empty() && !out.EndsWith(",") && !piece.empty()) out += ",";
    out += piece;
  }
  return C(out);
}

}  // namespace

QDlgVnq::QDlgVnq(wxWindow* parent) : QPPageTranslator(kTemplate, parent) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto label = [this, top](const char* key) {
    auto* text = new wxStaticText(this, wxID_ANY, key);
    m_labels.push_back({text, wxString(), nullptr});
    top->Add(text, 0, wxLEFT | wxRIGHT | wxTOP, 6);
  };
  label("ids_dlg_outlet_number");
  auto* counts = new wxBoxSizer(wxHORIZONTAL);
  // At their own width: narrower, the toolkit cuts off the arrow buttons.
  m_first = new wxSpinCtrl(this, kIdFirstCount, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 50,
                           m_icd.m_outletsVer);
  m_second = new wxSpinCtrl(this, kIdSecondCount, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0,
                            50, m_icd.m_outletsHor);
  counts->Add(m_first, 0, wxRIGHT, 6);
  counts->Add(m_second);
  top->Add(counts, 0, wxALL, 6);
  m_left = new wxCheckBox(this, kIdDividerLeft, "ids_dlg_divider_vertical_left");
  m_right = new wxCheckBox(this, kIdDividerRight, "ids_dlg_divider_vertical_right");
  m_mark = new wxCheckBox(this, kIdMark, "ids_dlg_mark");
  for (wxCheckBox* box : {m_left, m_right, m_mark}) top->Add(box, 0, wxLEFT | wxRIGHT | wxTOP, 6);
  label("ids_dlg_divider_horizontal");
  m_divider = new wxTextCtrl(this, kIdDividerHor);
  top->Add(m_divider, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  label("ids_dlg_inv_outlet_numbers");
  m_inverted = new wxTextCtrl(this, kIdInverted);
  top->Add(m_inverted, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  auto field = [this, top](const char* key, int id, int numberId, wxTextCtrl*& ctrl) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new wxStaticText(this, wxID_ANY, key);
    row->Add(text, 1, wxALIGN_CENTER_VERTICAL);
    wxButton* number = nullptr;
    if (numberId) {
      number = new wxButton(this, numberId, "1,2,3...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
      row->Add(number, 0, wxLEFT, 4);
    }
    m_labels.push_back({text, wxString(), number});
    top->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 6);
    ctrl = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(-1, 70), wxTE_MULTILINE);
    top->Add(ctrl, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
  };
  field("ids_dlg_outlet_desc_inner", kIdInner, kIdNumberInner, m_inner);
  field("ids_dlg_outlet_desc_outer", kIdOuter, kIdNumberOuter, m_outer);
  field("ids_dlg_desc", kIdDesc, 0, m_desc);
  top->AddSpacer(6);
  SetSizer(top);

  auto apply = [this](wxEvent&) { Apply(); };
  m_first->Bind(wxEVT_SPINCTRL, apply);
  m_second->Bind(wxEVT_SPINCTRL, apply);
  m_first->Bind(wxEVT_TEXT, apply);
  m_second->Bind(wxEVT_TEXT, apply);
  for (wxCheckBox* box : {m_left, m_right, m_mark}) box->Bind(wxEVT_CHECKBOX, apply);
  for (wxTextCtrl* text : {m_divider, m_inverted, m_inner, m_outer, m_desc}) text->Bind(wxEVT_TEXT, apply);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NumberPins(true); }, kIdNumberInner);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { NumberPins(false); }, kIdNumberOuter);
  // The ids of the form's controls name no commands: their update events end here, or
  // the frame's command routing would disable them as commands without a handler.
  for (int id : {kIdFirstCount, kIdSecondCount, kIdDividerLeft, kIdDividerRight, kIdMark, kIdDividerHor, kIdInverted,
                 kIdInner, kIdOuter, kIdDesc, kIdNumberInner, kIdNumberOuter})
    Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent&) {}, id);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    WrapLabels();
  });
  SetICD(m_icd);
  Enable(false);  // until an IC symbol's view gives the form its document
}

void QDlgVnq::WrapLabels() {
  const int width = GetClientSize().x;
  // Not before the labels are translated, nor again at the same width.
  if (!m_translated || width <= 0 || width == m_wrapWidth) return;
  m_wrapWidth = width;
  for (Label& label : m_labels) {
    int room = width - 12;
    if (label.beside) room -= label.beside->GetBestSize().x + 4;
    label.window->SetLabel(label.text);
    if (room > 20) label.window->Wrap(room);
  }
  Layout();
}

bool QDlgVnq::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  // The translated labels break into lines at the pane's width.
  for (Label& label : m_labels) label.text = label.window->GetLabel();
  m_translated = true;
  m_wrapWidth = 0;
  WrapLabels();
  m_tracking = true;
  return ok;
}

void QDlgVnq::SetICD(const QICD& icd) {
  m_icd = icd;
  const bool tracking = m_tracking;
  m_tracking = false;
  m_first->SetValue(icd.m_outletsVer);
  m_second->SetValue(icd.m_outletsHor);
  m_left->SetValue(icd.m_verLeft);
  m_right->SetValue(icd.m_verRight);
  m_mark->SetValue(icd.m_mark);
  m_divider->ChangeValue(W(icd.m_posHor));
  m_inverted->ChangeValue(W(icd.m_outletsInverted));
  m_inner->ChangeValue(W(icd.m_outletsDesc));
  m_outer->ChangeValue(W(icd.m_outletsNames));
  m_desc->ChangeValue(W(icd.m_desc));
  m_tracking = tracking;
}

QICD QDlgVnq::GetICD() const {
  QICD icd = m_icd;  // the name is not on the form
  icd.m_outletsVer = m_first->GetValue();
  icd.m_outletsHor = m_second->GetValue();
  icd.m_verLeft = m_left->GetValue();
  icd.m_verRight = m_right->GetValue();
  icd.m_mark = m_mark->GetValue();
  icd.m_posHor = C(m_divider->GetValue());
  icd.m_outletsInverted = PinList(m_inverted->GetValue());
  icd.m_outletsDesc = PinList(m_inner->GetValue());
  icd.m_outletsNames = PinList(m_outer->GetValue());
  icd.m_desc = C(m_desc->GetValue());
  return icd;
}

void QDlgVnq::SetDocument(QVnqDoc* doc) {
  m_doc = doc;
  if (IsThisEnabled() == (doc != nullptr)) return;
  Enable(doc != nullptr);
  // The toolkit repaints the labels' text in its new colour only when asked: a form
  // enabled again as its pane comes back showed them greyed.
  Refresh();
}

void QDlgVnq::ForgetDocument(const CDocument* doc) {
  if (doc && doc == m_doc) SetDocument(nullptr);
}

void QDlgVnq::Apply() {
  if (!m_tracking) return;
  auto* view = dynamic_cast<QVnqView*>(GetActiveView());
  QVnqDoc* doc = view ? view->GetVnqDoc() : nullptr;
  if (!doc || doc != m_doc) return;
  m_icd = GetICD();
  doc->SetIcd(m_icd);
  view->Invalidate(false);
}

void QDlgVnq::NumberPins(bool inner) {
  wxTextCtrl* field = inner ? m_inner : m_outer;
  if (!field->GetValue().IsEmpty()) {
    CString question = QTranslator::GetTranslator()->TranslateString(L"ids_number_outlets_warning");
    question.Replace(L"%s", C(field->GetValue()));
    if (ShellUi().MessageBox(question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES) return;
  }
  const int count = 2 * (m_icd.m_outletsVer + m_icd.m_outletsHor);
  if (count <= 0) return;
  wxString numbers;
  for (int n = 1; n <= count; ++n) numbers += wxString::Format(n == 1 ? "%d" : ",%d", n);
  field->SetValue(numbers);  // applied as any edit
}
