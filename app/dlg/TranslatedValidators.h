#pragma once
// The data exchange of the program's dialogs: each validator ties one control to a value
// of its dialog. Showing the values (UpdateData false) writes every value into its
// control; reading them (UpdateData true) checks the controls in window order and stops
// at the first refused one, which gets the focus after a translated message (through the
// shell's message box) says what is wanted; nothing is read then. wx's own validators
// speak English only, so dialogs use these.
//
// The validators sit on text fields and editable combo boxes (any wxTextEntry).
#include <climits>

#include <wx/validate.h>

#include "CString.h"

class wxSpinButton;
class wxTextCtrl;
class wxWindow;

// Shows the values (save false) or checks and reads them (save true) for the window and
// all the controls inside it; false when a control refused its text.
bool UpdateData(wxWindow* window, bool save);

// A whole number in min ... max. A text that is no whole number (an optional sign and
// digits, white space around) gets "ids_dlg_enter_integer", one outside the range
// "ids_dlg_enter_integer_range" with the limits.
class QIntValidator : public wxValidator {
 public:
  QIntValidator(int* value, int min = INT_MIN, int max = INT_MAX);
  QIntValidator(const QIntValidator& other) = default;
  wxObject* Clone() const override { return new QIntValidator(*this); }
  bool Validate(wxWindow* parent) override;
  bool TransferToWindow() override;
  bool TransferFromWindow() override;

  // The number of the text; false when it is none (also beyond the range of int).
  static bool Parse(const CString& text, int& value);

 private:
  int* m_value;
  int m_min, m_max;
};

// A number in min ... max, typed with "." or "," as the decimal mark and shown with the
// given decimal places (trailing zeros dropped) and the user's decimal separator. "ids_dlg_enter_number" for a text
// that is no number, "ids_dlg_enter_number_range" for one outside the range.
class QDoubleValidator : public wxValidator {
 public:
  QDoubleValidator(double* value, double min, double max, int decimals = 2);
  QDoubleValidator(const QDoubleValidator& other) = default;
  wxObject* Clone() const override { return new QDoubleValidator(*this); }
  bool Validate(wxWindow* parent) override;
  bool TransferToWindow() override;
  bool TransferFromWindow() override;

  static bool Parse(const CString& text, double& value);
  // The number as the field shows it.
  static CString Format(double value, int decimals);

 private:
  double* m_value;
  double m_min, m_max;
  int m_decimals;
};

// A text of at most maxChars characters (-1: any length); a longer one gets
// "ids_dlg_enter_max_chars" with the limit.
class QTextValidator : public wxValidator {
 public:
  explicit QTextValidator(CString* value, int maxChars = -1);
  QTextValidator(const QTextValidator& other) = default;
  wxObject* Clone() const override { return new QTextValidator(*this); }
  bool Validate(wxWindow* parent) override;
  bool TransferToWindow() override;
  bool TransferFromWindow() override;

 private:
  CString* m_value;
  int m_maxChars;
};

// Ties a spin button to the text field beside it, as a buddy: the arrows step the number
// in the field within min ... max (starting from the field's number, or from min when
// it holds none) and write it there as a user would type it. The field itself keeps
// whatever is typed; its validator judges it when the values are read.
void AttachSpinBuddy(wxSpinButton* spin, wxTextCtrl* field, int min, int max);
// The same for a number with one decimal place: the arrows step it by a tenth within
// minTenths ... maxTenths (in tenths), from the field's number rounded to tenths, and
// write it with the user's decimal separator.
void AttachTenthSpinBuddy(wxSpinButton* spin, wxTextCtrl* field, int minTenths, int maxTenths);

// The translated message of a key with "%1" and "%2" replaced.
CString FormatRangeMessage(const wchar_t* key, const CString& first, const CString& second = CString());
