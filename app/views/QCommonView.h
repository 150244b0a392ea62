#pragma once
// The editing view: the base of the diagram view and of the symbol and title-block
// views. It paints the paper, the snap grid, the document and the red marker point
// into the window's back buffer (only the part asked for), flashes a found object with
// an outline drawn over the content, invalidates what changed, and holds the display
// switches.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "views/QSelection.h"
#include "shell/IViewWindow.h"
#include "views/QZoomingView.h"
#include "views/ViewPanes.h"

class CSoucastky;
class CCmdUI;
namespace Tools {
class QPasteTool;
}
class MyDoc;
class QViewExporter;
class QStyle;
class CDC;
class CDrawObj;
class CElem;
class QCommonView;

// An outline a tool draws over the content, in client pixels, with a solid pen of its
// width and colour (a colour reference) in exclusive-or: a line from a to b, or the
// square a .. b (the cable tool's line, the dimension tools' snap marker). The tag
// tells apart two outlines of one tool that may lie on the same place.
struct ToolOverlay {
  enum Kind { kLine = 0, kSquare = 1 };
  int kind = kLine;
  CPoint a{0, 0}, b{0, 0};
  int width = 1;
  COLORREF colour = 0;
  int tag = 0;
  bool operator==(const ToolOverlay&) const = default;
};

// The red marker point that the line, wire and junction tools show where the object
// being drawn snaps.
class CervenyBod {
 public:
  CPoint GetPoint() const { return m_point; }
  // 0 hidden; the tools show kinds 1 and 2 and read them back.
  int IsShown() const { return m_shown; }
  void Show(QCommonView* view, const CPoint& point, int kind);
  void Hide(QCommonView* view);
  void Draw(CDC* dc) const;
  // The radius in document units at the zoom of the time it was shown.
  int GetRadius() const;
  void SetZoom(int zoom) { m_zoom = zoom; }

 private:
  // Marks the marker's place for repainting.
  void Invalidate(QCommonView* view) const;

  CPoint m_point{0, 0};
  int m_shown = 0;
  int m_zoom = 100;
};

class QCommonView : public QZoomingView {
 public:
  static constexpr UINT kFlashTimer = 1207;
  // One step of the flash: the screen's own pace (a shorter timer would end it too soon).
  static constexpr UINT kFlashMs = 16;
  static constexpr int kFlashStart = 50;
  static constexpr UINT kCmdShowGrid = 32786, kCmdShowBorders = 33162, kCmdShowSnapGrid = 33119,
                        kCmdHelperLines = 33126, kCmdPrintHelperLines = 33169, kCmdOutletNumbers = 32860;
  // Log source of the editing view.
  static const wchar_t* const kLogSource;

  QCommonView();
  ~QCommonView() override;

  // First showing: the zoom from the document (100 outside 10 .. 5000), the display
  // switches from the settings, the first scroll sizes and the history's first state.
  void OnInitialUpdate() override;
  // Hints: 0 all (the rulers too), 1 the object, 2 the selection's area, 3 deselect
  // all, 4 the rulers.
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  // Paints the clip box (plus 10 document units) of the prepared context.
  void OnDraw(CDC* dc) override;
  virtual void DrawGrid(CDC* dc);
  // The program's settings changed (the settings sheet closed with OK); the views that
  // depend on them renew what they took from them.
  virtual void OnSettingsChanged() {}
  // What is drawn over the content: the connection preview (in document units), the
  // tools' dotted rectangles and the flash outline (in client pixels).
  virtual void DrawOverlays(CDC* dc);
  virtual void OnTimer(UINT id);

  void InvalidateObject(CDrawObj* obj);
  // The rectangle around the visible selected objects of the current layer, enlarged
  // by 20; count receives how many selected objects were walked.
  CRect GetSelectionRect(int* count);
  CRect GetSelectionBounds();
  void ScrollToDocPoint(const CPoint& docPoint);
  void FlashRect(const CRect& docRect);
  void FlashSegment(const CPoint& a, const CPoint& b);
  bool IsFlashing() const { return m_flashKind != 0; }
  // The outline shown now, in client pixels (empty when none).
  const std::vector<CPoint>& GetFlashOutline() const { return m_flashOutline; }
  // The dotted rectangles the tools draw over the content (rubber band, the outline of
  // a moved selection), in client pixels. Drawing one twice takes it away again.
  void ToggleFocusRect(const CRect& clientRect);
  const std::vector<CRect>& GetFocusRects() const { return m_focusRects; }
  // The tools' own outlines over the content: drawing one twice takes it away again.
  // They belong to the mapping they were drawn in: when the view scrolls, zooms or is
  // resized they all go, and the tools are told to forget theirs.
  void ToggleToolOverlay(const ToolOverlay& overlay);
  const std::vector<ToolOverlay>& GetToolOverlays() const { return m_toolOverlays; }
  void OnMappingChanged() override;
  // The object under the pointer is no longer emphasised once the drawing moves under it.
  void OnMappingChanging() override;
  // The symbol being dragged that would be connected into the wires under its pins if
  // dropped now: the document draws it, with those wires, over the content. Null: none.
  void SetConnectionPreview(CElem* symbol);
  CElem* GetConnectionPreview() const { return m_connectionPreview; }

  // ---- selection (QCommonView_Selection.cpp)
  static constexpr UINT kCmdSelectAll = 57642, kCmdSelectAllLayers = 33117;
  // The view's selection, bound to the view's document.
  QSelection& GetSelection();
  // The central selection operation. Without add, the former selection is cleared
  // (its area repainted); a null object then also empties the property pane and the
  // status text. An unselected object becomes selected; a selected one is deselected
  // when toggle is set, else it stays. The pane, the font bar and the alignment
  // reference follow. The third argument is not used.
  void Select(CDrawObj* obj, bool add = false, bool unused = false, bool toggle = false);
  // Clears the object's selected flag, repainting its area; null is logged.
  void Deselect(CDrawObj* obj);
  // Clears every selected flag of the current page, without repainting.
  void DeselectAll();
  // Rubber band: selects the current layer's objects (children included) that meet the
  // client rectangle, only the attribute holders in symbols-only mode; a rectangle
  // without width or height selects nothing. Without add the former selection goes.
  void SelectWithinRect(const CRect& clientRect, bool add);
  // Every object of the current layer (commands 57642), or of the current page with
  // the children of groups (33117).
  void SelectAll(bool allLayers);
  // One selected object into the property pane, or several as one batch.
  void ShowSelectionProperties();
  // The property pane shows this view's selection, or nothing when none: called when
  // the view's window becomes the active one.
  void ShowSelectionInPropertyPane();
  // The font of the selected objects of the current layer, and the font bar showing it.
  FontBarState GetSelectionFontState();
  void UpdateFontBar();
  // The prepared paste tool pastes at its first move and puts the objects under the
  // pointer at the second; where the pointer is not known they stay where they were
  // until the mouse moves. The pasted objects are recorded and shown.
  void PasteUnderThePointer(Tools::QPasteTool* tool);
  // Replaces the selection by a copy of it, in place and selected.
  void CloneSelection();
  // Deletes the selected objects (only while the select tool is current), asking first
  // when confirm is set and the settings want it; one undo step when anything went.
  // Objects that may not be deleted (a symbol's texts, link labels) stay. The
  // explorer's mode deletes the first deletable selected object only.
  void DeleteSelection(bool explorerMode, bool confirm);
  // The document's undo step with the caption.
  void CheckPoint(const CString& caption);
  void UpdateExplorer();
  bool VerifyPointer(const CDrawObj* obj) const;
  bool IsCurrentLayerVisible() const;
  CDrawObj* GetAlignReference() const { return m_alignReference; }
  void SetAlignReference(CDrawObj* obj) { m_alignReference = obj; }
  bool GetSymbolsOnly() const { return m_symbolsOnly; }
  void SetSymbolsOnly(bool on) { m_symbolsOnly = on; }

  CervenyBod& GetRedPoint() { return m_redPoint; }

  // ---- editing commands (QCommonView_Edit.cpp)
  static constexpr UINT kCmdUndo = 57643, kCmdRedo = 57644, kCmdDelete = 57632, kCmdEditText = 1288,
                        kCmdNextLayer = 1305, kCmdSaveSymbolCopy = 1378, kCmdToFront = 32777, kCmdForward = 32779,
                        kCmdBackward = 32780, kCmdToBack = 32778, kCmdFlipHor = 32835, kCmdFlipVer = 32836,
                        kCmdRotateBy = 32957, kCmdLineColour = 32775, kCmdFillColour = 32776, kCmdCopyStyle = 1310,
                        kCmdPasteStyle = 1311, kCmdStylesLibrary = 33138, kCmdInsertObject = 57856;
  // The turn commands 0°, 45° ... -45° in the order of their turns 0 to 7.
  static const UINT kTurnCommands[8];
  // The align commands in the order of their modes 1 to 6 (left, right, top, bottom,
  // vertical centre, horizontal centre).
  static const UINT kAlignCommands[6];

  // One state back or forward in the history: the selection goes first (the property
  // pane hands a pending edit to its own object), then the document is read from the
  // state, the cross references renewed and every pane refilled.
  void Undo();
  void Redo();
  // Every selected object takes the turn (45-degree steps) and is repainted. A symbol's
  // pin designations, and selected texts of that kind, swing about its centre with it;
  // other texts selected with a symbol keep their turn.
  void TurnSelection(int turns);
  // The point mirroring and rotating turn about, on the raster: the middle of the box of
  // the selected objects (texts of symbols left out: they follow their symbol), each
  // symbol and wire counted by its axis point, each other shape of several by all it
  // covers; one object alone by its axis point; (0, 0) without such an object.
  CPoint CentreOfSelection();
  // Mirrors the selection about the horizontal (or vertical) line through its centre.
  void MirrorSelection(bool horizontal);
  // The rotate dialog: the selection turned about the chosen centre by the chosen
  // angle; with the copy option an unturned copy stays in place (the copy is made
  // without the clipboard). One undo step.
  void RotateSelectionBy();
  // Turns the selection about the centre by the degrees as one piece (every object's
  // TurnAbout; a symbol's texts swing with it), keeping wires on the pins of turned
  // symbols; with copy an unturned copy stays in place. One undo step; none for a whole
  // number of full turns without a copy, which changes nothing.
  void TurnSelectionAbout(const CPoint& centre, int degrees, bool copy);
  // Aligns every selected object to the alignment reference (or the first selected
  // object): modes 1 left, 2 right, 3 top, 4 bottom, 5 vertical centre, 6 horizontal
  // centre. With a symbol selected, its texts are not moved on their own.
  void AlignSelection(int mode);
  bool CanAlign();
  // Runs a command's change of the selected objects' places, turns or mirror states:
  // each wire end (and Bézier curve end) that lay on a pin of a selected symbol of a
  // diagram page is brought back onto that pin, its wire bent as in a drag, within the
  // command's undo step. Every command that moves placed symbols goes through here. A
  // wire that would touch another circuit so is laid round the symbol; the circuits no
  // laying keeps apart are returned, for TellJoinedCircuits once the step is recorded.
  // With an area, the window is not repainted whole for the bent wires: the area
  // (document units) takes in where they lay before and lie after. A shift moves every
  // selected object by one offset: selected wires go along by themselves.
  std::vector<CString> KeepWiresOnPins(const std::function<void()>& change, CRect* area = nullptr,
                                       bool shift = false);
  // Tells the user which circuits a command joined (nothing when none): Undo takes the
  // change back.
  static void TellJoinedCircuits(const std::vector<CString>& joints);
  // The object's line and fill properties and arrow scales become the copied style
  // (also kept in the styles library's temporary list); PasteStyle puts the copied
  // style on one object and tells whether that changed it.
  void CopyStyle(CDrawObj* obj);
  bool PasteStyle(CDrawObj* obj);
  // The layer-name dialog: renames the current layer, or adds a layer, with the name
  // entered; the model's answer (the layer's index), -1 when cancelled or without a
  // document. The caller records the undo step.
  int AddLayer(bool rename);
  // One step in drawing order, with a repaint (the explorer uses them).
  void MoveObjectBackwards(CDrawObj* obj);
  void MoveObjectForward(CDrawObj* obj);
  // The font bar's commands on the selected objects: the chosen face; the size from
  // the list (one undo step) or typed (a step per changed object).
  void ApplyFontFace();
  void ApplyFontSize(bool typed);
  // The cross references renewed after the history moved; the diagram view has them.
  virtual void RefreshCrossReferences() {}
  bool GetRotateCopy() const { return m_rotateCopy; }

  // ---- clipboard, paste and duplication (QCommonView_Clipboard.cpp)
  static constexpr UINT kCmdCopy = 57634, kCmdCut = 57635, kCmdPaste = 57637, kCmdCopyImage = 32872,
                        kCmdMoveToLayer = 33125;
  // The selection to the clipboard in the program's own format (the bytes into copied);
  // false when the clipboard did not take it.
  bool CopySelection(std::vector<std::uint8_t>* copied = nullptr);
  // Copies, then deletes the selection; when the copy failed nothing is deleted and the
  // status bar says so. Pasted back into its diagram, a cut keeps its references.
  void CutSelection();
  // The paste command: the clipboard's content inserted and selected (with the paste
  // tool, under the mouse), one undo step.
  void Paste();
  // Whether the clipboard offers anything that can be pasted.
  bool CanPaste() const;
  // Inserts what the clipboard holds, each kind it offers: objects of the program's own
  // format (selected), one image file of a file list, text as a free text, a picture
  // (selected). No undo step is taken: the caller takes the paste's one step. The answer
  // tells what came: kPastedObjects for objects, kPastedOther for texts and pictures;
  // 0 for nothing (also when the document took none of the objects).
  static constexpr int kPastedObjects = 1, kPastedOther = 2;
  int PasteFromClipboard();
  // A free text of the font kind at the middle of the window, on the raster (no undo
  // step); whether it was added.
  bool InsertTextAtCentre(const CString& text, int fontKind);
  // The drawing, without paper, frame and title block, to the clipboard as SVG and PNG.
  bool CopyAsImage();
  // Moves the selection to the layer chosen in the dialog; one undo step. The clipboard
  // receives the objects too.
  void MoveSelectionToLayer();
  // Hooks of the derived views around copies and pastes; empty here.
  virtual void BeginCopy() {}
  virtual void EndCopy() {}
  virtual void OnAfterPaste() {}
  bool GetShowGrid() const { return m_showGrid; }
  bool GetShowBorders() const { return m_showBorders; }
  bool GetShowSnapGrid() const { return m_showSnapGrid; }
  void SetShowSnapGrid(bool show) { m_showSnapGrid = show; }

  // ---- image export (QCommonView_Export.cpp)
  static constexpr UINT kCmdExport = 32856;
  // The writer of the vector picture (SVG); any other writer makes a raster image whose
  // format follows the path's extension (".png", ".bmp").
  static constexpr int kWriterVector = 3;
  // Writes the document's drawing to the file: type 0 the editing area with the
  // frame, reference grid and title block, 1 the editing area without them, 2 only the
  // area the objects occupy (20 units around them); a raster image lies on white, with
  // a one-pixel border of the colour when frame is set. Helper lines appear only when
  // they are printed. On success the path is appended to written. The diagram view
  // writes each of its drawing pages this way.
  virtual bool Export(int writer, int type, const CString& path, MyDoc* doc, bool frame, COLORREF colour,
                      std::vector<CString>& written);
  // The files Export writes for that path, in order: the path itself here.
  virtual std::vector<CString> ExportTargets(const CString& path, MyDoc* doc);
  // Why the last export failed (empty when it did not, or when there is nothing to
  // add to the failure itself).
  const CString& GetExportError() const { return m_exportError; }
  // The area of the export type in document units; false for an unknown type.
  bool GetExportDocArea(int type, MyDoc* doc, CRect& area) const;
  // The raster area of the export type at the current zoom, in client pixels; empty
  // for an unknown type.
  CRect GetExportArea(int type, MyDoc* doc);
  // The zoom of a raster export whose area is this many pixels on its longer side at
  // 100 %: the larger the drawing, the lower the zoom.
  static int ExportZoom(int longerSide);
  // Draws the document's area (document units) onto width x height device units of
  // the context, without paper, grid or sheet borders; the frame, reference grid and
  // title block with frame set.
  static void DrawDocArea(CDC& dc, MyDoc* doc, const CRect& area, int width, int height, bool frame);
  QViewExporter& GetExporter() { return *m_exporter; }

  // ---- mouse and keyboard (QCommonView_Input.cpp)
  static constexpr UINT kCmdEscape = 32783, kCmdSelectTool = 32787, kCmdSelectSymbols = 33070, kCmdPan = 32976,
                        kCmdInsertImage = 32904, kCmdDrawOutlet = 32965, kCmdProperties = 32785;
  // Right-button moves up to this many pixels are a click (context menu), not a pan.
  static constexpr int kRightClickSlack = 10;

  // The zoom and raster shown in the main frame; on becoming active the selection is
  // repainted. Only an active view passes mouse buttons and Backspace to the tools.
  void OnActivateView(bool activate, CView* activated, CView* deactivated) override;
  // Mouse messages in client pixels with the MK_ flags; each goes to the current tool.
  void OnLButtonDown(UINT flags, const CPoint& point);
  void OnLButtonUp(UINT flags, const CPoint& point);
  void OnLButtonDblClk(UINT flags, const CPoint& point);
  // The coordinates in the status bar, then the current tool.
  void OnMouseMove(UINT flags, const CPoint& point);
  // With the select tool current the right button pans; a short right click opens the
  // context menu of what lies under it. Other tools get the right button themselves.
  void OnRButtonDown(UINT flags, const CPoint& point);
  void OnRButtonUp(UINT flags, const CPoint& point);
  // A key (virtual-key code) that the view handles itself; false for others.
  virtual bool OnKeyDown(UINT virtualKey);
  // The window lost the mouse: the current tool is cancelled.
  void OnCaptureLost();
  // Esc: the current tool cancelled, then back to the select tool.
  void OnEscape();
  // Back to the select tool (deselecting when the settings say so).
  void BackToSelectTool();
  bool IsSelectToolCurrent() const;
  // Ends the select tool's emphasis of the object under the mouse (before printing or
  // exporting the view); nothing while another tool is current.
  void ClearToolHilite();
  // The symbol tool for the symbol chosen in the library.
  void BeginInsertElem();
  // The quick symbol search; the chosen symbol is then placed with the mouse.
  void SearchAndInsertSymbol();
  // Moves the selection by (dx, dy) document units; false when nothing was selected.
  bool SmallShift(int dx, int dy);

  // Context menus: of an object (the object is added to the selection), the short one
  // of images (returns the chosen command; 0 for none), and of the empty drawing.
  virtual void OnObjectContextMenu(CDrawObj* obj);
  UINT ShowObjectContextMenu(CDrawObj* obj);
  virtual void OnEmptyContextMenu() {}
  // The derived views' own entries of the object menu of a Bezier curve.
  virtual void AddObjectMenuItems(std::vector<PopupMenuItem>& /*menu*/, const CString& /*text*/) {}
  // Goes to a cross reference (the diagram view); the base does nothing.
  virtual void GoToReference(const CString& /*text*/, const CString& /*wireName*/) {}

  // The image file inserted under the middle of the window.
  void InsertImageAtCentre(const CString& path, int maxSize, bool select);
  // Dropped files: only exactly one insertable image is taken, at the drop point.
  static bool IsDropOfOneImage(const std::vector<CString>& files);
  // Moves an object of the page by the offset together with the labels it keeps outside
  // the page's list (a symbol's attribute labels): they are selected with it, yet no
  // mover that walks the list would reach them.
  static void MoveWithSatellites(CDrawObj* obj, const CSize& offset, const CSoucastky* list);
  bool OnDropFiles(const CPoint& clientPoint, const std::vector<CString>& files);

  // A right click on a transformer, a free text or a logic gate opens its edit dialog
  // at once, without a menu.
  virtual void OpenEditDialog(CDrawObj* obj);
  // The outlet tool belongs to the symbol view: disabled here.
  virtual void OnUpdateDrawOutlet(CCmdUI* ui);

 protected:
  CString m_exportError;
  CPoint m_rightButtonPoint{0, 0};
  int m_shapeBeforePanning = 0;
  CervenyBod m_redPoint;

 private:
  void RegisterInputCommands();

 protected:

 private:
  void RegisterSelectionCommands();
  void RegisterEditCommands();
  void RegisterFontCommands();
  void RegisterClipboardCommands();
  void RegisterExportCommands();
  bool WriteRaster(int type, const CString& path, MyDoc* doc, bool frame, COLORREF colour);
  bool WriteVector(int type, const CString& path, MyDoc* doc, bool frame, COLORREF colour);
  // Deletes the selected objects of the page without a step; how many went (1 when none
  // did but wires were joined). With heal, the symbols that go leave their wires whole.
  int RemoveSelected(bool explorerMode, bool heal = true);
  // Ends a history move: cross references, repaint, views and panes.
  void AfterHistoryMove();
  // The copied style, or the one chosen, on every selected object; one step.
  void PasteStyleOnSelection(const QStyle& style);
  // A font change given to every selected object; changed receives each object that
  // took it.
  template <class Change>
  void ForEachSelectedFont(Change change, std::vector<CDrawObj*>& changed);
  void StartFlash(int kind);
  void ComputeFlashOutline();
  // What the states of the turn, mirror and align commands need of the selected
  // objects, learnt once for a selection and the document's state, not at every idle
  // time: which turns it can take, whether a symbol is among them, and the check state
  // of each turn and mirror command.
  struct SelectionTraits {
    long revision = -1;
    int restores = -1, changes = -1;
    const void* doc = nullptr;
    bool anySymbol = false;
    bool canTurn[8] = {};
    int turnCheck[8] = {};
    int flipCheck[2] = {};
  };
  const SelectionTraits& Traits();
  // The centre the last turn or mirror of the selection went about, while nothing but it
  // changed the selection or the document since: the next turn goes about the same
  // point, so that four quarter turns (or two mirrors) give the drawing back, where the
  // middle of the turned objects, put on the raster anew, could lie a raster step away.
  struct KeptPivot {
    const void* doc = nullptr;
    long revision = -1;
    int restores = -1, changes = -1;
    CPoint point{0, 0};
  };
  void KeepPivot(const CPoint& point);
  bool PivotKept(CPoint& point);

  CRect m_flashBase{0, 0, 0, 0};
  CPoint m_flashA{0, 0}, m_flashB{0, 0};
  int m_flashKind = 0;
  int m_flashCounter = 0;
  std::vector<CPoint> m_flashOutline;
  std::vector<CRect> m_focusRects;
  std::vector<ToolOverlay> m_toolOverlays;
  CElem* m_connectionPreview = nullptr;
  bool m_showGrid = true;
  bool m_showBorders = true;
  bool m_showSnapGrid = false;
  QSelection m_selection;
  SelectionTraits m_traits;
  KeptPivot m_pivot;
  CDrawObj* m_alignReference = nullptr;
  // The run of nudges whose one step is still to be taken: its document (as the history
  // and the changes stood after its last nudge) and the objects it moves.
  struct NudgeRun {
    const MyDoc* doc = nullptr;
    int restores = 0;
    int changes = 0;
    std::vector<CDrawObj*> objects;
  } m_nudgeRun;
  bool m_rotateCopy = true;
  bool m_symbolsOnly = false;
  std::unique_ptr<QViewExporter> m_exporter;
};

// While it lives, helper lines show only when they are also printed (an export, a
// picture on the clipboard); the screen's choice comes back when it goes.
class HelperLinesAsPrinted {
 public:
  HelperLinesAsPrinted();
  ~HelperLinesAsPrinted();
  HelperLinesAsPrinted(const HelperLinesAsPrinted&) = delete;
  HelperLinesAsPrinted& operator=(const HelperLinesAsPrinted&) = delete;

 private:
  bool m_shown;
};

// While it lives, the aids the screen shows over the drawing (pin numbers, emphasised
// pins) are off, so a picture drawn of it shows the drawing alone; they come back when it
// goes. Paper and PDF never show them (QUtilsBL::Should_Draw_Outlet_Numbers).
class ScreenAidsHidden {
 public:
  ScreenAidsHidden();
  ~ScreenAidsHidden();
  ScreenAidsHidden(const ScreenAidsHidden&) = delete;
  ScreenAidsHidden& operator=(const ScreenAidsHidden&) = delete;

 private:
  bool m_outletNumbers;
  bool m_emphasizedOutlets;
};

// While it lives, nothing of the page is selected, so a picture drawn of it shows the
// drawing alone (no selection boxes, handles or selection colours); the selection comes
// back as it was when it goes.
class SelectionMarksHidden {
 public:
  explicit SelectionMarksHidden(const QSelection& selection);
  ~SelectionMarksHidden();
  SelectionMarksHidden(const SelectionMarksHidden&) = delete;
  SelectionMarksHidden& operator=(const SelectionMarksHidden&) = delete;

 private:
  std::vector<std::pair<CDrawObj*, int>> m_selected;
};

// Bringing an object into sight in the active editing view; each does nothing without
// such a view or when its document does not hold the object.
// Selects the object alone, flashes it and scrolls to it.
void ShowObjectInActiveView(CDrawObj* obj);
// Switches to the object's page and layer first, then as above.
void GoToObjectInActiveView(CDrawObj* obj);
// Flashes the area of several objects (switching to the page of the first) and
// scrolls to it.
void ShowObjectsInActiveView(const std::vector<CDrawObj*>& objects);
