/*
 * Carries out the layer commands on the active drawing and keeps a copy of what the list shows:
 * names, visibility and the current index. Commands pass through Execute, which asks IsEnabled
 * first; the methods behind it change the document, then call Refill, which takes the copy anew
 * and hands it to the list. FollowActiveView compares that copy with the document and refills only
 * on a difference, so changes made elsewhere show up too. The static calls reach the panel through
 * g_instance, which AttachList sets and clears.
 */
#include "panels/QPanelLayers.h"

#include "documents/QLayer.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "shell/IDialogs.h"
#include "shell/IShellUi.h"
#include "shell/ShellHelpers.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"

namespace {

QPanelLayers* g_instance = nullptr;

QCommonView* ActiveDrawingView() { return dynamic_cast<QCommonView*>(GetActiveView()); }

MyDoc* ActiveDrawing() {
  QCommonView* view = ActiveDrawingView();
  return view ? view->GetMyDoc() : nullptr;
}

std::vector<LayerLine> LinesOf(const MyDoc* doc) {
  std::vector<LayerLine> lines;
  const QLayersCollection* layers = doc ? doc->GetLayers() : nullptr;
  if (!layers) return lines;
  lines.reserve(static_cast<size_t>(layers->GetCount()));
  for (int i = 0; i < layers->GetCount(); ++i) lines.push_back({layers->GetAt(i)->GetName(), layers->GetAt(i)->GetVisible() != 0});
  return lines;
}

void Repaint() {
  if (QCommonView* view = ActiveDrawingView()) view->Invalidate(true);
}

}  // namespace

const wchar_t* const QPanelLayers::kLogSource = L"QPanelLayers";

QPanelLayers::QPanelLayers() = default;

QPanelLayers::~QPanelLayers() {
  if (g_instance == this) g_instance = nullptr;
}

QPanelLayers* QPanelLayers::GetInstance() { return g_instance; }

void QPanelLayers::AttachList(ILayersList* list) {
  m_list = list;
  if (list) g_instance = this;
  else if (g_instance == this) g_instance = nullptr;
}

void QPanelLayers::UpdateForDocument(CDocument* doc) {
  // A document that is not a drawing casts to null, and Refill then empties the list.
  if (g_instance) g_instance->Refill(dynamic_cast<MyDoc*>(doc));
}

void QPanelLayers::Refill(MyDoc* doc) {
  m_shownDoc = doc;
  m_shownModel = doc ? doc->GetDocShared() : nullptr;
  m_lines = LinesOf(doc);
  // Lines exist only if LinesOf had a document, so a list that is not empty also proves that doc
  // is not null here.
  m_shownCurrent = m_lines.empty() ? -1 : doc->GetCurrentLayerIndex();
  if (m_list) m_list->ShowLayers(m_lines, m_shownCurrent);
}

void QPanelLayers::FollowActiveView() {
  MyDoc* doc = ActiveDrawing();
  // The cheap comparisons come first and the copy of all lines last. Without lines m_shownCurrent
  // is -1 whatever index the document gives, so the index is left out then; comparing it could
  // refill on every call. The stored document and model pointers are only compared, never
  // dereferenced, so they may outlive what they pointed to.
  if (doc == m_shownDoc &&
      (!doc || (doc->GetDocShared() == m_shownModel && (m_lines.empty() || doc->GetCurrentLayerIndex() == m_shownCurrent) &&
                LinesOf(doc) == m_lines)))
    return;
  Refill(doc);
}

int QPanelLayers::Selection() const { return m_list ? m_list->GetSelection() : -1; }

bool QPanelLayers::IsEnabled(unsigned command) const {
  const int selected = Selection();
  const int count = static_cast<int>(m_lines.size());
  switch (command) {
    case kCmdAdd:
    case kCmdRename: return ActiveDrawing() && Dialogs().HasLayerName();
    case kCmdDelete: {
      MyDoc* doc = ActiveDrawing();
      // The document decides about its current layer, not about the selected line; the two agree
      // because a selection reported by the list makes that layer current.
      return selected >= 0 && doc && doc->CanDeleteCurrentLayer();
    }
    case kCmdUp: return selected > 0;
    case kCmdDown: return selected < count - 1;
    default: return false;
  }
}

void QPanelLayers::Execute(unsigned command) {
  if (!IsEnabled(command)) return;
  switch (command) {
    case kCmdAdd: AddOrRename(false); break;
    case kCmdRename: AddOrRename(true); break;
    case kCmdDelete: DeleteLayer(); break;
    case kCmdUp: MoveLayer(true); break;
    case kCmdDown: MoveLayer(false); break;
    default: break;
  }
}

void QPanelLayers::AddOrRename(bool rename) {
  QCommonView* view = ActiveDrawingView();
  if (!view) return;
  const int index = view->AddLayer(rename);
  // A negative index means there is no layer to show, so neither the list nor the undo steps are
  // touched.
  if (index < 0) return;
  Refill(view->GetMyDoc());
  view->CheckPoint(L"renamed layer");
  // This must follow Refill, which selects the document's current layer and would override the
  // index set here.
  if (m_list) m_list->SetSelection(index);
}

void QPanelLayers::DeleteLayer() {
  MyDoc* doc = ActiveDrawing();
  if (!doc) return;
  const CString question = QTranslator::GetTranslator()->TranslateString(L"ids_layer_del");
  if (ShellUi().AskToDelete(question, MB_ICONWARNING) != IDYES) return;
  doc->DeleteCurrentLayer();
  Refill(doc);
  Repaint();
}

void QPanelLayers::MoveLayer(bool up) {
  MyDoc* doc = ActiveDrawing();
  const int selected = Selection();
  if (!doc || selected < 0) return;
  if (!(up ? doc->MoveCurrentLayerUp(selected) : doc->MoveCurrentLayerDown(selected))) return;
  const int target = up ? selected - 1 : selected + 1;
  // The layer moved goes on being the current one; switching to it records the step that
  // holds the move, or the move is recorded alone.
  const bool switches = doc->GetCurrentLayerIndex() != target;
  doc->SetCurrentLayer(target);
  if (!switches) doc->CheckPoint(L"moved layer");
  Refill(doc);
  Repaint();
}

void QPanelLayers::OnSelectionChanged(int index) {
  QCommonView* view = ActiveDrawingView();
  MyDoc* doc = view ? view->GetMyDoc() : nullptr;
  if (!doc || index < 0) return;
  // The objects selected in the view are let go before the current layer changes.
  view->Select(nullptr);
  doc->SetCurrentLayer(index);
  // Noting the new index keeps the next FollowActiveView from seeing a difference and rebuilding
  // the list for a mere click.
  m_shownCurrent = doc->GetCurrentLayerIndex();
  view->Invalidate(true);
  if (m_list) m_list->ShowLayerPreview(index);
}

void QPanelLayers::OnDoubleClick() { Execute(kCmdRename); }

void QPanelLayers::OnCheckChanged(int line, bool visible) {
  MyDoc* doc = ActiveDrawing();
  const QLayersCollection* layers = doc ? doc->GetLayers() : nullptr;
  // The line comes from the list, whose copy can lag behind the document, so it is checked against
  // the layers as they are now.
  if (!layers || line < 0 || line >= layers->GetCount()) {
    QLogger::Log(10, CString(), kLogSource, __LINE__, QLogger::GetProductVersion());
    return;
  }
  doc->SetLayerVisible(line, visible);
  // The boxes show what the document holds now.
  Refill(doc);
  Repaint();
}
