/*
 * Lays out the title, option boxes, grid and buttons of a report view in a vertical sizer, and
 * keeps the boxes, buttons and grid in a map by id through which the view later shows, checks or
 * reads them. Events from the controls and the grid go to m_view. ViewGone can set that pointer to
 * null while the window lives on, so the handlers test it before each call. The constructor
 * registers the window with the view, and the destructor takes it back.
 */
#include "reports/QReportViewWnd.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "foundation/QTranslator.h"
#include "shell/DlgEcho.h"
#include "shell/WxUiHelpers.h"

namespace {

using namespace ReportControl;

wxColour ToWx(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

// With no translator the key itself becomes the label, so a button then reads ids_dlg_columns.
wxString DialogText(const wchar_t* key) {
  if (!QTranslator::HasTranslator()) return wxString(key);
  return wxString(QTranslator::GetTranslator()->TranslateDialogString(key).GetString());
}

}  // namespace

QReportViewWnd::QReportViewWnd(wxWindow* parent, QReportView* view)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL), m_view(view) {
  SetBackgroundColour(ToWx(QReportView::kBackground));
  auto* top = new wxBoxSizer(wxVERTICAL);

  m_title = new wxStaticText(this, kTitle, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
  m_title->SetFont(wxFontInfo(18).FaceName("Arial"));
  m_title->SetForegroundColour(ToWx(QReportView::kTitleColour));
  top->Add(m_title, 0, wxEXPAND | wxALL, 8);

  // 1177 and 1380 share a place, and so do 1178 and 1179: a report offers one of each.
  auto* options = new wxBoxSizer(wxHORIZONTAL);
  for (auto [id, key] : {std::pair{kGroups, L"ids_dlg_make_groups"}, {kConnectWires, L"ids_dlg_connect_wires_same_name"},
                         {kSubordinates, L"ids_dlg_show_subords"}, {kExpandRows, L"ids_dlg_expand_rows"}}) {
    auto* box = new wxCheckBox(this, id, DialogText(key));
    // The id is copied by an init-capture, because C++17 lets no lambda capture a structured
    // binding by name.
    box->Bind(wxEVT_CHECKBOX, [this, id = id](wxCommandEvent& e) {
      if (m_view) m_view->OnOption(id, e.IsChecked());
    });
    // A box takes no room in the sizer until ShowControl asks for it.
    box->Hide();
    m_controls[id] = box;
    options->Add(box, 0, wxALIGN_CENTRE_VERTICAL | wxRIGHT, 24);
  }
  top->Add(options, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);

  wxGrid* grid = m_grid.Create(this, this);
  m_controls[kGrid] = grid;
  top->Add(grid, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  for (auto [id, key] : {std::pair{kColumns, L"ids_dlg_columns"}, {kCopy, L"ids_dlg_copy_to_clip"},
                         {kCsv, L"ids_dlg_save_as_csv"}, {kFilter, L"ids_dlg_filter"}, {kPageSetup, L"ids_page_setup"}}) {
    wxString text = DialogText(key);
    // This key is looked up with TranslateString instead of the dialog strings; with no translator
    // the key from DialogText stays.
    if (id == kPageSetup && QTranslator::HasTranslator())
      text = wxString(QTranslator::GetTranslator()->TranslateString(key).GetString());
    auto* button = new wxButton(this, id, text);
    button->Bind(wxEVT_BUTTON, [this, id = id](wxCommandEvent&) {
      if (m_view) m_view->OnButton(id);
    });
    m_controls[id] = button;
    buttons->Add(button, 0, wxLEFT | wxRIGHT, 6);
  }
  top->Add(buttons, 0, wxALIGN_CENTRE_HORIZONTAL | wxTOP | wxBOTTOM, 8);
  SetSizer(top);

  // The ids of the controls name no commands: their update events end here, or the
  // frame's command routing would disable them as commands without a handler.
  for (const auto& c : m_controls) Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent&) {}, c.first);
  // The title is not in m_controls, so the loop above misses it.
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent&) {}, kTitle);
  Bind(wxEVT_CHAR_HOOK, &QReportViewWnd::OnCharHook, this);
  Bind(wxEVT_SIZE, &QReportViewWnd::OnSize, this);
  // Comes last, so that the view finds the controls in place if it calls back at once.
  if (m_view) m_view->SetReportWindow(this);
}

QReportViewWnd::~QReportViewWnd() {
  // A view that has meanwhile been given another window must keep it, so the pointer is cleared
  // only if it still names this one.
  if (m_view && m_view->GetReportWindow() == this) m_view->SetReportWindow(nullptr);
}

wxWindow* QReportViewWnd::GetControl(int id) const {
  const auto it = m_controls.find(id);
  return it == m_controls.end() ? nullptr : it->second;
}

// The sizer has to run again after a change, since hidden controls give up their room; an
// unchanged state skips that work.
void QReportViewWnd::ShowControl(int id, bool shown) {
  wxWindow* control = GetControl(id);
  if (!control || control->IsShown() == shown) return;
  control->Show(shown);
  Layout();
}

// Ids that are unknown or belong to no check box are ignored. SetValue sends no checkbox event, so
// OnOption is not called back.
void QReportViewWnd::SetCheck(int id, bool checked) {
  if (auto* box = dynamic_cast<wxCheckBox*>(GetControl(id))) box->SetValue(checked);
}

bool QReportViewWnd::GetCheck(int id) {
  auto* box = dynamic_cast<wxCheckBox*>(GetControl(id));
  return box && box->GetValue();
}

void QReportViewWnd::SetTitle(const CString& markup) {
  const wxString text = LibraryMarkupToWx(markup);
  if (m_title->GetLabel() != text) m_title->SetLabelMarkup(text);
}

bool QReportViewWnd::CopyGrid() { return m_grid.CopyToClipboard(); }

UINT QReportViewWnd::TrackMenu(const std::vector<PopupMenuItem>& items) {
  return TrackPopupMenuIn(m_grid.GetGridCtrl() ? static_cast<wxWindow*>(m_grid.GetGridCtrl()) : this, items);
}

// With no view left the edit is refused. The view decides by column alone, so the row is dropped.
bool QReportViewWnd::OnBeginEdit(int, int column) { return m_view && m_view->OnBeginEdit(column); }

void QReportViewWnd::OnEndEdit(int row, int column) {
  if (m_view) m_view->OnEndEdit(row, column);
}

void QReportViewWnd::OnSortClicked(int column, bool ascending) {
  if (m_view) m_view->OnSortClicked(column, ascending);
}

void QReportViewWnd::OnRightClick(int row, int column) {
  if (m_view) m_view->OnRightClick(row, column);
}

void QReportViewWnd::OnCharHook(wxKeyEvent& event) {
  // Before the grid: Page Up and Page Down turn the diagram's page, also in the grid.
  const int key = event.GetKeyCode();
  // Page keys with a modifier, such as Ctrl+Page Down, stay with the grid, and so do plain ones
  // while a cell editor is open.
  const bool page = (key == WXK_PAGEUP || key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEUP ||
                     key == WXK_NUMPAD_PAGEDOWN) &&
                    !event.HasAnyModifiers();
  wxGrid* grid = m_grid.GetGridCtrl();
  if (!page || !m_view || (grid && grid->IsCellEditControlShown())) {
    event.Skip();
    return;
  }
  // The view may give way to the drawing view: nothing of this window is used after.
  m_view->OnPageKey(key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEDOWN);
}

void QReportViewWnd::OnSize(wxSizeEvent& event) {
  // Skip lets the default handling, which lays out the sizer, run after this handler.
  event.Skip();
  if (m_view) m_view->ShowTitle();
}
