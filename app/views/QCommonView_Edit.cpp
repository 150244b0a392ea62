// The editing view's commands on the selection: undo and redo, delete, the drawing
// order, turning, mirroring and rotating, aligning, colours and styles, the text of an
// object, the next layer, and the font bar's commands.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Markup.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "documents/QWiresOnPins.h"
#include "documents/QLayer.h"
#include "drawing/CText.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/DrawRect.h"
#include "drawing/EFont.h"
#include "drawing/IPropertyChanger.h"
#include "drawing/IRotateFlip.h"
#include "drawing/QLabel.h"
#include "electrical/CElem.h"
#include "electrical/QUtilsWire.h"
#include "electrical/Spoj.h"
#include "electrical/QAttributesHolder.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QStyle.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "shell/CCmdUI.h"
#include "shell/CommandIds.h"
#include "shell/IDialogs.h"
#include "shell/IShellUi.h"
#include "shell/IViewWindow.h"
#include "shell/QFontToolBar.h"
#include "shell/ShellHelpers.h"
#include "shell/WaitCursor.h"
#include "tools/CDrawTool.h"
#include "tools/PlaceTools.h"
#include "views/DrawObjHandler.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"
#include "views/ViewPanes.h"

const UINT QCommonView::kTurnCommands[8] = {32824, 32825, 32827, 32829, 32831, 32834, 32833, 32832};
const UINT QCommonView::kAlignCommands[6] = {32882, 32884, 32885, 32887, 32883, 32886};

namespace {

// What each object writes to the file: a command that leaves all of it as it was changed
// nothing (a flip of a circle, a turn of a pin, objects aligned already).
std::vector<CString> SavedForms(const std::vector<CDrawObj*>& objects) {
  std::vector<CString> out;
  out.reserve(objects.size());
  for (const CDrawObj* obj : objects) {
    CMarkup xml;
    if (obj) obj->SaveToXml(&xml);
    out.push_back(xml.GetDoc());
  }
  return out;
}

void LogEdit(int line, const CString& text = CString()) {
  QLogger::Log(10, text, QCommonView::kLogSource, line, QLogger::GetProductVersion());
}

bool SelectTool() { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }

// Undo and Redo are offered with the select tool, and with the cable tool between two
// cables: a cable placed is a step of its own, which the user may take back at once,
// while the tool stays for the next one.
bool HistoryTool() {
  if (SelectTool()) return true;
  const auto* cable = dynamic_cast<const Tools::QCableTool*>(Tools::CDrawTool::GetCurrentTool());
  return cable && !cable->IsDrawingLine();
}

// The selected objects of the view's current layer, in drawing order: what the view's
// selection knows, without a walk of the page unless the selection changed.
std::vector<CDrawObj*> SelectedObjects(QCommonView* view) {
  if (!view || !view->GetMyDoc()) return {};
  return view->GetSelection().GetSelectedObjects();
}

bool HasSymbol(const std::vector<CDrawObj*>& objects) {
  return std::any_of(objects.begin(), objects.end(), [](CDrawObj* o) { return o->IsCElem(); });
}

// A text of a symbol (its reference, type or pin designation), not a free text.
bool IsSymbolText(CDrawObj* obj) { return obj->IsCText() && !obj->IsFreeText(); }

// Objects with a turn of their own, which the turn items set and show: symbols,
// rectangles, rounded rectangles, ellipses, outlets, images and free texts. A symbol's
// texts follow it and show none of their own; chords, pies and arcs take no turn.
bool HasTurn(CDrawObj* obj) {
  if (dynamic_cast<const QRect*>(obj)) {
    const int shape = obj->GetShape();
    return shape != CDrawObj::shapeChord && shape != CDrawObj::shapePie && shape != CDrawObj::shapeArc;
  }
  return obj->IsCElem() || dynamic_cast<IRotateFlip*>(obj) || obj->IsFreeText();
}

// A drawn shape without a turn of its own (a line, polyline, polygon, curve, circle, arc,
// chord or pie): a turn item turns a selection holding one as one piece.
bool IsShapeWithoutTurn(CDrawObj* obj) { return !HasTurn(obj) && !IsSymbolText(obj) && obj->CanTurnAbout(90); }

// The angle of a turn item, in degrees: 0, 45, 90, 135, 180, -135, -90, -45.
int DegreesOfTurn(int turn) { return (turn <= 4 ? turn : turn - 8) * 45; }

// How a turn item acts on the selection: each object with a turn of its own takes the
// item's turn about its own centre; a selection holding a shape without one turns as one
// piece about its centre by the item's angle, as Rotate By turns it.
enum class TurnMode { EachOwn, Whole };
TurnMode ModeOfTurn(const std::vector<CDrawObj*>& selected) {
  return std::any_of(selected.begin(), selected.end(), IsShapeWithoutTurn) ? TurnMode::Whole : TurnMode::EachOwn;
}

// Whether the turn item can act on the selection: one that turns it as one piece needs
// an angle and every object able to turn by it (texts of symbols follow their symbol).
bool CanTurn(const std::vector<CDrawObj*>& selected, int turn) {
  if (ModeOfTurn(selected) == TurnMode::EachOwn) return std::any_of(selected.begin(), selected.end(), HasTurn);
  const int degrees = DegreesOfTurn(turn);
  return degrees != 0 && std::all_of(selected.begin(), selected.end(), [degrees](CDrawObj* obj) {
           return IsSymbolText(obj) || obj->CanTurnAbout(degrees);
         });
}
// The one wire of a selection without symbols (a text of it may be selected along), or
// null.
CSpoj* LoneWire(const std::vector<CDrawObj*>& objects) {
  CSpoj* lone = nullptr;
  for (CDrawObj* obj : objects) {
    if (obj->IsCElem()) return nullptr;
    auto* wire = obj->IsWire() ? dynamic_cast<CSpoj*>(obj) : nullptr;
    if (!wire) continue;
    if (lone) return nullptr;
    lone = wire;
  }
  return lone;
}

// The pins of the symbols of the wire's page.
std::vector<CPoint> PinsOfPage(const CSpoj* wire) {
  std::vector<CPoint> out, pins;
  QDocSxe* page = wire->GetDocument();
  if (!page) return out;
  std::vector<CElem*> symbols;
  page->GetAllCElems(symbols);
  for (CElem* symbol : symbols) {
    pins.clear();
    symbol->GetVyvody(pins);
    out.insert(out.end(), pins.begin(), pins.end());
  }
  return out;
}

// Whether the point lies on one of the pins (within the reach the program takes a wire's
// end to be on a pin).
bool OnAPin(const CPoint& p, const std::vector<CPoint>& pins) {
  return std::any_of(pins.begin(), pins.end(), [&p](const CPoint& pin) {
    return std::abs(pin.x - p.x) + std::abs(pin.y - p.y) < CSpoj::kEndTolerance;
  });
}

// Whether the points run over a pin (other than at their ends) that the run before did
// not.
bool ComesOverAPin(const std::vector<CPoint>& before, const std::vector<CPoint>& points, const std::vector<CPoint>& pins) {
  const auto over = [](const std::vector<CPoint>& run, const CPoint& pin) {
    if (run.empty() || pin == run.front() || pin == run.back()) return false;
    for (size_t i = 1; i < run.size(); ++i)
      if (QUtilsWire::PointOnAbscissa(run[i - 1], pin, run[i])) return true;
    return false;
  };
  return std::any_of(pins.begin(), pins.end(),
                     [&](const CPoint& pin) { return over(points, pin) && !over(before, pin); });
}

IRotateFlip* Mirrorable(CDrawObj* obj) {
  return obj->IsCElem() || obj->IsQImage() ? dynamic_cast<IRotateFlip*>(obj) : nullptr;
}

// The state a menu item shows for values that should agree: 1 when all equal the
// item's value, 0 when all agree on another, 2 when they differ or there are none.
int AgreedCheck(const std::vector<int>& values, int item) {
  if (values.empty()) return 2;
  for (int v : values)
    if (v != values.front()) return 2;
  return values.front() == item ? 1 : 0;
}

}  // namespace

void QCommonView::RegisterEditCommands() {
  auto anySelected = [this] { return GetMyDoc() && GetSelection().GetSelectedCount() > 0; };

  OnCommand(kCmdUndo, [this] { Undo(); });
  OnUpdateCommandUI(kCmdUndo, [this](CCmdUI* ui) {
    MyDoc* doc = GetMyDoc();
    ui->Enable(HistoryTool() && doc && doc->CanUndo());
  });
  OnCommand(kCmdRedo, [this] { Redo(); });
  OnUpdateCommandUI(kCmdRedo, [this](CCmdUI* ui) {
    MyDoc* doc = GetMyDoc();
    ui->Enable(HistoryTool() && doc && doc->CanRedo());
  });
  OnCommand(kCmdDelete, [this] { DeleteSelection(false, false); });
  // Delete takes what is selected on any layer of the page.
  OnUpdateCommandUI(kCmdDelete, [this](CCmdUI* ui) {
    QSelection& s = GetSelection();
    ui->Enable(s.GetDocument() && s.GetFirstSelectedInPage() != nullptr);
  });
  OnUpdateCommandUI(kCmdProperties, [this](CCmdUI* ui) {
    ui->Enable(SelectTool() && GetSelection().GetDocument() && GetSelection().GetSelectedCount() == 1);
  });

  // The text of the one selected object.
  OnCommand(kCmdEditText, [this] {
    QSelection& selection = GetSelection();
    if (!selection.GetDocument() || !selection.IsSingleSelection() || !Dialogs().HasTextDialog()) return;
    CDrawObj* obj = selection.GetFirstSelected();
    if (!obj || !obj->CanHoldText()) return;
    CString text = obj->GetText();
    const unsigned kind = obj->GetDruhPisma();
    if (!Dialogs().RunTextDialog(text, kind == 2 || kind == 3) || !VerifyPointer(obj)) return;
    obj->SetText(text);
    obj->Refresh();
    CheckPoint(L"changed text");
    UpdateExplorer();
    Invalidate(true);
  });
  OnUpdateCommandUI(kCmdEditText, [](CCmdUI* ui) { ui->Enable(Dialogs().HasTextDialog()); });

  // F4: the next layer, from the last back to the first.
  OnCommand(kCmdNextLayer, [this] {
    MyDoc* doc = GetMyDoc();
    const QLayersCollection* layers = doc ? doc->GetLayers() : nullptr;
    if (!layers || layers->GetCount() < 2) return;
    doc->SetCurrentLayer((doc->GetCurrentLayerIndex() + 1) % layers->GetCount());
    ViewPanes().UpdateLayers(doc);
    Invalidate(true);
    CPoint pointer;
    if (GetWindow() && GetWindow()->GetPointerPos(pointer)) OnMouseMove(0, pointer);
  });
  OnUpdateCommandUI(kCmdNextLayer, [](CCmdUI* ui) { ui->Enable(true); });

  // The one selected symbol saved into the library.
  OnCommand(kCmdSaveSymbolCopy, [this] {
    QSelection& selection = GetSelection();
    if (!selection.GetDocument() || !selection.IsSingleSelection()) return;
    CDrawObj* obj = selection.GetFirstSelected();
    if (!obj || !obj->IsCElem()) return;
    DrawObjHandler::SaveEmbeddedToLibrary(obj);
  });
  OnUpdateCommandUI(kCmdSaveSymbolCopy, [](CCmdUI* ui) { ui->Enable(true); });

  // Drawing order of the one selected object.
  struct Order {
    UINT id;
    void (MyDoc::*move)(CDrawObj*);
    bool towardsFront;
  };
  for (const Order& o : {Order{kCmdToFront, &MyDoc::MoveObjectToFront, true},
                         Order{kCmdForward, &MyDoc::MoveObjectForward, true},
                         Order{kCmdBackward, &MyDoc::MoveObjectBackwards, false},
                         Order{kCmdToBack, &MyDoc::MoveObjectToBack, false}}) {
    OnCommand(o.id, [this, o] {
      MyDoc* doc = GetMyDoc();
      QSelection& selection = GetSelection();
      if (!doc || !selection.IsSingleSelection()) return;
      (doc->*o.move)(selection.GetFirstSelected());
      Invalidate(true);
    });
    OnUpdateCommandUI(o.id, [this, o](CCmdUI* ui) {
      MyDoc* doc = GetMyDoc();
      QSelection& selection = GetSelection();
      CDrawObj* obj = doc && selection.IsSingleSelection() ? selection.GetFirstSelected() : nullptr;
      // The front is the end of the list.
      ui->Enable(obj && !doc->IsObjectFirstLast(obj, !o.towardsFront));
    });
  }

  for (int turn = 0; turn < 8; ++turn) {
    OnCommand(kTurnCommands[turn], [this, turn] {
      const std::vector<CDrawObj*> selected = SelectedObjects(this);
      if (!CanTurn(selected, turn)) return;
      if (ModeOfTurn(selected) == TurnMode::Whole) {
        TurnSelectionAbout(CentreOfSelection(), DegreesOfTurn(turn), false);
        return;
      }
      // A step is recorded only for a change: a turn the objects have already is none.
      std::vector<std::pair<int, CRect>> before;
      for (CDrawObj* obj : selected) before.emplace_back(obj->GetTurns(), obj->GetPosition());
      const std::vector<CString> joints = KeepWiresOnPins([this, turn] { TurnSelection(turn); });
      bool changed = false;
      for (size_t i = 0; i < selected.size(); ++i)
        changed = changed || before[i] != std::make_pair(selected[i]->GetTurns(), selected[i]->GetPosition());
      if (changed) CheckPoint(L"TurnsChanged");
      TellJoinedCircuits(joints);
    });
    OnUpdateCommandUI(kTurnCommands[turn], [this, turn](CCmdUI* ui) {
      // Offered for a selection with something that takes a turn of its own (symbols,
      // rectangles, images, texts), or that turns as one piece by the item's angle.
      const SelectionTraits& traits = Traits();
      ui->Enable(traits.canTurn[turn]);
      ui->SetCheck(traits.turnCheck[turn]);
    });
  }
  for (bool horizontal : {true, false}) {
    const UINT id = horizontal ? kCmdFlipHor : kCmdFlipVer;
    OnCommand(id, [this, horizontal] { MirrorSelection(horizontal); });
    OnUpdateCommandUI(id, [this, horizontal](CCmdUI* ui) {
      ui->Enable(GetMyDoc() && GetSelection().GetSelectedCount() > 0);
      ui->SetCheck(Traits().flipCheck[horizontal ? 0 : 1]);
    });
  }
  OnCommand(kCmdRotateBy, [this] { RotateSelectionBy(); });
  OnUpdateCommandUI(kCmdRotateBy, [anySelected](CCmdUI* ui) { ui->Enable(Dialogs().HasRotate() && anySelected()); });

  for (int mode = 1; mode <= 6; ++mode) {
    OnCommand(kAlignCommands[mode - 1], [this, mode] { AlignSelection(mode); });
    OnUpdateCommandUI(kAlignCommands[mode - 1], [this](CCmdUI* ui) { ui->Enable(CanAlign()); });
  }

  for (bool fill : {true, false}) {
    const UINT id = fill ? kCmdFillColour : kCmdLineColour;
    OnCommand(id, [this, fill] {
      const std::vector<CDrawObj*> selected = SelectedObjects(this);
      COLORREF colour = fill ? RGB(255, 255, 255) : RGB(0, 0, 0);
      if (selected.empty() || !ChooseColour(colour)) return;
      for (CDrawObj* obj : selected) {
        if (fill)
          obj->SetFillColor(colour);
        else
          obj->SetLineColor(colour);
        obj->Refresh();
      }
      CheckPoint(fill ? L"SetFillColor" : L"SetLineColor");
      // The property pane shows the new colour, as it does after an edit of its own.
      ShowSelectionProperties();
      Invalidate(true);
    });
    OnUpdateCommandUI(id, [anySelected](CCmdUI* ui) { ui->Enable(anySelected()); });
  }

  OnCommand(kCmdCopyStyle, [this] {
    QSelection& selection = GetSelection();
    if (!selection.GetDocument() || !selection.IsSingleSelection()) return;
    CopyStyle(selection.GetFirstSelected());
    // The copy-style tool then puts it on the objects clicked; without it the style
    // waits for Paste Style.
    if (Tools::CDrawTool::FindTool(Tools::kShapeCopyStyle)) Tools::CDrawTool::m_nCurrentShape = Tools::kShapeCopyStyle;
  });
  OnUpdateCommandUI(kCmdCopyStyle, [anySelected](CCmdUI* ui) { ui->Enable(SelectTool() && anySelected()); });
  OnCommand(kCmdPasteStyle, [this] {
    QStyle style;
    CAppCore* app = CAppCore::Get();
    if (!app || !app->ParseCopiedStyle(style.m_props, style.m_closed, style.m_arrowScaleX, style.m_arrowScaleY))
      return;
    PasteStyleOnSelection(style);
  });
  OnUpdateCommandUI(kCmdPasteStyle, [anySelected](CCmdUI* ui) {
    CAppCore* app = CAppCore::Get();
    ui->Enable(anySelected() && app && !app->GetCopiedStyle().IsEmpty());
  });
  OnCommand(kCmdStylesLibrary, [this] {
    if (!Dialogs().HasStylesLibrary()) return;
    QStyle chosen;
    const bool ok = Dialogs().RunStylesLibrary(chosen);
    if (ok) PasteStyleOnSelection(chosen);
    ViewPanes().SaveStyles();
  });
  OnUpdateCommandUI(kCmdStylesLibrary, [](CCmdUI* ui) { ui->Enable(Dialogs().HasStylesLibrary()); });

  // The framework's insert-object command has nothing to insert here.
  OnCommand(kCmdInsertObject, [] { LogEdit(__LINE__); });
  RegisterFontCommands();
}

// ---- the history

void QCommonView::Undo() {
  MyDoc* doc = GetMyDoc();
  if (!doc || !doc->CanUndo()) return;
  CWaitCursor wait;
  ClearToolHilite();
  Select(nullptr);
  doc->CUndo::Undo();
  // The document no longer shows what was last saved.
  doc->SetModifiedFlag(true);
  AfterHistoryMove();
}

void QCommonView::Redo() {
  MyDoc* doc = GetMyDoc();
  if (!doc || !doc->CanRedo()) return;
  CWaitCursor wait;
  ClearToolHilite();
  Select(nullptr);
  doc->CUndo::Redo();
  // The document no longer shows what was last saved.
  doc->SetModifiedFlag(true);
  AfterHistoryMove();
}

void QCommonView::AfterHistoryMove() {
  MyDoc* doc = GetMyDoc();
  m_alignReference = nullptr;
  // A diagram renews its cross references while it reads the step (QSxeDoc::LoadFromXml):
  // a second time would change nothing.
  if (!dynamic_cast<QSxeDoc*>(doc)) RefreshCrossReferences();
  Invalidate(true);
  if (!doc) return;
  doc->UpdateAllViews(nullptr, 0, nullptr);
  UpdatePanesForDocument(doc);
  // The history has moved: what follows the document (the toolbars' Undo and Redo among
  // them) follows its new place.
  ViewPanes().DocumentChanged(doc);
  // A step that leaves a report page current (redoing a new report page) shows it in
  // the report view; this view may be gone after it.
  if (auto* diagram = dynamic_cast<QSxeDoc*>(doc)) diagram->UpdateViewForCurrentPage();
}

// ---- deleting

int QCommonView::RemoveSelected(bool explorerMode, bool heal) {
  MyDoc* doc = GetMyDoc();
  if (!doc) return 0;
  bool healed = false;
  QSelection& selection = GetSelection();
  // No row of the pane may outlive its object.
  if (IPropertyChanger* pc = ViewPanes().GetPropertyChanger()) pc->Clear();
  QLabel* label = nullptr;
  if (selection.GetSingleSelectedLabel(label) && label) {
    doc->DeleteLabel(label);
    return 1;
  }
  // A symbol of two pins that goes alone leaves the wire it was set into whole: it is taken
  // out of it first, within the deletion's one undo step. Symbols that go together join
  // nothing (a coil deleted with its lamp leaves the rung open, its rails apart), nor does
  // a symbol of more pins (a three-pole contact or a terminal strip deleted leaves each of
  // its circuits apart, as several symbols would); symbols that only move (to another
  // layer) stay in their wires.
  if (heal) {
    std::vector<CElem*> going;
    if (explorerMode) {
      if (auto* symbol = dynamic_cast<CElem*>(selection.GetFirstSelectedInPage()); symbol && symbol->CanBeDeleted())
        going.push_back(symbol);
    } else {
      CSoucastky page;
      doc->GetObjectsCurrentPage(&page);
      for (int i = 0; i < page.GetCount(); ++i)
        if (auto* symbol = dynamic_cast<CElem*>(page.GetAt(i)); symbol && symbol->GetSelected() && symbol->CanBeDeleted())
          going.push_back(symbol);
    }
    std::vector<CPoint> pins;
    if (going.size() == 1) going.front()->GetVyvody(pins);
    if (pins.size() == 2 && doc->TakeOutOfWires(going)) healed = true;
  }
  // Each pass takes the first selected object still there. One that may not be deleted
  // (or whose removal fails) is only deselected: what follows it still goes.
  int removed = 0;
  while (CDrawObj* obj = selection.GetFirstSelectedInPage()) {
    if (!obj->CanBeDeleted() || !doc->Remove(obj)) {
      obj->SetSelected(0);
      continue;
    }
    ++removed;
    if (explorerMode) break;
  }
  // Wires joined count as a change even when nothing could go after all.
  return removed == 0 && healed ? 1 : removed;
}

void QCommonView::DeleteSelection(bool explorerMode, bool confirm) {
  if (!IsSelectToolCurrent()) return;
  MyDoc* doc = GetMyDoc();
  if (!doc) return;
  // Nothing selected on the page (no object, no label of one): nothing to ask about, and
  // nothing is done.
  QSelection& selection = GetSelection();
  QLabel* label = nullptr;
  if (!selection.GetDocument() || (!selection.GetFirstSelectedInPage() && !selection.GetSingleSelectedLabel(label)))
    return;
  QSettings* settings = QSettings::GetInstance();
  if (confirm && settings && settings->GetConfirmDel()) {
    const int answer = AskToDeleteDontAskAgain(L"ids_confirm_del");
    if ((answer & ~kDontAskAgainBit) != IDYES) return;
    if (answer & kDontAskAgainBit) settings->SetConfirmDel(0);
  }
  const int removed = RemoveSelected(explorerMode);
  UpdateExplorer();
  doc->UpdateAllViews(this, 3, nullptr);
  OnUpdate(nullptr, 3, nullptr);
  DeselectAll();
  m_alignReference = nullptr;
  if (IViewWindow* w = GetWindow()) w->Invalidate(true);
  if (removed > 0) doc->CheckPoint(L"OnEditClear");
}

// ---- turning, mirroring, rotating

void QCommonView::TurnSelection(int turns) {
  const std::vector<CDrawObj*> selected = SelectedObjects(this);
  bool symbolMet = false;
  CPoint centre(0, 0);
  int change = 0;
  for (CDrawObj* obj : selected) {
    InvalidateObject(obj);
    if (obj->IsCElem()) {
      symbolMet = true;
      centre = obj->GetPosition().CenterPoint();
      const int former = obj->GetTurns();
      change = turns - former;
      obj->Otoc(turns);
      // Its pin designations are its own labels, outside the list: they swing with it,
      // so that each stays by its pin.
      if (change != 0) {
        std::vector<CDrawObj*> satellites;
        obj->GetSatelittes(satellites);
        for (CDrawObj* s : satellites)
          if (s && s->IsCText() && s->GetDruhPisma() == QAttributesHolder::kFontPins &&
              std::find(selected.begin(), selected.end(), s) == selected.end())
            s->Rotate(centre, change * 45);
      }
    } else if (IsSymbolText(obj) || (symbolMet && obj->IsCText())) {
      // Texts selected with a symbol keep their turn; a pin designation swings about
      // the symbol like the symbol's own.
      if (symbolMet && obj->GetDruhPisma() == QAttributesHolder::kFontPins && change != 0)
        obj->Rotate(centre, change * 45);
    } else {
      obj->Otoc(turns);
    }
    InvalidateObject(obj);
  }
  if (IViewWindow* w = GetWindow()) w->Invalidate(true);
  if (CDrawObj* single = GetSelection().GetSingleSelectedObject())
    if (IPropertyChanger* pc = ViewPanes().GetPropertyChanger()) single->Update_Points_In_Properties_Panel(pc);
}

void QCommonView::KeepPivot(const CPoint& point) {
  MyDoc* doc = GetMyDoc();
  m_pivot = KeptPivot();
  if (!doc) return;
  m_pivot.doc = doc;
  m_pivot.revision = GetSelection().GetRevision();
  m_pivot.restores = doc->GetRestoreCount();
  m_pivot.changes = doc->GetChangeCount();
  m_pivot.point = point;
}

bool QCommonView::PivotKept(CPoint& point) {
  MyDoc* doc = GetMyDoc();
  if (!doc || m_pivot.doc != doc || m_pivot.revision != GetSelection().GetRevision() ||
      m_pivot.restores != doc->GetRestoreCount() || m_pivot.changes != doc->GetChangeCount())
    return false;
  point = m_pivot.point;
  return true;
}

CPoint QCommonView::CentreOfSelection() {
  CPoint kept;
  if (PivotKept(kept)) return kept;
  const std::vector<CDrawObj*> selected = SelectedObjects(this);
  // Every selected object counts but the texts of symbols, which follow their symbol:
  // a turn about the first object alone would throw the others far off.
  std::vector<CDrawObj*> counted;
  for (CDrawObj* obj : selected)
    if (!IsSymbolText(obj)) counted.push_back(obj);
  if (counted.empty()) return CPoint(0, 0);
  CRect box;
  bool any = false;
  auto take = [&box, &any](const CRect& r) {
    if (!any) {
      box = r;
      any = true;
      return;
    }
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  };
  for (CDrawObj* obj : counted) {
    // A symbol or a wire counts by its axis point (a symbol's pins stay on the raster
    // about it); one object alone turns about its own axis. Several shapes count with
    // all they cover: they turn about the middle of what is selected, not about a point
    // drawn towards the shapes whose middles lie off the middle of their outline.
    if (counted.size() > 1 && !obj->IsCElem() && !obj->IsWire()) {
      CRect r = obj->GetPosition();
      r.NormalizeRect();
      take(r);
      continue;
    }
    const CPoint axis = obj->GetAxis();
    take(CRect(axis, axis));
  }
  CPoint centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  DocToClient(centre);
  ClientToDoc(centre, true);
  return centre;
}

void QCommonView::MirrorSelection(bool horizontal) {
  const std::vector<CDrawObj*> selected = SelectedObjects(this);
  if (selected.empty()) return;
  const CPoint centre = CentreOfSelection();
  CRect before = GetSelectionBounds();
  const std::vector<CString> saved = SavedForms(selected);
  // A wire flipped alone keeps its ends on the pins they lie on: its course between them
  // is mirrored. A course that would run over a pin it does not end on (looking joined to
  // it, which it is not) is not taken: the wire stays as it is.
  CSpoj* lone = LoneWire(selected);
  std::vector<CPoint> mirrored;
  if (lone && lone->GetPointsCount() >= 2) {
    const std::vector<CPoint> pins = PinsOfPage(lone);
    const bool keepFirst = OnAPin(lone->GetEndingPoint(true), pins), keepLast = OnAPin(lone->GetEndingPoint(false), pins);
    if (keepFirst || keepLast) {
      std::vector<CPoint> run;
      for (int i = 0; i < lone->GetPointsCount(); ++i) run.push_back(lone->GetPoint(i).ToCPoint());
      mirrored = lone->MirroredKeepingEnds(horizontal, horizontal ? centre.y : centre.x, keepFirst, keepLast);
      if (ComesOverAPin(run, mirrored, pins)) {
        mirrored = run;
        ShowStatusMessage(QTranslator::GetTranslator()->TranslateString(L"ids_wire_not_flipped_over_pin"));
      }
    } else {
      lone = nullptr;
    }
  }
  const std::vector<CString> joints = KeepWiresOnPins([&] {
    for (CDrawObj* obj : selected) {
      if (obj == lone) {
        for (size_t i = 0; i < mirrored.size(); ++i) lone->SetPointAt(static_cast<int>(i), mirrored[i]);
        lone->RecalcBounds();
      } else if (horizontal)
        obj->ToggleHorizontal(centre.y);
      else
        obj->ToggleVertical(centre.x);
    }
  });
  CRect after = GetSelectionBounds();
  if (IViewWindow* w = GetWindow()) {
    DocToClientRect(before);
    DocToClientRect(after);
    w->InvalidateRect(before, true);
    w->InvalidateRect(after, true);
  }
  // A step only for a change.
  if (SavedForms(selected) == saved) return;
  CheckPoint(horizontal ? L"OnPrevratitHorizontal" : L"OnPrevratitVertical");
  KeepPivot(centre);
  TellJoinedCircuits(joints);
}

void QCommonView::RotateSelectionBy() {
  QSelection& selection = GetSelection();
  if (!selection.GetDocument() || SelectedObjects(this).empty()) return;
  IDialogs::RotateRequest request;
  const CPoint offered = CentreOfSelection();
  request.centre = offered;
  request.angle = 0;
  request.copy = m_rotateCopy;
  if (!Dialogs().RunRotate(request)) return;
  m_rotateCopy = request.copy;
  TurnSelectionAbout(request.centre, request.angle, request.copy);
  // A point typed in the dialog is the user's: the next turn offers the selection's own.
  if (request.centre != offered) m_pivot = KeptPivot();
}

void QCommonView::TurnSelectionAbout(const CPoint& centre, int degrees, bool copy) {
  QSelection& selection = GetSelection();
  if (!selection.GetDocument() || SelectedObjects(this).empty()) return;
  // A whole number of full turns changes nothing, with or without a copy: a copy would
  // only lie exactly on top of its original. No step.
  if (degrees % 360 == 0) return;
  // With a copy the original stays as it is: the copy is pasted over it and is the one
  // that turns, selected. It goes through the document alone: the clipboard keeps what
  // the user put there.
  if (copy) {
    const std::vector<CDrawObj*> originals = SelectedObjects(this);
    BeginCopy();
    CString envelope = selection.CopyToEnvelope();
    envelope.TrimRight(L"\r\n");
    Select(nullptr);
    selection.PasteEnvelope(envelope);
    // What a copy leaves out (a cross reference, a link label: the program makes them)
    // gives no copy to turn: nothing changes, no step, the selection stays.
    if (SelectedObjects(this).empty()) {
      EndCopy();
      for (CDrawObj* obj : originals)
        if (VerifyPointer(obj)) Select(obj, true);
      return;
    }
    OnAfterPaste();
    UpdateExplorer();
    EndCopy();
  }
  const auto rotate = [&] {
    const std::vector<CDrawObj*> selected = SelectedObjects(this);
    for (CDrawObj* obj : selected) {
      if (!VerifyPointer(obj)) continue;
      // Every object turns as one piece with the selection; a text of a symbol only
      // swings about the centre, as it keeps its own turn.
      if (IsSymbolText(obj))
        obj->Rotate(centre, degrees);
      else
        obj->TurnAbout(centre, degrees);
      if (!obj->IsCElem()) continue;
      // A symbol's pin designations (its own labels) swing with it.
      auto* symbol = static_cast<CElem*>(obj);
      symbol->UpdateSize();
      std::vector<CDrawObj*> satellites;
      symbol->GetSatelittes(satellites);
      for (CDrawObj* s : satellites)
        if (s && s->IsCText() && s->GetDruhPisma() == QAttributesHolder::kFontPins &&
            std::find(selected.begin(), selected.end(), s) == selected.end())
          s->Rotate(centre, degrees);
    }
  };
  // The original under a turned copy stays on its wires; turned itself, its wires follow
  // the pins.
  std::vector<CString> joints;
  const std::vector<CString> saved = copy ? std::vector<CString>() : SavedForms(SelectedObjects(this));
  if (copy) {
    rotate();
    // The turned copy lies where it is put as a paste dropped there: its symbols are set
    // into the wires they lie on, and its wires show their numbers as the page has them.
    if (dynamic_cast<QSxeDoc*>(GetMyDoc())) {
      Tools::QPasteTool::ConnectPastedSymbols(GetMyDoc());
      if (auto* page = dynamic_cast<QDocSxe*>(GetMyDoc()->GetDocShared())) page->LayOutPastedWires();
    }
  } else
    joints = KeepWiresOnPins(rotate);
  Invalidate(true);
  // Without a copy, a step only for a change (a pin or a circle turned about itself).
  if (!copy && SavedForms(SelectedObjects(this)) == saved) return;
  CheckPoint(L"rotated");
  KeepPivot(centre);
  // The pane shows the new place and angle at once; a turned copy, the selection now, is
  // shown whole, as any object selected.
  if (copy)
    ShowSelectionProperties();
  else if (CDrawObj* single = selection.GetSingleSelectedObject())
    if (IPropertyChanger* pc = ViewPanes().GetPropertyChanger()) single->Update_Points_In_Properties_Panel(pc);
  TellJoinedCircuits(joints);
}

// ---- wires kept on the pins of moved symbols

std::vector<CString> QCommonView::KeepWiresOnPins(const std::function<void()>& change, CRect* area, bool shift) {
  MyDoc* doc = GetMyDoc();
  QWiresOnPins wires;
  wires.Gather(SelectedObjects(this), doc ? doc->GetSnap().ToInt_Rounded() : 0, shift);
  const std::vector<CDrawObj*> noted = area ? wires.GetNoted() : std::vector<CDrawObj*>();
  auto take = [area, &noted] {
    for (CDrawObj* obj : noted) {
      CRect r = obj->GetInvalidateRect();
      r.NormalizeRect();
      *area = area->IsRectEmpty() ? r : (*area | r);
    }
  };
  if (area) take();
  change();
  // The bent wires reach beyond the selection.
  const bool followed = wires.Follow();
  if (area) take();
  else if (followed) Invalidate(true);
  return wires.GetJoints();
}

void QCommonView::TellJoinedCircuits(const std::vector<CString>& joints) {
  if (joints.empty()) return;
  QTranslator* tr = QTranslator::GetTranslator();
  CString text = tr->TranslateString(L"ids_circuits_joined") + L"\n";
  for (const CString& joint : joints) text += L"\n" + joint;
  text += L"\n\n" + tr->TranslateString(L"ids_circuits_joined_undo");
  ShellUi().MessageBox(text, MB_OK | MB_ICONWARNING);
}

// ---- aligning

bool QCommonView::CanAlign() {
  QSelection& selection = GetSelection();
  if (!selection.GetDocument()) return false;
  const int count = Traits().anySymbol ? selection.GetSelectedCountNoSatellites() : selection.GetSelectedCountDeep();
  return count > 1;
}

const QCommonView::SelectionTraits& QCommonView::Traits() {
  MyDoc* doc = GetMyDoc();
  const long revision = doc ? GetSelection().GetRevision() : 0;
  const int restores = doc ? doc->GetRestoreCount() : 0, changes = doc ? doc->GetChangeCount() : 0;
  SelectionTraits& t = m_traits;
  if (t.doc == doc && t.revision == revision && t.restores == restores && t.changes == changes) return t;
  t = SelectionTraits();
  t.doc = doc;
  t.revision = revision;
  t.restores = restores;
  t.changes = changes;
  const std::vector<CDrawObj*> selected = SelectedObjects(this);
  std::vector<int> turns, flipsHor, flipsVer;
  for (CDrawObj* obj : selected) {
    t.anySymbol = t.anySymbol || obj->IsCElem();
    if (HasTurn(obj)) turns.push_back(obj->GetTurns());
    if (IRotateFlip* r = Mirrorable(obj)) {
      flipsHor.push_back(r->GetFlipHor());
      flipsVer.push_back(r->GetFlipVer());
    }
  }
  const bool whole = ModeOfTurn(selected) == TurnMode::Whole;
  for (int turn = 0; turn < 8; ++turn) {
    t.canTurn[turn] = CanTurn(selected, turn);
    t.turnCheck[turn] = whole ? 0 : AgreedCheck(turns, turn);
  }
  t.flipCheck[0] = AgreedCheck(flipsHor, 1);
  t.flipCheck[1] = AgreedCheck(flipsVer, 1);
  return t;
}

void QCommonView::AlignSelection(int mode) {
  const std::vector<CDrawObj*> selected = SelectedObjects(this);
  const bool symbol = HasSymbol(selected);
  CDrawObj* reference = m_alignReference;
  if (reference && (!VerifyPointer(reference) || !reference->GetSelected())) reference = nullptr;
  const std::vector<CString> saved = SavedForms(selected);
  const std::vector<CString> joints = KeepWiresOnPins([&] {
    for (CDrawObj* obj : selected) {
      if (symbol && IsSymbolText(obj)) continue;
      if (!reference) {
        reference = obj;
        continue;
      }
      if (obj == reference) continue;
      if (!VerifyPointer(reference)) break;
      obj->Align(mode, *reference);
    }
  });
  Invalidate(true);
  // Objects aligned already: no step.
  if (SavedForms(selected) == saved) return;
  CheckPoint(L"objects aligned");
  TellJoinedCircuits(joints);
}

// ---- styles

void QCommonView::CopyStyle(CDrawObj* obj) {
  if (!obj) return;
  CMarkup xml;
  xml.AddElem(L"style");
  if (obj->IsClosed()) xml.SetAttrib(L"closed", 1);
  obj->SaveArrowScale(&xml);
  obj->GetObjProps().SaveToXml(&xml);
  if (CAppCore* app = CAppCore::Get()) app->SetCopiedStyle(xml.GetDoc());
  QStyle style;
  style.m_props = obj->GetObjProps();
  style.m_closed = obj->IsClosed();
  style.m_arrowScaleX = obj->Get_Arrow_Scale_X();
  style.m_arrowScaleY = obj->Get_Arrow_Scale_Y();
  ViewPanes().AddTemporaryStyle(style);
}

bool QCommonView::PasteStyle(CDrawObj* obj) {
  CAppCore* app = CAppCore::Get();
  QStyle style;
  if (!obj || !app || !app->ParseCopiedStyle(style.m_props, style.m_closed, style.m_arrowScaleX, style.m_arrowScaleY))
    return false;
  const std::vector<CString> saved = SavedForms({obj});
  DrawObjHandler::ApplyStyle(obj, style);
  obj->Refresh();
  InvalidateObject(obj);
  return SavedForms({obj}) != saved;
}

void QCommonView::PasteStyleOnSelection(const QStyle& style) {
  const std::vector<CDrawObj*> selected = SelectedObjects(this);
  if (selected.empty()) return;
  const std::vector<CString> saved = SavedForms(selected);
  for (CDrawObj* obj : selected) {
    DrawObjHandler::ApplyStyle(obj, style);
    obj->Refresh();
  }
  Invalidate(true);
  // Objects that have the style already: no step.
  if (SavedForms(selected) == saved) return;
  CheckPoint(L"copy style");
}

int QCommonView::AddLayer(bool rename) {
  MyDoc* doc = GetMyDoc();
  QDocShared* model = doc ? doc->GetDocShared() : nullptr;
  if (!model) return -1;
  CStringArray all;
  model->GetListOfLayerNames(all);
  std::vector<CString> names;
  for (int i = 0; i < all.GetCount(); ++i) names.push_back(all.GetAt(i));
  CString name;
  if (!Dialogs().RunLayerName(names, rename ? model->GetCurrentLayerIndex() : -1, name)) return -1;
  return rename ? model->RenameLayer(name) : model->AddLayer(name);
}

void QCommonView::MoveObjectBackwards(CDrawObj* obj) {
  if (MyDoc* doc = GetMyDoc()) doc->MoveObjectBackwards(obj);
  Invalidate(true);
}

void QCommonView::MoveObjectForward(CDrawObj* obj) {
  if (MyDoc* doc = GetMyDoc()) doc->MoveObjectForward(obj);
  Invalidate(true);
}

// ---- the font bar

template <class Change>
void QCommonView::ForEachSelectedFont(Change change, std::vector<CDrawObj*>& changed) {
  for (CDrawObj* obj : SelectedObjects(this)) {
    if (!change(obj)) continue;
    obj->Refresh();
    InvalidateObject(obj);
    changed.push_back(obj);
  }
}

void QCommonView::ApplyFontFace() {
  QFontToolBar* bar = ViewPanes().GetFontBar();
  if (!GetMyDoc()) {
    LogEdit(__LINE__);
    return;
  }
  if (!bar) return;
  const CString face = bar->GetFaceName();
  std::vector<CDrawObj*> changed;
  ForEachSelectedFont([&face](CDrawObj* obj) { return obj->OnFormatFontname(face) != 0; }, changed);
  if (!changed.empty()) CheckPoint(L"altered font props");
}

void QCommonView::ApplyFontSize(bool typed) {
  QFontToolBar* bar = ViewPanes().GetFontBar();
  if (!GetMyDoc()) {
    LogEdit(__LINE__);
    return;
  }
  if (!bar) return;
  const int size = bar->GetFontSize(typed);
  std::vector<CDrawObj*> changed;
  ForEachSelectedFont([size](CDrawObj* obj) { return obj->OnFormatFontSize(size) != 0; }, changed);
  if (changed.empty()) return;
  // A typed size is taken at every keystroke: each object's change is a step of its own.
  const size_t steps = typed ? changed.size() : 1;
  for (size_t i = 0; i < steps; ++i) CheckPoint(L"altered font props");
}

void QCommonView::RegisterFontCommands() {
  OnCommand(QFontToolBar::kCmdFace, [this] { ApplyFontFace(); });
  OnCommand(QFontToolBar::kCmdSize, [this] { ApplyFontSize(false); });
  struct Style {
    UINT id;
    int (QFontToolBar::*state)() const;
    int (CDrawObj::*format)(bool);
  };
  for (const Style& s : {Style{QFontToolBar::kCmdBold, &QFontToolBar::GetBold, &CDrawObj::OnFormatFontBold},
                         Style{QFontToolBar::kCmdItalic, &QFontToolBar::GetItalic, &CDrawObj::OnFormatFontItal},
                         Style{QFontToolBar::kCmdUnderline, &QFontToolBar::GetUnderline,
                               &CDrawObj::OnFormatFontUnder}}) {
    OnCommand(s.id, [this, s] {
      QFontToolBar* bar = ViewPanes().GetFontBar();
      if (!GetMyDoc()) LogEdit(__LINE__);
      if (bar && GetMyDoc()) {
        const bool on = QFontToolBar::ToggleState((bar->*s.state)());
        std::vector<CDrawObj*> changed;
        ForEachSelectedFont([&s, on](CDrawObj* obj) { return (obj->*s.format)(on) != 0; }, changed);
        for (size_t i = 0; i < changed.size(); ++i) CheckPoint(L"altered font props");
      }
      Invalidate(true);
      UpdateFontBar();
    });
    OnUpdateCommandUI(s.id, [s](CCmdUI* ui) {
      QFontToolBar* bar = ViewPanes().GetFontBar();
      ui->Enable(bar != nullptr);
      if (!bar) return;
      const int state = (bar->*s.state)();
      if (s.id == QFontToolBar::kCmdItalic && (state < 0 || state > 2)) LogEdit(__LINE__, FormatString(L"%d", state));
      ui->SetCheck(state);
    });
  }
  OnCommand(QFontToolBar::kCmdColour, [this] {
    if (!GetMyDoc()) {
      LogEdit(__LINE__);
      return;
    }
    const std::vector<CDrawObj*> selected = SelectedObjects(this);
    const EFont* first = selected.empty() ? nullptr : selected.front()->GetEfont();
    COLORREF colour = first ? first->GetColor() : RGB(0, 0, 0);
    if (selected.empty() || !ChooseColour(colour)) return;
    std::vector<CDrawObj*> changed;
    ForEachSelectedFont([colour](CDrawObj* obj) { return obj->OnFormatFontColor(colour) != 0; }, changed);
    for (size_t i = 0; i < changed.size(); ++i) CheckPoint(L"altered font props");
  });
  OnUpdateCommandUI(QFontToolBar::kCmdColour, [](CCmdUI* ui) {
    QFontToolBar* bar = ViewPanes().GetFontBar();
    ui->Enable(bar && bar->GetEnableColour());
  });
  struct Alignment {
    UINT id;
    int code;
  };
  for (const Alignment& a : {Alignment{QFontToolBar::kCmdAlignLeft, 2}, Alignment{QFontToolBar::kCmdAlignCentre, 9},
                             Alignment{QFontToolBar::kCmdAlignRight, 6}}) {
    OnCommand(a.id, [this, a] {
      if (!GetMyDoc()) LogEdit(__LINE__);
      if (ViewPanes().GetFontBar())
        for (CDrawObj* obj : SelectedObjects(this))
          if (auto* text = dynamic_cast<CText*>(obj)) {
            text->SetZarovnani(a.code);
            text->Refresh();
            CheckPoint(L"altered text align");
          }
      Invalidate(true);
      UpdateFontBar();
    });
    OnUpdateCommandUI(a.id, [a](CCmdUI* ui) {
      QFontToolBar* bar = ViewPanes().GetFontBar();
      ui->Enable(bar != nullptr);
      ui->SetCheck(bar && bar->GetAlignment() == a.code ? 1 : 0);
    });
  }
}
