#pragma once
// The line width and colour child dialog: a width from 1 to 100 in a field with a spin
// button, and a colour button. Every change of the width's text and every colour chosen
// tells the parent (kMsgChanged, value 0).
#include "WinTypes.h"
#include "dlg/CRHGenericChildDialog.h"

class QColourButton;
class wxTextCtrl;
class wxSpinButton;

namespace Dialogs {

class QDlgInitValuesLine : public CRHGenericChildDialog {
 public:
  static constexpr int kTemplate = 187, kIdWidth = 1107, kIdSpin = 1106, kIdColour = 1193;
  static constexpr int kMsgChanged = 0x529;
  static constexpr int kMinWidth = 1, kMaxWidth = 100;

  int GetTemplateId() const override { return kTemplate; }

  // Stores the values and shows them.
  void SetWidthAndColor(int width, COLORREF colour);
  // Reads the width (with its range check: a refused width gets the range message and
  // false, the values untouched) and gives the width and the colour button's colour.
  bool GetWidthAndColor(int& width, COLORREF& colour);

  wxTextCtrl* GetWidthField() const { return m_widthField; }
  QColourButton* GetColourButton() const { return m_colourButton; }

 protected:
  void BuildControls() override;
  void OnInitDialog() override;

 private:
  int m_width = 0;
  COLORREF m_colour = 0;
  wxTextCtrl* m_widthField = nullptr;
  wxSpinButton* m_spin = nullptr;
  QColourButton* m_colourButton = nullptr;
};

}  // namespace Dialogs
