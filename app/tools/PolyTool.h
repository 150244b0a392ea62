#pragma once
// The polyline tool draws point by point the objects that are lists of points: the
// line (shape 4), the polygon (9), the polyline (10) and the Bézier curve (11). The
// first click makes the object, each further click fixes a point (or, on a curve, a
// whole cubic segment whose control points keep the curve smooth through the clicked
// points) and is an undo step; the last point follows the mouse, with Ctrl along a
// multiple of 45 degrees. A line ends with its second click and the tool stays for the
// next; the others end with a double click or the right button, and a curve also
// with a click on a symbol pin. Each end is an undo step of the finished object.
// Backspace takes back the last point (segment); Esc keeps what was drawn.
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "tools/CDrawTool.h"

class QPoly;
class QSettings;

namespace Tools {

class QPolyTool : public CDrawTool {
 public:
  explicit QPolyTool(int shape);

  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  // The mouse stays captured while an object is drawn.
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonDblClk(QCommonView* view, UINT flags, const CPoint& point) override;
  // As the double click.
  void OnRButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnBackspace(QCommonView* view) override;
  // The object stays as drawn, its moving end too: one undo step.
  void OnCancel(QCommonView* view) override;
  bool EndWork(MyDoc* doc, QCommonView* view, bool record) override;
  void ForgetDocument(const MyDoc* doc) override;

  // The pins of the diagram page shown, where a curve may end (diagrams only).
  void PrepareOutlets(QCommonView* view);
  // The line colour, width and type that new lines take when the settings reuse them.
  static void ApplyInitLineSettings(QPoly* obj, QSettings* settings);

  // The object's shape code for a tool shape; 0 for a shape without one.
  static int ShapeCode(int toolShape);
  QPoly* GetObject() const;
  const std::vector<CPoint>& GetPins() const { return m_pins; }

  // The construction of a curve's control points (per coordinate, integer division
  // toward zero): mid(a, b) = b + (a - b) / 2; towards(f, g) = f + (g - f) / 4, a
  // quarter of 0 counting as 1.
  static CPoint Mid(const CPoint& a, const CPoint& b);
  static CPoint Towards(const CPoint& f, const CPoint& g);

 private:
  bool IsBezier() const { return m_drawShape == kShapeBezier; }
  // The pin nearest the point (document units) within the pin tolerance of the view.
  bool PinAt(QCommonView* view, const CPoint& at, CPoint& pin) const;
  // The curve's control points for the mouse at s.
  static void AdjustControls(QPoly* curve, const CPoint& s);
  // The click at s fixes the moving end and starts the next point or segment.
  void AddClickPoint(QPoly* obj, const CPoint& s);
  // The object is finished and one undo step. With trim, a last point (or segment)
  // left where the one before ends, as by the first click of a double click, goes.
  // An object given up before it has a size goes instead, without a step.
  void Finish(QCommonView* view, bool trim);
  static void TrimLast(QPoly* obj);
  // Whether every point of the object (every node of a curve) lies where its first does.
  static bool HasNoSize(QPoly* obj);
  void Repaint(QCommonView* view, const CRect& before, QPoly* obj);

  HeldObject<QPoly> m_obj;
  std::vector<CPoint> m_pins;
  CPoint m_lastFixed{0, 0};
  CString m_hint;
};

}  // namespace Tools
