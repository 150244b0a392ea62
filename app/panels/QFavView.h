#pragma once
// The favourites pane without its window: the favourite symbols as a grid of
// thumbnails, left to right and wrapping at the pane's width. Ctrl and the mouse
// wheel change the cell size through six steps; a click chooses the symbol for
// insertion; Delete removes the thumbnail under the mouse. The list itself is the
// application's (CAppCore::GetFavourites). The window shows what this class draws and
// hands it its mouse and keys through IFavViewPort.
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "WinTypes.h"

class CDC;

// What the favourites pane needs of its window.
class IFavViewPort {
 public:
  virtual ~IFavViewPort() = default;
  virtual void Repaint() = 0;
  virtual int GetClientWidth() const = 0;
  // The name of the thumbnail under the mouse, shown at a client point; hidden again.
  virtual void ShowTooltip(const CString& text, const CPoint& client) = 0;
  virtual void HideTooltip() = 0;
  virtual void TakeFocus() = 0;
};

class QFavView {
 public:
  static const wchar_t* const kLogSource;
  static constexpr int kCellSizes[] = {35, 42, 51, 61, 74, 89};
  static constexpr int kStartSizeIndex = 3, kThumbInset = 5, kTooltipOffset = 30;
  static constexpr COLORREF kBackground = RGB(163, 228, 215), kHoverColor = RGB(251, 238, 230);

  explicit QFavView(IFavViewPort* port);
  ~QFavView();
  QFavView(const QFavView&) = delete;
  QFavView& operator=(const QFavView&) = delete;

  // The pane while its window exists, else null.
  static QFavView* GetInstance();
  // Repaints the pane, when there is one (after a favourite was added).
  static void Redraw();

  // The cell size, shared by every favourites pane, and its step in kCellSizes.
  static int GetCellSize();
  static int GetSizeIndex();
  static void SetSizeIndex(int index);

  // The cells of count entries of size s in a client width w: left to right from
  // (0, 0), a cell that would cross the right edge starting the next row.
  static std::vector<CRect> Layout(int count, int s, int w);
  // The entry whose cell holds the client point, or -1.
  int HitTest(const CPoint& point) const;
  int GetHover() const { return m_hover; }
  const CString& GetTooltipText() const { return m_tooltip; }

  void Draw(CDC* dc, const CRect& client) const;

  // The wheel: with Ctrl a step larger (delta > 0) or smaller. Always handled, so the
  // pane never scrolls.
  bool OnMouseWheel(bool ctrl, int delta);
  void OnMouseMove(const CPoint& point);
  // The mouse left the pane: no thumbnail is under it any more.
  void OnMouseLeave();
  // A click: the favourite becomes the symbol to insert and, in a drawing, the symbol
  // tool starts; then the pane takes the keys.
  void OnLButtonUp(const CPoint& point);
  void OnKeyDown(UINT key);

 private:
  int Count() const;
  void SetHover(int index, const CRect& cell);

  IFavViewPort* m_port;
  int m_hover = -1;
  CString m_tooltip;
  CPoint m_lastMouse{-1, -1};
};
