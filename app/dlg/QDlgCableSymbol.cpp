/*
 * Edits the attributes of a cable symbol in two layers. CableSymbolForm carries the values between
 * the CableSymbolDialog holder and plain fields without needing a window, and QDlgCableSymbol
 * carries them between that form and the controls. The constructor loads the form, OnInitDialog
 * shows it, and OK reads the controls back and applies the form to the holder. Input that Apply
 * refuses leaves the holder unchanged and the dialog open.
 */
#include "dlg/QDlgCableSymbol.h"

#include "dlg/CMessageRecordItemCheck.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "electrical/QAttributes.h"
#include "electrical/QCableSymbol.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsText.h"
#include "shell/IShellUi.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }
wxString W(const CString& s) { return wxString(s.GetString()); }
CString C(const wxString& s) { return CString(s.ToStdWstring()); }

// Core "3" has its label in the attribute "_c3".
CString CoreName(const CString& number) { return L"_c" + number; }

// The number the user typed as a length: ',' is a decimal point, and nothing may follow.
bool ParseLength(const CString& text, double& value) {
  CString t = text;
  t.Trim();
  // An empty field is accepted and counts as length 0.
  if (t.IsEmpty()) {
    value = 0;
    return true;
  }
  // "2,5" becomes "2.5" before the conversion, so both spellings give the same number.
  t.Replace(L',', L'.');
  int error = 0;
  value = QUtilsConvert::String2DoubleWithError(t, &error);
  return error == 0;
}

}  // namespace

CableSymbolForm CableSymbolForm::Load(const CableSymbolDialog& dialog) {
  CableSymbolForm form;
  form.skipList = dialog.skipList;
  const QAttributes* copy = dialog.attributes;
  // Without attributes the texts stay empty, but the form still gets its core rows below.
  if (copy) {
    copy->GetAttributeByName(L"_ref", form.name, form.showName);
    copy->GetAttributeByName(L"_type", form.type, form.showType);
    if (copy->GetAttributeByName(L"_len", form.length, form.showLength))
      QUtilsConvert::FormatDecimalRemoveTrailingZeros(form.length);
  }
  // The symbol's crossings set the number of rows, not the attributes present. Numbering starts at
  // 1, so three crossings give the cores 1, 2 and 3.
  for (size_t i = 1; i <= dialog.crossed.size(); ++i) {
    Core core;
    core.number = FormatString(L"%d", static_cast<int>(i));
    if (copy) copy->GetAttributeByName(CoreName(core.number), core.value, core.visible);
    form.cores.push_back(core);
  }
  return form;
}

bool CableSymbolForm::CompleteFrom(const CableSymbolDialog& dialog) {
  for (QCableSymbol* other : dialog.cableSymbols) {
    // The edited symbol is passed over, or it would match its own name and bring back its stored
    // type and length. The name is compared as it stands in the form, without trimming.
    if (!other || other == dialog.symbol || other->GetName() != name) continue;
    type = other->GetCableType();
    length = other->GetCableLenAsString();
    return true;
  }
  return false;
}

// Both checks come before the first write, so a refusal changes nothing in the holder, skipList
// included. The name is trimmed before it is checked and stored.
bool CableSymbolForm::Apply(CableSymbolDialog& dialog, CString& errorKey) const {
  CString trimmedName = name;
  trimmedName.Trim();
  if (!QUtilsText::ValidateKey(trimmedName)) {
    errorKey = L"ids_text_contains_invalid_characters";
    return false;
  }
  double len = 0;
  if (!ParseLength(length, len)) {
    errorKey = L"ids_dlg_enter_number";
    return false;
  }
  dialog.skipList = skipList;
  QAttributes* copy = dialog.attributes;
  // The skip flag lives in the holder itself, so it is saved even when there are no attributes to
  // write to.
  if (!copy) return true;
  // Changes an attribute only if the copy has it; a missing one is not created, unlike the core
  // labels below. The length is written from the parsed number, not from the typed text, so an
  // empty field stores the text for 0.
  auto set = [copy](const wchar_t* key, const CString& value, bool visible) {
    if (const QAttributes::Ptr& a = copy->GetAttributeByName(key)) {
      a->SetValue(value);
      a->SetVisible(visible);
    }
  };
  set(L"_ref", trimmedName, showName);
  set(L"_type", type, showType);
  set(L"_len", QUtilsConvert::Double2StringOle(len), showLength);
  for (const Core& core : cores) {
    CString number = core.number;
    number.Trim();
    // A blank number would make the bare name "_c", which belongs to no core.
    if (number.IsEmpty()) continue;
    CString value = core.value;
    value.Trim();
    copy->ReplaceOrAdd(std::make_shared<QAttribute>(CoreName(number), value, core.visible, CString()));
  }
  return true;
}

// The holder is kept by reference and written on OK, so it must outlive the dialog.
QDlgCableSymbol::QDlgCableSymbol(wxWindow* parent, CableSymbolDialog& dialog)
    : QDlgTranslator(kTemplate, parent, W(Tr(L"ids_wire_cable")), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_dialog(dialog) {
  m_form = CableSymbolForm::Load(dialog);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* fields = new wxFlexGridSizer(3, 6, 8);
  fields->AddGrowableCol(1);
  // Adds exactly three cells, label, edit field and check box, to match the three columns of the
  // sizer. The last two parameters hand the new controls back to the members.
  auto addRow = [&](const wxString& label, int editId, int length, long style, int checkId, wxTextCtrl*& edit,
                    wxCheckBox*& check) {
    fields->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    edit = new wxTextCtrl(this, editId, wxString(), wxDefaultPosition, wxSize(200, -1), style);
    edit->SetMaxLength(length);
    fields->Add(edit, 1, wxEXPAND);
    check = new wxCheckBox(this, checkId, "ids_visible");
    fields->Add(check, 0, wxALIGN_CENTER_VERTICAL);
  };
  addRow("ids_dlg_title", kIdName, 20, 0, kIdShowName, m_name, m_showName);
  addRow("ids_dlg_type", kIdType, 20, 0, kIdShowType, m_type, m_showType);
  addRow(W(Tr(L"ids_len")), kIdLength, 6, wxTE_RIGHT, kIdShowLength, m_length, m_showLength);
  top->Add(fields, 0, wxEXPAND | wxALL, 10);
  m_skip = new wxCheckBox(this, kIdSkip, "ids_skip_list_cables");
  top->Add(m_skip, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
  top->Add(new wxStaticText(this, 1278, "ids_dlg_core_labels"), 0, wxLEFT | wxRIGHT, 10);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_cores = new wxGrid(this, kIdCores, wxDefaultPosition, wxSize(320, 180));
  // The grid starts without rows; ShowForm adds one for each core.
  m_cores->CreateGrid(0, 3);
  m_cores->SetRowLabelSize(0);
  m_cores->SetColLabelValue(0, "#");
  m_cores->SetColLabelValue(1, W(Tr(L"ids_value")));
  m_cores->SetColLabelValue(2, W(Tr(L"ids_visible")));
  auto* readOnly = new wxGridCellAttr();
  // The core number becomes part of an attribute name in Apply, so the user may not change it.
  readOnly->SetReadOnly(true);
  m_cores->SetColAttr(0, readOnly);
  // The third column holds its check marks as cell text; CMessageRecordItemCheck writes and reads
  // that text in ShowForm and ReadControls.
  m_cores->SetColAttr(2, CMessageRecordItemCheck::NewColumnAttr());
  m_cores->SetColSize(0, 40);
  m_cores->SetColSize(1, 160);
  m_cores->SetColSize(2, 90);
  row->Add(m_cores, 1, wxEXPAND | wxRIGHT, 8);
  auto* side = new wxBoxSizer(wxVERTICAL);
  side->Add(new wxButton(this, kIdSelectAll, "ids_dlg_select_all"), 0, wxEXPAND | wxBOTTOM, 6);
  side->Add(new wxButton(this, kIdUnselectAll, "ids_dlg_unselect_all"), 0, wxEXPAND);
  row->Add(side);
  top->Add(row, 1, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, wxID_OK, "ids_dlg_ok"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"));
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 10);
  SetSizerAndFit(top);
  m_name->Bind(wxEVT_KILL_FOCUS, &QDlgCableSymbol::OnNameLeft, this);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetAllVisible(true); }, kIdSelectAll);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetAllVisible(false); }, kIdUnselectAll);
}

// The base class goes first, then the form's values fill the controls. The keyboard starts in the
// core grid rather than in the name field.
bool QDlgCableSymbol::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  ShowForm();
  m_cores->SetFocus();
  return ok;
}

void QDlgCableSymbol::ShowForm() {
  // ChangeValue sets the text without sending a text event, as SetValue would.
  m_name->ChangeValue(W(m_form.name));
  m_type->ChangeValue(W(m_form.type));
  m_length->ChangeValue(W(m_form.length));
  m_showName->SetValue(m_form.showName);
  m_showType->SetValue(m_form.showType);
  m_showLength->SetValue(m_form.showLength);
  m_skip->SetValue(m_form.skipList);
  // The old rows go first because AppendRows adds to what is there; a second call would otherwise
  // double the list.
  if (m_cores->GetNumberRows() > 0) m_cores->DeleteRows(0, m_cores->GetNumberRows());
  m_cores->AppendRows(static_cast<int>(m_form.cores.size()));
  for (size_t i = 0; i < m_form.cores.size(); ++i) {
    const int r = static_cast<int>(i);
    m_cores->SetCellValue(r, 0, W(m_form.cores[i].number));
    m_cores->SetCellValue(r, 1, W(m_form.cores[i].value));
    m_cores->SetCellValue(r, 2, CMessageRecordItemCheck::Value(m_form.cores[i].visible));
  }
}

void QDlgCableSymbol::ReadControls() {
  // Text in a cell editor that is still open is not yet in the cell, so it is saved first or the
  // last label typed would be lost.
  if (m_cores->IsCellEditControlEnabled()) m_cores->SaveEditControlValue();
  m_form.name = C(m_name->GetValue());
  m_form.type = C(m_type->GetValue());
  m_form.length = C(m_length->GetValue());
  m_form.showName = m_showName->GetValue();
  m_form.showType = m_showType->GetValue();
  m_form.showLength = m_showLength->GetValue();
  m_form.skipList = m_skip->GetValue();
  // Rows and cores are matched by position, relying on ShowForm having made one row for each core
  // in the same order.
  for (size_t i = 0; i < m_form.cores.size(); ++i) {
    const int r = static_cast<int>(i);
    m_form.cores[i].number = C(m_cores->GetCellValue(r, 0));
    m_form.cores[i].value = C(m_cores->GetCellValue(r, 1));
    m_form.cores[i].visible = CMessageRecordItemCheck::IsChecked(m_cores->GetCellValue(r, 2));
  }
}

void QDlgCableSymbol::OnNameLeft(wxFocusEvent& event) {
  event.Skip();
  // The lookup works on a copy, so m_form stays as it was until ReadControls. On a match, type and
  // length are overwritten each time the name field loses the keyboard, even if the name was not
  // altered; check boxes and core labels stay.
  CableSymbolForm probe = m_form;
  probe.name = C(m_name->GetValue());
  if (!probe.CompleteFrom(m_dialog)) return;
  m_type->ChangeValue(W(probe.type));
  m_length->ChangeValue(W(probe.length));
}

// Acts on the check column of the cores only, not on the check boxes beside name, type and length.
void QDlgCableSymbol::SetAllVisible(bool on) { CMessageRecordItemCheck::SetAll(m_cores, 2, on); }

// Runs on OK. Returning false after the message keeps the dialog open with the user's input still
// in the controls.
bool QDlgCableSymbol::TransferDataFromWindow() {
  ReadControls();
  CString errorKey;
  if (!m_form.Apply(m_dialog, errorKey)) {
    ShellUi().MessageBox(Tr(errorKey), MB_OK);
    return false;
  }
  return QDlgTranslator::TransferDataFromWindow();
}
