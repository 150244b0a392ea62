// The editing view's mouse and keyboard: every button and move goes to the current
// drawing tool; the view itself pans with the right button, opens context menus on a
// short right click, shows the pointer's coordinates, shifts the selection with the
// arrow keys, chooses tools by command and takes a dropped image.
#include <cstdlib>

#include "KeyState.h"
#include "documents/CSoucastky.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/QLabel.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsMath.h"
#include "shell/CAppCore.h"
#include "shell/CCmdUI.h"
#include "shell/IDialogs.h"
#include "shell/IShellUi.h"
#include "shell/IViewWindow.h"
#include "shell/IZoomBoxes.h"
#include "shell/FileChoosers.h"
#include "shell/ShellHelpers.h"
#include "tools/CDrawTool.h"
#include "tools/ElemTool.h"
#include "tools/PolyTool.h"
#include "tools/SelectTool.h"
#include "tools/TextTool.h"
#include "views/DrawObjHandler.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/ViewPanes.h"

namespace {

void LogInput(int line) { QLogger::Log(10, CString(), QCommonView::kLogSource, line, QLogger::GetProductVersion()); }

using Tools::CDrawTool;

// The current shape is one static value of CDrawTool, so a tool chosen in one editing view is the
// current tool of the others as well.
int CurrentShape() { return CDrawTool::m_nCurrentShape; }
void SetShape(int shape) { CDrawTool::m_nCurrentShape = shape; }
// The first tool of the current shape; null when no tool has it.
CDrawTool* CurrentTool() { return CDrawTool::FindTool(CDrawTool::m_nCurrentShape); }

// The commands that choose a tool: the shape, the kind of object the text and symbol
// tools create (-1 leaves it), whether the symbol palette is held back, and whether
// the item shows a radio mark while its shape is current.
struct ToolCommand {
  UINT id;
  int shape;
  // Zero is a kind like the rest and is written to m_nObjectKind; a negative value leaves the
  // former kind standing.
  int kind;
  bool palettePause;
  bool radio;
};

// A shape may occur in more than one row: 32816 and 32848 both choose shape 12 and differ in the
// kind they set, 100 or 101. A radio mark looks at the shape alone and could not tell such rows
// apart, so they carry false in the last column.
constexpr ToolCommand kToolCommands[] = {
    {32771, 4, -1, true, true},      {32817, 10, -1, true, true},   {32838, 11, -1, false, true},
    {32772, 5, -1, true, true},      {32773, 6, -1, true, true},    {33163, 8, -1, true, true},
    {32774, 7, -1, true, true},      {32782, 9, -1, true, true},    {32907, 17, -1, true, true},
    {32908, 18, -1, true, true},     {32909, 19, -1, true, true},   {33192, 20, -1, true, true},
    {32965, 21, -1, true, true},     {33121, 23, -1, true, true},   {32816, 12, 100, false, false},
    {32848, 12, 101, false, false},  {32821, 15, 10026, false, false}, {32822, 13, 10330, false, false},
};


// Choosing a tool ends what the tools hold unfinished, wherever it is, as Esc would.
void LeaveTool(QCommonView* view) { CDrawTool::EndUnfinished(nullptr, view); }

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }
CString TrMenu(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateMenuString(key); }

PopupMenuItem Item(UINT command, const CString& text) { return PopupMenuItem{command, text, false}; }
PopupMenuItem Separator() { return PopupMenuItem{}; }

}  // namespace

void QCommonView::RegisterInputCommands() {
  OnCommand(kCmdSelectTool, [this] { BackToSelectTool(); });
  OnUpdateCommandUI(kCmdSelectTool, [](CCmdUI* ui) { ui->SetRadio(CurrentShape() == Tools::kShapeSelect); });
  // The select tool comes back first and then the mode flips. While the mode is on,
  // SelectWithinRect passes over objects that hold no attributes.
  OnCommand(kCmdSelectSymbols, [this] {
    BackToSelectTool();
    SetSymbolsOnly(!GetSymbolsOnly());
  });
  OnUpdateCommandUI(kCmdSelectSymbols, [this](CCmdUI* ui) { ui->SetCheck(GetSymbolsOnly() ? 1 : 0); });
  OnCommand(kCmdEscape, [this] { OnEscape(); });
  // A second call leaves panning for the select tool, not for the tool used before: from shape 4
  // the command gives the pan shape, and once more the select shape.
  OnCommand(kCmdPan, [this] {
    LeaveTool(this);
    SetShape(CurrentShape() != Tools::kShapePan ? Tools::kShapePan : Tools::kShapeSelect);
    ShowStatusPrompt(0);
    if (IViewWindow* w = GetWindow()) w->ReleaseCapture();
    m_redPoint.Hide(this);
    Invalidate(true);
  });
  OnUpdateCommandUI(kCmdPan, [](CCmdUI* ui) { ui->SetRadio(CurrentShape() == Tools::kShapePan); });
  // Alt+Enter: the select tool's properties, for one selected object.
  OnCommand(kCmdProperties, [this] {
    if (CurrentShape() != Tools::kShapeSelect || GetSelection().GetSelectedCount() != 1) return;
    if (CDrawTool* tool = CurrentTool()) tool->OnEditProperties(this);
  });
  for (const ToolCommand& c : kToolCommands) {
    // The row is captured by value, so the handler keeps its own copy. Unfinished work is ended
    // before the new shape is set, and the preparation of the tools below comes after it.
    OnCommand(c.id, [this, c] {
      LeaveTool(this);
      SetShape(c.shape);
      if (c.kind >= 0) CDrawTool::m_nObjectKind = c.kind;
      if (c.palettePause) SuppressSymbolsPalette(5);
      if (c.shape == Tools::kShapeBezier) {
        // The curve may end on the pins of the page.
        if (auto* tool = dynamic_cast<Tools::QPolyTool*>(CDrawTool::FindTool(Tools::kShapeBezier)))
          tool->PrepareOutlets(this);
        Invalidate(true);
      }
      // This tool also needs the view before its first click, so it is prepared at the moment it
      // is chosen.
      if (c.shape == Tools::kShapeArc3P)
        if (CDrawTool* tool = CDrawTool::FindTool(Tools::kShapeArc3P)) tool->Prepare(this);
    });
    // Each row gets at most one update handler, from the first test that holds. The outlet command
    // is tested by its id ahead of the shape and radio tests, so neither can take it over; a row
    // that fails all three tests has no update handler here.
    if (c.id == kCmdDrawOutlet)
      OnUpdateCommandUI(c.id, [this](CCmdUI* ui) { OnUpdateDrawOutlet(ui); });
    else if (c.shape == Tools::kShapeText)
      // Asking for the text first needs the text dialog.
      OnUpdateCommandUI(c.id, [](CCmdUI* ui) { ui->Enable(Tools::QTextTool::CanInsertText()); });
    else if (c.radio)
      OnUpdateCommandUI(c.id, [c](CCmdUI* ui) { ui->SetRadio(CurrentShape() == c.shape); });
  }
  OnCommand(kCmdInsertImage, [this] {
    CString path;
    QTranslator* tr = QTranslator::GetTranslator();
    if (!ChooseOpenPath(tr->TranslateString(L"ids_images") + L" |*.png;*.jpg;*.bmp;*.gif;*.wmf;|", CString(), path,
                        tr->TranslateString(L"ids_chooser_insert_image")))
      return;
    // The size limit of 1000 and the false for selecting are the same as in OnDropFiles, so an
    // image chosen from the dialog and one dropped on the view differ only in where they are put.
    InsertImageAtCentre(path, 1000, false);
  });
  OnUpdateCommandUI(kCmdInsertImage, [](CCmdUI* ui) { ui->Enable(CurrentShape() == Tools::kShapeSelect); });
}

bool QCommonView::IsSelectToolCurrent() const { return CurrentShape() == Tools::kShapeSelect; }

// Does nothing unless the select tool is current, since the emphasis under the pointer is cleared
// through that tool.
void QCommonView::ClearToolHilite() {
  if (!IsSelectToolCurrent()) return;
  if (auto* tool = dynamic_cast<Tools::CSelectTool*>(CurrentTool())) tool->ClearHilite(this);
}

// ---- activation

void QCommonView::OnActivateView(bool activate, CView* activated, CView* deactivated) {
  // The object under the pointer in a window left is not emphasised there when it comes
  // back: the emphasis belongs to the pointer, which went elsewhere.
  if (!activate) ClearToolHilite();
  QZoomingView::OnActivateView(activate, activated, deactivated);
  MyDoc* doc = GetMyDoc();
  if (doc) {
    const int zoom = doc->GetZoomView();
    if (zoom < kZoomMin || zoom > kZoomMax) LogInput(__LINE__);
    if (IZoomBoxes* boxes = GetZoomBoxes()) {
      boxes->SetZoomPercent(zoom);
      boxes->SetRaster(doc->GetSnap());
    }
  }
  // Holds only on a real change from inactive to active: with the flag at 0 and activate true the
  // view is updated, while a second activation in a row skips it. The test must stay ahead of the
  // next line, which overwrites the flag it compares with.
  if (activate != (m_bViewActive != 0) && activate && doc && !doc->IsEmpty()) OnUpdate(nullptr, 2, nullptr);
  m_bViewActive = activate ? 1 : 0;
}

// ---- the mouse

void QCommonView::OnLButtonDown(UINT flags, const CPoint& point) {
  // The button and move handlers pass nothing to a tool until OnActivateView has set this flag, so
  // a click that arrives in an inactive view cannot draw or change the selection.
  if (!m_bViewActive) return;
  if (CDrawTool* tool = CurrentTool()) tool->OnLButtonDown(this, flags, point);
}

void QCommonView::OnLButtonUp(UINT flags, const CPoint& point) {
  if (!m_bViewActive) return;
  if (CDrawTool* tool = CurrentTool()) tool->OnLButtonUp(this, flags, point);
}

void QCommonView::OnLButtonDblClk(UINT flags, const CPoint& point) {
  if (!m_bViewActive) return;
  if (CDrawTool* tool = CurrentTool()) tool->OnLButtonDblClk(this, flags, point);
}

void QCommonView::OnMouseMove(UINT flags, const CPoint& point) {
  // The ruler marks follow the pointer in an inactive view too, which is why this stands before
  // the test of the flag.
  MoveRulerMarks(point);
  if (!m_bViewActive) return;
  if (MyDoc* doc = GetMyDoc()) {
    // A copy is converted for the status bar, because the tool below must get the point in client
    // coordinates. Without Shift the second argument of the conversion is true, with Shift it is
    // false.
    CPoint pt = point;
    ClientToDoc(pt, (flags & MK_SHIFT) == 0);
    CString page;
    doc->GetPageAndZone(pt, page);
    ShowStatusCoordinates(page, pt.x, pt.y, doc->GetCurrentLayerName());
  }
  if (CDrawTool* tool = CurrentTool()) tool->OnMouseMove(this, flags, point);
}

// With the select tool, the press starts a pan: the pan shape is made current for as long as the
// button is down, and the pan tool is told of a left press, the one it starts on. OnRButtonUp puts
// the shape back. The other tools get the right press as it is.
void QCommonView::OnRButtonDown(UINT flags, const CPoint& point) {
  if (!m_bViewActive) return;
  if (CurrentShape() == Tools::kShapeSelect) {
    // Kept in client coordinates, as OnRButtonUp measures from here how far the pointer has gone
    // to tell a click from a pan.
    m_rightButtonPoint = point;
    m_shapeBeforePanning = CurrentShape();
    SetShape(Tools::kShapePan);
    if (CDrawTool* pan = CurrentTool()) pan->OnLButtonDown(this, flags, point);
  } else if (CDrawTool* tool = CurrentTool()) {
    tool->OnRButtonDown(this, flags, point);
  }
}

void QCommonView::OnRButtonUp(UINT flags, const CPoint& point) {
  if (!m_bViewActive) return;
  if (CurrentShape() == Tools::kShapePan) {
    // The page ends where the button is let go, also when the last move was not reported.
    if (CDrawTool* pan = CurrentTool()) pan->OnMouseMove(this, flags, point);
    // Converted after the pan tool has had its last move, since a page that has moved has another
    // document point under the pointer.
    CPoint docPoint = point;
    ClientToDoc(docPoint, false);
    // The shape is put back before a dialog or menu opens, so that a command chosen there finds
    // the tool that was current before the press and not the pan tool.
    SetShape(m_shapeBeforePanning);
    if (IViewWindow* w = GetWindow()) w->ReleaseCapture();
    // A release no farther than the slack from the press counts as a click and opens a dialog or
    // menu; anything farther was a pan and opens nothing. Both points are client points, so the
    // zoom does not change the limit.
    if (QUtilsMath::Distance2Points(m_rightButtonPoint, point) <= kRightClickSlack) {
      MyDoc* doc = GetMyDoc();
      CDrawObj* obj = doc ? doc->ObjectAt(docPoint, 6) : nullptr;
      // These kinds go straight to their edit dialog instead of a menu. The return then keeps the
      // release from the select tool; after a menu, control goes on to the last line of the
      // method.
      if (obj && (obj->IsTrafo() || obj->IsFreeText() || obj->IsGate())) {
        OpenEditDialog(obj);
        return;
      }
      if (obj)
        OnObjectContextMenu(obj);
      else
        OnEmptyContextMenu();
    }
  }
  // The tool is looked up anew, because the shape may have changed above: after a pan this is the
  // tool that was current before it.
  if (CDrawTool* tool = CurrentTool()) tool->OnRButtonUp(this, flags, point);
}

// Losing the capture has the effect of Esc: the tool's work is cancelled and the select tool
// returns.
void QCommonView::OnCaptureLost() { OnEscape(); }

// ---- tools

void QCommonView::OnEscape() {
  if (IViewWindow* w = GetWindow()) w->ReleaseCapture();
  // The tool must be cancelled before BackToSelectTool changes the shape, since afterwards
  // CurrentTool would find the select tool instead of the one that was at work.
  if (CDrawTool* tool = CurrentTool()) tool->OnCancel(this);
  m_redPoint.Hide(this);
  BackToSelectTool();
}

void QCommonView::BackToSelectTool() {
  LeaveTool(this);
  // Whether the selection is dropped here depends on the user's setting. Select with null also
  // clears the property pane and the alignment reference, which DeselectAll would leave.
  if (QSettings::GetInstance()->GetEscDeselects()) Select(nullptr);
  SetShape(Tools::kShapeSelect);
  ShowStatusPrompt(0);
  if (IViewWindow* w = GetWindow()) w->ReleaseCapture();
  m_redPoint.Hide(this);
  Invalidate(true);
}

// Chooses the same shape as command 32822 of kToolCommands, but with kind 0 in place of 10330.
// SearchAndInsertSymbol sets the symbol's path before it calls this.
void QCommonView::BeginInsertElem() {
  LeaveTool(this);
  SetShape(13);
  CDrawTool::m_nObjectKind = 0;
  ShowStatusMessageKey(L"ids_insert_elem_hint", false);
  // The focus goes to the view's window so that the next keys, Esc among them, reach the view.
  if (IViewWindow* w = GetWindow()) w->SetFocus();
}

void QCommonView::SearchAndInsertSymbol() {
  CString path;
  // A cancelled search or an empty path returns before anything is changed: the current tool and
  // the symbol path stay as they were.
  if (!Dialogs().RunQuickSearch(path) || path.IsEmpty()) return;
  CAppCore::SetSymbolPath(path);
  BeginInsertElem();
}

// ---- keys

bool QCommonView::OnKeyDown(UINT virtualKey) {
  switch (virtualKey) {
    case VK_BACK:
      if (m_bViewActive)
        if (CDrawTool* tool = CurrentTool()) tool->OnBackspace(this);
      // The key counts as handled even when the view is inactive or no tool took it.
      return true;
    case VK_SPACE:
      SearchAndInsertSymbol();
      return true;
    case VK_DELETE:
      DeleteSelection(false, true);
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      static const int dx[] = {-1, 0, 1, 0}, dy[] = {0, -1, 0, 1};
      // The codes of Left, Up, Right and Down follow one another in this order, so the difference
      // indexes both tables. Up gives 1, hence dx 0 and dy -1: one document unit towards the top.
      const int i = static_cast<int>(virtualKey - VK_LEFT);
      // With nothing to shift, the arrows scroll instead, five lines a press. Even indexes are the
      // horizontal keys and those below 2 go back: Right has index 2, so it scrolls the horizontal
      // bar with SB_LINEDOWN, which has the same value as SB_LINERIGHT.
      if (!SmallShift(dx[i], dy[i])) {
        const int bar = (i % 2 == 0) ? SB_HORZ : SB_VERT;
        const int code = i < 2 ? SB_LINEUP : SB_LINEDOWN;
        for (int n = 0; n < 5; ++n) OnScroll(bar, code, 0);
      }
      return true;
    }
    default:
      return false;
  }
}

// Moves an object and the satellites that belong to it by the same offset. With a list given, a
// satellite found in it is not moved here: if it is selected it gets a call of its own, and a
// second offset would carry it twice as far. With a null list all satellites move.
void QCommonView::MoveWithSatellites(CDrawObj* obj, const CSize& offset, const CSoucastky* list) {
  if (!obj) return;
  obj->MoveBy(offset);
  std::vector<CDrawObj*> satellites;
  obj->GetSatelittes(satellites);
  for (CDrawObj* s : satellites)
    if (s && (!list || list->Find(s) < 0)) s->MoveBy(offset);
}

bool QCommonView::SmallShift(int dx, int dy) {
  MyDoc* doc = GetMyDoc();
  CSoucastky* objects = doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
  // False tells OnKeyDown that nothing was shifted and that it should scroll.
  if (!objects) return false;
  const std::vector<CDrawObj*> selected = GetSelection().GetSelectedObjects();
  // Held or repeated arrow keys that move the same selection make one step, taken once
  // the keys rest; before any other nudge moves anything, the step of those before is
  // taken.
  const bool joins = doc->HasPendingStep() && m_nudgeRun.doc == doc && m_nudgeRun.restores == doc->GetRestoreCount() &&
                     m_nudgeRun.changes == doc->GetChangeCount() && m_nudgeRun.objects == selected;
  if (!joins) MyDoc::RecordPendingSteps();
  // This test comes after the pending step has been recorded, so an arrow key pressed with nothing
  // selected still closes the step of the nudges before it.
  if (selected.empty()) return false;
  // Only what the objects, their texts and the wires on their pins cover before and
  // after the move is drawn anew.
  CRect area(0, 0, 0, 0);
  // Adds to the area what the objects and their satellites cover at the moment of the call. It
  // runs before and after the move, so the area holds both places: an object from 100 to 200 moved
  // right by 1 leaves an area from 100 to 201.
  auto cover = [&area, &selected] {
    std::vector<CDrawObj*> satellites;
    auto take = [&area](CDrawObj* obj) {
      if (!obj) return;
      CRect r = obj->GetInvalidateRect();
      r.NormalizeRect();
      area = area.IsRectEmpty() ? r : (area | r);
    };
    for (CDrawObj* obj : selected) {
      take(obj);
      satellites.clear();
      obj->GetSatelittes(satellites);
      for (CDrawObj* s : satellites) take(s);
    }
  };
  cover();
  // The label is read before the move, to be compared with the one after it.
  CDrawObj* single = GetSelection().GetSingleSelectedObject();
  const CString labelBefore = single ? single->GetLabelForListOfObjects() : CString();
  // The move is handed over as a function, so that KeepWiresOnPins can act both before and after
  // it. It also gets the area, and the circuits it returns are reported at the end.
  const std::vector<CString> joints = KeepWiresOnPins(
      [&] {
        for (CDrawObj* obj : selected) MoveWithSatellites(obj, CSize(dx, dy), objects);
      },
      &area, true);
  cover();
  // The pointer is checked against the document before it is used again. A text that is not a free
  // one shows no position.
  if (single && VerifyPointer(single)) {
    if (!single->IsCText() || single->IsFreeText()) {
      ShowStatusMessage(single->PrintObjPosition());
      // A wire moved off its pins (or onto others) takes another number: the pane shows
      // the object anew, not only its points.
      if (single->GetLabelForListOfObjects() != labelBefore)
        ShowObjectInPropertyPane(single);
      else if (IPropertyChanger* pane = ViewPanes().GetPropertyChanger())
        single->Update_Points_In_Properties_Panel(pane);
    }
  }
  // The step is taken once the keys rest: a nudge answers at once.
  if (!joins || !doc->JoinPendingStep()) doc->CheckPointSoon(L"SmallShift");
  // The counts are read after this nudge has made its own change, so the next one joins only if
  // nothing else has altered or restored the document in between and the same objects are still
  // selected.
  m_nudgeRun = {doc, doc->GetRestoreCount(), doc->GetChangeCount(), selected};
  // The area becomes client pixels first and is widened after that, so the margin for the trackers
  // is 100 pixels at every zoom.
  DocToClientRect(area);
  // The trackers of selected objects stand out of their rectangles.
  area.InflateRect(100, 100);
  if (IViewWindow* w = GetWindow()) {
    w->InvalidateRect(area, true);
    // Shown now, before the step is taken.
    w->Update();
  }
  TellJoinedCircuits(joints);
  return true;
}

// ---- context menus

void QCommonView::OnObjectContextMenu(CDrawObj* obj) {
  // A QLabel gets no menu here, and an image gets the shorter one of ShowObjectContextMenu.
  if (!obj || dynamic_cast<QLabel*>(obj)) return;
  if (obj->IsQImage()) {
    ShowObjectContextMenu(obj);
    return;
  }
  IViewWindow* w = GetWindow();
  CPoint at;
  if (!w || !w->GetPointerPos(at)) return;
  // The object is added to the selection instead of replacing it, so a command from the menu finds
  // the other selected objects still selected. ShowObjectContextMenu selects its object alone.
  Select(obj, true);
  std::vector<PopupMenuItem> menu;
  if (obj->IsCElem()) {
    menu.push_back(Item(1378, Tr(L"ids_saveCopy")));
    menu.push_back(Separator());
  }
  if (obj->IsBezier()) AddObjectMenuItems(menu, Tr(L"ids_showAttributes"));
  menu.push_back(Item(57634, TrMenu(L"ids_menu_edit_copy")));
  menu.push_back(Item(57635, TrMenu(L"ids_menu_edit_cut")));
  if (!obj->IsDim()) {
    menu.push_back(Separator());
    menu.push_back(Item(1310, TrMenu(L"ids_menu_edit_copy_style")));
    menu.push_back(Item(1311, TrMenu(L"ids_menu_edit_paste_style")));
  }
  menu.push_back(Separator());
  if (obj->CanHoldText()) menu.push_back(Item(1288, TrMenu(L"ids_menu_insert_text")));
  menu.push_back(Separator());
  menu.push_back(Item(32777, TrMenu(L"ids_menu_object_move_front")));
  menu.push_back(Item(32779, TrMenu(L"ids_menu_object_move_more_front")));
  menu.push_back(Item(32780, TrMenu(L"ids_menu_object_move_more_back")));
  menu.push_back(Item(32778, TrMenu(L"ids_menu_object_move_back")));
  menu.push_back(Separator());
  menu.push_back(Item(33125, TrMenu(L"ids_menu_edit_move_to_layer")));
  // The number is that of a row in kToolCommands: choosing the item makes shape 23 the current
  // tool.
  if (obj->IsPolyline() || obj->IsPolygon() || obj->IsBezier())
    menu.push_back(Item(33121, TrMenu(L"ids_menu_draw_add_remove_point")));
  const UINT chosen = w->TrackPopupMenu(menu, at);
  // Zero means the menu was closed without a choice. Other numbers are sent as ordinary commands
  // and so reach the handlers registered for them.
  if (chosen) OnCmdMsg(chosen, CN_COMMAND, nullptr);
}

UINT QCommonView::ShowObjectContextMenu(CDrawObj* obj) {
  IViewWindow* w = GetWindow();
  CPoint at;
  if (!obj || !w || !w->GetPointerPos(at)) return 0;
  Select(obj);
  const std::vector<PopupMenuItem> menu = {
      Item(1230, Tr(L"ids_saveCopy")), Item(1251, TrMenu(L"ids_menu_edit_move_to_layer")), Separator(),
      Item(57634, TrMenu(L"ids_menu_edit_copy")), Item(57635, TrMenu(L"ids_menu_edit_cut"))};
  const UINT chosen = w->TrackPopupMenu(menu, at);
  switch (chosen) {
    case 1230:
      // The object is checked once more, since the menu has been open between its selection and
      // this use.
      if (VerifyPointer(obj)) DrawObjHandler::SaveEmbeddedToLibrary(obj);
      break;
    // This menu has a number of its own for moving to a layer; it is sent on as 33125, the number
    // used by the object menu.
    case 1251:
      OnCmdMsg(33125, CN_COMMAND, nullptr);
      break;
    case 57634:
    case 57635:
      OnCmdMsg(chosen, CN_COMMAND, nullptr);
      break;
    default:
      break;
  }
  return chosen;
}

// ---- images

void QCommonView::InsertImageAtCentre(const CString& path, int maxSize, bool select) {
  MyDoc* doc = GetMyDoc();
  if (!doc) return;
  doc->InsertImage(GetClientCentre(), path, maxSize, select);
  Invalidate(true);
}

// Two or more files are refused as a whole, even if each of them is an image, and so is an empty
// list.
bool QCommonView::IsDropOfOneImage(const std::vector<CString>& files) {
  return files.size() == 1 && QUtilsIO::IsPathInsertableImage(files[0]);
}

bool QCommonView::OnDropFiles(const CPoint& clientPoint, const std::vector<CString>& files) {
  MyDoc* doc = GetMyDoc();
  if (!doc || !IsDropOfOneImage(files)) return false;
  CPoint pt = clientPoint;
  ClientToDoc(pt, false);
  doc->InsertImage(pt, files[0], 1000, false);
  Invalidate(true);
  return true;
}

// Keeps the outlet command disabled whatever tool is current; the update handler set in
// RegisterInputCommands calls it.
void QCommonView::OnUpdateDrawOutlet(CCmdUI* ui) { ui->Enable(false); }

void QCommonView::OpenEditDialog(CDrawObj* obj) { DrawObjHandler::EditOnRightButton(obj, this); }
