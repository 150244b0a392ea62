/*
 * Runs a mouse drag from a tree to the favourites pane by hand, without the system's drag and
 * drop. BeginDrag takes the text of the selected item and captures the mouse, so motion and
 * release reach this panel wherever the pointer is. A motion moves the popup and tests the target;
 * the release tests it again and calls DropOnFavourites, which a derived class can override.
 * Release, loss of capture and destruction in mid-drag end in EndDrag, which leaves m_dragText for
 * the drop to read.
 */
#include "panels/QElementsContainer.h"

#include <wx/aui/aui.h>
#include <wx/popupwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "panels/QElemsView.h"
#include "panels/QFavViewWnd.h"
#include "shell/ShellHelpers.h"

const wchar_t* const QElementsContainer::kLogSource = L"QElementsContainer";

namespace {

constexpr int kImageOffset = 14;  // the drag window keeps off the pointer's hot spot

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// The translated text with the file's name in place of its "%s".
CString WithName(const wchar_t* key, const CString& name) {
  CString text = Tr(key);
  // Plain replacement, not formatting: a percent sign in a file name stays as it is.
  text.Replace(L"%s", name);
  return text;
}

}  // namespace

QElementsContainer::QElementsContainer(wxWindow* parent, wxWindowID id, int sourceKind)
    : wxPanel(parent, id), m_sourceKind(sourceKind) {
  Bind(wxEVT_MOTION, &QElementsContainer::OnMotion, this);
  Bind(wxEVT_LEFT_UP, &QElementsContainer::OnLeftUp, this);
  // wxWidgets asserts when a window loses a captured mouse and has no handler for this event.
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &QElementsContainer::OnCaptureLost, this);
}

QElementsContainer::~QElementsContainer() {
  if (m_dragging) EndDrag();
}

int QElementsContainer::DropTargetKind(wxWindow* window, const wxPoint& screen) {
  for (wxWindow* w = window; w; w = w->GetParent()) {
    if (dynamic_cast<QFavViewWnd*>(w)) return kTargetFavourites;
    if (dynamic_cast<QElemsView*>(w)) return kTargetElements;
    // The frame's own area holds the panes' captions: the pane whose place holds the
    // point counts, as a tab of the pane would.
    if (wxAuiManager* aui = wxAuiManager::GetManager(w); aui && aui->GetManagedWindow() == w) {
      // GetManager also answers for windows inside the managed one, hence the comparison above.
      // Pane rectangles are in the managed window's client coordinates, so the screen point is
      // converted.
      const wxPoint client = w->ScreenToClient(screen);
      const wxAuiPaneInfoArray& panes = aui->GetAllPanes();
      for (size_t i = 0; i < panes.GetCount(); ++i) {
        const wxAuiPaneInfo& pane = panes.Item(i);
        if (!pane.IsShown() || !pane.rect.Contains(client)) continue;
        if (pane.name == "pane111") return kTargetFavourites;
        if (pane.name == "pane109") return kTargetElements;
      }
      return kTargetNone;
    }
    // A dialog may have the frame as its parent; without this stop, a point over the dialog would
    // count for the pane behind it.
    if (w->IsTopLevel()) break;
  }
  return kTargetNone;
}

int QElementsContainer::TargetAtPointer(const wxPoint& screen) const {
  return DropTargetKind(wxFindWindowAtPoint(screen), screen);
}

void QElementsContainer::BeginDrag(wxTreeCtrl* tree) {
  if (!tree) {
    QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
    return;
  }
  const wxTreeItemId item = tree->GetSelection();
  if (!item.IsOk()) return;
  m_dragItem = item;
  m_dragText = CString(tree->GetItemText(item).wc_str());
  m_dragging = true;
  if (!HasCapture()) CaptureMouse();
  // The drag image: the file's name in a small window beside the pointer.
  auto* image = new wxPopupWindow(this);
  auto* label = new wxStaticText(image, wxID_ANY, wxString(m_dragText.GetString()));
  image->SetBackgroundColour(wxColour(255, 255, 192));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(label, 0, wxALL, 3);
  image->SetSizerAndFit(sizer);
  // With the pointer at (100, 200) the popup opens at (114, 214), so the search for the window
  // under the pointer does not find the popup itself.
  image->Move(wxGetMousePosition() + wxPoint(kImageOffset, kImageOffset));
  image->Show();
  m_dragImage = image;
}

void QElementsContainer::OnMotion(wxMouseEvent& event) {
  if (!m_dragging) {
    event.Skip();
    return;
  }
  const wxPoint screen = ClientToScreen(event.GetPosition());
  if (wxPopupWindow* image = m_dragImage.get()) image->Move(screen + wxPoint(kImageOffset, kImageOffset));
  // OnLeftUp tests the same two conditions, so the message and the drop agree.
  if (TargetAtPointer(screen) == kTargetFavourites && m_sourceKind == 1)
    ShowStatusMessage(WithName(L"ids_add_elem_fav", m_dragText));
  else
    ShowStatusMessage(CString());
}

void QElementsContainer::OnLeftUp(wxMouseEvent& event) {
  if (!m_dragging) {
    event.Skip();
    return;
  }
  const wxPoint screen = ClientToScreen(event.GetPosition());
  const bool onFavourites = TargetAtPointer(screen) == kTargetFavourites && m_sourceKind == 1;
  // The target is found first; then the mouse is released and the popup removed before the drop
  // runs.
  EndDrag();
  if (!onFavourites) return;
  DropOnFavourites();
  ShowStatusMessage(WithName(L"ids_add_elem_fav_done", m_dragText));
}

void QElementsContainer::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // Another window took the mouse: the drag ends without a drop.
  m_dragging = false;
  EndDrag();
}

void QElementsContainer::EndDrag() {
  if (wxPopupWindow* image = m_dragImage.get()) image->Destroy();
  m_dragImage = nullptr;
  m_dragItem = wxTreeItemId();
  m_dragging = false;
  // Releasing a mouse that is not held asserts, and after a lost capture it is already gone.
  if (HasCapture()) ReleaseMouse();
}
