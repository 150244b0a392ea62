#pragma once
// The main frame's zoom and raster boxes for tests: the zoom list of the program,
// the values kept as numbers; installed while the object lives.
#include <vector>

#include "shell/IZoomBoxes.h"

class FakeZoomBoxes : public IZoomBoxes {
 public:
  FakeZoomBoxes() { SetZoomBoxes(this); }
  ~FakeZoomBoxes() override { SetZoomBoxes(nullptr); }

  int GetZoomPercent() const override { return zoom; }
  void SetZoomPercent(int z) override { zoom = z; }
  bool CanZoomIn() const override { return zoom < 5000; }
  bool CanZoomOut() const override { return zoom > 10; }
  int StepZoom(bool up, int current) override {
    static const int list[] = {10, 25, 35, 50, 75, 100, 150, 200, 300, 500, 1000, 3000};
    int next = current;
    if (fine) {
      next = current + (up ? 1 : -1);
    } else if (up) {
      for (int v : list)
        if (v > current) {
          next = v;
          break;
        }
    } else {
      for (int v : list)
        if (v < current) next = v;
    }
    zoom = next;
    return next;
  }
  QNumber GetRaster() const override { return raster; }
  void SetRaster(const QNumber& r) override { raster = r; }
  bool GetAutoRaster() const override { return autoRaster; }

  int zoom = 100;
  QNumber raster{50};
  bool autoRaster = false;
  bool fine = false;  // Shift and Ctrl held
};
