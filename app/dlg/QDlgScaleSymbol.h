#pragma once
// The scale dialog of the symbol editor: a vertical slider from 30 % (bottom) to 300 %
// (top) and the scale it shows, which may also be typed (the slider follows). Every
// scale tried is previewed through the symbol view's scaling interface; the caller reads
// the scale back after OK, which refuses a typed value out of range.
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "ui/QDlgTranslator.h"

class IScaleSymbol;

class QDlgScaleSymbol : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 215, kIdSlider = 1142, kIdValue = 1140;
  static constexpr int kMin = 30, kMax = 300;
  // The slider's tick positions: 300 %, 100 % and 30 %.
  static constexpr int kTicks[] = {30, 230, 300};

  explicit QDlgScaleSymbol(wxWindow* parent);

  void SetScale(int percent);
  int GetScale() const { return m_scale; }
  // The view that previews every scale tried; may be null.
  void SetScaling(IScaleSymbol* preview) { m_preview = preview; }
  bool OnInitDialog() override;

  wxSlider* GetSlider() const { return m_slider; }
  // The slider moved to the position (330 - scale): the scale shown and previewed.
  void OnSliderMoved(int position);
  // A number typed into the box: a scale in range moves the slider and is previewed.
  void OnValueTyped();

 private:
  wxSlider* m_slider = nullptr;
  wxTextCtrl* m_value = nullptr;
  IScaleSymbol* m_preview = nullptr;
  int m_scale = 100;
};
