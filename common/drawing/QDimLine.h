#pragma once
// QDimLine: a linear dimension between A and B, horizontal, vertical or aligned with
// A-B; the dimension line passes through C, and extension lines run from the measured
// points to it. Not valid (not written, not drawn) until its direction is set.
//
// Element "dim_line": "ax", "ay", "bx", "by", "cx", "cy", "dir", "ct" (the custom text,
// when set), and inside it the label's element.
#include "drawing/QDim.h"

class QDimLine : public QDim {
 public:
  enum DimDirection : int {
    dir_none = 0,
    dir_horizontal = 1,
    dir_vertical = 2,
    dir_aligned = 3,
  };

  QDimLine(const CPoint& a, const CPoint& b, const CPoint& c);
  // Reads the element "dim_line" the reader stands on; the page becomes its document.
  QDimLine(CMarkup* reader, QDocSxe* page);
  ~QDimLine() override;

  const QPoint& GetPointC() const { return m_c; }
  int GetDirection() const { return m_direction; }
  // C, and the direction unless d is 0; then the label is placed.
  void SetPointC_And_Dir(const QPoint& c, DimDirection d);

  // The ends of the dimension line.
  void Calc_Dim_Points(CPoint& p1, CPoint& p2) const;
  // The measured text; "0" without a direction or off a diagram.
  CString Get_Line_Length(const CPoint& p1, const CPoint& p2, const QDimStyle& style) const;
  // Radians: -pi/2 for a vertical dimension, along A-B (readable) for an aligned one.
  double Get_Text_Angle() const;
  // The lines, without the check that the dimension lies on a diagram (style preview).
  void DrawInternal(CDC* dc, double sx, double sy) const;

  void Position_Label(bool record) override;
  int GetHandleCount(int) const override { return 3; }
  // 1 A, 2 B, 3 C.
  CPoint GetHandle(int n) override;
  void MoveHandleTo(int& n, CPoint p, int ratio) override;
  void DrawTracker(CDC* dc, TrackerState state) override;
  int Intersects(const CPoint& p, int tolerance) override;
  int Intersects(const CRect& r) const override;
  // On a diagram page and with a direction only; colours and line coefficient unused.
  void Draw(CDC* dc, const ObjColors& colors, double sx, double sy, double lineCoef, int flag) const override;
  // 10085 and 10086 set C; the label is placed again.
  void ChangeProperty(PropertyType id, const CString& value, bool& changed, int flag) override;
  void SaveToXml(CMarkup* writer) const override;
  void MoveBy(const CSize& offset) override;
  CRect GetInvalidateRect() override;
  int IsValid() const override { return m_direction != dir_none ? 1 : 0; }

 protected:
  void RegisterMoreProps(IPropertyChanger* pc) override;

 private:
  void Calc_Aligned_Dim_Points(CPoint& p1, CPoint& p2) const;
  void Draw_Ext_Line(CDC* dc, const QDimStyle& style, CPoint from, CPoint to) const;
  static void Draw_Dim_Line_Floor_Plan(CDC* dc, CPoint p1, CPoint p2, COLORREF color, double sx, double sy);

  QPoint m_c;
  int m_direction = dir_none;
};
