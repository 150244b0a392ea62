#pragma once
// Rotating the selection by an angle: the angle in whole degrees, the centre of the
// turn in whole tenths of a millimetre, and whether an unturned copy stays. The spin
// buttons step the angle within -359..359 and the centre within -1000..1000; OK takes
// an angle of -359..359 and a centre of -10000..10000 (a translated range message and
// the dialog stays open otherwise).
#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "ui/QDlgTranslator.h"

class QDlgRotate : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 139, kIdAngle = 1018, kIdAngleSpin = 1020, kIdX = 1021, kIdY = 1022,
                       kIdXSpin = 1023, kIdYSpin = 1024, kIdCopy = 1245;
  static constexpr int kMaxAngle = 359, kSpinCentre = 1000, kMaxCentre = 10000;

  explicit QDlgRotate(wxWindow* parent);

  int m_angle = 0;
  int m_x = 0;
  int m_y = 0;
  bool m_copy = false;

  // The fields are checked (and read) once, in window order, by TransferDataFromWindow.
  bool Validate() override { return true; }
  bool TransferDataToWindow() override;
  bool TransferDataFromWindow() override;

  wxTextCtrl* GetAngleField() const { return m_angleField; }

 private:
  wxTextCtrl* m_angleField = nullptr;
  wxCheckBox* m_copyBox = nullptr;
};

