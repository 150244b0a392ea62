#pragma once
// QCircle: a circle given by its centre and a point of its circumference (the tangent
// point); the radius is their distance, rounded. A closed shape with line and fill
// properties and hatching that can carry a text with its own font, drawn in its bounding
// square. It neither turns nor mirrors; a text read from an older file keeps the turns
// it was stored with (written back while they are not 0).
//
// The position of the base is set to the bounding square after each handle drag.
// Element: "circle" with "centerx", "centery", "tangentx", "tangenty".
#include <utility>
#include <vector>

#include "drawing/DRAWOBJ.h"
#include "drawing/EFont.h"
#include "foundation/QPoint.h"

class QCircle : public CDrawObj {
 public:
  static const wchar_t* const kLogSource;

  // Centre and tangent point at the point.
  explicit QCircle(const CPoint& p);
  // Reads the element on which the reader stands.
  explicit QCircle(CMarkup* reader);
  ~QCircle() override;

  const QPoint& GetCenter() const { return m_center; }
  const QPoint& GetTangent() const { return m_tangent; }
  void SetCenter(CPoint p) { m_center = QPoint(p); }
  void SetTangent(const CPoint& p) { m_tangent = QPoint(p); }
  // Move the centre to x (or y); the tangent point follows, the radius stays.
  void SetCenterX(const QNumber& x);
  void SetCenterY(const QNumber& y);
  // The distance of the rounded centre and tangent point, rounded.
  int GetRadius() const;
  int GetArea() const;
  int GetLegacyTurns() const { return m_legacyTurns; }

  void SetRadius(int r) override;
  bool IsCircle() override { return true; }
  int GetHandleCount(int zoom) const override;
  CPoint GetHandle(int n) override;
  CursorKind GetHandleCursor(int n) override;
  void MoveHandleTo(int& n, CPoint p, int ratio) override;
  bool IsTooSmallToDrawTrackers(CDC* dc) override;
  int Intersects(const CPoint& p, int tolerance) override;
  int Intersects(const CRect& q) const override;
  void Otoc(int) override {}
  // The centre and the tangent point turn.
  void TurnAbout(CPoint centre, int degrees) override;
  bool CanTurnAbout(int) const override { return true; }
  void Draw(CDC* dc, const ObjColors& colors, double sx, double sy, double lineCoef, int flag) const override;
  bool IsZeroSize() override { return false; }
  bool CanHoldText() const override { return true; }
  bool IsClosed() const override { return true; }
  void RegisterProps(IPropertyChanger* pc) override;
  void Update_Points_In_Properties_Panel(IPropertyChanger* pc) override;
  void SaveToXml(CMarkup* writer) const override;
  CSize GetSize() override;
  void MoveBy(const CSize& offset) override;
  CRect GetInvalidateRect() override;
  const EFont* GetEfont() const override { return &m_font; }
  EFont* GetEditableEfont() override { return &m_font; }
  int IsValid() const override;
  CPoint GetAxis() const override;
  CString GetPropNameForListOfObjects() override;
  void Resize(double f) override;
  CPoint Get_Anchor_For_Scroll_To_Position() override;
  void Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>* circles) override;

 private:
  // The bounding square, from the rounded centre and the integer radius.
  CRect Square() const;
  static void Log(int line);

  QPoint m_center;
  QPoint m_tangent;
  EFont m_font;
  int m_legacyTurns = 0;
};
