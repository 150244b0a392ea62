/*
 * Connects the explorer's logic in QExplorer with a toolbar, a list and the active drawing view.
 * Input from the list and the toolbar goes to m_explorer, which calls back through IExplorerList
 * to fill the list and through IExplorerActions to act on the drawing. In the other direction,
 * idle events run FollowActiveView, which compares the active view with the remembered document,
 * objects, change counts and selection and updates what differs. These remembered values must be
 * cleared through ForgetDocument when the shown document closes.
 */
#include "panels/ExplorerWnd.h"

#include <wx/dcmemory.h>
#include <wx/toolbar.h>
#include <wx/vlbox.h>

#include "documents/CSoucastky.h"
#include "panels/PaneParts.h"
#include "panels/QListBoxWithKeyboard.h"
#include "drawing/DRAWOBJ.h"
#include "foundation/QTranslator.h"
#include "shell/CommandIds.h"
#include "shell/IViewWindow.h"
#include "shell/MainFrm.h"
#include "shell/ShellHelpers.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/ViewPanes.h"

namespace {

wxString MenuStr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateMenuString(key).GetString(); }

// Null when no view is active or the active one is not a drawing view, so callers have to test it.
QCommonView* ActiveEditingView() { return dynamic_cast<QCommonView*>(GetActiveView()); }

// A toolbar picture: an arrow pointing up (back) or down (forward).
wxBitmap StepBitmap(bool up) {
  wxBitmap bmp(16, 16, 24);
  wxMemoryDC dc(bmp);
  dc.SetBackground(wxBrush(wxColour(236, 236, 236)));
  dc.Clear();
  dc.SetPen(wxPen(wxColour(40, 40, 110)));
  dc.SetBrush(wxBrush(wxColour(40, 40, 110)));
  const wxPoint upPts[] = {{8, 2}, {14, 9}, {2, 9}};
  const wxPoint downPts[] = {{8, 14}, {14, 7}, {2, 7}};
  dc.DrawPolygon(3, up ? upPts : downPts);
  // The shaft joins the base of the head. Pointing up, the head covers y 2 to 9 and the shaft
  // starts at 9; pointing down, the shaft covers 2 to 6 and the head starts at 7.
  dc.DrawRectangle(6, up ? 9 : 2, 5, 5);
  // The bitmap must be released from the device context before it is returned and used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

}  // namespace

CExplorerWnd::CExplorerWnd(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  m_toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
  // The captions of the two steps are those of their menu commands.
  m_toolbar->AddTool(WxId(QExplorer::kCmdBackwards), MenuStr(L"ids_explorer_backwards"), StepBitmap(true),
                     MenuStr(L"ids_explorer_backwards"));
  m_toolbar->AddTool(WxId(QExplorer::kCmdForward), MenuStr(L"ids_explorer_forward"), StepBitmap(false),
                     MenuStr(L"ids_explorer_forward"));
  m_toolbar->Realize();
  m_list = new QListBoxWithKeyboard(this, kListId, this);

  LayOutListPane(this, m_toolbar, m_list);

  Bind(wxEVT_TOOL, [this](wxCommandEvent&) { m_explorer.MoveBackwards(); }, WxId(QExplorer::kCmdBackwards));
  Bind(wxEVT_TOOL, [this](wxCommandEvent&) { m_explorer.MoveForward(); }, WxId(QExplorer::kCmdForward));
  // The buttons' state is asked for again and again by wx, so nothing has to enable or disable
  // them after a move or a new selection.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_explorer.CanMoveBackwards()); },
       WxId(QExplorer::kCmdBackwards));
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_explorer.CanMoveForward()); },
       WxId(QExplorer::kCmdForward));
  Bind(wxEVT_IDLE, &CExplorerWnd::OnIdle, this);

  // The list control exists by now, which matters because attaching the window and following the
  // view can lead to ShowLines, and that uses m_list at once.
  m_explorer.SetActions(this);
  m_explorer.AttachList(this);
  FollowActiveView();
}

// The explorer is a member and is destroyed after this body. Detaching it first keeps it from
// calling into a window that is already being taken apart.
CExplorerWnd::~CExplorerWnd() {
  m_explorer.AttachList(nullptr);
  m_explorer.SetActions(nullptr);
}

// ---- the list

void CExplorerWnd::OnListSelect(int index) { m_explorer.OnSelectionChanged(index); }
void CExplorerWnd::OnListDoubleClick() { m_explorer.OnDoubleClick(); }
void CExplorerWnd::OnListDeleteKey() { m_explorer.OnDeleteKey(); }
void CExplorerWnd::OnListDragged(int source, int mark) { m_explorer.OnDragged(source, mark); }

wxVListBox* CExplorerWnd::GetList() const { return m_list; }

// Replaces the lines and then restores selection and scroll position, as both refer to the new
// lines. An index out of range is harmless: with 5 lines, selection 7 selects nothing and top 5 is
// ignored, while top 4 scrolls to the last line.
void CExplorerWnd::ShowLines(const std::vector<ExplorerLine>& lines, int selection, int top) {
  std::vector<CString> texts;
  texts.reserve(lines.size());
  for (const ExplorerLine& l : lines) texts.push_back(l.text);
  m_list->SetLines(std::move(texts));
  m_list->SetSelection(selection >= 0 && selection < static_cast<int>(lines.size()) ? selection : wxNOT_FOUND);
  if (top > 0 && top < static_cast<int>(lines.size())) m_list->ScrollToRow(top);
}

int CExplorerWnd::GetTopIndex() const { return static_cast<int>(m_list->GetVisibleRowsBegin()); }

void CExplorerWnd::ShowSelection(int index) { m_list->SelectLine(index); }

// ---- following the active view

void CExplorerWnd::OnIdle(wxIdleEvent& event) {
  // Lets other idle handlers, including wx's own, still see the event.
  event.Skip();
  FollowActiveView();
}

// Works in three steps: reload if the document or its object list is another one, refresh the
// lines if the document has changed, then mark the view's selected object. It runs at every idle
// time, so each step first compares with what was remembered and does nothing when that is equal.
void CExplorerWnd::FollowActiveView() {
  QCommonView* view = ActiveEditingView();
  MyDoc* doc = view ? view->GetMyDoc() : nullptr;
  // Another document, or another page or layer of the same one: the list is refilled.
  CSoucastky* objects = doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
  if (doc != m_shownDoc || objects != m_shownObjects) {
    m_shownDoc = doc;
    m_shownObjects = objects;
    // The remembered selection belongs to the old list. Clearing it makes the last step mark the
    // selected object again in the new one.
    m_viewSelection = nullptr;
    if (doc) m_explorer.LoadDocument(doc);
    else m_explorer.LoadObjects(nullptr);
  }
  // What the list shows is what a fresh load of the document would show after each
  // change, whoever made it.
  const int changes = doc ? doc->GetChangeCount() : -1, restores = doc ? doc->GetRestoreCount() : -1;
  // Either count can trigger the refresh. If the list was learnt at 4 changes and the document now
  // has 5, the lines are read again once and 5 is remembered. Without a document both counts are
  // -1.
  if (changes != m_shownChanges || restores != m_shownRestores) {
    m_shownChanges = changes;
    m_shownRestores = restores;
    if (doc) m_explorer.RefreshLines(objects);
  }
  if (!view) return;
  QSelection& selection = view->GetSelection();
  const int count = selection.GetSelectedCount();
  // The list marks one line, so with several objects selected its mark stays where it is.
  if (count > 1) return;
  CDrawObj* obj = count == 1 ? selection.GetFirstSelected() : nullptr;
  // Without this test each idle event would mark the view's object again and override a line the
  // user has just picked in the list.
  if (obj == m_viewSelection) return;
  m_viewSelection = obj;
  m_explorer.SelectObject(obj);
}

void CExplorerWnd::ForgetDocument(CDocument* doc) {
  // A document that is not the one shown can close without touching the list.
  if (!doc || doc != m_shownDoc) return;
  // The remembered pointers are dropped with the document, since a later one could be created at
  // the same address and pass for the one already shown.
  m_shownDoc = nullptr;
  m_shownObjects = nullptr;
  m_viewSelection = nullptr;
  m_explorer.LoadObjects(nullptr);
}

// ---- what the explorer does

void CExplorerWnd::ShowObjectInView(CDrawObj* obj) {
  m_viewSelection = obj;  // the view's selection now follows the list
  ShowObjectInActiveView(obj);
}

void CExplorerWnd::ShowProperties(CDrawObj* obj) {
  // The pane is brought up if this window sits in the main frame; the object is passed to the
  // property pane in either case.
  if (auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this)))
    frame->OnShowPane(CMainFrame::kPaneProperties);
  ShowObjectInPropertyPane(obj);
}

// Does nothing without an active drawing view or while that view has no window.
void CExplorerWnd::RepaintActiveView() {
  QCommonView* view = ActiveEditingView();
  if (IViewWindow* w = view ? view->GetWindow() : nullptr) w->Invalidate(true);
}

// The move is done in the active view's document, not in the remembered m_shownDoc. Without such a
// document the request is dropped, and the repaint follows the change so that it shows the new
// order.
void CExplorerWnd::MoveBackwards(CDrawObj* obj) {
  QCommonView* view = ActiveEditingView();
  if (MyDoc* doc = view ? view->GetMyDoc() : nullptr) {
    doc->MoveObjectBackwards(obj);
    RepaintActiveView();
  }
}

void CExplorerWnd::MoveForward(CDrawObj* obj) {
  QCommonView* view = ActiveEditingView();
  if (MyDoc* doc = view ? view->GetMyDoc() : nullptr) {
    doc->MoveObjectForward(obj);
    RepaintActiveView();
  }
}

// Like the two moves, it needs an active drawing view; both objects are expected to belong to that
// view's document.
void CExplorerWnd::SwitchTwoObjects(CDrawObj* a, CDrawObj* b) {
  QCommonView* view = ActiveEditingView();
  if (MyDoc* doc = view ? view->GetMyDoc() : nullptr) {
    doc->SwitchTwoObjects(a, b);
    RepaintActiveView();
  }
}

// Deletes what is selected in the view, not the line marked in the list, so the two have to agree
// before this is called.
void CExplorerWnd::DeleteSelection() {
  if (QCommonView* view = ActiveEditingView()) view->DeleteSelection(true, true);
}

CSoucastky* CExplorerWnd::ActiveObjects() {
  QCommonView* view = ActiveEditingView();
  MyDoc* doc = view ? view->GetMyDoc() : nullptr;
  return doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
}

// A null document, or one that is not a MyDoc, gives null. The objects are those of the current
// layer at the time of the call, so the result is out of date once the layer changes.
CSoucastky* CExplorerWnd::ObjectsOf(CDocument* doc) {
  auto* my = dynamic_cast<MyDoc*>(doc);
  CSoucastky* objects = my ? my->GetObjectsFromCurrentLayer() : nullptr;
  // Whatever asked for the lines, the window knows which document they are of: that
  // document closing empties the list, and one that is not the active view's gives way to
  // it at the next idle time.
  m_shownDoc = doc;
  m_shownObjects = objects;
  return objects;
}
