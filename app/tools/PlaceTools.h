#pragma once
// Small tools that place or change objects by hand. The outlet tool places the
// connection points of a symbol: each outlet follows the mouse until a click drops
// it, and the next move brings the next. The cable tool draws a straight line across
// wires of a diagram and places a cable symbol on the wires it crossed.
#include <vector>

#include "tools/CDrawTool.h"

class QRect;
struct QSpojSegment;

namespace Tools {

class QOutletTool : public CDrawTool {
 public:
  QOutletTool();

  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  // Drops the outlet where it is (one undo step); the tool stays current.
  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  // The outlet following the mouse is removed.
  void OnCancel(QCommonView* view) override;
  bool EndWork(MyDoc* doc, QCommonView* view, bool record) override;
  void ForgetDocument(const MyDoc* doc) override;

  QRect* GetOutlet() const;

 private:
  HeldObject<QRect> m_outlet;
};

class QCableTool : public CDrawTool {
 public:
  static constexpr int kCursor = 263;
  // The line: a solid pen 10 pixels wide of the colour reference 16711680 (blue).
  static constexpr COLORREF kColour = 16711680;
  static constexpr int kWidth = 10;
  // How far the cable symbol reaches beyond the outermost wires crossed.
  static constexpr int kOverhang = 100;

  QCableTool();

  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  // Takes the line away and, in a diagram, places the cable on the wires it crossed.
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
  // The line is taken away.
  void OnCancel(QCommonView* view) override;
  void ForgetOverlays(const QCommonView* view) override;

  // The ends of the line of the drag from the press (left, top) to the mouse (right,
  // bottom), in client pixels: horizontal along the bottom when (bottom - top) <
  // (right - left), signed, else vertical along the right.
  static void LineEnds(const CRect& drag, CPoint& from, CPoint& to);
  // The extent along the line of the crossings: from the smallest less the overhang to
  // the largest plus it. False for no crossings.
  static bool CableExtent(const std::vector<QSpojSegment>& crossed, int& first, int& last);

  bool IsLineShown() const { return m_lineView != nullptr; }

 private:
  // Draws the line of the drag, or takes it away, in the view.
  void ToggleLine(QCommonView* view);
  // The line of the drag, in place of the one shown.
  void ShowLine(QCommonView* view);
  void HideLine();
  void PlaceCable(QCommonView* view);

  CRect m_drag{0, 0, 0, 0};
  bool m_dragging = false;  // from this tool's press to its release
  QCommonView* m_lineView = nullptr;  // where the line is drawn; null when not drawn
  CPoint m_lineFrom{0, 0}, m_lineTo{0, 0};
};

}  // namespace Tools
