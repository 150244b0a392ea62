#pragma once
// CDrawObj: the abstract base of every object that lies on a page or inside a
// symbol. It holds what all objects share (the bounding rectangle in document
// units, the shape code and object kind, the line and fill properties, a text,
// the selection, emphasis, moving and sizing states, the owning document) and
// the virtual operations through which documents, views, tools, the explorer and
// the property pane handle any object without knowing its class. Most have a
// neutral default here; a subclass overrides what it has something to do for.
//
// The base geometry works on the rectangle: eight resize handles numbered 1..8
// clockwise from the top-left corner, the selection tracker, hit tests, moving,
// resizing (with helpers that keep a width-to-height ratio), alignment, reference
// points and rotation about a point. Handle 9 is the rotation handle of the
// objects that turn (IRotateFlip); point-list objects number their vertices from
// 9 upwards.
//
// Objects read themselves in a constructor that takes the XML reader positioned
// on their element and write themselves in SaveToXml.
#include <utility>
#include <vector>

#include "CString.h"
#include "Collections.h"
#include "drawing/CursorKind.h"
#include "drawing/FrFrect.h"
#include "Geometry.h"
#include "drawing/ObjColors.h"
#include "drawing/ObjProps.h"
#include "foundation/PositionAspect.h"
#include "drawing/PropertyType.h"
#include "foundation/QPoint.h"
#include "foundation/QUtilsMath.h"
#include "WinTypes.h"

class CDC;
class CMarkup;
class EFont;
class IPropertyChanger;
class QDocShared;
class QLin;

// The selected flag of a drawing object. Every change of a flag, and every selected
// object made or destroyed, moves one process-wide count on: what a holder learnt of a
// selection (how many objects are selected, which) stays true while the count and the
// lists it walked are unchanged, so the question need not walk the page again.
class SelectionFlag {
 public:
  SelectionFlag() = default;
  SelectionFlag(const SelectionFlag& other) : m_value(other.m_value) { Moved(m_value); }
  SelectionFlag& operator=(const SelectionFlag& other) {
    Set(other.m_value);
    return *this;
  }
  SelectionFlag& operator=(int value) {
    Set(value);
    return *this;
  }
  ~SelectionFlag() { Moved(m_value); }
  operator int() const { return m_value; }
  // The count: it only grows.
  static unsigned long long GetEpoch() { return s_epoch; }

 private:
  static void Moved(int value) {
    if (value) ++s_epoch;
  }
  void Set(int value) {
    if (value == m_value) return;
    m_value = value;
    ++s_epoch;
  }
  int m_value = 0;
  static unsigned long long s_epoch;
};

class CDrawObj : public CObject {
 public:
  // Shape codes. 1, 2, 3, 8, 9, 10 and 15 are the rectangle family, 4 to 7 the
  // point-list family; 11 is not used.
  enum Shape : int {
    shapeNone = 0,
    shapeRectangle = 1,
    shapeRoundRectangle = 2,
    shapeEllipse = 3,
    shapeLine = 4,
    shapePolygon = 5,
    shapePolyline = 6,
    shapeBezier = 7,
    shapeChord = 8,
    shapePie = 9,
    shapeArc = 10,
    shapeWire = 12,
    shapeText = 13,
    shapeSymbol = 14,
    shapeOutlet = 15,
  };

  // Object kinds, the value each class's constructor stores.
  enum ObjType : int {
    objOther = 0,  // point-list shapes, circles, three-point arcs, dimensions, labels, links
    objRectangle = 1,
    objText = 5,
    objSymbol = 6,
    objWire = 7,
    objJunction = 9,
    objImage = 10,
  };

  // 0 not selected; 1 and 2 selected (both draw the same tracker).
  enum TrackerState : int {
    trackNormal = 0,
    trackSelected = 1,
    trackActive = 2,
  };

  // A handle at this x is "no handle": the tracker skips it.
  static constexpr int NO_HANDLE = -1000000;
  // The source name under which the base logs.
  static const wchar_t* const kLogSource;

  // (name, value) texts that a symbol hands to the texts it draws.
  using TextPairs = std::vector<std::pair<CString, CString>>;

  // ---- shared switches of drawing (process-wide, user-interface thread only)
  static double m_coefThick;               // line-thickness coefficient
  // Takes the line-thickness coefficient of the settings (in tenths), as the program
  // does at its start: a process that draws a diagram without the program (a converter,
  // printing from the command line) draws its lines as the program prints them.
  static void ApplyLineThicknessSetting();
  static int m_min_line_len_to_draw;       // shortest two-point line drawn while details are off
  static bool m_bShowDetails;              // small details (texts in symbols, short lines) drawn
  static bool m_bShowImages;               // images drawn
  static bool m_bShowoutlets;              // outlets of symbols drawn (set by DrawTransformed)
  static bool m_bShowoutletnumbers;        // outlet numbers drawn
  static bool m_bShow_helper_lines;        // helper lines drawn on screen
  static bool m_b_print_helper_lines;      // helper lines printed
  static bool m_bIs_Drawing_Wire;          // the wire tool is current
  static bool m_bEmphasizeOutlets;         // outlets drawn emphasised
  static int m_outletno;                   // running outlet number while one symbol is drawn
  static int m_n_Layer_in_zdg_level;       // nesting depth of symbol contents being drawn

  ~CDrawObj() override;

  // ---- non-virtual operations
  // The position with each edge rounded.
  CRect GetPosition() const { return static_cast<CRect>(m_position); }
  const FrFrect& GetPositionF() const { return m_position; }
  Shape GetShape() const { return m_nShape; }
  void SetShape(Shape shape) { m_nShape = shape; }
  ObjType GetObjType() const { return m_objType; }
  bool IsOutlet() const { return m_nShape == shapeOutlet; }
  bool IsWire() const { return m_nShape == shapeWire; }
  int GetSelected() const { return m_bSelected; }
  void SetEmphasized(int emphasized) { m_bEmphasized = emphasized; }
  int GetEmphasized() const { return m_bEmphasized; }
  int GetMoving() const { return m_bMoving; }
  void SetMovingInternal(int moving);
  int GetSizing() const { return m_bSizing; }
  void SetSizingInternal(int sizing);
  int GetTurnWithSymbol() const { return m_bTurnWithSymbol; }
  void SetTurnWithSymbol(int turn) { m_bTurnWithSymbol = turn; }
  const ObjProps& GetObjProps() const { return m_ObjProps; }
  void SetObjProps(const ObjProps& props) { m_ObjProps = props; }
  QLin GetQLin() const;
  void SetQLin(const QLin& lin);
  void SetLineEnding(int ending);
  QDocShared* GetDocument() const { return m_pDocument; }
  void SetDocument(QDocShared* document) { m_pDocument = document; }

  // The point of the rounded rectangle in a direction: the middle of the top edge
  // (north), of the right edge (east), of the bottom (south) or of the left (west).
  // Any other direction leaves out unchanged.
  void GetRefPoint(CPoint& out, QUtilsMath::cardinal_directions dir) const;
  // Turns the object about a point by degrees, counterclockwise as seen: point-list
  // shapes turn their vertices, all others move so that their centre turns.
  void Rotate(CPoint centre, int degrees);
  // Moves the rectangle so that its centre turns about the point.
  void RotateCenters(CPoint centre, int degrees);
  // The rotation handle: an ellipse on the handle rectangle grown by 1, with the
  // current pen and brush, and the dotted line to it.
  void Draw_Rotate_Handle(CRect& handle, CDC* dc);
  // Adds "left", "top", "right", "bottom" to the current element.
  void SavePositionToXml(CMarkup* writer) const;

  // ---- virtual operations
  virtual void SetRadius(int radius);
  virtual bool IsCircle();
  virtual void SetAttribValue(const CString& name, const CString& value);
  virtual void SaveArrowScale(CMarkup* writer) const;
  // 8; at a zoom (percent) other than 0, none when the object is less than 20
  // pixels-at-200% high or wide.
  virtual int GetHandleCount(int zoom) const;
  // Handle n (1..8) of the rectangle; (0, 0) for any other n.
  virtual CPoint GetHandle(int n);
  virtual CursorKind GetHandleCursor(int n);
  virtual CursorKind GetHoveredCursor();
  // Passes the selection on to the satellites (GetSatelittes).
  virtual void SelectTypeRefAndAttributesAndRefTable(int selected);
  // Drags handle n to p; the base moves the edges of the handle. ratio is
  // 1000 × width / height to keep, or 0.
  virtual void MoveHandleTo(int& n, CPoint p, int ratio);
  virtual void SetLineColor(COLORREF color);
  virtual void SetLineThickness(double width);
  // Sets the fill colour and switches the fill on.
  virtual void SetFillColor(COLORREF color);
  // Records the selection (state 0 clears it, 1 and 2 set it) and draws the
  // handles of a selected object that is large enough on the device.
  virtual void DrawTracker(CDC* dc, TrackerState state);
  virtual bool IsTooSmallToDrawTrackers(CDC* dc);
  // 0 when r equals the rounded position; else the position becomes r and 1.
  virtual int MoveTo(const CRect& r);
  // 1 when p lies in the normalised rectangle (left and top edges in, right and
  // bottom out); the base does not use the tolerance.
  virtual int Intersects(const CPoint& p, int tolerance);
  // 1 when the normalised rectangles overlap.
  virtual int Intersects(const CRect& r) const;
  virtual void ToggleVertical(int);
  virtual void ToggleHorizontal(int);
  // Turns in place by 45-degree turns.
  virtual void Otoc(int turns);
  virtual void Refresh();
  // Draws the object: scaleX and scaleY multiply its coordinates, lineCoef its line
  // width. A page draws its objects with 1.0, 1.0, 1.0 and 0.
  virtual void Draw(CDC* dc, const ObjColors& colors, double scaleX, double scaleY, double lineCoef,
                    int flag) const = 0;
  virtual void Invalidate();
  // The font role of the object's text in the document's font collection.
  virtual unsigned GetDruhPisma() const;
  virtual void SetWireShape(int shape);
  // Called when the user deletes the object from its document.
  virtual void OnDelete();
  // True when the text contains what (ignoring case); found receives the text.
  virtual bool Search(const CString& what, CString& found);
  virtual bool IsZeroSize() = 0;
  // Applies an edit made in the property pane.
  virtual void ChangeProperty(PropertyType id, const CString& value, bool& changed, int flag);
  virtual double Get_Arrow_Scale_X();
  virtual double Get_Arrow_Scale_Y();
  virtual void Set_Arrow_Scale_X(double scale);
  virtual void Set_Arrow_Scale_Y(double scale);
  virtual CString GetText();
  virtual void SetText(const CString& text);
  virtual bool CanBeDeleted();
  virtual bool IsPolyline() const;
  virtual bool IsBezier() const;
  virtual bool IsPolygon() const;
  virtual void SetWireName(const CString& name);
  virtual void SetWireName_From_Properties(const CString& name);
  virtual CString GetWireName();
  virtual void OnPropertiesPaneSaveVerb() const;
  // Turns the vertices of point-list objects about the centre.
  virtual void RotatePoints(CPoint centre, int degrees);
  // Turns the object about a point by degrees, counterclockwise as seen, as one rigid
  // piece: every point it is drawn with goes where the turn puts it, and an object with
  // an angle of its own (a rectangle, an ellipse, an image, a symbol, a free text) turns
  // that angle too. The base turns as Rotate does: the vertices of point-list shapes.
  virtual void TurnAbout(CPoint centre, int degrees);
  // Whether TurnAbout turns the object by the degrees as one rigid piece. The base can
  // for point-list shapes other than wires; wires, junctions, labels, dimensions and
  // the like cannot (Rotate only moves them).
  virtual bool CanTurnAbout(int degrees) const;
  // The translated GetPropNameForListOfObjects.
  virtual CString GetLabelForListOfObjects();
  virtual bool CanHoldText() const;
  virtual bool IsClosed() const;
  virtual void RegisterProps(IPropertyChanger* pc);
  // Sends the centre of the position (10008, 10009) while the object is moved.
  virtual void Update_Points_In_Properties_Panel(IPropertyChanger* pc);
  virtual CString GetDebugString();
  // Rotation in 45-degree turns; -1 when the angle is no whole number of turns.
  virtual int GetTurns() const;
  virtual int IsSingleLine() const;
  virtual bool IsCElem();
  virtual bool IsDim() const;
  virtual int IsGate();
  virtual int IsCText() const;
  virtual int IsTrafo();
  virtual int IsFreeText() const;
  virtual int IsQImage();
  virtual int IsQIObvod();
  virtual bool IsVisible() const;
  virtual bool IsLink();
  virtual bool HasLink();
  virtual bool HasChild(int n);
  virtual CDrawObj* GetChild(int n);
  virtual int GetChildrenCount();
  virtual void SaveToXml(CMarkup* writer) const = 0;
  // Appends the objects that follow this one (a symbol's texts and reference table).
  virtual void GetSatelittes(std::vector<CDrawObj*>& out) const;
  virtual CSize GetSize();
  // Draws the object inside a symbol through a placement record: sets
  // m_bShowoutlets for the duration of one Draw with the record's scales and line
  // coefficient. The texts and the last flag are for text objects.
  virtual void DrawTransformed(CDC* dc, int flag, PositionAspect pa, int showOutlets, ObjColors colors,
                               const TextPairs* texts, bool grid) const;
  virtual void Normalize();
  virtual void SetWireMoving(int moving, int handle);
  virtual void MoveBy(const CSize& offset);
  // "[minX   minY   maxX   maxY]" and an end of line, in the user's decimal form.
  virtual CString PrintObjPosition();
  // The area to repaint: the rounded position, not normalised.
  virtual CRect GetInvalidateRect();
  // The font commands change the object's own font (see GetEditableEfont) by the font's
  // rules; 0 when the object has none or the font refused the change.
  virtual int OnFormatFontColor(COLORREF color);
  virtual int OnFormatFontSize(int size);
  virtual int OnFormatFontBold(bool bold);
  virtual int OnFormatFontItal(bool italic);
  virtual int OnFormatFontUnder(bool underline);
  virtual int OnFormatFontname(CString name);
  virtual const EFont* GetEfont() const;
  // The font the object owns and the font commands change; null for most objects.
  virtual EFont* GetEditableEfont();
  virtual int IsValid() const;
  // Moves this object so that an edge or centre line matches the other's (modes
  // 1 left, 2 right, 3 top, 4 bottom, 5 vertical centre, 6 horizontal centre)
  // and returns the offset.
  virtual CSize Align(int mode, CDrawObj& other);
  // The axis of rotation: the integer centre of the position.
  virtual CPoint GetAxis() const;
  virtual void SetSelected(int selected);
  // The translation key of the object's kind for lists; empty here.
  virtual CString GetPropNameForListOfObjects();
  virtual void Resize(double factor);
  virtual bool GetChildren(std::vector<CDrawObj*>* out);
  virtual bool IsSatelite() const;
  // Turns the device context into the object's own frame for its handles; false
  // (and the context unchanged) here.
  virtual bool RotateSpaceToDrawHandles(CDC* dc) const;
  // Maps a point of the drawing into the object's unturned frame; unchanged here.
  virtual void RecalcPointForHitTest(CPoint& p) const;
  virtual void Draw_Dotted_Line_To_9thHandle(CDC* dc);
  virtual void SetCable(const CString& cable);
  // The value text of one property, as registration sends it; false when the
  // object has no such property.
  virtual bool GetPropertyValue(PropertyType id, CString& value) const;
  virtual bool HasFillOrHatch();
  // The point a view scrolls to when it shows the object.
  virtual CPoint Get_Anchor_For_Scroll_To_Position();
  virtual bool Is_Rotate_Handle(int n);
  virtual bool Move_Allowed() const;
  virtual void SetWireShowLabel(bool show);
  virtual void SetWireShowLink(bool show);
  // Points, ticks and circles to which dimensions may snap; nothing here.
  virtual void Priprav_Kotovaci_Zlomy(std::vector<QPoint>* points);
  virtual void Priprav_Kotovaci_Ticks(std::vector<int>* ticks, bool vertical);
  virtual void Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>* circles);

 protected:
  CDrawObj();
  explicit CDrawObj(const CRect& position);
  CDrawObj(const CDrawObj&) = default;
  CDrawObj& operator=(const CDrawObj&) = default;

  // Rows of the property pane that many objects share.
  void RegisterRectangularProps(IPropertyChanger* pc);
  void Register_Closed_Props(IPropertyChanger* pc);
  void Register_Line_Props(IPropertyChanger* pc);
  // Reads "left", "top", "right", "bottom" of the current element (absent: 0).
  void LoadPositionFromXml(CMarkup* reader);
  // Multiplies all four edges by the factor.
  void ResizePosition(double factor);

  // ---- resizing helpers; they write the edges as whole numbers
  // Corner handle n (1, 3, 5, 7) to p.
  void MoveCorner(int n, CPoint p);
  // Corner handle n towards p keeping the ratio; symmetric about the centre
  // unless Alt is held. A drag past the opposite edge is ignored.
  void MoveCorner(int n, CPoint p, int ratio);
  // Edge handle n (2, 4, 6, 8) to p; the opposite edge moves the other way unless
  // Alt is held or oneSided. A drag past the opposite edge is ignored.
  void MoveAbscissa(int n, CPoint p, bool oneSided);
  void MoveCorner_RightLeft(bool symmetric, const CPoint& p);
  void MoveCorner_LeftRight(bool symmetric, const CPoint& p);
  void MoveCorner_BottomTop(bool symmetric, const CPoint& p);
  void MoveCorner_TopBottom(bool symmetric, const CPoint& p);
  void MoveCorner_NewWidth(int ratio, bool symmetric, bool fromRight);
  void MoveCorner_NewHeight(int ratio, bool symmetric, bool fromBottom);

  FrFrect m_position;                    // document units; may be unnormalised
  int m_bEmphasized = 0;                 // drawn emphasised
  QDocShared* m_pDocument = nullptr;     // not owned
  ObjProps m_ObjProps;
  ObjType m_objType = objOther;
  CString m_text;
  SelectionFlag m_bSelected;
  int m_bTurnWithSymbol = 1;
  Shape m_nShape = shapeNone;
  int m_bMoving = 0;
  int m_bSizing = 0;
};
