#pragma once
// The select tool (shape 0) and the pan tool (shape 1). The select tool picks objects by
// click or rubber band, moves the selection (a copy of it with Ctrl), drags the handles
// of a single selected object, follows links on a click, opens the properties on a
// double click and emphasises the object under the mouse. The symbols it moves drag
// the wire ends that lie on their pins.
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "CString.h"
#include "tools/CDrawTool.h"

class CDrawObj;
class CElem;
class CSpoj;
class QWiresOnPins;

// The emphasis of the object under the mouse.
class QHiliteManager {
 public:
  void Show(QCommonView* view, CDrawObj* obj);
  void Clear(QCommonView* view);
  CDrawObj* GetObject() const { return m_state == 3 ? m_obj : nullptr; }

 private:
  void InvalidateArea(QCommonView* view, CDrawObj* obj);

  int m_state = 0;
  CDrawObj* m_obj = nullptr;  // not owned
};

// The wire ends that follow a moving symbol.
class ElemHandler {
 public:
  // Switches the symbol's moving state; when it starts moving on a diagram page, the
  // ends of the unselected wires (and Bézier curves) on its pins are gathered. With
  // together, it starts moving with the symbols started before it in one drag: a wire
  // between two of them knows both its ends move, so each tap on it is carried once.
  static void SetMoving(QCommonView* view, CElem* symbol, bool moving, bool together = false);
};

namespace Tools {

class CSelectTool : public CDrawTool {
 public:
  enum Mode { kIdle = 0, kRubberBand = 1, kMoving = 2, kResizing = 3 };

  CSelectTool();

  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonDblClk(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnEditProperties(QCommonView* view) override;
  // A press broken off (Esc, the window losing the mouse) ends as a release would leave
  // the drawing: no band or outline left on the screen, no symbol left moving, and a
  // move made so far is one undo step. Then back to the select tool.
  void OnCancel(QCommonView* view) override;

  // Ends a press broken off as OnCancel does, without choosing a tool: with record, a
  // move or resize made so far is one undo step.
  void EndPress(QCommonView* view, bool record);
  // Starts moving the selection from the document point (the symbol and text tools).
  void BeginMove(const CPoint& docPoint);
  // A press starts dragging the handle of the one selected object (the rectangle tools
  // drag the corner of the shape they have just made).
  void BeginResize(int handle);
  bool IsPressed() const { return m_pressed; }
  void ClearHilite(QCommonView* view);

  int GetMode() const { return m_mode; }
  bool IsOutlineShown() const { return m_outline != 0; }

 private:
  void ShowMoveStatus(QCommonView* view);
  void ToggleOutline(QCommonView* view);

  CRect m_outlineRect{0, 0, 0, 0};
  int m_outline = 0;
  bool m_moved = false;
  bool m_duplicated = false;
  // A selected object pressed with Shift or Ctrl: a click without a drag takes it out of
  // the selection; a drag moves (with Ctrl copies) the selection with it.
  CDrawObj* m_deselectOnClick = nullptr;
  CString m_hint;
  int m_mode = kIdle;
  CPoint m_pressPoint{0, 0};
  CPoint m_lastPoint{0, 0};
  QHiliteManager m_hilite;
  bool m_showOffset = false;
  bool m_pressed = false;  // between a press and its release
  // Wires dragged without a symbol: the page's circuits as the press found them, to name
  // the circuits the wires come to join once they are put down.
  std::shared_ptr<QWiresOnPins> m_wireJoins;
  // Those wires, each with the pins its run lay over at the press.
  std::vector<std::pair<CSpoj*, std::set<CString>>> m_pinsUnder;
};

class QPanTool : public CDrawTool {
 public:
  QPanTool();
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
};

}  // namespace Tools
