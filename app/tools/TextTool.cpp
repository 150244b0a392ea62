#include "tools/TextTool.h"

#include "drawing/DRAWOBJ.h"
#include "foundation/QSettingsControl.h"
#include "shell/IDialogs.h"
#include "shell/ShellHelpers.h"
#include "tools/SelectTool.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"

namespace Tools {

// The first select tool of the list: it moves the text being placed.
extern CSelectTool g_selectTool;

QTextTool::QTextTool() : CDrawTool(kShapeText) {}

bool QTextTool::CanInsertText() {
  return !QSettingsControl::Get_text_enter_before_insert() || Dialogs().HasTextDialog();
}

void QTextTool::OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) {
  if (!view) return;
  m_ptLast = point;
  // A text left following the mouse in another document is ended there first.
  if (m_text.IsSet() && !m_text.In(view)) EndWork(m_text.GetDoc(), nullptr, true);
  if (m_text.Get()) {
    CancelIfOutside(view, point);
    if (m_text.Get()) g_selectTool.OnMouseMove(view, flags, point);
    return;
  }
  m_text.Forget();
  if (m_asking || HasCapture(view)) return;
  MyDoc* doc = DocumentOf(view);
  if (!doc) return;
  const CPoint S = ToDoc(view, point, true);
  CString text = L"Text";
  if (QSettingsControl::Get_text_enter_before_insert()) {
    m_asking = true;
    const bool ok = Dialogs().RunTextDialog(text, false);
    m_asking = false;
    // Cancel ends the tool; so does OK with nothing to show, which would make a text
    // no one could see or pick.
    CString shown = text;
    shown.Trim();
    if (!ok || shown.IsEmpty() || DocumentOf(view) != doc) {
      OnCancel(view);
      PostCommand(view, kCmdSelect);
      return;
    }
  }
  const int fontRole = m_nObjectKind == kKindLettering ? 0 : 1;
  CDrawObj* obj = doc->AddText(CRect(S, CPoint(S.x + 1, S.y + 1)), fontRole, text);
  if (!obj) return;
  m_text.Set(doc, obj);
  obj->Otoc(m_turns);
  // The text following the mouse is no step yet: placing it is.
  view->Invalidate(false);
  Capture(view);
  g_selectTool.BeginMove(S);
  view->Select(obj);
  // The text at the pointer is not placed yet: the status bar says how to place it.
  ShowStatusMessageKey(L"ids_insert_text_hint");
}

void QTextTool::OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) {
  CDrawTool::OnLButtonDown(view, flags, point);
  if (!view) return;
  g_selectTool.BeginMove(ToDoc(view, point, true));
  CDrawObj* obj = m_text.In(view);
  MyDoc* doc = m_text.GetDoc();
  m_text.Forget();
  // The text placed, where it was dropped and as it was turned, is one step.
  if (obj) {
    doc->CheckPoint(L"text placed");
    ShowStatusMessage(CString());
  }
  if (QSettingsControl::Get_text_enter_before_insert()) OnCancel(view);
}

void QTextTool::OnRButtonDown(QCommonView* view, UINT, const CPoint&) {
  CDrawObj* obj = m_text.In(view);
  if (!obj) return;
  view->InvalidateObject(obj);
  m_turns = (obj->GetTurns() + 2) % 8;
  obj->Otoc(m_turns);
  view->InvalidateObject(obj);
}

void QTextTool::OnLButtonUp(QCommonView* view, UINT, const CPoint&) { Release(view); }

void QTextTool::OnLButtonDblClk(QCommonView*, UINT, const CPoint&) {}

bool QTextTool::EndWork(MyDoc* doc, QCommonView* view, bool) {
  if (!m_text.BelongsTo(doc)) return false;
  MyDoc* owner = m_text.GetDoc();
  CDrawObj* obj = m_text.Get();
  m_text.Forget();
  if (!obj) return true;
  if (view && view->GetMyDoc() == owner) {
    view->InvalidateObject(obj);
    view->Deselect(obj);
  }
  // Never recorded while it followed the mouse: it goes without a step.
  owner->Remove(obj);
  ShowStatusMessage(CString());
  return true;
}

void QTextTool::OnCancel(QCommonView* view) {
  EndWork(nullptr, view, true);
  CDrawTool::OnCancel(view);
}

void QTextTool::ForgetDocument(const MyDoc* doc) {
  if (m_text.BelongsTo(doc)) m_text.Forget();
}

}  // namespace Tools
