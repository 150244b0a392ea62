#pragma once
// The dialogs of the symbols that draw themselves, each with a live preview drawn by the
// dialog:
// - Dialogs::QDlgHr, a logic gate: its function, outline style, input layout, number of
//   inputs and which inputs are inverted;
// - Dialogs::QDlgTr, a transformer: the turns of up to six coils of each winding and the
//   core line style.
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <array>

#include "dlg/GateDialogs.h"
#include "dlg/QCanvas.h"
#include "shell/DiagramDialogs.h"
#include "ui/QDlgTranslator.h"

class CDC;
class QHradlo;

namespace Dialogs {

// The gate as the dialog shows it: radio indexes and check boxes.
struct GateForm {
  int function = 1;     // 0 AND, 1 NAND, 2 OR, 3 NOR, 4 BUFFER, 5 INVERTOR, 6 EX-OR, 7 EX-NOR
  int outline = 0;      // 0 distinctive outlines ("1"), 1 rectangle with a sign ("2")
  int layout = 1;       // 0 serried, 1 spread
  int inputs = 1;       // 0..7 for 1..8 inputs
  std::array<bool, 8> inverted{};

  static GateForm From(const QHradlo& gate);
  void ApplyTo(QHradlo& gate) const;
  // BUFFER and INVERTOR have one input and no inversions.
  bool IsSingleInput() const { return function == 4 || function == 5; }
};

// The preview of the gate about (cx, cy), in device pixels, y downwards.
void PaintGatePreview(CDC* dc, int cx, int cy, const GateForm& form);
// The preview of a transformer of these turns and core in the rectangle
// (530, 129)-(800, 950) in tenths of a millimetre of the screen.
void PaintTransformerPreview(CDC* dc, const TransformerDialog& form);

class QDlgHr : public QDlgTranslator, public QCanvasPainter {
 public:
  static constexpr int kTemplate = 111;
  static constexpr int kFunctionIds[8] = {117, 118, 119, 120, 121, 122, 125, 126};
  static constexpr int kOutlineIds[2] = {105, 106};
  static constexpr int kLayoutIds[2] = {107, 108};
  static constexpr int kInputIds[8] = {109, 110, 124, 112, 113, 114, 115, 116};
  static constexpr int kFirstInverted = 1012;

  explicit QDlgHr(wxWindow* parent);
  void SetGate(QHradlo* gate) { m_gate = gate; }
  bool OnInitDialog() override;
  bool TransferDataFromWindow() override;
  void Paint(CDC* dc, const CRect& client) override;
  const GateForm& GetForm() const { return m_form; }

 private:
  void ShowForm();
  void ReadControls();
  void OnChange(wxCommandEvent& event);
  void EnableInputs(bool all);

  QHradlo* m_gate = nullptr;
  GateForm m_form;
  wxRadioButton* m_functions[8] = {};
  wxRadioButton* m_outlines[2] = {};
  wxRadioButton* m_layouts[2] = {};
  wxRadioButton* m_inputs[8] = {};
  wxCheckBox* m_inverted[8] = {};
  QCanvas* m_preview = nullptr;
};

class QDlgTr : public QDlgTranslator, public QCanvasPainter {
 public:
  static constexpr int kTemplate = 117;
  static constexpr int kPrimaryIds[6] = {133, 136, 134, 135, 137, 138};
  static constexpr int kSecondaryIds[6] = {127, 132, 139, 140, 141, 142};
  static constexpr int kCoreIds[4] = {128, 129, 130, 131};

  explicit QDlgTr(wxWindow* parent);
  void SetForm(const TransformerDialog& form) { m_form = form; }
  const TransformerDialog& GetForm() const { return m_form; }
  bool OnInitDialog() override;
  bool TransferDataFromWindow() override;
  void Paint(CDC* dc, const CRect& client) override;

 private:
  // False (and a message) when an edit holds no whole number.
  bool ReadControls(bool tell);

  TransformerDialog m_form;
  wxTextCtrl* m_primary[6] = {};
  wxTextCtrl* m_secondary[6] = {};
  wxRadioButton* m_cores[4] = {};
  QCanvas* m_preview = nullptr;
};

}  // namespace Dialogs
