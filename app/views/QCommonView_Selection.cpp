// The editing view's selection: selecting and deselecting objects, the rubber band,
// select all, the property pane and font bar that follow the selection, duplication
// in place, and bringing objects into sight from the panes and search results.
#include <algorithm>

#include "documents/CSoucastky.h"
#include "drawing/CText.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/EFont.h"
#include "drawing/IPropertyChanger.h"
#include "drawing/IRotateFlip.h"
#include "electrical/IAttributesHolder.h"
#include "electrical/QWires.h"
#include "electrical/CElem.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "shell/IShellUi.h"
#include "shell/CCmdUI.h"
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "tools/CDrawTool.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/ViewPanes.h"

namespace {

void LogSelectionView(int line) {
  QLogger::Log(10, CString(), QCommonView::kLogSource, line, QLogger::GetProductVersion());
}

// Decides throughout the selection code which objects count as symbols; a null object gives false.
bool HoldsAttributes(CDrawObj* obj) { return dynamic_cast<IAttributesHolder*>(obj) != nullptr; }

// Null when no view is active or the active one is of another kind, so the callers below must test
// it.
QCommonView* ActiveEditingView() { return dynamic_cast<QCommonView*>(GetActiveView()); }

void RepaintWhole(QCommonView* view) {
  if (IViewWindow* w = view->GetWindow()) {
    w->Invalidate(true);
    // Paints at once instead of waiting for the next paint message.
    w->Update();
  }
}

}  // namespace

void QCommonView::RegisterSelectionCommands() {
  OnCommand(kCmdSelectAll, [this] { SelectAll(false); });
  OnUpdateCommandUI(kCmdSelectAll, [this](CCmdUI* ui) {
    MyDoc* doc = GetMyDoc();
    const CSoucastky* list = doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
    // Greyed while a drawing tool is in use or the current layer's list is empty.
    ui->Enable(Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect && list && list->GetCount() > 0);
  });
  OnCommand(kCmdSelectAllLayers, [this] { SelectAll(true); });
}

// The selection is tied to the view's document on use, so it follows when the view gets another
// one. Without a document it may come back unattached, which is why callers test GetDocument
// before they walk it.
QSelection& QCommonView::GetSelection() {
  MyDoc* doc = GetMyDoc();
  if (doc && m_selection.GetDocument() != doc) m_selection.SetDocument(doc);
  return m_selection;
}

void QCommonView::Select(CDrawObj* obj, bool add, bool /*unused*/, bool toggle) {
  QSelection& selection = GetSelection();
  IViewWindow* window = GetWindow();
  if (!add) {
    int count = 0;
    // Measured before DeselectAll, because afterwards no selected object is left to measure.
    CRect area = GetSelectionRect(&count);
    const bool anyArea = !area.IsRectEmpty();
    selection.DeselectAll();
    if (anyArea && window) {
      // The rotation handles stand above the objects: their place is repainted too.
      area.InflateRect(IRotateFlip::DIST_9TH_HANDLE, IRotateFlip::DIST_9TH_HANDLE);
      // The room for the handles is in document units and so is added before the conversion; the
      // 50 added after it are pixels.
      DocToClientRect(area);
      area.InflateRect(50, 50);
      window->InvalidateRect(area, true);
    }
  }
  // Null with add false empties the selection. With add true it leaves the objects selected, but
  // the pane is still cleared and the alignment reference dropped.
  if (!obj) {
    if (IPropertyChanger* pc = ViewPanes().GetPropertyChanger()) pc->Clear();
    ShowStatusMessage(CString(), false);
    m_alignReference = nullptr;
    UpdateFontBar();
    return;
  }
  // Whether the object is added to an empty selection: it then becomes the reference.
  const bool wasEmpty = !obj->GetSelected() && selection.GetDocument() && selection.GetSelectedCount() == 0;
  if (obj->GetSelected()) {
    m_alignReference = nullptr;
    UpdateFontBar();
    // Without toggle an object that is already selected stays so; with it, a second click takes it
    // out of the selection.
    if (toggle) obj->SetSelected(0);
  } else {
    obj->SetSelected(1);
  }
  if (!add) {
    ShowObjectInPropertyPane(obj);
    m_alignReference = obj;
  } else {
    if (wasEmpty && obj->GetSelected()) m_alignReference = obj;
    ShowSelectionProperties();
  }
  if (HoldsAttributes(obj)) {
    // The symbol's labels take the state the symbol has just got: if toggle has switched it off, 0
    // is passed and they are deselected with it. Without toggle the value is 1.
    obj->SelectTypeRefAndAttributesAndRefTable(toggle ? obj->GetSelected() : 1);
    if (window) window->Invalidate(true);
  } else {
    UpdateFontBar();
    InvalidateObject(obj);
  }
}

void QCommonView::Deselect(CDrawObj* obj) {
  if (!obj) {
    LogSelectionView(__LINE__);
    return;
  }
  // Invalidated on both sides of the change, so that the place of the selection marks is repainted
  // even if the object covers less without them. The property pane and the alignment reference are
  // not touched.
  InvalidateObject(obj);
  obj->SetSelected(0);
  InvalidateObject(obj);
}

// Changes the selection only: unlike Select with null, it neither repaints nor clears the property
// pane.
void QCommonView::DeselectAll() { GetSelection().DeselectAll(); }

void QCommonView::SelectWithinRect(const CRect& clientRect, bool add) {
  CRect r = clientRect;
  r.NormalizeRect();
  // This comes before the test for an empty rectangle, so a click that drags out no band still
  // clears the selection.
  if (!add) Select(nullptr);
  if (r.Width() == 0 || r.Height() == 0) return;
  ClientToDocRect(r);
  // Put in order again, because the conversion may swap the sides if an axis runs the other way.
  r.NormalizeRect();
  MyDoc* doc = GetMyDoc();
  if (CSoucastky* list = doc ? doc->GetObjectsFromCurrentLayer() : nullptr) {
    // A hole in the list gives null without ending the walk: the index tells the end.
    POSITION_DEEP pos;
    while (pos.index < list->GetCount()) {
      CDrawObj* obj = list->GetNext(pos);
      if (!obj) continue;
      // Wires are tidied before the test against the rectangle, so that the test sees them in
      // their final shape.
      if (auto* wires = dynamic_cast<QWires*>(obj)) wires->CleanUpWires();
      const bool holder = HoldsAttributes(obj);
      if (m_symbolsOnly && !holder) continue;
      if (!obj->Intersects(r)) continue;
      obj->SetSelected(1);
      if (holder) {
        obj->SelectTypeRefAndAttributesAndRefTable(1);
        InvalidateObject(obj);
      }
    }
  }
  if (IViewWindow* window = GetWindow()) window->Invalidate(true);
  ShowSelectionProperties();
  UpdateFontBar();
}

void QCommonView::SelectAll(bool allLayers) {
  MyDoc* doc = GetMyDoc();
  if (!doc) return;
  // Nothing is deselected first: objects selected earlier remain in the selection.
  auto selectOne = [this](CDrawObj* obj) {
    if (!obj) return;
    obj->SetSelected(1);
    if (HoldsAttributes(obj)) {
      obj->SelectTypeRefAndAttributesAndRefTable(1);
      InvalidateObject(obj);
    }
  };
  if (allLayers) {
    CSoucastky page;
    doc->GetObjectsCurrentPage(&page);
    POSITION_DEEP pos;
    while (pos.index < page.GetCount()) selectOne(page.GetNext(pos));
  } else if (CSoucastky* list = doc->GetObjectsFromCurrentLayer()) {
    for (int i = 0; i < list->GetCount(); ++i) selectOne(list->GetAt(i));
  }
  ShowSelectionProperties();
  if (IViewWindow* window = GetWindow()) window->Invalidate(true);
}

void QCommonView::ShowSelectionProperties() {
  QSelection& selection = GetSelection();
  if (!selection.GetDocument()) return;
  std::vector<CDrawObj*> objects;
  selection.CollectSelectedNoSatellites(objects);
  // An empty selection leaves the pane showing what it did; ShowSelectionInPropertyPane is the one
  // that clears it.
  if (objects.empty()) return;
  if (objects.size() == 1) {
    // The first object that is not a satellite: a label selected with its symbol is
    // not what the pane shows.
    ShowObjectInPropertyPane(objects.front());
    return;
  }
  // Two or more objects are handed over together, for the pane to edit as a batch.
  if (IPropertyChanger* pc = ViewPanes().GetPropertyChanger()) pc->RegisterBatch(objects);
}

void QCommonView::ShowSelectionInPropertyPane() {
  std::vector<CDrawObj*> objects;
  if (GetSelection().GetDocument()) GetSelection().CollectSelectedNoSatellites(objects);
  if (!objects.empty()) {
    ShowSelectionProperties();
  } else if (IPropertyChanger* pc = ViewPanes().GetPropertyChanger()) {
    pc->Clear();
  }
}

FontBarState QCommonView::GetSelectionFontState() {
  FontBarState state;
  MyDoc* doc = GetMyDoc();
  const CSoucastky* list = doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
  if (!list) return state;
  bool fontSeen = false, textSeen = false;
  for (int i = 0; i < list->GetCount(); ++i) {
    CDrawObj* obj = list->GetAt(i);
    if (!obj || !obj->GetSelected()) continue;
    state.any = true;
    if (const EFont* font = obj->GetEfont()) {
      const int bold = font->GetBold() ? 1 : 0, italic = font->GetItal() ? 1 : 0,
                underline = font->GetUnder() ? 1 : 0;
      // The first font seen sets the values, and later ones only mark where they differ: size 0,
      // bold, italic or underline 2, an empty face. A mark stays once set: sizes 10, 12, 10 give
      // 10, then 0, and 0 again, since 0 differs from 10 too.
      if (!fontSeen) {
        state.size = font->GetSize();
        state.bold = bold;
        state.italic = italic;
        state.underline = underline;
        state.face = font->GetFaceName();
        fontSeen = true;
      } else {
        if (state.size != font->GetSize()) state.size = 0;
        if (state.bold != bold) state.bold = 2;
        if (state.italic != italic) state.italic = 2;
        if (state.underline != underline) state.underline = 2;
        if (state.face != font->GetFaceName()) state.face.Empty();
      }
    }
    if (const auto* text = dynamic_cast<const CText*>(obj)) {
      if (!textSeen) {
        state.alignment = text->GetZarovnani();
        textSeen = true;
      } else if (state.alignment != text->GetZarovnani()) {
        // The mark for differing alignments; as with the fonts, later texts do not undo it.
        state.alignment = 100;
      }
    }
  }
  return state;
}

void QCommonView::UpdateFontBar() {
  IViewPanes& panes = ViewPanes();
  if (panes.HasFontBar()) panes.SetFontBar(GetSelectionFontState());
}

void QCommonView::CloneSelection() {
  QSelection& selection = GetSelection();
  if (!selection.GetDocument()) return;
  BeginCopy();
  // The copy is taken while the originals are still selected. They are deselected before the
  // paste, so that they do not stay selected along with the copies.
  CString copy = selection.CopyToEnvelope();
  copy.TrimRight(L"\r\n");
  Select(nullptr);
  selection.PasteEnvelope(copy);
  OnAfterPaste();
  UpdateExplorer();
  EndCopy();
}

void QCommonView::CheckPoint(const CString& caption) {
  if (MyDoc* doc = GetMyDoc()) doc->CheckPoint(caption);
}

void QCommonView::UpdateExplorer() {
  if (MyDoc* doc = GetMyDoc()) ViewPanes().UpdateExplorer(doc);
}

bool QCommonView::VerifyPointer(const CDrawObj* obj) const {
  MyDoc* doc = GetMyDoc();
  return doc && doc->VerifyPointer(obj);
}

bool QCommonView::IsCurrentLayerVisible() const {
  MyDoc* doc = GetMyDoc();
  // Without a document the layer counts as visible.
  return !doc || !doc->IsCurrentLayerOff();
}

// ---- bringing objects into sight

void ShowObjectInActiveView(CDrawObj* obj) {
  QCommonView* view = ActiveEditingView();
  MyDoc* doc = view ? view->GetMyDoc() : nullptr;
  // The pointer is looked up in the document before it is used, as it comes from outside the view
  // and its object may have been deleted. The page is not switched here, unlike in
  // GoToObjectInActiveView.
  if (!doc || !obj || !doc->VerifyPointer(obj)) return;
  view->Select(obj);
  view->FlashRect(obj->GetInvalidateRect());
  view->ScrollToDocPoint(obj->Get_Anchor_For_Scroll_To_Position());
  RepaintWhole(view);
}

void GoToObjectInActiveView(CDrawObj* obj) {
  QCommonView* view = ActiveEditingView();
  MyDoc* doc = view ? view->GetMyDoc() : nullptr;
  if (!doc || !obj) return;
  int page = 0, layer = 0;
  // Fails for an object the document does not hold; page and view then stay as they are.
  if (!doc->GetPageLayer(obj, page, layer)) return;
  if (page != doc->GetCurrentPageIndex()) {
    doc->SetCurrentPage(page, false);
    ViewPanes().UpdatePages(doc);
    view->UpdateScrollSizes();
    RepaintWhole(view);
  }
  // Going to an object changes nothing: the layer is switched (an undo step) only when
  // it is not already the current one.
  if (layer != doc->GetCurrentLayerIndex()) doc->SetCurrentLayer(layer);
  view->Select(obj);
  view->ScrollToDocPoint(obj->Get_Anchor_For_Scroll_To_Position());
  RepaintWhole(view);
  // Flashed last, once the page, the layer and the scroll position have brought the object into
  // sight.
  view->FlashRect(obj->GetPosition());
}

void ShowObjectsInActiveView(const std::vector<CDrawObj*>& objects) {
  if (objects.empty()) return;
  QCommonView* view = ActiveEditingView();
  MyDoc* doc = view ? view->GetMyDoc() : nullptr;
  if (!doc) return;
  CRect all;
  bool any = false;
  for (CDrawObj* obj : objects) {
    int page = 0, layer = 0;
    if (!obj || !doc->GetPageLayer(obj, page, layer)) continue;
    CRect r = obj->GetPosition();
    r.NormalizeRect();
    // Gives a flat object some area: a horizontal line with height 0 becomes 2 high, where an
    // empty rectangle would be lost in the union.
    r.InflateRect(1, 1);
    if (!any) {
      // The first object found decides which page is shown.
      if (page != doc->GetCurrentPageIndex()) {
        doc->SetCurrentPage(page, false);
        view->UpdateScrollSizes();
      }
      all = r;
      any = true;
    } else {
      all |= r;
    }
  }
  // If the document holds none of the objects, nothing is flashed or repainted.
  if (!any) return;
  view->FlashRect(all);
  RepaintWhole(view);
}
