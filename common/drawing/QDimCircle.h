#pragma once
// QDimCircle: a diameter dimension: one line from A to B with a head at A (or at both
// ends), labelled with the diameter prefix and the value the dimension tool measured.
//
// Element "dim_circle": "ax", "ay", "bx", "by", "val" (the value in document units),
// "arr2" = 1 for two heads, "ct" (the custom text, when set), and inside it the label's
// element.
#include "drawing/QDim.h"

class QDimCircle : public QDim {
 public:
  // The prefix of every circle dimension's value, from the settings.
  static CString m_diameter_prefix;

  explicit QDimCircle(const CPoint& a);
  // Reads the element "dim_circle" the reader stands on; the page becomes its document.
  QDimCircle(CMarkup* reader, QDocSxe* page);
  ~QDimCircle() override;

  bool Get_Has_2_Arrows() const { return m_twoArrows; }
  void Set_Has_2_Arrows(bool two) { m_twoArrows = two; }
  int Get_Value() const { return m_value; }
  void Set_Value(int value) { m_value = value; }
  // The value in the style's form; empty off a diagram.
  CString Get_Value_Formatted(const QDimStyle& style) const;

  void Position_Label(bool record) override;
  int GetHandleCount(int) const override { return 2; }
  // 1 A, 2 B.
  CPoint GetHandle(int n) override;
  void MoveHandleTo(int& n, CPoint p, int ratio) override;
  int Intersects(const CPoint& p, int tolerance) override;
  int Intersects(const CRect& r) const override;
  // Nothing when A equals B; drawn also off a diagram.
  void Draw(CDC* dc, const ObjColors& colors, double sx, double sy, double lineCoef, int flag) const override;
  void SaveToXml(CMarkup* writer) const override;
  CRect GetInvalidateRect() override;

 private:
  static void TakePrefixFromSettings();

  bool m_twoArrows = false;
  int m_value = 0;
};
