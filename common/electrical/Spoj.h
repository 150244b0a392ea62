#pragma once
// CSpoj: the electric wire of a diagram page. A polyline of at least two points whose
// ends connect to symbol pins, to other wires or to nothing. Besides its points it carries
// its name (the wire number), the connection state of both ends, a connection dot at
// either end, three wire-number labels that show the name, two link labels that show
// where a wire of the same name continues on another page, the cable that carries it
// with its core, and the "sloping" switch that lets its segments leave the
// horizontal/vertical grid.
//
// Handles: the points (odd handles) and the middles of the inner segments (even
// handles). Dragging them keeps horizontal and vertical segments horizontal and
// vertical, and the ends of other wires lying on a moved segment follow (QWires).
//
// Ownership: the wire owns its three wire-number labels and the optional link offsets
// and older-form link rectangles. A link label belongs to the page layer it was added
// to; the wire only points to it. When the wire is deleted from its page (OnDelete) it
// hands its link labels back to the page, whose layer keeps them with the other removed
// objects and destroys them.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "CString.h"
#include "drawing/DrawPoly.h"
#include "Geometry.h"
#include "drawing/QLabel.h"
#include "foundation/QUtilsMath.h"
#include "electrical/QSpojSegment.h"
#include "electrical/QUtilsWire.h"
#include "electrical/QWires.h"

class CDC;
class CMarkup;
class CSoucastky;
class QDocShared;
class QDocSxe;
class QFontCollection;
class QLinkWire;
class QSettingsNumberingWire;
class QUzel;

class CSpoj : public QPoly, public QWires {
 public:
  // A wire-number label. fixed: the user placed it, so renewing its text keeps it
  // centred on its own point instead of the computed one.
  class Wire_Label : public QLabel {
   public:
    explicit Wire_Label(IFontProvider& provider) : QLabel(provider) {}
    void SetRect(const CRect& r) { m_position = FrFrect(r); }
    bool fixed = false;
    // It was given a place: laid out beside its wire, or read from the file as placed
    // by the user. One never placed has nothing to keep, wherever its rectangle drifted.
    bool placed = false;
    // Where the program left its centre: where it laid the label out, moved since with
    // the wire or the wire's end. A label whose centre stands elsewhere was moved by the
    // user.
    CPoint autoCentre;
    // The label and the place the program left it go along with the wire.
    void Follow(const CSize& offset) {
      MoveBy(offset);
      autoCentre += offset;
    }
  };

  // Setup_Wire_Labels modes: update places the labels and sets their texts; determine
  // only finds out which labels the user has moved away from their computed places.
  enum UpdateDetermine : int { Update = 0, Determine = 1 };

  // Coordinates beyond this, in either direction, make a wire invalid.
  static constexpr double kMaxCoordinate = 10000000.0;
  // Where GetHandle puts the middles of the first and last segments: off the drawing.
  static constexpr int kNoHandle = -1000000;
  // Ends closer than this (Manhattan distance) to a point lie on it.
  static constexpr int kEndTolerance = 5;
  static const wchar_t* const kLogSource;

  CSpoj();
  // The wire on a rectangle, without points.
  explicit CSpoj(const CRect& rect);
  // Reads the element "wire" on which the reader stands.
  CSpoj(CMarkup* reader, QDocShared* document);
  ~CSpoj() override;
  CSpoj(const CSpoj&) = delete;
  CSpoj& operator=(const CSpoj&) = delete;

  // Object kind, shape and an empty point list.
  void CommonConstructor();

  // ---- points
  // Appends the point (append) or inserts it before the first point.
  void Add_Or_Insert_Point(const CPoint& p, bool append);
  // At least two points, every coordinate within ±kMaxCoordinate.
  int IsValid() const override;
  // Drops repeated points, then inner points in line with both neighbours.
  void Normalize() override;
  // Drops the segments of no length (a jog that a bend made and the reverse bend took
  // back) and, where one went, a corner left that no longer turns; the other points stay
  // as they are. True when a point went. The bounds are recomputed.
  bool DropEmptySegments();
  // The points of the wire mirrored across a horizontal line (its y values; otherwise
  // across a vertical line, its x values) through the axis, each end to keep (one on a
  // pin) staying where it lies. One end kept: the line runs through that end. Both kept:
  // the course between them is mirrored across the line that holds both, or, where no
  // line does, turned half round about their middle; the ends stay first and last.
  // Mirrored twice, the points are as they were.
  std::vector<CPoint> MirroredKeepingEnds(bool horizontal, int axis, bool keepFirst, bool keepLast) const;

  // ---- state
  bool GetDropFirst() const { return m_dropFirst; }
  bool GetDropLast() const { return m_dropLast; }
  int GetWireShape() const { return (m_dropFirst ? 1 : 0) | (m_dropLast ? 2 : 0); }
  // 0 no dot, 1 dot at the first end, 2 at the last, 3 both; other values change nothing.
  void SetWireShape(int shape) override;
  bool Is_connected_first() const { return m_connectedFirst; }
  bool Is_connected_last() const { return m_connectedLast; }
  void SetIs_connected_first(bool connected) { m_connectedFirst = connected; }
  void SetIs_connected_last(bool connected) { m_connectedLast = connected; }
  bool Get_Sloping() const { return m_sloping; }
  void Set_Sloping(bool on) { m_sloping = on; }
  const CString& Get_Core() const { return m_core; }
  // The wires this one was joined from when a symbol set into it was taken out: by the
  // point where each ended at the symbol, its name and whether it began there. Held while
  // the program runs, never written: a symbol set in there again gives each piece its own
  // name and direction back, as long as the wire is still called what it was called then.
  struct HealedEnd {
    CPoint at;
    CString name;
    bool began = false;
  };
  const std::vector<HealedEnd>& GetHealedEnds() const { return m_healedEnds; }
  const CString& GetHealedAs() const { return m_healedAs; }
  void SetHealedEnds(std::vector<HealedEnd> ends, const CString& as) {
    m_healedEnds = std::move(ends);
    m_healedAs = as;
  }
  // The route the wire had before the moves of the pins it ends on first bent it. Held
  // while the program runs, never written: when a later move brings both its ends back to
  // where that route ended, the wire takes that route again (the jogs the moves made go),
  // so a move and its reverse give the wire back as it was. A move of the wire itself or
  // a reshape by hand forgets it.
  void NoteRouteBeforeBend(const std::vector<CPoint>& route) {
    if (m_routeBeforeBend.empty() && route.size() >= 2) m_routeBeforeBend = route;
  }
  void NoteRouteBeforeBend();
  // Takes the noted route back when the ends lie where it ended and the wire runs
  // otherwise; true when the points changed. A route taken back, or one the wire has
  // again, is forgotten.
  bool TakeBackRouteBeforeBend();
  // The same where an end lies elsewhere than the route ended: each end either lies where
  // the route ended or is one the test accepts (now, then) as brought back there.
  bool TakeBackRouteBeforeBend(const std::function<bool(const CPoint& now, const CPoint& then)>& endBack);
  const std::vector<CPoint>& GetRouteBeforeBend() const { return m_routeBeforeBend; }
  void ForgetRouteBeforeBend() { m_routeBeforeBend.clear(); }
  void Set_Core(const CString& core) { m_core = core; }
  CString GetCable() const override { return m_cable; }
  void SetCable(const CString& cable) override { m_cable = cable; }
  bool GetWireShowLabel() const { return m_showLabel; }
  bool GetWireShowLink() const { return m_showLink; }
  void SetWireShowLabel(bool show) override;
  void SetWireShowLink(bool show) override;
  QUzel* GetNode() const { return m_node; }
  void SetNode(QUzel* node) { m_node = node; }
  int GetMovedFirst() const { return m_movedFirst; }
  int GetMovedLast() const { return m_movedLast; }

  // ---- connections
  // 1 when p is within squared distance 5 of the first point, N (the point count) when
  // of the last point, else 0.
  int TestPointSimple(const CPoint& p) const;
  // 1 when p touches some segment: near an end of it, on it, or within 4 of it.
  int IsHit(const CPoint& p) const;
  // 1 when an end of this wire lies on other.
  int TestHit(const CSpoj* other) const;
  // 1 when p lies on an axis-parallel segment of the wire (ends included).
  int PointOnSpoj(const CPoint& p) const;
  // 1 when an end of either wire lies on the other, or a junction of the current
  // layer sits where both pass; merely crossing wires are not connected.
  int IsConnected(const CSpoj* other) const;
  // 1 when the axis-parallel line a-b crosses a perpendicular segment; out gets the
  // crossing point.
  int IsCrossing(const CPoint& a, const CPoint& b, CPoint* out) const;
  // 1 when some segment of this wire crosses other.
  int IsCrossing(const CSpoj* other, CPoint* out) const;
  // A connection dot at an end marks that end connected; never clears a flag.
  void SetupWireStatusConnectedKapky();
  // Appends the first segment of this wire that the axis-parallel line a-b crosses at a
  // right angle; false when none does or a repeated point comes first.
  bool GetCrossedSpojSegment(std::vector<QSpojSegment>& list, const CPoint& a, const CPoint& b);
  // Spreads node over this wire and, depth first, every wire of wires connected to it;
  // a null node only resets this wire.
  void AssignToUzel(const std::vector<CSpoj*>& wires, QUzel* node);
  bool IsAssigned() const { return m_node != nullptr; }
  // Adds to the wire's node every symbol pin lying exactly on either end.
  void AddElemsToUzel(const CSoucastky* symbols) const;

  // ---- document
  // The owning document as a diagram page, or null.
  QDocSxe* GetDocument() const;
  // That page's font collection, or null.
  QFontCollection* GetFontCollection() const;

  // ---- geometry
  // The polyline is shorter than length × 10.
  bool IsWireShort(int length) const;
  // Direction from the first (or last) point toward its neighbour.
  QUtilsMath::cardinal_directions GetWireDirection(bool first) const;
  bool IsWireEndingVertical(bool first) const;
  static QUtilsMath::cardinal_directions GetDirection(const CPoint& end, const CPoint& neighbour);
  static CPoint GetWireMidst(const CPoint& a, const CPoint& b);
  // The point at half the length; dir and start receive the direction and the first
  // point of the segment that holds it (both unchanged when no segment does).
  CPoint Get_Center_Point_and_Direction(QUtilsMath::cardinal_directions& dir, CPoint& start) const;
  // Extent of text in the page's font of the role (7 wire names, 4 cross references);
  // (0, 0) off a diagram page; width and height swapped when swap.
  CSize GetTextSizeWithRefFont(const CString& text, bool swap, unsigned role) const;

  // ---- base operations
  void MoveBy(const CSize& offset) override;
  void Refresh() override;
  void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
            int flag) const override;
  // Removes the link labels from the document (which keeps and destroys them).
  void OnDelete() override;
  bool Search(const CString& what, CString& found) override;
  void SetWireName_From_Properties(const CString& name) override;
  CString GetLabelForListOfObjects() override;
  CString GetPropNameForListOfObjects() override;
  void RegisterProps(IPropertyChanger* pc) override;
  bool GetPropertyValue(PropertyType id, CString& value) const override;
  bool HasChild(int n) override { return n >= 1 && n <= 3; }
  CDrawObj* GetChild(int n) override;
  int GetChildrenCount() override { return 3; }
  void SetSelected(int selected) override;
  void SetSelected(QLinkWire* link, int selected);
  bool Move_Allowed() const override { return true; }

  // ---- XML
  // SaveToXmlCloning, then the offsets of the link labels.
  void SaveToXml(CMarkup* writer) const override;
  // The element without link offsets (copies of a selection carry none).
  void SaveToXmlCloning(CMarkup* writer) const;

  // ---- wire-number labels
  Wire_Label& GetLabelFirst() { return m_labelFirst; }
  Wire_Label& GetLabelMiddle() { return m_labelMiddle; }
  Wire_Label& GetLabelLast() { return m_labelLast; }
  Wire_Label* GetEndingLabelVis(bool first) { return first ? &m_labelFirst : &m_labelLast; }
  void Setup_Wire_Labels(UpdateDetermine mode);
  void Setup_Wire_Label(bool first, UpdateDetermine mode);
  void Setup_Straight_Wire_Label(const QSettingsNumberingWire& settings, UpdateDetermine mode);
  void AvoidJunctionOnRun(CPoint& middle, int halfText) const;
  // Slides the box of a wire number, as drawn, along the straight run from `from` to `to`
  // (forward is the way from `from` to `to`) until it stands clear of the cable strokes,
  // the other wires' strokes, the labels of the page's symbols and cables, their
  // cross-reference tables and the page's texts; it
  // stays where it is when the run offers no clear place (then false).
  bool StandClearOnRun(CRect& box, CPoint from, CPoint to, bool forward, bool backward) const;
  // Places the label on rect (one the user placed keeps its centre) and shows the name.
  void Setup_Wire_Label_Finish(Wire_Label& label, const CRect& rect, CSize size, bool vertical);

  // ---- link labels
  QLinkWire* GetLink(bool first) const { return first ? m_linkFirst : m_linkLast; }
  const CRect* GetPositionLink(bool first) const { return (first ? m_linkPosFirst : m_linkPosLast).get(); }
  const CSize* GetDiffLink(bool first) const { return (first ? m_linkOffsetFirst : m_linkOffsetLast).get(); }
  // Shows text as the link of an end, leading to the wire called name; creates the link
  // label in the wire's layer when the end has none.
  void Setup_Wire_Link(bool first, const CString& text, const CString& name);
  // Empties the link text of the end's label.
  void ResetReferenceLabel(bool first);
  // The rectangle of the link label of a loose end; false when there is none.
  bool Get_Loose_End_Rect(CRect& rect) const;
  // The middle of the link rectangle's edge that faces the end.
  void GetRefPoint(CPoint& point, const CDrawObj* link, bool first) const;
  void MakePositionFromDiffAndSize(const CSize& offset, const CSize& size, bool first, CRect& rect) const;
  void InitWireLinkRect(bool first, CRect& rect, const CString& text, const CSize& size) const;
  // Where the link label of the end stands when there is no room beyond the end (beyond is
  // where it would stand there): beside the wire's last run, back from the end, on the
  // side away from the wire's number (below a level run, right of an upright one), inside
  // the drawing area.
  CRect LinkRectBesideRun(bool first, const CRect& beyond) const;
  // The link label of the end, placed by the program beyond the end, that reaches over one
  // of the boxes of others (the labels of other loose ends) goes beside the run where it
  // stands clear of them; true when it moved. One the user placed stays.
  bool MoveLinkClearOf(bool first, const std::vector<CRect>& others);

  // ---- handles and reshaping
  using QPoly::ShapeWire;
  using QWires::TriggerShapeWires;
  int GetHandleCount(int zoom) const override;
  CPoint GetHandle(int h) override;
  CursorKind GetHandleCursor(int h) override;
  // Drags handle h to p; h is renumbered when the wire gains points.
  void MoveHandleTo(int& h, CPoint p, int smooth) override;
  bool CanMoveAbscissa(int h) const { return h > 2 && h < 2 * GetPointsCount() - 2; }
  static bool IsFirstPoint(int h) { return h == 1; }
  bool IsLastPoint(int h) const { return h == GetHandleCount(0); }
  static int PointToHandle(int i) { return 2 * i + 1; }
  static int HandleToPoint(int h) { return (h - 1) / 2; }
  static int UzelToAbscissa(int i) { return i == 1 ? 2 : 2 * i - 2; }

  // The classes of the end at point index (0 or N - 1): second the end segment's, first
  // the next segment's (or the perpendicular of the end segment's).
  void GetSmery(int index, smerycary* first, smerycary* second) const;
  // Registers an end lying within the tolerance of p as a moved end and prepares its own
  // list; 1 for the first end, N for the last, 0 for none.
  int TestPoint(const CPoint& p, smerycary& first, smerycary& second);
  // Registers an end lying on the axis-parallel segment a-b (a T-connection).
  int TestAbscissa(const CPoint& a, const CPoint& b, smerycary& first, smerycary& second);
  // Fills the list of wire ends lying on the segment that handle h moves, from the wires
  // of the current layer (or of the given list). For an end handle while the other end
  // of this wire is taken along too, the other end's ends stay listed: each end carries
  // only what lies on its own segment.
  void PrepareShapeWires(int h);
  void PrepareShapeWires(int h, const std::vector<CSpoj*>& wires);
  void SetWireMoving(int moving, int h) override;
  // Forgets this wire's list and its move markers.
  void ClearMover();
  // Moves the registered end index by (dx, dy) and bends the wire next to it.
  void ShapeWire(CSpoj* initiator, int index, smerycary first, smerycary second, int dx, int dy);
  // Moves the ends of this wire's list, except those of initiator; 0 for no move. With
  // an end (1 the first, 2 the last), only the ends carried by that end's segment and
  // those carried by the wire as a whole.
  int TriggerShapeWires(CSpoj* initiator, const CSize& size, int end = 0);
  // A horizontal segment (class 0) moved by value down, or a vertical one (2) sideways.
  void OnAbscissaMoving(CSpoj* initiator, smerycary cls, int value);
  // The end drag of a two-point wire; false when not applicable.
  bool PrepareAndCallShapeWire(int h, const CPoint& p);

 private:
  static void Log(int line);
  CPoint Pt(int i) const { return m_points[static_cast<size_t>(i)].ToCPoint(); }
  void SetPt(int i, const CPoint& p) { m_points[static_cast<size_t>(i)] = QPoint(p); }
  // Keeps the coordinates of points read from a file within the valid range.
  void ClampReadPoints();
  void ReadLinkOffset(CMarkup* reader, const CString& element, bool first);
  void ReadFixedLabels(CMarkup* reader);
  void DrawDrop(CDC* dc, const CPoint& p) const;
  // The offset to write for an end: from the label when there is one, else the one read.
  bool LinkOffsetToWrite(bool first, CSize& offset) const;

  Wire_Label m_labelFirst;
  Wire_Label m_labelMiddle;
  Wire_Label m_labelLast;
  bool m_dropFirst = false;
  bool m_dropLast = false;
  int m_movedFirst = 0;
  int m_movedLast = 0;
  QLinkWire* m_linkFirst = nullptr;  // owned by the page layer
  QLinkWire* m_linkLast = nullptr;
  std::unique_ptr<CRect> m_linkPosFirst;
  std::unique_ptr<CRect> m_linkPosLast;
  std::unique_ptr<CSize> m_linkOffsetFirst;
  std::unique_ptr<CSize> m_linkOffsetLast;
  // Where the program left each link label, gone along with the wire's moves: a label
  // standing elsewhere was moved by the user, and its place says where it goes.
  CRect m_linkLeftFirst;
  CRect m_linkLeftLast;
  QUzel* m_node = nullptr;  // not owned
  bool m_sloping = false;
  CString m_core;
  CString m_cable;
  bool m_showLabel = true;
  std::vector<HealedEnd> m_healedEnds;
  std::vector<CPoint> m_routeBeforeBend;
  CString m_healedAs;
  bool m_showLink = true;
  bool m_connectedFirst = false;
  bool m_connectedLast = false;
  bool m_triggering = false;  // passing a move on to the wires of the list
};
