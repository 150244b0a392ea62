#pragma once
// The text tool (shape 12) places a lettering (object kind 100, the document's heading
// font) or a text (kind 101, its normal font). As soon as the mouse moves in the view
// the tool asks for the text in the text dialog (unless the user switched that off,
// when each new text reads "Text"); the new text then follows the mouse until a click
// drops it. Making it and dropping it are an undo step each. The right button turns
// the text by a quarter turn, and the texts after it keep that turn. With the dialog
// the tool ends after each drop; without it, the next move brings the next text.
#include "tools/CDrawTool.h"

namespace Tools {

class QTextTool : public CDrawTool {
 public:
  QTextTool();

  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnRButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  // Releases the capture.
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonDblClk(QCommonView* view, UINT flags, const CPoint& point) override;
  // The text still following the mouse is removed; back to the select tool.
  void OnCancel(QCommonView* view) override;
  bool EndWork(MyDoc* doc, QCommonView* view, bool record) override;
  void ForgetDocument(const MyDoc* doc) override;
  CDrawObj* GetUnplaced(const MyDoc* doc) const override { return doc && m_text.BelongsTo(doc) ? m_text.Get() : nullptr; }

  CDrawObj* GetText() const { return m_text.Get(); }
  // The turn (45-degree steps) that each new text takes.
  int GetTurns() const { return m_turns; }
  void SetTurns(int turns) { m_turns = turns; }

  // Whether the text commands can work: they need the text dialog while the tool asks
  // for the text first.
  static bool CanInsertText();

 private:
  HeldObject<CDrawObj> m_text;
  int m_turns = 0;
  bool m_asking = false;  // the text dialog is open
};

}  // namespace Tools
