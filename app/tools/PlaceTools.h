#pragma once
#include <functional>
// Small tools that place or change objects by hand. The paste tool makes pasted
// objects follow the mouse until a click drops them. The outlet tool places the
// connection points of a symbol: each outlet follows the mouse until a click drops
// it, and the next move brings the next. The cable tool draws a straight line across
// wires of a diagram and places a cable symbol on the wires it crossed. The copy-style
// tool puts the copied style on the objects clicked.
#include <vector>

#include "tools/CDrawTool.h"

class QRect;
class QSxeDoc;
struct QSpojSegment;

namespace Tools {

// The paste command prepares the tool and moves it twice: the first move pastes the
// clipboard, the second puts the centre of what was pasted under the mouse. Later
// moves carry the pasted objects; a click drops them and the select tool returns. A
// paste is one undo step, taken when the objects are dropped (or at once when nothing
// follows the mouse); Esc drops a paste where it is, and takes an insert (a snippet)
// back, leaving nothing and no step.
class QPasteTool : public CDrawTool {
 public:
  QPasteTool();

  // Pasted objects are following the mouse.
  static bool m_bPasting;
  static void ResetPasting() { m_bPasting = false; }

  // Ends a paste still following the mouse (as a drop) and clears the state; the next
  // paste takes the clipboard.
  void Prepare(QCommonView* view) override;
  // After Prepare: the next paste takes what the source adds to the view instead (it
  // selects what it added and answers as QCommonView::PasteFromClipboard does), as a
  // snippet from the library does. Such an insert is taken back by Esc.
  void SetSource(std::function<int(QCommonView*)> source);
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  // Drops the pasted objects where they are: the paste's one undo step.
  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  // Releases the mouse; after a drop the select tool is current.
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnRButtonDown(QCommonView*, UINT, const CPoint&) override {}
  // The toolkit reports a second press soon after a click only as a double click: it
  // drops as a press does.
  void OnLButtonDblClk(QCommonView* view, UINT flags, const CPoint& point) override {
    OnLButtonDown(view, flags, point);
  }
  // Esc takes an insert back; a paste it leaves where it is: the view's way back to the
  // select tool ends it through EndWork, as a drop.
  void OnCancel(QCommonView* view) override;
  bool EndWork(MyDoc* doc, QCommonView* view, bool record) override;
  void ForgetDocument(const MyDoc* doc) override;

  // Ends the paste command after the two moves: objects following the mouse get their
  // cross-reference tables (no step yet); what was pasted without following the mouse
  // (a text, a picture file) is the step at once.
  void RecordPaste(QCommonView* view);
  // Whether what follows the mouse is an insert that Esc takes back.
  bool IsInserting() const { return m_bPasting && m_insert; }
  // Sets the selected (pasted) symbols into the wires they lie on, as a drop does.
  static void ConnectPastedSymbols(MyDoc* doc);

 private:
  // The view of the document pasted into: this one when it shows it.
  QCommonView* ViewOfPaste(QCommonView* view) const;
  // The selection's rectangle in the view of the document pasted into.
  CRect PastedRect(QCommonView* view, int* count = nullptr) const;
  // The pasted objects dropped where they are, their symbols set into the wires they lie
  // on: the step "moved after paste".
  void RecordDrop(QCommonView* view);
  // Removes what the insert added (the selected objects) without a step.
  void TakeBack(QCommonView* view);
  // Selects the cross-reference tables of the selected (pasted) symbols, so that the
  // moves carry them with their symbols.
  static void SelectTablesOfPasted(MyDoc* doc);

  MyDoc* m_doc = nullptr;      // pasted into, from the paste until its step
  int m_pasted = 0;            // what the clipboard gave (QCommonView's kPasted... bits)
  bool m_dropped = false;      // a press dropped them; its release brings the select tool
  bool m_armed = false;        // prepared by the paste command: the next move pastes
  bool m_insert = false;       // what follows the mouse came from a source: Esc takes it back
  bool m_wasModified = false;  // the document's mark before the paste
  std::function<int(QCommonView*)> m_source;  // what the next paste takes, if not the clipboard
};

class QOutletTool : public CDrawTool {
 public:
  QOutletTool();

  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  // Drops the outlet where it is (one undo step); the tool stays current.
  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  // The outlet following the mouse is removed.
  void OnCancel(QCommonView* view) override;
  bool EndWork(MyDoc* doc, QCommonView* view, bool record) override;
  void ForgetDocument(const MyDoc* doc) override;

  QRect* GetOutlet() const;

 private:
  HeldObject<QRect> m_outlet;
};

class QCableTool : public CDrawTool {
 public:
  static constexpr int kCursor = 263;
  // The line: a solid pen 10 pixels wide of the colour reference 16711680 (blue).
  static constexpr COLORREF kColour = 16711680;
  static constexpr int kWidth = 10;
  // How far the cable symbol reaches beyond the outermost wires crossed.
  static constexpr int kOverhang = 100;

  QCableTool();

  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  // Takes the line away and, in a diagram, places the cable on the wires it crossed.
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;
  // The line is taken away.
  void OnCancel(QCommonView* view) override;
  void ForgetOverlays(const QCommonView* view) override;

  // The ends of the line of the drag from the press (left, top) to the mouse (right,
  // bottom), in client pixels: horizontal along the bottom when (bottom - top) <
  // (right - left), signed, else vertical along the right.
  static void LineEnds(const CRect& drag, CPoint& from, CPoint& to);
  // The extent along the line of the crossings: from the smallest less the overhang to
  // the largest plus it. False for no crossings.
  static bool CableExtent(const std::vector<QSpojSegment>& crossed, int& first, int& last);
  // Whether a cable of the diagram crosses a wire without a name: the warning shown
  // after a cable is placed on such wires ("ids_all_conn_must_have_name") holds.
  static bool AnyCableCrossesUnnamedWire(QSxeDoc& doc);

  bool IsLineShown() const { return m_lineView != nullptr; }
  // Between two cables the tool holds nothing unfinished: each placed cable is an undo
  // step of its own, which may be taken back at once.
  bool IsDrawingLine() const { return m_dragging; }

 private:
  // Draws the line of the drag, or takes it away, in the view.
  void ToggleLine(QCommonView* view);
  // The line of the drag, in place of the one shown.
  void ShowLine(QCommonView* view);
  void HideLine();
  void PlaceCable(QCommonView* view);

  CRect m_drag{0, 0, 0, 0};
  bool m_dragging = false;  // from this tool's press to its release
  QCommonView* m_lineView = nullptr;  // where the line is drawn; null when not drawn
  CPoint m_lineFrom{0, 0}, m_lineTo{0, 0};
};

class QCopyStyleTool : public CDrawTool {
 public:
  static constexpr int kCursor = 311;

  QCopyStyleTool();

  // Captures the mouse and shows the tool's cursor.
  void OnMouseMove(QCommonView* view, UINT flags, const CPoint& point) override;
  // The object under the point gets the copied style (one undo step, "copy style").
  // Without Ctrl the select tool returns at the release; with Ctrl the tool stays for
  // the next object. A press outside the window ends the tool.
  void OnLButtonDown(QCommonView* view, UINT flags, const CPoint& point) override;
  void OnLButtonUp(QCommonView* view, UINT flags, const CPoint& point) override;

 private:
  bool m_leave = false;  // the release brings the select tool
};

}  // namespace Tools
