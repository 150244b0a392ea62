#pragma once
// The drawing tools: every interactive way of drawing or editing in a drawing view is
// one tool, a process-wide object in one list. The current shape chooses the tool: the
// views hand each mouse event to the first tool of the list whose shape matches, with
// the mouse flags (MK_ bits) and the point in client pixels. The tools snap and measure
// their tolerances themselves.
#include <vector>

#include "Geometry.h"
#include "WinTypes.h"

class QCommonView;

namespace Tools {

// Shape numbers: the current shape chooses the tool.
constexpr int kShapeSelect = 0, kShapePan = 1, kShapeWire = 2, kShapeJunction = 3, kShapeLine = 4,
              kShapeRect = 5, kShapeRoundRect = 6, kShapeEllipse = 7, kShapeCircle = 8, kShapePolygon = 9,
              kShapePolyline = 10, kShapeBezier = 11, kShapeText = 12, kShapeSymbol = 13, kShapeTrafo = 15,
              kShapePaste = 16, kShapeChord = 17, kShapePie = 18, kShapeArc = 19, kShapeArc3P = 20,
              kShapeOutlet = 21, kShapeCable = 22, kShapeAddRemovePoint = 23, kShapeCopyStyle = 24,
              kShapeDimLinear = 25, kShapeDimAligned = 26, kShapeDimCircle = 27;

// The view commands the tools post or answer to.
constexpr UINT kCmdEscape = 32783, kCmdProperties = 32785, kCmdSelect = 32787, kCmdPan = 32976,
               kCmdWireOrthogonal = 32830, kCmdWireSloping = 33189, kCmdJunction = 32874;

// Object kinds that the text and symbol tools create.
constexpr int kKindSymbol = 0, kKindLettering = 100, kKindText = 101, kKindGate = 10330, kKindTrafo = 10026;

class CDrawTool {
 public:
  // Appends the tool to the list.
  explicit CDrawTool(int shape);
  virtual ~CDrawTool();
  CDrawTool(const CDrawTool&) = delete;
  CDrawTool& operator=(const CDrawTool&) = delete;

  // Base: captures the mouse and remembers the flags and the point.
  virtual void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point);
  virtual void OnRButtonDown(QCommonView* view, UINT flags, const CPoint& point);
  virtual void OnLButtonDblClk(QCommonView* view, UINT flags, const CPoint& point);
  // Base: releases the capture; a click without movement ends the tool (shape 0).
  virtual void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point);
  virtual void OnRButtonUp(QCommonView* view, UINT flags, const CPoint& point);
  // Base: remembers the point.
  virtual void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point);
  virtual void OnEditProperties(QCommonView* view);
  // Base: back to the select tool.
  virtual void OnCancel(QCommonView* view);
  virtual void OnBackspace(QCommonView* view);
  virtual void Prepare(QCommonView* view);

  int GetShape() const { return m_drawShape; }

  // The first tool of the list with the shape; null when none has it.
  static CDrawTool* FindTool(int shape);
  // The tool of the current shape.
  static CDrawTool* GetCurrentTool() { return FindTool(m_nCurrentShape); }
  static const std::vector<CDrawTool*>& GetTools() { return m_tools; }

  // When the mouse has left the window at its left or top edge: the tool cancels,
  // the select tool is chosen and the capture is released.
  void CancelIfOutside(QCommonView* view, const CPoint& point);
  // The cursor of a shape tool (rectangle, ellipse, line ...).
  static void SetShapeCursor(QCommonView* view, int shape);
  static int ShapeCursorResource(int shape);
  // The tolerance in document units with which a click hits an object: 600 / zoom + 1;
  // 6 without a view.
  static int GetHitTolerance(QCommonView* view);

  static int m_nCurrentShape;
  static int m_nDownFlags;
  static CPoint m_ptDown;
  static CPoint m_ptLast;
  static int m_nObjectKind;

 protected:
  static void Capture(QCommonView* view);
  static void Release(QCommonView* view);
  static bool HasCapture(QCommonView* view);
  static void SetCursor(QCommonView* view, int resource);
  static void PostCommand(QCommonView* view, UINT command);
  // The client point in document units, on the raster or not.
  static CPoint ToDoc(QCommonView* view, const CPoint& point, bool snap);

  int m_drawShape;
  int m_nHandle = 0;

 private:
  static std::vector<CDrawTool*> m_tools;
};

}  // namespace Tools
