#pragma once
// QPoly: a drawing object made of an ordered list of vertices: the line (shape 4), the
// polygon (5), the polyline (6), the Bézier curve (7: nodes at the vertices 0, 3, 6, …
// with two control points between each pair of nodes) and the base of the wire (12).
//
// Besides its vertices a curve holds two scale factors for its line-end symbols, a wire
// name, a map of named attributes and a list of labels keyed by attribute name (or
// "_name" for the label that shows the wire name). The curve owns its labels: they live
// exactly as long as their entry in the list, and a label handed out by Delete_QLabel
// belongs to the caller. Through IFontProvider the labels take their font from the curve.
//
// Elements: "line", "polygon", "polyline", "polybezier" (the wire writes "wire" and adds
// its own attributes). Attributes and labels are written for Bézier curves only.
#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "CString.h"
#include "drawing/DRAWOBJ.h"
#include "Geometry.h"
#include "drawing/IFontProvider.h"
#include "foundation/QNumber.h"
#include "foundation/QPoint.h"

class CDC;
class CMarkup;
class IPropertyChanger;
class QDocShared;
class QLabel;
class QSettingsNumberingWire;

class QPoly : public CDrawObj, public IFontProvider {
 public:
  using Attributes = std::map<CString, CString>;
  // The angle and length texts of the segment before a vertex (0, 1) and of the segment
  // after it (2, 3), as the property pane shows them.
  using AnglesLens = std::array<CString, 4>;

  // The source name under which curves log.
  static const wchar_t* const kLogSource;

  QPoly();
  // Base from the rectangle, the given shape, fill switched on; no vertices.
  QPoly(const CRect& rect, Shape shape);
  // Reads the element on which the reader stands, for the shape, in the document.
  QPoly(CMarkup* reader, Shape shape, QDocShared* document);
  ~QPoly() override;
  QPoly(const QPoly&) = delete;
  QPoly& operator=(const QPoly&) = delete;

  // The curve of a document element: "line", "polyline", "polygon" or "polybezier".
  // Null for any other name, and for a line or polyline of zero size, which a document
  // does not keep.
  static std::unique_ptr<QPoly> FromXmlElement(const CString& element, CMarkup* reader, QDocShared* document);

  // ---- vertices (indices from 0; handle numbers from 1)
  int GetPointsCount() const { return static_cast<int>(m_points.size()); }
  // Vertex i; (0, 0) and a log record for an index outside the vertices.
  QPoint GetPoint(int i) const;
  const std::vector<QPoint>& GetPoints() const { return m_points; }
  // The first (true) or last (false) vertex, rounded; (0, 0) without vertices.
  CPoint GetEndingPoint(bool first) const;
  // The first vertex (needs 2 vertices); 1, or 0 after logging.
  int DejPrvni(CPoint* out) const;
  // The last vertex (needs 1).
  int DejPosledni(CPoint* out) const;
  // The second-to-last and the last vertex (needs 2).
  int DejPredPosledni(CPoint& beforeLast, CPoint& last) const;
  // The third vertex from the end (needs 3).
  int DejPredPredPosledni(CPoint* out) const;
  // Sets vertex i (logged outside the vertices); the bounds are not recomputed.
  void SetPointAt(int i, const CPoint& p);
  // Sets the last vertex (needs 1), or the last two (need 2); recomputes the bounds.
  void NastavPosledniBody(const CPoint& last);
  void NastavPosledniBody(const CPoint& beforeLast, const CPoint& last);
  // The wire-numbering settings of the diagram the curve lies on; null elsewhere.
  QSettingsNumberingWire* GetSettingsNumberingWire() const;
  // "/page.zone" of the first (true) or last (false) vertex on a diagram page; an empty
  // text (logged) on any other document.
  CString GetPageAndZone(bool first) const;

  // ---- vertex editing
  // Append one vertex and recompute the bounds.
  void AddPoint(const CPoint& p);
  void AddPoint(const QPoint& p);
  void AddPoint(int x, int y);
  void AddPoint(double x, double y);
  // Inserts at the index (a Bézier curve gets a whole segment: (p.x − 100, p.y), p and
  // (p.x + 100, p.y)); recomputes the bounds. An index outside 0..count is logged and
  // nothing is inserted.
  void AddPoint(int index, const CPoint& p);
  // Whether the vertex of the handle may go (see RemovePoint).
  bool CanRemovePoint(int handle) const;
  // Removes the vertex of the handle; a Bézier curve loses the node with its two control
  // points. False when CanRemovePoint is false. The bounds are not recomputed.
  bool RemovePoint(int handle);
  // Removes the last n vertices (at most all); nothing with fewer than 2 vertices.
  void RemoveLastPoint(int n);
  // Reverses the order of the vertices: the start and end symbols change places.
  void FlipArrow();
  // With at least 4 vertices: moves the first two (true) or the last two (false).
  void ShapeWire(bool first, const CSize& offset);
  // The bounding rectangle becomes the bounding box of the rounded vertices.
  void RecalcBounds();

  // ---- transformations
  void MoveBy(const CSize& offset) override;
  // Moves the vertices by the offset of r's top-left corner from the rounded bounds; the
  // bounds become r exactly; 0 when r equals the rounded bounds.
  int MoveTo(const CRect& r) override;
  void RotatePoints(CPoint centre, int degrees) override;
  // Mirrors about the horizontal line y = axis; recomputes the bounds.
  void ToggleHorizontal(int axis) override;
  // Mirrors about the vertical line x = axis; recomputes the bounds.
  void ToggleVertical(int axis) override;
  void Resize(double factor) override;
  // x multiplied by sx, y by sy; recomputes the bounds.
  void Scale(double sx, double sy);

  // ---- measures
  // Sum of the rounded lengths of the segments.
  int CalcLength() const;
  // Area of a polygon of at least 3 vertices; 0 otherwise.
  int GetArea() const;
  bool IsZeroSize() override;
  int IsSingleLine() const override;
  bool IsClosed() const override;
  // "angle°, length" of the last segment, for the status while a line is drawn.
  CString PrintObjPositionWithAngle() const;
  // Integer means of the rounded coordinates; 0 without vertices.
  int CalcAverageX() const;
  int CalcAverageY() const;

  // ---- handles
  int GetHandleCount(int zoom) const override;
  CPoint GetHandle(int n) override;
  CursorKind GetHandleCursor(int n) override;
  bool IsTooSmallToDrawTrackers(CDC* dc) override;
  // Drags the vertex of the handle; a Bézier node drags its control points, a control
  // point with smooth set mirrors the opposite one through its node.
  void MoveHandleTo(int& handle, CPoint p, int smooth) override;
  static bool IsHandleNode(int handle) { return (handle - 1) % 3 == 0; }

  // ---- hit tests
  int Intersects(const CPoint& p, int tolerance) override;
  int Intersects(const CRect& r) const override;
  // Whether a segment (or, closed, the closing segment) lies within the tolerance of p;
  // segment receives the number of the segment's end vertex (1-based).
  int IntersectsEdges(const CPoint& p, int tolerance, int& segment, bool closed) const;

  // ---- other operations of the base
  double Get_Arrow_Scale_X() override { return m_arrowScaleX; }
  double Get_Arrow_Scale_Y() override { return m_arrowScaleY; }
  void Set_Arrow_Scale_X(double scale) override { m_arrowScaleX = scale; }
  void Set_Arrow_Scale_Y(double scale) override { m_arrowScaleY = scale; }
  CString GetWireName() override { return m_wireName; }
  // The same without a copy, for comparing many names.
  const CString& WireNameRef() const { return m_wireName; }
  void SetWireName(const CString& name) override { m_wireName = name; }
  void SetWireName_From_Properties(const CString& name) override;
  void SetCable(const CString&) override {}
  // The cable name; empty here, the wire has one.
  virtual CString GetCable() const { return CString(); }
  CPoint Get_Anchor_For_Scroll_To_Position() override;
  void Priprav_Kotovaci_Zlomy(std::vector<QPoint>* points) override;

  // ---- drawing
  void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
            int flag) const override;
  // The outline of the shape through the points with the pen and brush selected in dc.
  void Draw_Inner(Shape shape, CDC* dc, const std::vector<CPoint>& points, double scaleX, double scaleY,
                  int width, COLORREF color) const;
  void DrawTracker(CDC* dc, TrackerState state) override;

  // ---- font of the labels
  using CDrawObj::GetEfont;
  // The wire-name font of the diagram's font collection; the default font elsewhere.
  EFont GetEfont() override;

  // ---- labels and attributes
  // A new label for the key with the text, centred on the point (or on the curve's point
  // at parameter 0.5); returns it (owned by the curve).
  QLabel* Add_Attribute_Label(const CString& key, const CString& text, const CPoint* centre);
  QLabel* Add_Attribute_Label(const CString& key, const CString& text);
  // Appends a label under the key; the curve owns it from then on.
  QLabel* Add_Label(const CString& key, std::unique_ptr<QLabel> label);
  QLabel* Add_Wire_Name_Label();
  // Sets the text of every "_name" label (their rectangles are not refreshed).
  void Update_Wire_Name_Label(const CString& text);
  // Takes the first entry that holds the label out of the list and hands the label to
  // the caller (dropping the result destroys it); null when no entry holds it.
  std::unique_ptr<QLabel> Delete_QLabel(QLabel* label);
  // Drops the labels whose attribute is gone and gives the others their attribute's value;
  // the "_name" labels stay.
  void Make_Sure_Labels_Correspond_To_The_Attributes();
  bool Contains_Label_With_Key(const CString& key) const;
  // The key of the label's entry; empty when the curve does not hold it.
  CString GetLabelKey(const QLabel* label) const;
  void SetAttribValue(const CString& name, const CString& value) override;
  Attributes GetAttribs() const { return m_attributes; }
  void SetAttribs(const Attributes& attributes) { m_attributes = attributes; }
  // The attribute's value into value; value unchanged when the name is absent.
  void Get_Attribute_Value_By_Name(const CString& name, CString& value) const;
  int GetChildrenCount() override { return static_cast<int>(m_labels.size()); }
  bool HasChild(int i) override { return i > 0 && i <= GetChildrenCount(); }
  // The label of entry i (1-based); null (logged) outside 1..count.
  CDrawObj* GetChild(int i) override;
  // Every label takes the size of its text about its centre.
  void Refresh() override;

  // ---- property pane
  void RegisterProps(IPropertyChanger* pc) override;
  void Update_Points_In_Properties_Panel(IPropertyChanger* pc) override;
  bool GetPropertyValue(PropertyType id, CString& value) const override;
  void ChangeProperty(PropertyType id, const CString& value, bool& changed, int flag) override;
  // Sets the x (or y) of vertex i and gives the texts of its two segments.
  void SetPoint(int i, bool x, QNumber value, AnglesLens& texts, int units);
  // Stretches segment i to the length by moving vertex i + 1 (returned in moved).
  bool Set_Line_Len(int i, double length, QPoint& moved);
  // Turns segment i to the angle (radians) by moving vertex i + 1 (returned in moved).
  bool Set_Line_Angle(int i, double radians, QPoint& moved);
  // Moves every vertex so that the integer mean becomes x (or y).
  void SetCenterX(int x);
  void SetCenterY(int y);
  static int CalcPropertyType(int i, int k) { return 100000 + 4 * i + k; }

  // ---- lists of objects
  CString GetPropNameForListOfObjects() override;
  CString GetLabelForListOfObjects() override;

  // ---- XML
  void SaveToXml(CMarkup* writer) const override;
  void SaveArrowScale(CMarkup* writer) const override;
  // Appends the vertices of "x,y,x,y," (UTF-8, a trailing comma allowed); false, and
  // nothing appended, for an odd number of values. The numbers are read where they stand:
  // a line of millions of points costs its points and no more.
  bool LoadPointsFromTokens(std::string_view text);
  void Attributes_From_Xml(CMarkup* reader);
  void Labels_From_Xml(CMarkup* reader);
  void Save_Attributes(CMarkup* writer) const;
  void Save_Labels(CMarkup* writer) const;
  static void Arrow_Scales_FromXml(CMarkup* reader, double& x, double& y);
  static void Save_Arrow_Scale_Static(CMarkup* writer, double x, double y);
  static bool Is_Arrow_Scale_Valid(double value) { return value >= 0.2 && value <= 20; }
  // "_name", or a valid file name.
  static bool IsValidLabelName(const CString& name);
  // One step of a number-by-number point reader: the value (times the sign) becomes the
  // x or the y; after each y the vertex is appended.
  void Process_Separator(bool& expectX, double& x, double& value, double& y, int& sign);

 protected:
  // The property rows of the curve between the registration's begin and end (the wire
  // adds its own around them).
  void RegisterPropsInner(IPropertyChanger* pc);

  std::vector<QPoint> m_points;
  Attributes m_attributes;
  CString m_wireName;
  double m_arrowScaleX = 1.0;
  double m_arrowScaleY = 1.0;
  mutable std::vector<CPoint> m_drawPoints;  // the vertices as drawn by the last Draw
  std::vector<std::pair<CString, std::unique_ptr<QLabel>>> m_labels;

 private:
  // A line or a polyline: open outlines drawn, hit and written alike.
  bool IsOpenLine() const { return m_nShape == shapeLine || m_nShape == shapePolyline; }
  std::vector<CPoint> RoundedPoints() const;
  void DrawHelperLines(CDC* dc) const;
  void RegisterVertexRows(IPropertyChanger* pc, bool editing);
  static void Log(int line);
};
