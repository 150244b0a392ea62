#pragma once
// The image export options: which area of the view is exported (0 the editing area with
// the frame, reference grid and title block, 1 the editing area alone, 2 the area the
// objects occupy), whether a one-pixel frame is drawn round the image, and its colour,
// shown as a sample. The frame tick is read when OK closes the dialog; a radio click
// changes only the area.
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include "dlg/QCanvas.h"
#include "WinTypes.h"
#include "ui/QDlgTranslator.h"

class QDlgExport : public QDlgTranslator, public QCanvasPainter {
 public:
  static constexpr int kTemplate = 129;
  // The radios of areas 0, 1 and 2.
  static constexpr int kAreaIds[3] = {185, 179, 180};
  static constexpr int kIdFrame = 184, kIdColour = 182, kIdSample = 214;

  explicit QDlgExport(wxWindow* parent);

  // An area outside 0 to 2 stays as it is unless the user picks one.
  void SetArea(int area) { m_area = area; }
  int GetArea() const { return m_area; }
  void SetFrame(bool frame) { m_frame = frame; }
  bool GetFrame() const { return m_frame; }
  void SetColour(COLORREF colour) { m_colour = colour; }
  COLORREF GetColour() const { return m_colour; }

  bool OnInitDialog() override;
  bool TransferDataFromWindow() override;
  void Paint(CDC* dc, const CRect& client) override;

  wxRadioButton* GetAreaRadio(int area) const { return m_areas[area]; }
  wxCheckBox* GetFrameCheck() const { return m_frameCheck; }
  QCanvas* GetSample() const { return m_sample; }

 private:
  void OnArea(wxCommandEvent& event);
  void OnColour(wxCommandEvent& event);

  int m_area = 2;
  bool m_frame = false;
  COLORREF m_colour = 0;
  wxRadioButton* m_areas[3] = {};
  wxCheckBox* m_frameCheck = nullptr;
  QCanvas* m_sample = nullptr;
};

