#pragma once
// The symbol tool: places the symbol last chosen in a library panel (shape 13, also
// logic gates) or a transformer (shape 15). As soon as the mouse moves over the drawing
// the document creates the symbol at the snapped point and the symbol follows the mouse
// (the second select tool moves it) until a left click drops it, connected to the wires
// its pins land on: one undo step per drop, and the next move brings the next copy.
// The right button turns the symbol by a quarter turn; the next copies keep that turn.
#include "tools/CDrawTool.h"

class CElem;

namespace Tools {

class QElemTool : public CDrawTool {
 public:
  explicit QElemTool(int shape);

  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnRButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  // Releases the capture; the tool stays current. A symbol dragged from a library panel
  // onto the page is dropped at the release (one undo step), and the select tool is back.
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonDblClk(QCommonView* view, UINT flags, const CPoint& point) override;
  // Deletes the symbol that still follows the mouse.
  void OnCancel(QCommonView* view) override;
  bool EndWork(MyDoc* doc, QCommonView* view, bool record) override;
  void ForgetDocument(const MyDoc* doc) override;
  CDrawObj* GetUnplaced(const MyDoc* doc) const override;

  // The turn (45-degree steps) that each new symbol of this tool takes.
  int GetTurnsSetting() const { return m_turns; }
  void SetTurnsSetting(int turns) { m_turns = turns; }

  // The symbol being placed (owned by the document), or null; one for both tools.
  static CElem* m_pInsertedSymbol;
  // The document of that symbol.
  static MyDoc* m_pInsertedSymbolDoc;

 private:
  // Whether a symbol is being placed that the view's document still holds; one it no
  // longer holds is forgotten (with the capture) and never touched.
  static bool HoldsPending(QCommonView* view);
  // Places the pending symbol for good: connected to the wires its pins land on, one
  // undo step.
  static void Drop(QCommonView* view);

  int m_turns = 0;
};

}  // namespace Tools
