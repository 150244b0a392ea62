#pragma once
// The drawing tools: every interactive way of drawing or editing in a drawing view is
// one tool, a process-wide object in one list. The current shape chooses the tool: the
// views hand each mouse event to the first tool of the list whose shape matches, with
// the mouse flags (MK_ bits) and the point in client pixels. The tools snap and measure
// their tolerances themselves.
#include <vector>

#include "Geometry.h"
#include "WinTypes.h"

class CDrawObj;
class CSoucastky;
class MyDoc;
class QCommonView;

namespace Tools {

// Shape numbers: the current shape chooses the tool.
constexpr int kShapeSelect = 0, kShapePan = 1, kShapeWire = 2, kShapeJunction = 3, kShapeLine = 4,
              kShapeRect = 5, kShapeRoundRect = 6, kShapeEllipse = 7, kShapeCircle = 8, kShapePolygon = 9,
              kShapePolyline = 10, kShapeBezier = 11, kShapeText = 12, kShapeSymbol = 13, kShapeTrafo = 15,
              kShapePaste = 16, kShapeChord = 17, kShapePie = 18, kShapeArc = 19, kShapeArc3P = 20,
              kShapeOutlet = 21, kShapeCable = 22, kShapeAddRemovePoint = 23, kShapeCopyStyle = 24,
              kShapeDimLinear = 25, kShapeDimAligned = 26, kShapeDimCircle = 27;

// The view commands the tools post or answer to.
constexpr UINT kCmdEscape = 32783, kCmdProperties = 32785, kCmdSelect = 32787, kCmdPan = 32976,
               kCmdWireOrthogonal = 32830, kCmdWireSloping = 33189, kCmdJunction = 32874;

// Object kinds that the text and symbol tools create.
constexpr int kKindSymbol = 0, kKindLettering = 100, kKindText = 101, kKindGate = 10330, kKindTrafo = 10026;

// Logs a state a tool should not meet (level 10) with the tool's source name and line.
void LogTool(const wchar_t* source, int line);

// Whether the document holds the object (false for a null document or object).
bool DocumentHolds(const MyDoc* doc, const CDrawObj* obj);
// The document the view shows, or null.
MyDoc* DocumentOf(const QCommonView* view);

// An object that a tool has made and not yet finished: the document owns it from its
// creation, the tool keeps it together with that document and reaches it only while
// the document still holds it, so a tool never writes into a model that has dropped
// the object or has been loaded anew.
template <class T>
class HeldObject {
 public:
  void Set(MyDoc* doc, T* obj) {
    m_obj = obj;
    m_doc = obj ? doc : nullptr;
  }
  void Forget() { Set(nullptr, nullptr); }
  // The object while its document holds it; null otherwise.
  T* Get() const { return m_obj && DocumentHolds(m_doc, m_obj) ? m_obj : nullptr; }
  // The object when the view shows its document; null otherwise.
  T* In(const QCommonView* view) const { return view && DocumentOf(view) == m_doc ? Get() : nullptr; }
  MyDoc* GetDoc() const { return m_obj ? m_doc : nullptr; }
  bool IsSet() const { return m_obj != nullptr; }
  // Whether an object of the document is held; of any document when doc is null.
  bool BelongsTo(const MyDoc* doc) const { return m_obj && (!doc || doc == m_doc); }

 private:
  T* m_obj = nullptr;
  MyDoc* m_doc = nullptr;
};

class CDrawTool {
 public:
  // Appends the tool to the list.
  explicit CDrawTool(int shape);
  virtual ~CDrawTool();
  CDrawTool(const CDrawTool&) = delete;
  CDrawTool& operator=(const CDrawTool&) = delete;

  // Base: captures the mouse and remembers the flags and the point.
  virtual void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point);
  virtual void OnRButtonDown(QCommonView* view, UINT flags, const CPoint& point);
  virtual void OnLButtonDblClk(QCommonView* view, UINT flags, const CPoint& point);
  // Base: releases the capture; a click without movement ends the tool (shape 0).
  virtual void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point);
  virtual void OnRButtonUp(QCommonView* view, UINT flags, const CPoint& point);
  // Base: remembers the point.
  virtual void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point);
  virtual void OnEditProperties(QCommonView* view);
  // Base: back to the select tool.
  virtual void OnCancel(QCommonView* view);
  virtual void OnBackspace(QCommonView* view);
  virtual void Prepare(QCommonView* view);

  int GetShape() const { return m_drawShape; }

  // The first tool of the list with the shape; null when none has it.
  static CDrawTool* FindTool(int shape);
  // The tool of the current shape.
  static CDrawTool* GetCurrentTool() { return FindTool(m_nCurrentShape); }
  static const std::vector<CDrawTool*>& GetTools() { return m_tools; }

  // When the mouse has left the window at its left or top edge: the tool cancels,
  // the select tool is chosen and the capture is released.
  void CancelIfOutside(QCommonView* view, const CPoint& point);
  // The cursor of a shape tool (rectangle, ellipse, line ...).
  static void SetShapeCursor(QCommonView* view, int shape);
  static int ShapeCursorResource(int shape);
  // The tolerance in document units with which a click hits an object: 600 / zoom + 1;
  // 6 without a view.
  static int GetHitTolerance(QCommonView* view);

  // ---- work left unfinished
  // A tool may hold an object it has begun and not finished: a circle or a text that
  // follows the mouse, a polyline being drawn. Esc ends it through OnCancel. Whatever
  // else ends a tool's work calls EndUnfinished first: undo and redo, turning the page,
  // closing the document, and the commands that choose a tool (they call no OnCancel).
  // Every tool holding such an object in the document then ends it as its Esc would
  // (a polyline is kept as drawn, a circle or a text still following the mouse is
  // removed) and, with record set, leaves the outcome as an undo step; undo and redo
  // pass record false, as the model is about to be replaced by a recorded state. When a
  // tool that ended something is current, the select tool becomes current.
  //
  // A tool that holds objects overrides EndWork for this, and ForgetDocument for a
  // document that drops its objects without asking (it is destroyed, emptied or loaded
  // from a snapshot): the tool then lets go of every pointer into it, touching nothing.
  // The usual way: keep the object in a HeldObject; in EndWork, when it BelongsTo(doc),
  // forget it, remove it from its own document (GetDoc) or keep it there, record a step
  // there when record is set, and answer true; let OnCancel call EndWork(nullptr, view,
  // true); in ForgetDocument forget it when it BelongsTo(doc).
  //
  // doc null: the work held in any document. The view, when it shows the document of
  // the work, is repainted and gives up the mouse capture.
  static void EndUnfinished(MyDoc* doc, QCommonView* view, bool record = true);
  static void ForgetDocumentEverywhere(const MyDoc* doc);
  // The object the tool holds in the document still to be placed (a symbol or a text
  // following the mouse): no part of the document's file until it is placed. Base: none.
  virtual CDrawObj* GetUnplaced(const MyDoc* /*doc*/) const { return nullptr; }
  // Those of every tool, each once.
  static std::vector<CDrawObj*> UnplacedIn(const MyDoc* doc);
  // Ends what the tool holds unfinished in doc (any document when null) as Esc would;
  // whether it held anything. Base: nothing held.
  virtual bool EndWork(MyDoc* doc, QCommonView* view, bool record);
  virtual void ForgetDocument(const MyDoc* doc);

  // ---- outlines over the content
  // The outlines a tool draws over a view's content (the cable line, a snap marker)
  // belong to that view's mapping. When it changes (scrolling, zooming, resizing) or
  // the view goes, the view drops them all and every tool forgets those it drew there,
  // so none is erased at a stale place or drawn twice.
  static void ForgetOverlaysEverywhere(const QCommonView* view);
  virtual void ForgetOverlays(const QCommonView* view);

  static int m_nCurrentShape;
  static int m_nDownFlags;
  static CPoint m_ptDown;
  static CPoint m_ptLast;
  static int m_nObjectKind;

 protected:
  static void Capture(QCommonView* view);
  static void Release(QCommonView* view);
  static bool HasCapture(QCommonView* view);
  static void SetCursor(QCommonView* view, int resource);
  static void PostCommand(QCommonView* view, UINT command);
  // The client point in document units, on the raster or not.
  static CPoint ToDoc(QCommonView* view, const CPoint& point, bool snap);

  int m_drawShape;
  int m_nHandle = 0;

 private:
  static std::vector<CDrawTool*> m_tools;
};

// While it lives, what the tools hold unplaced in the document (UnplacedIn) is out of the
// lists of its page: a file written meanwhile leaves it out. Each is back at its place in
// its list afterwards.
class UnplacedSetAside {
 public:
  explicit UnplacedSetAside(MyDoc* doc);
  ~UnplacedSetAside();
  UnplacedSetAside(const UnplacedSetAside&) = delete;
  UnplacedSetAside& operator=(const UnplacedSetAside&) = delete;

 private:
  struct Aside {
    CSoucastky* list;
    int index;
    CDrawObj* obj;
  };
  std::vector<Aside> m_aside;
};

}  // namespace Tools
