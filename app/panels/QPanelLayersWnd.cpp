/*
 * Puts the layers panel on screen and passes events between the list and QPanelLayers. QListLayers
 * adds the check boxes to the common list and reports ticks through its owner, this window, which
 * forwards them to the panel; the panel answers through ShowLayers, which replaces lines and boxes
 * together. An idle handler lets the panel follow the active view. Pointer moves are posted to the
 * window as hover messages for the preview.
 */
#include "panels/QPanelLayersWnd.h"

#include <wx/renderer.h>
#include <wx/toolbar.h>

#include "foundation/QTranslator.h"
#include "panels/PaneParts.h"
#include "panels/QDlgPagePreview.h"
#include "shell/PrivateMessage.h"

namespace {

wxString Str(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key).GetString(); }
wxString DlgStr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateDialogString(key).GetString(); }

constexpr int kBoxMargin = 3;

}  // namespace

// The list of layers: a box before each name shows whether the layer is visible; a
// click on a box ticks or clears it for the line of that box, whichever line is
// selected. The line under the pointer is reported to the panel on every move (not
// while the drawing has one layer).
class QListLayers : public QListBoxWithKeyboard {
 public:
  QListLayers(wxWindow* parent, IListBoxOwner* owner) : QListBoxWithKeyboard(parent, QPanelLayersWnd::kListId, owner, false) {}

  // Names and ticks are kept in two vectors with the same index, so both must be replaced in one
  // call.
  void SetLayers(const std::vector<LayerLine>& lines) {
    m_checked.clear();
    std::vector<CString> names;
    for (const LayerLine& l : lines) {
      names.push_back(l.name);
      m_checked.push_back(l.visible);
    }
    SetLines(std::move(names));
  }

  wxRect BoxRect(int line) const {
    const wxRect row = GetItemRect(static_cast<size_t>(line));
    const wxSize box = wxRendererNative::Get().GetCheckBoxSize(const_cast<QListLayers*>(this));
    // The box is centred in the height of its row: a box 16 high in a row of 24 starts 4 pixels
    // down. DrawLineExtra repeats this sum on the rectangle it is given, and the two must stay
    // alike or clicks would miss the drawn box.
    return wxRect(row.x + kBoxMargin, row.y + (row.height - box.y) / 2, box.x, box.y);
  }

 protected:
  int TextIndent() const override {
    // The text starts after the box, a margin on either side of it and 2 more pixels: a box 16
    // wide gives 16 + 6 + 2 = 24.
    return wxRendererNative::Get().GetCheckBoxSize(const_cast<QListLayers*>(this)).x + 2 * kBoxMargin + 2;
  }

  void DrawLineExtra(CDC*, wxDC& dc, const wxRect& rect, size_t n) const override {
    if (n >= m_checked.size()) return;
    const wxSize box = wxRendererNative::Get().GetCheckBoxSize(const_cast<QListLayers*>(this));
    const wxRect r(rect.x + kBoxMargin, rect.y + (rect.height - box.y) / 2, box.x, box.y);
    wxRendererNative::Get().DrawCheckBox(const_cast<QListLayers*>(this), dc, r, m_checked[n] ? wxCONTROL_CHECKED : 0);
  }

  bool OnPointerDown(wxMouseEvent& event) override {
    const int line = VirtualHitTest(event.GetPosition().y);
    if (line == wxNOT_FOUND || line >= static_cast<int>(m_checked.size())) return true;
    // The box takes clicks up to 2 pixels outside its edges; a click further off goes on to the
    // list as an ordinary selection.
    if (!BoxRect(line).Inflate(2).Contains(event.GetPosition())) return true;
    // The box of that line, not the selected one's.
    m_checked[static_cast<size_t>(line)] = !m_checked[static_cast<size_t>(line)];
    RefreshRow(static_cast<size_t>(line));
    // The report can come back as ShowLayers before it returns, and that replaces m_checked with
    // the document's state. The tick set above is thus only provisional, and no reference into
    // m_checked may be held across this call.
    if (GetOwner()) GetOwner()->OnListCheck(line, m_checked[static_cast<size_t>(line)]);
    // With false the base class does not skip the event, so the click on the box leaves the
    // selection as it was.
    return false;
  }

  bool OnPointerMove(wxMouseEvent& event) override {
    if (GetItemCount() == 1) return false;
    const int line = VirtualHitTest(event.GetPosition().y);
    if (line != wxNOT_FOUND) PostPrivateMessage(GetParent(), QPanel_With_Preview::kMsgHover, line, 0);
    return true;
  }

 private:
  std::vector<bool> m_checked;
};

QPanelLayersWnd::QPanelLayersWnd(wxWindow* parent) : QPanel_With_Preview(parent, kTimerId, kTimerMs) {
  using P = QPanelLayers;
  m_toolbar = MakePaneToolBar(this,
                              {{P::kCmdUp, wxART_GO_UP, DlgStr(L"ids_dlg_up")},
                               {P::kCmdDown, wxART_GO_DOWN, DlgStr(L"ids_dlg_down")},
                               {0, {}, {}},
                               {P::kCmdAdd, wxART_PLUS, Str(L"ids_add")},
                               {P::kCmdRename, wxART_EDIT, Str(L"ids_rename")},
                               {P::kCmdDelete, wxART_DELETE, Str(L"ids_delete")}},
                              [this](unsigned command) { return m_panel.IsEnabled(command); },
                              [this](unsigned command) { m_panel.Execute(command); });
  // The list must exist before the panel is attached and refilled below, since ShowLayers and
  // GetSelection use m_list without a check.
  m_list = new QListLayers(this, this);
  LayOutListPane(this, m_toolbar, m_list);
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    e.Skip();
    m_panel.FollowActiveView();
  });
  m_panel.AttachList(this);
  m_panel.FollowActiveView();
}

// The panel is detached while this window is still whole, so that it makes no more calls to it and
// GetInstance no longer returns this panel.
QPanelLayersWnd::~QPanelLayersWnd() { m_panel.AttachList(nullptr); }

QListBoxWithKeyboard* QPanelLayersWnd::GetList() const { return m_list; }

wxRect QPanelLayersWnd::GetCheckBoxRect(int line) const { return m_list->BoxRect(line); }

void QPanelLayersWnd::ShowPreview(int index) {
  PlaceAndShowPreview()->SetIndexAndMode(index, QDlgPagePreview::kModeLayer);
}

void QPanelLayersWnd::ShowLayers(const std::vector<LayerLine>& lines, int selection) {
  m_list->SetLayers(lines);
  // Selecting comes after the lines, because SelectLine checks the index against the new count. It
  // raises no selection event, so a refill does not run back into OnSelectionChanged.
  SetSelection(selection);
}

int QPanelLayersWnd::GetSelection() const { return m_list->GetSelection(); }

void QPanelLayersWnd::SetSelection(int index) { m_list->SelectLine(index); }
