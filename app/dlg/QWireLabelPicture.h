#pragma once
// The illustration of the wire-numbering page: where the distances a, b and c of wire
// numbers are measured. A wire leaves a pin; its number stands a beside the wire and b
// along it from the wire's end; the number of a wire link stands c from the link's mark.
#include <wx/window.h>

class QWireLabelPicture : public wxWindow {
 public:
  static constexpr int kWidth = 230, kHeight = 120;

  QWireLabelPicture(wxWindow* parent, wxWindowID id);

 private:
  void OnPaint(wxPaintEvent& event);
};
