// The editing view and the clipboard: copy, cut and paste in the program's own format
// (and of text and pictures from other programs), the drawing copied as a picture, and
// moving the selection to another layer.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Clipboard.h"
#include "FileSys.h"
#include "RasterImage.h"
#include "Surfaces.h"
#include "documents/CSoucastky.h"
#include "drawing/DRAWOBJ.h"
#include "drawing/QImage.h"
#include "foundation/QLogger.h"
#include "shell/CCmdUI.h"
#include "shell/IDialogs.h"
#include "shell/IViewWindow.h"
#include "shell/ShellHelpers.h"
#include "shell/WaitCursor.h"
#include "tools/CDrawTool.h"
#include "tools/PlaceTools.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/QSxeDoc.h"
#include "views/ViewPanes.h"

namespace {

void LogClipboard(int line) { QLogger::Log(10, CString(), QCommonView::kLogSource, line, QLogger::GetProductVersion()); }

bool SelectTool() { return Tools::CDrawTool::m_nCurrentShape == Tools::kShapeSelect; }

int CountOf(const CSoucastky* list) { return list ? list->GetCount() : 0; }

// The pages of the document when it is a diagram.
QCollectionPages* DiagramOf(MyDoc* doc) {
  auto* diagram = dynamic_cast<QSxeDoc*>(doc);
  return diagram ? diagram->GetCollectionPages() : nullptr;
}

// The longer side of a copied picture, in pixels.
constexpr int kPictureMaxPixels = 4000;

}  // namespace

void QCommonView::RegisterClipboardCommands() {
  // What is selected on any layer of the page: a selection over all layers is copied whole.
  auto selection = [this](CCmdUI* ui) {
    QSelection& s = GetSelection();
    ui->Enable(SelectTool() && s.GetDocument() && s.GetFirstSelectedInPage() != nullptr);
  };
  OnCommand(kCmdCopy, [this] {
    if (!CopySelection()) ShowStatusMessageKey(L"ids_clipboard_failed", true);
  });
  OnUpdateCommandUI(kCmdCopy, selection);
  OnCommand(kCmdCut, [this] { CutSelection(); });
  OnUpdateCommandUI(kCmdCut, selection);
  OnCommand(kCmdPaste, [this] { Paste(); });
  OnUpdateCommandUI(kCmdPaste, [this](CCmdUI* ui) { ui->Enable(SelectTool() && CanPaste()); });
  OnCommand(kCmdCopyImage, [this] { CopyAsImage(); });
  OnUpdateCommandUI(kCmdCopyImage, [this](CCmdUI* ui) {
    MyDoc* doc = GetMyDoc();
    ui->Enable(SelectTool() && doc && doc->GetDocShared() && !doc->IsEmpty());
  });
  OnCommand(kCmdMoveToLayer, [this] { MoveSelectionToLayer(); });
  OnUpdateCommandUI(kCmdMoveToLayer, [this](CCmdUI* ui) {
    QSelection& s = GetSelection();
    ui->Enable(SelectTool() && Dialogs().HasMoveToLayer() && s.GetDocument() && s.GetSelectedCount() > 0);
  });
}

// ---- copy and cut

bool QCommonView::CopySelection(std::vector<std::uint8_t>* copied) {
  QSelection& selection = GetSelection();
  if (!selection.GetDocument()) return false;
  BeginCopy();
  const std::vector<std::uint8_t> bytes = selection.CopyToBytes();
  if (bytes.empty() || !IClipboard::Get()->SetData(QSelection::kClipboardFormat, bytes)) return false;
  if (copied) *copied = bytes;
  return true;
}

void QCommonView::CutSelection() {
  // What the clipboard did not take is not deleted.
  std::vector<std::uint8_t> bytes;
  if (!CopySelection(&bytes)) {
    ShowStatusMessageKey(L"ids_clipboard_failed", true);
    return;
  }
  // A diagram keeps what the cut took and left: pasted back into it, the cut is a move.
  QCollectionPages* diagram = DiagramOf(GetMyDoc());
  if (diagram) diagram->BeginCut();
  DeleteSelection(false, false);
  if (diagram) diagram->EndCut(bytes);
}

// ---- paste

bool QCommonView::CanPaste() const {
  const IClipboard* clipboard = IClipboard::Get();
  for (const char* format : {QSelection::kClipboardFormat, IClipboard::kText, IClipboard::kFiles, IClipboard::kPng})
    if (clipboard->IsFormatAvailable(format)) return true;
  return false;
}

void QCommonView::Paste() {
  if (!GetMyDoc()) return;
  if (auto* tool = dynamic_cast<Tools::QPasteTool*>(Tools::CDrawTool::FindTool(Tools::kShapePaste))) {
    // The tool's preparation ends an earlier paste it was moving.
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapePaste;
    tool->Prepare(this);
    PasteUnderThePointer(tool);
    EndCopy();
    return;
  }
  // Without the paste tool the objects stay where they were copied from, selected: one
  // step for whatever came, none when nothing did.
  if (PasteFromClipboard() != 0) CheckPoint(L"moved after paste");
  ShowSelectionProperties();
  UpdateFontBar();
  EndCopy();
}

int QCommonView::PasteFromClipboard() {
  MyDoc* doc = GetMyDoc();
  if (!doc) return 0;
  CWaitCursor wait;
  IClipboard* clipboard = IClipboard::Get();
  OnUpdate(nullptr, 2, nullptr);
  Select(nullptr);
  int pasted = 0;
  std::vector<std::uint8_t> bytes;
  if (clipboard->IsFormatAvailable(QSelection::kClipboardFormat)) {
    bool read = clipboard->GetData(QSelection::kClipboardFormat, bytes);
    if (read) {
      QCollectionPages* diagram = DiagramOf(doc);
      if (diagram) diagram->SetPastedClipboard(&bytes);
      read = GetSelection().PasteFromBytes(bytes);
      if (diagram) diagram->SetPastedClipboard(nullptr);
    }
    if (read) {
      OnAfterPaste();
      // Objects the document refused (a wire in a part symbol) came to nothing.
      if (GetSelection().GetSelectedCount() > 0) pasted |= kPastedObjects;
    } else {
      LogClipboard(__LINE__);
    }
  }
  // A file manager offers the path of a copied file as text beside the file list: that
  // text is not pasted.
  std::vector<CString> files;
  const bool fileList = clipboard->GetFiles(files);
  if (fileList && IsDropOfOneImage(files)) {
    // A file that is no image the document can take shows its message and adds nothing.
    if (doc->InsertImage(GetClientCentre(), files.front(), 1000, false, false)) pasted |= kPastedOther;
    Invalidate(true);
  }
  CString text;
  if (!fileList && clipboard->GetText(text) && !text.IsEmpty()) {
    if (InsertTextAtCentre(text, 1)) pasted |= kPastedOther;
  }
  if (clipboard->GetData(IClipboard::kPng, bytes)) {
    RasterImage picture;
    CString path;
    if (picture.Decode(bytes.data(), bytes.size()) && QImage::SaveTempImageFromClipboard(picture, path) &&
        !path.IsEmpty()) {
      if (doc->InsertImage(GetClientCentre(), path, 1000, true, false)) pasted |= kPastedOther;
      FileSys::DeleteFile(path);  // the document keeps the picture itself
      Invalidate(true);
    }
  }
  UpdatePanesForDocument(doc);
  if (IViewWindow* w = GetWindow()) w->Invalidate(true);
  return pasted;
}

bool QCommonView::InsertTextAtCentre(const CString& text, int fontKind) {
  MyDoc* doc = GetMyDoc();
  if (!doc) return false;
  const CRect client = GetWindow() ? GetWindow()->GetClientRect() : CRect(0, 0, 0, 0);
  CPoint centre(client.Width() / 2, client.Height() / 2);
  ClientToDoc(centre, true);
  const bool added = doc->AddText(CRect(centre, centre), fontKind, text) != nullptr;
  Invalidate(true);
  return added;
}

// ---- the drawing as a picture

bool QCommonView::CopyAsImage() {
  MyDoc* doc = GetMyDoc();
  QDocShared* model = doc ? doc->GetDocShared() : nullptr;
  if (!model || doc->IsEmpty()) return false;
  CWaitCursor wait;
  CRect area;
  GetExportDocArea(2, doc, area);
  // Helper lines appear in the picture only when they are printed; the selection, the
  // object under the pointer and the pins show no marks in it.
  ClearToolHilite();
  HelperLinesAsPrinted helperLines;
  ScreenAidsHidden noAids;
  SelectionMarksHidden noMarks(GetSelection());
  // SVG in tenths of a millimetre, as the drawing is measured.
  constexpr int kTenthsDpi = 254;
  CSvgDocument svg(std::filesystem::path(), area.Width() / 10.0, area.Height() / 10.0, kTenthsDpi);
  DrawDocArea(svg.GetDC(), doc, area, area.Width(), area.Height(), false);
  const bool svgMade = svg.Close();
  // PNG at two pixels a millimetre more than the screen shows at 100 %, within a bound.
  const double scale = std::min(1.0, static_cast<double>(kPictureMaxPixels) / std::max(area.Width(), area.Height()));
  const int width = std::max(1, static_cast<int>(std::lround(area.Width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(area.Height() * scale)));
  CImageSurface png(width, height);
  if (png.IsValid()) DrawDocArea(png.GetDC(), doc, area, width, height, false);
  IClipboard::Content content;
  if (svgMade) content[IClipboard::kSvg].assign(svg.Bytes().begin(), svg.Bytes().end());
  if (png.IsValid()) {
    const std::string bytes = png.PngBytes();
    if (!bytes.empty()) content[IClipboard::kPng].assign(bytes.begin(), bytes.end());
  }
  if (content.empty() || !IClipboard::Get()->SetContent(content)) {
    ShowStatusMessageKey(L"ids_clipboard_failed", true);
    return false;
  }
  ShowStatusMessageKey(L"ids_wmf_created", false);
  return true;
}

// ---- another layer

void QCommonView::MoveSelectionToLayer() {
  MyDoc* doc = GetMyDoc();
  QDocShared* model = doc ? doc->GetDocShared() : nullptr;
  QSelection& selection = GetSelection();
  if (!model || !selection.GetDocument() || selection.GetSelectedCount() == 0) return;
  CStringArray others;
  doc->GetListOfOtherLayers(others);
  if (others.IsEmpty()) return;
  std::vector<CString> names;
  for (int i = 0; i < others.GetCount(); ++i) names.push_back(others.GetAt(i));
  int chosen = -1;
  if (!Dialogs().RunMoveToLayer(names, chosen) || chosen < 0 || chosen >= static_cast<int>(names.size())) return;
  const int current = model->GetCurrentLayerIndex();
  // The list leaves out the current layer.
  const int target = chosen < current ? chosen : chosen + 1;

  // What may not be deleted (a symbol's texts, link labels) cannot move either.
  std::vector<CDrawObj*> originals;
  if (CSoucastky* list = model->GetObjectsFromCurrentLayer())
    for (int i = 0; i < list->GetCount(); ++i) {
      CDrawObj* obj = list->GetAt(i);
      if (!obj || !obj->GetSelected()) continue;
      if (obj->CanBeDeleted())
        originals.push_back(obj);
      else
        obj->SetSelected(0);
    }
  if (originals.empty()) return;

  // The objects move through a copy held here: the copies are made on the target layer
  // first, and only once they all exist do the originals go, all as one step. The
  // clipboard receives them as well.
  CopySelection();
  CString copy = selection.CopyToEnvelope();
  copy.TrimRight(L"\r\n");
  model->SetCurrentLayer(target);
  const int before = CountOf(model->GetObjectsFromCurrentLayer());
  const bool pasted = selection.PasteEnvelope(copy);
  const int made = CountOf(model->GetObjectsFromCurrentLayer()) - before;
  // The copies are not part of the selection that goes.
  selection.DeselectAll();
  if (!pasted || made < static_cast<int>(originals.size())) {
    LogClipboard(__LINE__);
    // Half a move is none: the copies made go again, the originals stay selected.
    CSoucastky* list = model->GetObjectsFromCurrentLayer();
    for (int i = 0; i < made && list && list->GetCount() > 0; ++i)
      doc->RemoveFromModel(list->GetAt(list->GetCount() - 1));
    model->SetCurrentLayer(current);
    for (CDrawObj* obj : originals) obj->SetSelected(1);
    ShowStatusMessageKey(L"ids_move_to_layer_failed", true);
    Invalidate(true);
    return;
  }
  model->SetCurrentLayer(current);
  for (CDrawObj* obj : originals) obj->SetSelected(1);
  // The symbols stay where they stand on their new layer: no wire is joined through them.
  RemoveSelected(false, false);
  Select(nullptr);
  Invalidate(true);
  CheckPoint(L"moved to layer");
  UpdatePanesForDocument(doc);
}

void QCommonView::PasteUnderThePointer(Tools::QPasteTool* tool) {
  CPoint pointer(0, 0);
  const bool known = GetWindow() && GetWindow()->GetPointerPos(pointer);
  tool->OnMouseMove(this, 0, pointer);
  if (known) tool->OnMouseMove(this, 0, pointer);
  tool->RecordPaste(this);
  ShowSelectionProperties();
  UpdateFontBar();
}
