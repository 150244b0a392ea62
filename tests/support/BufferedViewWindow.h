#pragma once
// A view's window as the program's canvas is, without a screen: the back buffer
// (CViewBuffer) that keeps what was drawn, in which what the view invalidated is drawn
// anew when the window paints; scrolls move the kept image, zoom steps show it scaled.
// It records what FakeViewWindow records.
#include "FakeViewWindow.h"
#include "Surfaces.h"
#include "views/QCommonView.h"
#include "views/ViewBuffer.h"

class BufferedViewWindow : public FakeViewWindow {
 public:
  BufferedViewWindow(int width, int height) : FakeViewWindow(width, height), m_buffer(width, height), m_screen(width, height) {}

  void Invalidate(bool erase) override {
    FakeViewWindow::Invalidate(erase);
    m_buffer.InvalidateAll();
  }
  void InvalidateRect(const CRect& rect, bool erase) override {
    FakeViewWindow::InvalidateRect(rect, erase);
    m_buffer.InvalidateRect(rect);
  }
  void ScrollContent(int dx, int dy) override { m_buffer.Scroll(dx, dy); }
  void ShowScaledContent(double scale, double dx, double dy) override {
    m_buffer.ShowScaled(scale, dx, dy);
    Update();
  }
  void Update() override {
    FakeViewWindow::Update();
    Paint();
  }
  // What a paint does: the invalid part drawn anew into the buffer, the buffer copied to
  // the screen and the overlays drawn over it.
  void Paint() {
    m_buffer.Render(m_view);
    m_buffer.CopyTo(m_screen.Surface());
    if (m_view && !m_buffer.IsScaled()) {
      CDC& dc = m_screen.GetDC();
      CSaveDC saved(&dc);
      m_view->DrawOverlays(&dc);
    }
  }
  void Attach(QCommonView* view) { m_view = view; }
  const CViewBuffer& GetBuffer() const { return m_buffer; }
  // What the screen shows.
  CImageSurface& GetScreen() { return m_screen; }

 private:
  QCommonView* m_view = nullptr;
  CViewBuffer m_buffer;
  CImageSurface m_screen;
};
