#pragma once
// QArc_3_P: an arc of a circle through three points: it starts at the first point,
// passes through the second and ends at the third. Each point is a handle. Points that
// define no circle (on one line, or two of them the same) make a straight line from the
// first point to the last one given. An outline only: no fill, no hatch, no text, no
// arrows.
//
// The position of the base is not the geometry here: it is set to the area to repaint
// after each handle drag. Element: "arc_3p" with "p_1x" … "p_3y".
#include "drawing/DRAWOBJ.h"
#include "foundation/QPoint.h"

class QArc_3_P : public CDrawObj {
 public:
  static const wchar_t* const kLogSource;

  // All three points at the point (the arc tool starts with it).
  explicit QArc_3_P(const CPoint& p);
  // Reads the element on which the reader stands.
  explicit QArc_3_P(CMarkup* reader);
  ~QArc_3_P() override;

  void Set_Point_1(const CPoint& p) { m_p1 = QPoint(p); }
  void Set_Point_2(const CPoint& p) { m_p2 = QPoint(p); }
  void Set_Point_3(const CPoint& p) { m_p3 = QPoint(p); }
  const QPoint& GetPoint1() const { return m_p1; }
  const QPoint& GetPoint2() const { return m_p2; }
  const QPoint& GetPoint3() const { return m_p3; }
  // The bounding square of the circle and the start and end of the counterclockwise
  // arc through the three points; false when they define no circle.
  bool GetArc(CRect& square, CPoint& start, CPoint& end) const;

  int GetHandleCount(int zoom) const override;
  CPoint GetHandle(int n) override;
  CursorKind GetHandleCursor(int n) override;
  void MoveHandleTo(int& n, CPoint p, int ratio) override;
  bool IsTooSmallToDrawTrackers(CDC* dc) override;
  int Intersects(const CPoint& p, int tolerance) override;
  int Intersects(const CRect& q) const override;
  void Draw(CDC* dc, const ObjColors& colors, double sx, double sy, double lineCoef, int flag) const override;
  bool IsZeroSize() override;
  void ChangeProperty(PropertyType id, const CString& value, bool& changed, int mode) override;
  void RegisterProps(IPropertyChanger* pc) override;
  void Update_Points_In_Properties_Panel(IPropertyChanger* pc) override;
  void SaveToXml(CMarkup* writer) const override;
  CSize GetSize() override;
  void MoveBy(const CSize& offset) override;
  // The three points turn.
  void TurnAbout(CPoint centre, int degrees) override;
  bool CanTurnAbout(int) const override { return true; }
  CRect GetInvalidateRect() override;
  int IsValid() const override;
  CPoint GetAxis() const override;
  CString GetPropNameForListOfObjects() override;
  void Resize(double f) override;

 private:
  // The line that stands for the arc when the points define no circle.
  void GetLine(CPoint& a, CPoint& b) const;
  CRect Position_From_Three_Points() const;
  static void Log(int line);

  QPoint m_p1;
  QPoint m_p2;
  QPoint m_p3;
};
