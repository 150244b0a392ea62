#pragma once
// QRect: the shapes described by a bounding rectangle: the rectangle (shape 1), the
// rounded rectangle (2), the ellipse (3), the chord (8), the pie (9), the arc (10, a part
// of the ellipse's outline) and the outlet (15, a connection point of a symbol). The
// shape code tells them apart; every operation branches on it.
//
// Rectangles and ellipses turn by any angle and mirror (IRotateFlip); rectangles,
// rounded rectangles and ellipses can hold a text with its own font. Chords, pies and
// arcs keep their start and end points as offsets from the integer centre (radial
// points: only their direction from the centre decides where the curve begins and
// ends) and have two extra handles for them; arcs carry arrow heads. Outlets are the
// pins of a part description: drawn only while asked for, with a running number.
//
// Elements: "rect", "roundRect", "ellipse", "chord", "pie", "arc", "outlet". Flips are
// written as "h" and "v" (only when set) so that a mirrored shape survives a save.
#include <memory>
#include <utility>
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "drawing/EFont.h"
#include "drawing/IRotateFlip.h"

class CDC;
class CMarkup;
class IPropertyChanger;

class QRect : public IRotateFlip {
 public:
  // The source name under which the shapes log.
  static const wchar_t* const kLogSource;

  // The rectangle as the position, no flips, angle 0, font size 200 (the drawing tools).
  QRect(const CRect& rect, Shape shape);
  // Reads the element on which the reader stands, as the shape.
  QRect(CMarkup* reader, Shape shape);
  ~QRect() override;

  // The shape of a document element: "rect", "roundRect", "ellipse", "chord", "pie",
  // "arc" or "outlet"; shapeNone for any other name.
  static Shape ShapeFromElement(const CString& element);
  // The shape read from a document element, or null when the element is of another kind
  // or the shape is not valid (an outlet is always kept).
  static std::unique_ptr<QRect> FromXmlElement(const CString& element, CMarkup* reader);

  // ---- own geometry
  CSize GetRoundness() const { return m_roundness; }
  void SetRoundness(CSize s) { m_roundness = s; }
  // Start and end of a chord, pie or arc relative to the integer centre.
  CSize GetStartOffset() const { return m_start; }
  CSize GetEndOffset() const { return m_end; }
  void SetStartOffset(CSize s) { m_start = s; }
  void SetEndOffset(CSize s) { m_end = s; }
  bool GetArrowFlip() const { return m_arrowFlip; }
  // Toggles which end of an arc carries a one-sided arrow head.
  void FlipArrow() { m_arrowFlip = !m_arrowFlip; }
  // Moves the start and end points onto the ellipse of the current position along their
  // present directions.
  void RecalcAngles();
  // Puts the start (true) or end (false) point at the angle (tenths, counterclockwise as
  // seen) on the ellipse.
  void SetArcAngle(bool start, int tenths);
  // Puts the start (true) or end (false) point where the ray from the centre through p
  // meets the ellipse. Nothing when a semi-axis is under 10 or p is the centre.
  void MoveEllipseHandle(bool start, const CPoint& p);
  // Rectangle: height × width; ellipse: their product × π / 4; other shapes 0.
  int GetArea() const;
  // The world transform of the shape: about its axis flip and turn, then (when turned)
  // the scale, then the transform in force on dc.
  void PrepareXForm(CDC* dc, XFORM& out, double sx, double sy) const;

  // ---- operations of the base
  int GetHandleCount(int zoom) const override;
  CPoint GetHandle(int n) override;
  CursorKind GetHandleCursor(int n) override;
  void MoveHandleTo(int& n, CPoint p, int keepRatio) override;
  int Intersects(const CPoint& p, int tolerance) override;
  int Intersects(const CRect& q) const override;
  void Otoc(int turns) override;
  // A rectangle, rounded rectangle or ellipse turns its angle; a chord, pie or arc drawn
  // without an angle turns its start and end and, by an odd number of quarter turns, its
  // rectangle (an ellipse turns into itself only by whole quarter turns, a circle by
  // any angle); an outlet only moves.
  void TurnAbout(CPoint centre, int degrees) override;
  bool CanTurnAbout(int degrees) const override;
  void Draw(CDC* dc, const ObjColors& colors, double sx, double sy, double lineCoef, int flag) const override;
  bool IsZeroSize() override;
  void ChangeProperty(PropertyType id, const CString& value, bool& changed, int flag) override;
  CString GetLabelForListOfObjects() override;
  void RegisterProps(IPropertyChanger* pc) override;
  void Update_Points_In_Properties_Panel(IPropertyChanger* pc) override;
  void SaveToXml(CMarkup* writer) const override;
  CString PrintObjPosition() override;
  CRect GetInvalidateRect() override;
  const EFont* GetEfont() const override { return &m_font; }
  EFont* GetEditableEfont() override { return &m_font; }
  int IsValid() const override;
  CString GetPropNameForListOfObjects() override;
  void Resize(double f) override;
  bool GetPropertyValue(PropertyType id, CString& value) const override;
  bool HasFillOrHatch() override;
  bool Is_Rotate_Handle(int n) override;
  void Priprav_Kotovaci_Zlomy(std::vector<QPoint>* points) override;
  void Priprav_Kotovaci_Ticks(std::vector<int>* ticks, bool horizontal) override;
  void Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>* circles) override;

 private:
  bool IsChordPieArc() const { return m_nShape == shapeChord || m_nShape == shapePie || m_nShape == shapeArc; }
  bool IsRectOrEllipse() const { return m_nShape == shapeRectangle || m_nShape == shapeEllipse; }
  bool FilledOrText() const;
  // The shape is drawn in a frame other than its position's: turned, or (for chords,
  // pies and arcs, which are not symmetric) mirrored.
  bool DrawnInOwnFrame() const;
  // The start and end points as the arc runs in the drawing's frame for an unturned
  // shape: mirrored about the axis by the flips, and exchanged by one flip (a mirror
  // reverses the direction of the curve).
  void SeenStartEnd(const CPoint& centre, CPoint& s, CPoint& e) const;
  void DrawArcArrow(CDC* dc, const CRect& r, CPoint c, CPoint s, CPoint e, double sx, double sy) const;
  void DrawOutlet(CDC* dc, const CPoint& p) const;
  CRect GetInvalidateRect_Chord_Pie_Arc_Simple(const CRect& r) const;
  void Kotovaci_Zlomy_Wall(std::vector<QPoint>* points, int a) const;
  static void Log(int line);

  CSize m_roundness{40, 40};
  CSize m_start{-40, 40};
  CSize m_end{-40, -40};
  int m_legacyTurns = 0;
  bool m_arrowFlip = false;
  EFont m_font;
};
