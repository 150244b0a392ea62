#pragma once
// The about box: the program's artwork stretched over the whole box with the version
// drawn over it in proportion, whatever the box's size. A click anywhere in it closes
// it with OK; Escape and the close button cancel it.
#include <memory>

#include "CString.h"
#include "Geometry.h"
#include "dlg/QCanvas.h"
#include "ui/QDlgTranslator.h"

class CDC;
class CImageSurface;

class CAboutDlg : public QDlgTranslator, public QCanvasPainter {
 public:
  static constexpr int kTemplate = 100, kIdCanvas = 1337;
  // The artwork's own size in pixels; the box opens at this client size.
  static constexpr int kArtWidth = 756, kArtHeight = 376;
  static constexpr COLORREF kVersionColour = RGB(186, 186, 186);

  explicit CAboutDlg(wxWindow* parent = nullptr);
  ~CAboutDlg() override;

  // Draws the artwork once, for every paint of this box.
  bool OnInitDialog() override;

  // Where the version goes in a client rectangle: its right edge at 1150/1200 of the
  // width, 300 pixels wide, its top at 170/595 of the height, 100 pixels high.
  static CRect GetVersionRect(const CRect& client);
  // The artwork, drawn at its own size; null when it cannot be made.
  static std::unique_ptr<CImageSurface> MakeArtwork();
  // The artwork stretched over the client rectangle (nothing without one), then the
  // version right-aligned in its rectangle in 15-point Arial.
  static void Draw(CDC* dc, const CRect& client, const CImageSurface* art, const CString& version);

  // QCanvasPainter: the box's whole client area, which its canvas covers.
  void Paint(CDC* dc, const CRect& client) override;
  QCanvas* GetCanvas() const { return m_canvas; }

 private:
  // Ends the box with the code (hides it when it is not modal).
  void EndWith(int code);

  QCanvas* m_canvas = nullptr;  // takes the clicks and the keyboard focus
  std::unique_ptr<CImageSurface> m_art;
};
