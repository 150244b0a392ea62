#pragma once
// The dimension tools of the diagram views. The linear and aligned tools take three
// clicks: the two measured points, which snap to the page's dimensioning points within
// 100 units, and the place of the dimension line. The circle tool snaps to the nearest
// circle of the page and measures its diameter with a second click. The dimension
// exists in the document from the first move; each finished one is one undo step, and
// the tool stays current for the next. A small square over the content marks the
// snapped point.
#include <utility>
#include <vector>

#include "tools/CDrawTool.h"

class QDimCircle;
class QDimLine;
class QDocShared;

namespace Tools {

// The square that marks a snapped point: 14 pixels about it, a pen 3 pixels wide of
// the colour reference 16744447, drawn over the content so that drawing it again
// takes it away. The marker of a first point may be kept on the screen while the
// next point is chosen; the tool takes it away when the dimension is finished or
// given up.
class SnapMarker {
 public:
  static constexpr COLORREF kColour = 16744447;
  static constexpr int kHalf = 7, kWidth = 3;

  // Takes the marker from where it is drawn and draws it at the document point; with
  // unlessSame, nothing when it is drawn there already.
  void MoveTo(QCommonView* view, const CPoint& docPoint, bool unlessSame = false);
  // The marker stays on the screen where it is; the next one is drawn anew.
  void Keep();
  // Takes the marker and the kept one from the screen.
  void Hide();
  // Forgets the marker without erasing it (the view has dropped it).
  void Reset();
  void ForgetView(const QCommonView* view);
  bool IsShown() const { return m_view != nullptr; }
  CPoint GetPoint() const { return m_point; }

 private:
  static void Toggle(QCommonView* view, const CPoint& clientPoint, int tag);

  QCommonView* m_view = nullptr;  // where it is drawn; null when not drawn
  CPoint m_point{0, 0};           // document units
  CPoint m_client{0, 0};          // where it is drawn
  QCommonView* m_keptView = nullptr;
  CPoint m_kept{0, 0};
};

// The linear and aligned tools.
class QDimTool : public CDrawTool {
 public:
  // The measured points snap to the page's points nearer than this.
  static constexpr int kSnapDistance = 100;

  // The page's dimensioning points refreshed, the view repainted.
  virtual void Start(QCommonView* view);
  // The dimension line through the point, in the tool's direction.
  virtual void SetThirdPoint(int x, int y) = 0;
  // Forgets the marker without erasing it: the view has repainted or dropped it.
  void ResetSnapMarker() { m_marker.Reset(); }

  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonUp(QCommonView*, UINT, const CPoint&) override {}
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  // An unfinished dimension is removed.
  void OnCancel(QCommonView* view) override;
  bool EndWork(MyDoc* doc, QCommonView* view, bool record) override;
  void ForgetDocument(const MyDoc* doc) override;
  void ForgetOverlays(const QCommonView* view) override;

  // The point nearest to p within the snap distance (the first of equally near ones);
  // p itself when none is that near.
  static CPoint SnapToPoints(const std::vector<CPoint>& points, const CPoint& p);

  QDimLine* GetDim() const;
  // 0 first point, 1 second point, 2 the place of the dimension line.
  int GetStep() const { return m_step; }
  const SnapMarker& GetMarker() const { return m_marker; }

 protected:
  explicit QDimTool(int shape);

  int m_step = 0;
  CPoint m_a{0, 0}, m_b{0, 0};
  HeldObject<QDimLine> m_dim;
  SnapMarker m_marker;
  const QDocShared* m_page = nullptr;  // whose points the document holds
};

class QDimToolLinear : public QDimTool {
 public:
  QDimToolLinear();
  void SetThirdPoint(int x, int y) override;
  // The direction for a third point p of a dimension from a to b: horizontal (1) when
  // only its x lies between theirs, vertical (2) when only its y does, along the longer
  // side of their box when both do, 0 (the direction stays) when neither does.
  static int DirectionFor(const CPoint& a, const CPoint& b, const CPoint& p);
};

class QDimToolAligned : public QDimTool {
 public:
  QDimToolAligned();
  void SetThirdPoint(int x, int y) override;
};

class QDimToolCircle : public CDrawTool {
 public:
  // A circle is found when the mouse is nearer than this to it.
  static constexpr int kSnapDistance = 100;

  QDimToolCircle();
  // The circles of the page gathered, the view repainted.
  virtual void Start(QCommonView* view);
  void ResetSnapMarker() { m_marker.Reset(); }

  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonUp(QCommonView*, UINT, const CPoint&) override {}
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnCancel(QCommonView* view) override;
  bool EndWork(MyDoc* doc, QCommonView* view, bool record) override;
  void ForgetDocument(const MyDoc* doc) override;
  void ForgetOverlays(const QCommonView* view) override;

  QDimCircle* GetDim() const;
  // 0 choosing the circle and the first point, 1 the second point.
  int GetStep() const { return m_step; }
  const SnapMarker& GetMarker() const { return m_marker; }

 private:
  void Gather(QCommonView* view);

  int m_step = 0;
  CPoint m_a{0, 0}, m_b{0, 0};
  std::vector<std::pair<CPoint, double>> m_circles;
  HeldObject<QDimCircle> m_dim;
  SnapMarker m_marker;
  CPoint m_centre{0, 0};
  double m_radius = 0;
  bool m_found = false;
  const QDocShared* m_page = nullptr;  // whose circles the list holds
};

}  // namespace Tools
