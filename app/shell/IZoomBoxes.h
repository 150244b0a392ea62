#pragma once
// The main frame's zoom and raster boxes as the views see them. The main frame
// installs itself; tests install a fake. Without one, the views act as the Parts of
// the program that need the main frame say: they log and use neutral values.
#include "foundation/QNumber.h"

class IZoomBoxes {
 public:
  virtual ~IZoomBoxes() = default;
  // The zoom box's value in percent (its text without "%"); 0 when it is no number.
  virtual int GetZoomPercent() const = 0;
  virtual void SetZoomPercent(int zoom) = 0;
  virtual bool CanZoomIn() const = 0;
  virtual bool CanZoomOut() const = 0;
  // Writes the next larger (up) or smaller value of the list into the box; with
  // Shift and Ctrl held, one percent more or less. Returns it.
  virtual int StepZoom(bool up, int current) = 0;
  virtual QNumber GetRaster() const = 0;
  virtual void SetRaster(const QNumber& raster) = 0;
  // Whether the raster follows the zoom.
  virtual bool GetAutoRaster() const = 0;
};

// The installed boxes, or null.
IZoomBoxes* GetZoomBoxes();
void SetZoomBoxes(IZoomBoxes* boxes);
