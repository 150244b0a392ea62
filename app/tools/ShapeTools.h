#pragma once
// The shape tools. The rectangle tools (rectangle, rounded rectangle, ellipse, chord,
// pie, arc) make a shape of zero size at the press and let the first select tool drag
// its corner to the mouse: one undo step per shape, and the tool stays current. The
// circle tool makes its circle at the first move, fixes the centre with a click and
// the radius with the next; the three-point arc tool fixes its points click by click.
// The point tool adds a point to the selected polyline or wire where the mouse is on
// an edge, or removes the vertex under the mouse; each change is one undo step.
//
// Shapes that come out with no size (a circle of radius 0, an arc of three equal
// points, a rectangle released where it was pressed) are removed and the select tool
// becomes current.
#include "CString.h"
#include "tools/CDrawTool.h"

class QArc_3_P;
class QCircle;
class QPoly;
class QRect;

namespace Tools {

class CRectTool : public CDrawTool {
 public:
  explicit CRectTool(int shape);

  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonDblClk(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  // A shape being dragged is kept as dragged so far (one step), or removed while it
  // has no size yet.
  void OnCancel(QCommonView* view) override;
  bool EndWork(MyDoc* doc, QCommonView* view, bool record) override;
  void ForgetDocument(const MyDoc* doc) override;

  // The shape code of the objects a rectangle tool of the shape makes.
  static int ShapeCode(int toolShape);
  QRect* GetShape() const;

 private:
  HeldObject<QRect> m_shape;  // from the press to the release
};

class QCircleTool : public CDrawTool {
 public:
  QCircleTool();

  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  // The unfinished circle is removed.
  void OnCancel(QCommonView* view) override;
  bool EndWork(MyDoc* doc, QCommonView* view, bool record) override;
  void ForgetDocument(const MyDoc* doc) override;

  QCircle* GetCircle() const;
  // 0 placing the centre, 1 setting the radius.
  int GetStep() const { return m_step; }

 private:
  void Repaint(QCommonView* view, const CRect& before);

  HeldObject<QCircle> m_circle;
  int m_step = 0;
};

class QArc_3_P_Tool : public CDrawTool {
 public:
  QArc_3_P_Tool();

  // Asks for the first point.
  void Prepare(QCommonView* view) override;
  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  // The unfinished arc is removed.
  void OnCancel(QCommonView* view) override;
  bool EndWork(MyDoc* doc, QCommonView* view, bool record) override;
  void ForgetDocument(const MyDoc* doc) override;

  QArc_3_P* GetArc() const;
  // Which of the three points is set next (0, 1, 2).
  int GetStep() const { return m_step; }

 private:
  HeldObject<QArc_3_P> m_arc;
  int m_step = 0;
};

class QAddRemovePointTool : public CDrawTool {
 public:
  enum Action { kNone = 0, kAdd = 1, kRemove = 2 };
  static constexpr int kCursorAdd = 273, kCursorRemove = 274;

  QAddRemovePointTool();

  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  void ForgetDocument(const MyDoc* doc) override;

  int GetAction() const { return m_action; }
  // The segment a point would be added to (its end vertex, from 1) or the vertex that
  // would go (from 1).
  int GetIndex() const { return m_index; }

 private:
  int m_action = kNone;
  CPoint m_point{0, 0};
  HeldObject<QPoly> m_poly;  // the selected polyline; not the tool's own
  int m_index = 0;
  CString m_hint;
};

}  // namespace Tools
