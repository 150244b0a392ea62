#pragma once
// QLabel: a small one-line text attached to another object (the attribute and
// wire-name labels of curves, the value labels of dimensions, the wire numbers of
// wires). Its box is the measured text centred on a point and it may be turned
// about that centre; the owner decides where it goes and what it says, and lends it
// its font through IFontProvider at every measure and draw.
#include "CString.h"
#include "drawing/DRAWOBJ.h"
#include "Geometry.h"
#include "WinTypes.h"

class CDC;
class CMarkup;
class IFontProvider;

class QLabel : public CDrawObj {
 public:
  explicit QLabel(IFontProvider& provider);

  bool IsEmpty() const { return m_text.IsEmpty(); }
  int GetAngle() const { return m_angle; }
  void SetAngle(double radians);
  // The centre of the box (the label's point and axis).
  CPoint GetPivot() const;
  // The size of the text in the provider's font; (0, 0) for no text.
  CSize GetTextSize() const;
  // The box becomes the text's size centred on p.
  void Position_2_Center_Point(const CPoint& p);
  // The box becomes the text's size centred on its current centre.
  void Refresh() override;

  // Reads the child "label" of the reader's current element, when there is one.
  void FromXml(CMarkup* markup);
  // Adds the element "label" at the writer's current level.
  void SaveToXml(CMarkup* markup) const override;

  // Draws the text turned about the centre of its box, in the provider's font, within
  // the transform in force. The scale and line arguments are not used.
  void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
            int flag) const override;
  // The text centred on one line in box, turned by the label's angle about the box's
  // centre; the transform in force is kept around it.
  void DrawInner(CDC* dc, CRect box) const;
  void DrawTracker(CDC* dc, TrackerState state) override;

  int Intersects(const CPoint& p, int tolerance) override;
  int Intersects(const CRect& r) const override;
  void RecalcPointForHitTest(CPoint& p) const override;
  bool IsZeroSize() override { return false; }

 private:
  void PrepareXFormForTransformation(CDC* dc, XFORM& xf) const;
  void PrepareFormForDraw(CDC* dc, double scaleX, double scaleY, int angle) const;

  IFontProvider* m_pFontProvider;  // not owned
  int m_angle = 0;                 // tenths of a degree, about the centre of the box
};
