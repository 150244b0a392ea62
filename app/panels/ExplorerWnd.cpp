#include "panels/ExplorerWnd.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/vlbox.h>

#include "DC.h"
#include "GdiObjects.h"
#include "Surfaces.h"
#include "documents/CSoucastky.h"
#include "drawing/DRAWOBJ.h"
#include "foundation/QTranslator.h"
#include "shell/CommandIds.h"
#include "shell/IViewWindow.h"
#include "shell/MainFrm.h"
#include "shell/ShellHelpers.h"
#include "shell/WxUiHelpers.h"
#include "views/MyDoc.h"
#include "views/QCommonView.h"
#include "views/ViewPanes.h"

namespace {

wxString Str(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key).GetString(); }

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
  dc.DrawRectangle(6, up ? 9 : 2, 5, 5);
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

}  // namespace

// The explorer's list: lines drawn through the program's drawing layer, with the
// insertion mark of a line being dragged.
class CExplorerListBox : public wxVListBox {
 public:
  CExplorerListBox(wxWindow* parent, QExplorer& explorer)
      : wxVListBox(parent, CExplorerWnd::kListId, wxDefaultPosition, wxDefaultSize,
                   wxBORDER_SUNKEN),
        m_explorer(explorer) {
    Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { m_explorer.OnSelectionChanged(GetSelection()); });
    Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { m_explorer.OnDoubleClick(); });
    Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
      if ((e.GetKeyCode() == WXK_DELETE || e.GetKeyCode() == WXK_NUMPAD_DELETE) && GetSelection() != wxNOT_FOUND)
        m_explorer.OnDeleteKey();
      e.Skip();
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      m_dragSource = VirtualHitTest(e.GetPosition().y);
      m_mark = -1;
      e.Skip();
    });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
      e.Skip();
      if (!e.LeftIsDown() || m_dragSource < 0) return;
      // Only a line is a place to drop on: beside the list, above or below it, or below
      // its last line there is no mark, and a release there drops nothing.
      const wxPoint at = e.GetPosition();
      const int over = GetClientRect().Contains(at) ? VirtualHitTest(at.y) : wxNOT_FOUND;
      if (over != m_mark) {
        m_mark = over;
        Refresh();
      }
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
      e.Skip();
      const int source = m_dragSource, mark = m_mark;
      CancelDrag();
      if (source >= 0 && mark >= 0 && mark != source)
        // The explorer acts on the drop after the list has finished with the click.
        CallAfter([this, source, mark] { m_explorer.OnDragged(source, mark); });
    });
  }

  void SetLines(std::vector<CString> lines) {
    // A drag that began on the old lines has no meaning on the new ones.
    CancelDrag();
    m_lines = std::move(lines);
    SetItemCount(m_lines.size());
    Refresh();
  }
  const std::vector<CString>& Lines() const { return m_lines; }
  int GetMark() const { return m_mark; }

 protected:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override {
    if (n >= m_lines.size()) return;
    auto* cr = static_cast<cairo_t*>(dc.GetImpl() ? dc.GetImpl()->GetCairoContext() : nullptr);
    if (!cr) return;
    const wxSize size = dc.GetSize();
    CDC cdc(cr, ScreenCaps(size.x, size.y));
    const wxFont font = GetFont();
    CFont cfont;
    cfont.CreateFont(-font.GetPixelSize().GetHeight(), 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                     CString(font.GetFaceName().wc_str()));
    CFont* old = cdc.SelectObject(&cfont);
    const bool selected = IsSelected(n);
    const wxColour fg = selected ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                 : wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
    cdc.SetTextColor(RGB(fg.Red(), fg.Green(), fg.Blue()));
    cdc.SetBkMode(TRANSPARENT);
    CRect r(rect.x + 3, rect.y, rect.GetRight() + 1, rect.GetBottom() + 1);
    cdc.DrawText(m_lines[n], &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    if (static_cast<int>(n) == m_mark && ShowsMark()) {
      // The insertion mark: a bar across the top of the line.
      CRect bar(rect.x, rect.y, rect.GetRight() + 1, rect.y + 2);
      cdc.FillSolidRect(&bar, RGB(0, 0, 0));
    }
    cdc.SelectObject(old);
  }

  wxCoord OnMeasureItem(size_t) const override { return GetCharHeight() + 4; }

 private:
  // A mark on the dragged line or on the line after it would move nothing.
  bool ShowsMark() const { return m_mark >= 0 && m_mark != m_dragSource && m_mark != m_dragSource + 1; }
  void CancelDrag() {
    if (m_mark >= 0) Refresh();
    m_dragSource = m_mark = -1;
  }

  QExplorer& m_explorer;
  std::vector<CString> m_lines;
  int m_dragSource = -1;
  int m_mark = -1;
};

CExplorerWnd::CExplorerWnd(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  m_toolbar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT);
  m_toolbar->AddTool(WxId(QExplorer::kCmdBackwards), Str(L"ids_explorer_backwards"), StepBitmap(true),
                     Str(L"ids_explorer_backwards"));
  m_toolbar->AddTool(WxId(QExplorer::kCmdForward), Str(L"ids_explorer_forward"), StepBitmap(false),
                     Str(L"ids_explorer_forward"));
  m_toolbar->Realize();
  m_list = new CExplorerListBox(this, m_explorer);

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_toolbar, 0, wxEXPAND);
  sizer->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 1);
  SetSizer(sizer);
  wxFont font;
  SetLargerFont(font, this, true);

  Bind(wxEVT_TOOL, [this](wxCommandEvent&) { m_explorer.MoveBackwards(); }, WxId(QExplorer::kCmdBackwards));
  Bind(wxEVT_TOOL, [this](wxCommandEvent&) { m_explorer.MoveForward(); }, WxId(QExplorer::kCmdForward));
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_explorer.CanMoveBackwards()); },
       WxId(QExplorer::kCmdBackwards));
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_explorer.CanMoveForward()); },
       WxId(QExplorer::kCmdForward));
  // The list's id is no command: its update event ends here, or the frame's command
  // routing would disable the list as a command without a handler.
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent&) {}, kListId);
  Bind(wxEVT_IDLE, &CExplorerWnd::OnIdle, this);

  m_explorer.SetActions(this);
  m_explorer.AttachList(this);
  FollowActiveView();
}

CExplorerWnd::~CExplorerWnd() {
  m_explorer.AttachList(nullptr);
  m_explorer.SetActions(nullptr);
}

// ---- the list

wxVListBox* CExplorerWnd::GetList() const { return m_list; }

void CExplorerWnd::ShowLines(const std::vector<ExplorerLine>& lines, int selection, int top) {
  std::vector<CString> texts;
  texts.reserve(lines.size());
  for (const ExplorerLine& l : lines) texts.push_back(l.text);
  m_list->SetLines(std::move(texts));
  m_list->SetSelection(selection >= 0 && selection < static_cast<int>(lines.size()) ? selection : wxNOT_FOUND);
  if (top > 0 && top < static_cast<int>(lines.size())) m_list->ScrollToRow(top);
}

int CExplorerWnd::GetTopIndex() const { return static_cast<int>(m_list->GetVisibleRowsBegin()); }

void CExplorerWnd::ShowSelection(int index) {
  m_list->SetSelection(index >= 0 && index < static_cast<int>(m_list->GetItemCount()) ? index : wxNOT_FOUND);
  if (index >= 0 && !m_list->IsVisible(index)) m_list->ScrollToRow(index);
}

// ---- following the active view

void CExplorerWnd::OnIdle(wxIdleEvent& event) {
  event.Skip();
  FollowActiveView();
}

void CExplorerWnd::FollowActiveView() {
  QCommonView* view = ActiveEditingView();
  MyDoc* doc = view ? view->GetMyDoc() : nullptr;
  // Another document, or another page or layer of the same one: the list is refilled.
  CSoucastky* objects = doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
  if (doc != m_shownDoc || objects != m_shownObjects) {
    m_shownDoc = doc;
    m_shownObjects = objects;
    m_viewSelection = nullptr;
    if (doc) m_explorer.LoadDocument(doc);
    else m_explorer.LoadObjects(nullptr);
  }
  if (!view) return;
  QSelection& selection = view->GetSelection();
  const int count = selection.GetSelectedCount();
  if (count > 1) return;
  CDrawObj* obj = count == 1 ? selection.GetFirstSelected() : nullptr;
  if (obj == m_viewSelection) return;
  m_viewSelection = obj;
  m_explorer.SelectObject(obj);
}

void CExplorerWnd::ForgetDocument(CDocument* doc) {
  if (!doc || doc != m_shownDoc) return;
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
  if (auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(this)))
    frame->OnShowPane(CMainFrame::kPaneProperties);
  ShowObjectInPropertyPane(obj);
}

void CExplorerWnd::RepaintActiveView() {
  QCommonView* view = ActiveEditingView();
  if (IViewWindow* w = view ? view->GetWindow() : nullptr) w->Invalidate(true);
}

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

void CExplorerWnd::SwitchTwoObjects(CDrawObj* a, CDrawObj* b) {
  QCommonView* view = ActiveEditingView();
  if (MyDoc* doc = view ? view->GetMyDoc() : nullptr) {
    doc->SwitchTwoObjects(a, b);
    RepaintActiveView();
  }
}

void CExplorerWnd::DeleteSelection() {
  if (QCommonView* view = ActiveEditingView()) view->DeleteSelection(true, true);
}

CSoucastky* CExplorerWnd::ActiveObjects() {
  QCommonView* view = ActiveEditingView();
  MyDoc* doc = view ? view->GetMyDoc() : nullptr;
  return doc ? doc->GetObjectsFromCurrentLayer() : nullptr;
}

CSoucastky* CExplorerWnd::ObjectsOf(CDocument* doc) {
  auto* my = dynamic_cast<MyDoc*>(doc);
  return my ? my->GetObjectsFromCurrentLayer() : nullptr;
}
