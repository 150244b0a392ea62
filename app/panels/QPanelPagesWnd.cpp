/*
 * Joins a tool bar and a list box to QPanelPages, which makes the decisions about pages. Tool bar
 * commands go to m_panel through IsEnabled and Execute, and list events through the IListBoxOwner
 * overrides; m_panel answers through the IPagesList methods, which work on the list box. Hovering
 * goes another way: the list posts the line number to its parent, and ShowPreview puts up the page
 * of a given line.
 */
#include "panels/QPanelPagesWnd.h"

#include <wx/toolbar.h>

#include "foundation/QTranslator.h"
#include "panels/PaneParts.h"
#include "panels/QDlgPagePreview.h"
#include "panels/QPrntSymView.h"
#include "shell/PrivateMessage.h"
#include "shell/ShellHelpers.h"

namespace {

wxString Str(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key).GetString(); }
wxString DlgStr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateDialogString(key).GetString(); }

}  // namespace

// The list of pages: F2 opens the page's set-up; the line under the pointer is reported
// to the panel for its preview whenever it changes (not while the diagram has one page).
class QListBoxPages : public QListBoxWithKeyboard {
 public:
  QListBoxPages(wxWindow* parent, IListBoxOwner* owner) : QListBoxWithKeyboard(parent, QPanelPagesWnd::kListId, owner) {
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
      // The list scrolls first; then the line now under the pointer counts as hovered.
      e.Skip();
      CallAfter([this] { Hover(ScreenToClient(wxGetMousePosition())); });
    });
  }

 protected:
  bool OnPointerMove(wxMouseEvent& event) override {
    if (GetItemCount() == 1) return false;
    Hover(event.GetPosition());
    return true;
  }

 private:
  void Hover(const wxPoint& at) {
    if (GetItemCount() == 1 || !GetClientRect().Contains(at)) return;
    const int line = VirtualHitTest(at.y);
    if (line == wxNOT_FOUND || line == m_lastHovered) return;
    m_lastHovered = line;
    PostPrivateMessage(GetParent(), QPanel_With_Preview::kMsgHover, line, 0);
  }

  int m_lastHovered = -1;
};

QPanelPagesWnd::QPanelPagesWnd(wxWindow* parent) : QPanel_With_Preview(parent, kTimerId, kTimerMs) {
  using P = QPanelPages;
  m_toolbar = MakePaneToolBar(
      this,
      {{P::kCmdAdd, wxART_PLUS, Str(L"ids_add")},
       {P::kCmdDelete, wxART_DELETE, Str(L"ids_delete")},
       {P::kCmdUp, wxART_GO_UP, DlgStr(L"ids_dlg_up")},
       {P::kCmdDown, wxART_GO_DOWN, DlgStr(L"ids_dlg_down")},
       {P::kCmdCopy, wxART_COPY, DlgStr(L"ids_dlg_copy")},
       {P::kCmdPaste, wxART_PASTE, DlgStr(L"ids_dlg_paste")},
       {P::kCmdListOfPages, wxART_REPORT_VIEW, Str(L"ids_lop")},
       {P::kCmdAddReport, wxART_NEW, Str(L"ids_add_report_page")}},
      [this](unsigned command) { return m_panel.IsEnabled(command); },
      [this](unsigned command) { m_panel.Execute(command); });
  m_list = new QListBoxPages(this, this);
  LayOutListPane(this, m_toolbar, m_list);
  // Idle time stands in for notifications: page changes made elsewhere, such as an undo, reach the
  // list without their code knowing this window.
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    e.Skip();
    m_panel.FollowActiveView();
  });
  // ShowLines and SetSelection use m_list without a null test, so the list box must exist before
  // the panel can reach it.
  m_panel.AttachList(this);
  m_panel.Refill(QPanelPages::ActiveDiagram());
}

// Child windows die in the base destructor, after m_panel; detaching first keeps the panel from
// calling a window half torn down.
QPanelPagesWnd::~QPanelPagesWnd() { m_panel.AttachList(nullptr); }

QListBoxWithKeyboard* QPanelPagesWnd::GetList() const { return m_list; }

void QPanelPagesWnd::ShowPreview(int index) {
  // The library catalogue has no pages to preview.
  if (dynamic_cast<QPrntSymView*>(::GetActiveView())) return;
  PlaceAndShowPreview()->SetIndexAndMode(index, QDlgPagePreview::kModePage);
}

void QPanelPagesWnd::ShowLines(const std::vector<CString>& names, int selection) {
  m_list->SetLines(names);
  SetSelection(selection);
}

int QPanelPagesWnd::GetSelection() const { return m_list->GetSelection(); }

// SelectLine must stay silent: a report would re-enter the panel through OnSelectionChanged.
void QPanelPagesWnd::SetSelection(int index) { m_list->SelectLine(index); }

void QPanelPagesWnd::EnableList(bool enable) { m_list->Enable(enable); }
