/*
 * Moves values between controls and the variables their validators point to, checking the text on
 * the way back. UpdateData walks the controls inside a window: loading calls TransferToWindow,
 * while saving runs a complete Validate pass before any TransferFromWindow, so a refused field
 * stops the save before the first variable is written. The spin helpers at the end share the
 * validators' parsers but change only the text field; a variable bound to that field follows at
 * the next save.
 */
#include "dlg/TranslatedValidators.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/textentry.h>
#include <wx/toplevel.h>

#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "shell/IShellUi.h"

namespace {

// wxTextEntry is a mix-in beside wxWindow, so only a dynamic cast gets from one to the other. For
// a control without text entry the result is null: TextOf then reads an empty text and SetTextOf
// does nothing.
wxTextEntry* EntryOf(wxWindow* window) { return dynamic_cast<wxTextEntry*>(window); }

CString TextOf(wxWindow* window) {
  wxTextEntry* entry = EntryOf(window);
  return entry ? CString(entry->GetValue().wc_str()) : CString();
}

void SetTextOf(wxWindow* window, const CString& text) {
  // Showing a value is no edit: no change event.
  if (wxTextEntry* entry = EntryOf(window)) entry->ChangeValue(wxString(text.GetString()));
}

// The refusal: the message, then the control gets the focus with its text selected.
bool Refuse(wxWindow* control, const CString& message) {
  ShellUi().MessageBox(message, MB_OK | MB_ICONWARNING);
  if (control) {
    control->SetFocus();
    if (wxTextEntry* entry = EntryOf(control)) entry->SelectAll();
  }
  // The result is false in every case, so a Validate can return the refusal directly.
  return false;
}

// Every window inside the window, in window order; top-level windows are not entered.
void ForEachInside(wxWindow* window, const std::function<bool(wxWindow*)>& fn, bool& ok) {
  for (wxWindow* child : window->GetChildren()) {
    // The recursion shares ok, so a failure deep inside ends the loops of all outer levels too.
    if (!ok) return;
    if (child->IsTopLevel()) continue;
    if (!fn(child)) {
      ok = false;
      return;
    }
    ForEachInside(child, fn, ok);
  }
}

}  // namespace

// Without a translator the key itself serves as the text. A pattern "%1 to %2" with 1 and 99 gives
// "1 to 99"; %1 is replaced first, so a "%2" inside the first argument would be replaced as well.
CString FormatRangeMessage(const wchar_t* key, const CString& first, const CString& second) {
  QTranslator* translator = QTranslator::GetTranslator();
  CString text = translator ? translator->TranslateString(key) : CString(key);
  text.Replace(L"%1", first.GetString());
  text.Replace(L"%2", second.GetString());
  return text;
}

// Only validators of windows inside the given one run, not its own. The walk stops at the first
// failure, so the user gets one refusal at a time.
bool UpdateData(wxWindow* window, bool save) {
  if (!window) return false;
  bool ok = true;
  if (!save) {
    ForEachInside(window, [](wxWindow* w) { return !w->GetValidator() || w->GetValidator()->TransferToWindow(); }, ok);
    return ok;
  }
  ForEachInside(window, [window](wxWindow* w) { return !w->GetValidator() || w->GetValidator()->Validate(window); },
                ok);
  if (!ok) return false;
  ForEachInside(window, [](wxWindow* w) { return !w->GetValidator() || w->GetValidator()->TransferFromWindow(); }, ok);
  return ok;
}

// ---- whole numbers

QIntValidator::QIntValidator(int* value, int min, int max) : m_value(value), m_min(min), m_max(max) {}

bool QIntValidator::Parse(const CString& text, int& value) { return QUtilsConvert::ShownText2Int(text, value); }

bool QIntValidator::Validate(wxWindow*) {
  wxWindow* control = GetWindow();
  int v = 0;
  if (!Parse(TextOf(control), v)) return Refuse(control, FormatRangeMessage(L"ids_dlg_enter_integer", CString()));
  // Both limits belong to the range: with 1 to 99, the numbers 1 and 99 pass while 0 and 100 are
  // refused.
  if (v < m_min || v > m_max)
    return Refuse(control, FormatRangeMessage(L"ids_dlg_enter_integer_range", FormatString(L"%d", m_min),
                                              FormatString(L"%d", m_max)));
  return true;
}

bool QIntValidator::TransferToWindow() {
  if (m_value) SetTextOf(GetWindow(), FormatString(L"%d", *m_value));
  return true;
}

// Parses the text again but does not check the range, so it relies on Validate having passed
// first, as UpdateData arranges. With a null m_value the field is checked but nothing is stored.
bool QIntValidator::TransferFromWindow() {
  int v = 0;
  if (!Parse(TextOf(GetWindow()), v)) return false;
  if (m_value) *m_value = v;
  return true;
}

// ---- numbers

QDoubleValidator::QDoubleValidator(double* value, double min, double max, int decimals)
    : m_value(value), m_min(min), m_max(max), m_decimals(decimals) {}

bool QDoubleValidator::Parse(const CString& text, double& value) {
  return QUtilsConvert::ShownText2Double(text, value);
}

CString QDoubleValidator::Format(double value, int decimals) {
  CString s = QUtilsConvert::Double2StringShown(value, decimals < 0 ? 0 : decimals);
  // Zeros are cut only when decimals were asked for; those ending a whole number such as 100 are
  // part of its value.
  if (decimals > 0) QUtilsConvert::Remove_Trailing_Zeros(s);
  return s;
}

bool QDoubleValidator::Validate(wxWindow*) {
  wxWindow* control = GetWindow();
  double v = 0;
  if (!Parse(TextOf(control), v)) return Refuse(control, FormatRangeMessage(L"ids_dlg_enter_number", CString()));
  // The full parsed number is compared; m_decimals affects only how the limits are written in the
  // message.
  if (v < m_min || v > m_max)
    return Refuse(control, FormatRangeMessage(L"ids_dlg_enter_number_range", Format(m_min, m_decimals),
                                              Format(m_max, m_decimals)));
  return true;
}

// The field keeps only the formatted text, so a later save stores the number parsed from that
// text, not the digits the variable had before.
bool QDoubleValidator::TransferToWindow() {
  if (m_value) SetTextOf(GetWindow(), Format(*m_value, m_decimals));
  return true;
}

bool QDoubleValidator::TransferFromWindow() {
  double v = 0;
  if (!Parse(TextOf(GetWindow()), v)) return false;
  if (m_value) *m_value = v;
  return true;
}

// ---- texts

QTextValidator::QTextValidator(CString* value, int maxChars) : m_value(value), m_maxChars(maxChars) {}

bool QTextValidator::Validate(wxWindow*) {
  wxWindow* control = GetWindow();
  // A negative m_maxChars switches the length check off.
  if (m_maxChars >= 0 && TextOf(control).GetLength() > m_maxChars)
    return Refuse(control, FormatRangeMessage(L"ids_dlg_enter_max_chars", FormatString(L"%d", m_maxChars)));
  return true;
}

bool QTextValidator::TransferToWindow() {
  if (m_value) SetTextOf(GetWindow(), *m_value);
  return true;
}

bool QTextValidator::TransferFromWindow() {
  if (m_value) *m_value = TextOf(GetWindow());
  return true;
}

// ---- spin buttons

namespace {

// The field holds the number and the range; the button is only its two arrows. It stays
// at 0 in -1..1, so neither arrow is ever greyed and each click, refused, puts it back
// at 0 without a further event (moving it from its own click handler would make the
// toolkit send the opposite step, again and again).
void ArrowsOnly(wxSpinButton* spin) {
  spin->SetRange(-1, 1);
  spin->SetValue(0);
}

}  // namespace

// The handlers keep copies of the field pointer and the limits, so the field must live as long as
// the button can send events. min must not exceed max, as std::clamp requires.
void AttachSpinBuddy(wxSpinButton* spin, wxTextCtrl* field, int min, int max) {
  if (!spin || !field) return;
  ArrowsOnly(spin);
  auto step = [field, min, max](int delta) {
    int v = min;
    // An unreadable text steps to min in either direction: with min 1, up starts from 0 and down
    // from 2, and both arrive at 1.
    if (!QIntValidator::Parse(CString(field->GetValue().wc_str()), v)) v = min - delta;
    // A typed number beyond the range is pulled back by either arrow: in 1 to 10, a 50 becomes 10.
    v = std::clamp(v + delta, min, max);
    // As typed: the field's change event tells the dialog.
    field->SetValue(wxString::Format("%d", v));
  };
  spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) {
    e.Veto();  // the field holds the number, not the button
    step(+1);
  });
  spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) {
    e.Veto();
    step(-1);
  });
}

// The limits are in tenths, so 5 and 100 allow 0.5 to 10. Counting in whole tenths keeps repeated
// steps from gathering binary rounding errors.
void AttachTenthSpinBuddy(wxSpinButton* spin, wxTextCtrl* field, int minTenths, int maxTenths) {
  if (!spin || !field) return;
  ArrowsOnly(spin);
  auto step = [field, minTenths, maxTenths](int delta) {
    double value = 0;
    int tenths = minTenths - delta;
    if (QDoubleValidator::Parse(CString(field->GetValue().wc_str()), value))
      tenths = static_cast<int>(std::lround(value * 10));
    tenths = std::clamp(tenths + delta, minTenths, maxTenths);
    field->SetValue(wxString(QUtilsConvert::TenthsShown(tenths).GetString()));
  };
  spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) {
    // The veto keeps the button at 0, in the middle of its range, so both arrows go on working.
    e.Veto();
    step(+1);
  });
  spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) {
    e.Veto();
    step(-1);
  });
}
