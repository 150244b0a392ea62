/*
 * Lists the stored styles with drawn samples, newest first, on a temporary and a permanent tab,
 * and hands back a copy of the one picked. Both tabs share one report: a switch sets m_tab, and
 * Fill rebuilds the rows from the list that ShownList then returns. Rows run opposite to list
 * indexes, so a row has to be converted before the list is touched. Renaming in a field laid over
 * the cell, and dragging a row to the other tab, change the store at once, whichever button ends
 * the dialog. While m_filling is set, events caused by the dialog's own updates are ignored.
 */
#include "panels/QDlgStylesLibrary.h"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "DC.h"
#include "Surfaces.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/ObjColors.h"
#include "foundation/QTranslator.h"
#include "panels/QStyles.h"
#include "shell/WxUiHelpers.h"

namespace {

// DrawStyleSample takes 3 pixels off each side of a cell; these sizes are what it leaves, so the
// two must change together.
constexpr int kSampleWidth = QDlgStylesLibrary::kSampleColumnWidth - 6;
constexpr int kSampleHeight = QDlgStylesLibrary::kRowHeight - 6;

wxString Str(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key).GetString(); }

// The sample of a style as a picture for the report's image list.
wxBitmap SampleBitmap(const QStyle& style) {
  CImageSurface image(kSampleWidth, kSampleHeight);
  // The picture is the cell less its 3-pixel border.
  QDlgStylesLibrary::DrawStyleSample(&image.GetDC(), CRect(-3, -3, kSampleWidth + 3, kSampleHeight + 3), style);
  wxImage picture(kSampleWidth, kSampleHeight);
  for (int y = 0; y < kSampleHeight; ++y) {
    for (int x = 0; x < kSampleWidth; ++x) {
      const COLORREF c = image.GetPixel(x, y);
      picture.SetRGB(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
    }
  }
  return wxBitmap(picture);
}

}  // namespace

QDlgStylesLibrary::QDlgStylesLibrary(wxWindow* parent, QStyles* store)
    : QDlgTranslator(kTemplate, parent, wxString(), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_store(store ? store : QStyles::GetInstance()) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_tabs = new wxNotebook(this, kIdTabs);
  // The tabs only choose the list; the report below shows it.
  m_tabs->AddPage(new wxPanel(m_tabs, wxID_ANY, wxDefaultPosition, wxSize(1, 1)), Str(L"ids_temp_styles"), true);
  m_tabs->AddPage(new wxPanel(m_tabs, wxID_ANY, wxDefaultPosition, wxSize(1, 1)), Str(L"ids_perm_styles"));
  top->Add(m_tabs, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  m_report = new wxListCtrl(this, kIdReport, wxDefaultPosition, wxSize(600, 300), wxLC_REPORT | wxLC_SINGLE_SEL);
  top->Add(m_report, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  auto* use = new wxButton(this, wxID_OK, "ids_dlg_use_on_selected_objects");
  use->SetDefault();
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(use, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "ids_dlg_close"));
  top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 8);
  SetSizer(top);
  SetMinSize(wxSize(650, 400));
  SetSize(wxSize(650, 400));

  m_tabs->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
    if (m_filling) return;
    // The edit has to end before m_tab changes, because RenameRow writes to the list of the tab
    // shown.
    EndEditName(true);
    m_tab = event.GetSelection();
    Fill();
  });
  m_report->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) {
    if (!m_filling) SelectRow(static_cast<int>(event.GetIndex()));
  });
  m_report->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& event) {
    // Which cell: the pointer's column (Enter counts as the sample's).
    const int row = static_cast<int>(event.GetIndex());
    const wxPoint at = m_report->ScreenToClient(wxGetMousePosition());
    const int nameLeft = m_report->GetColumnWidth(kColumnSample);
    const bool onName = m_tab == kTabPermanent && m_report->GetColumnCount() > kColumnName &&
                        m_report->GetScreenRect().Contains(wxGetMousePosition()) && at.x >= nameLeft;
    if (onName) {
      BeginEditName(row);
      return;
    }
    SelectRow(row);
    EndModal(wxID_OK);
  });
  m_report->Bind(wxEVT_LIST_KEY_DOWN, [this](wxListEvent& event) {
    if (event.GetKeyCode() == WXK_F2 && m_tab == kTabPermanent) {
      // With no focused row this passes -1, which has no style, and no edit starts.
      BeginEditName(static_cast<int>(m_report->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED)));
      return;
    }
    event.Skip();
  });
  // A drag starts with the list's own event and ends with the button release; m_dragRow links the
  // two and is -1 when no drag runs.
  m_report->Bind(wxEVT_LIST_BEGIN_DRAG, &QDlgStylesLibrary::OnBeginDrag, this);
  m_report->Bind(wxEVT_LEFT_UP, &QDlgStylesLibrary::OnDragMouseUp, this);
  // Once the capture is lost the release may never arrive, so the drag is forgotten.
  m_report->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_dragRow = -1; });
  // A name being typed is kept by either button.
  for (const int button : {wxID_OK, wxID_CANCEL})
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
      EndEditName(true);
      // Skipped so that the button still ends the dialog after the name is stored.
      event.Skip();
    }, button);
}

QDlgStylesLibrary::~QDlgStylesLibrary() {
  // The report outlives this body, so it gives up the image list before the list is deleted.
  if (m_report) m_report->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
  delete m_images;
}

bool QDlgStylesLibrary::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  wxString caption = QTranslator::GetTranslator()->TranslateMenuString(L"ids_menu_edit_styles_library").GetString();
  // A menu text such as "&Edit styles..." followed by a tab and its shortcut becomes "Edit
  // styles": first the shortcut goes, then the mnemonic mark, then the dots.
  caption = wxStripMenuCodes(caption.BeforeFirst('\t'), wxStrip_Mnemonics);
  if (caption.EndsWith("...")) caption.RemoveLast(3);
  SetTitle(caption);
  m_tabs->SetPageText(kTabTemporary, Str(L"ids_temp_styles"));
  m_tabs->SetPageText(kTabPermanent, Str(L"ids_perm_styles"));
  Fill();
  return ok;
}

// Without a picked row the caller's style is left as it was. The result is a copy, so later
// changes to the store do not reach it.
bool QDlgStylesLibrary::GetResult(QStyle& style) const {
  if (!m_hasResult) return false;
  style = m_result;
  return true;
}

QStylesList& QDlgStylesLibrary::ShownList() const {
  return m_tab == kTabPermanent ? m_store->GetPermanent() : m_store->GetTemporary();
}

void QDlgStylesLibrary::ShowTab(int tab) {
  if (tab != kTabTemporary && tab != kTabPermanent) return;
  EndEditName(true);
  m_tab = tab;
  // SetSelection sends a page-changed event; the flag keeps its handler from filling the report as
  // well.
  m_filling = true;
  if (m_tabs->GetSelection() != tab) m_tabs->SetSelection(tab);
  m_filling = false;
  Fill();
}

const QStyle* QDlgStylesLibrary::StyleOfRow(int row) const {
  const QStylesList& list = ShownList();
  const int index = list.GetCount() - 1 - row;  // newest first
  // With 5 styles, row 0 is index 4, row 4 is index 0, and row 5 gives -1 and so null. A negative
  // row needs its own test, as it would give an index past the end. The pointer returned leads
  // into the list and holds only until the list changes.
  if (row < 0 || index < 0) return nullptr;
  return &list.GetStyles()[index];
}

void QDlgStylesLibrary::Fill() {
  m_filling = true;
  m_report->DeleteAllItems();
  if (m_report->GetColumnCount() == 0)
    m_report->InsertColumn(kColumnSample, Str(L"ids_style"), wxLIST_FORMAT_LEFT, kSampleColumnWidth);
  // Names are shown, and edited, on the permanent tab only.
  const bool names = m_tab == kTabPermanent;
  if (names && m_report->GetColumnCount() == 1)
    m_report->InsertColumn(kColumnName, Str(L"ids_wire_name"), wxLIST_FORMAT_LEFT, kNameColumnWidth);
  // The name column is added or removed to suit the tab, while the sample column stays once it is
  // made.
  if (!names && m_report->GetColumnCount() > 1) m_report->DeleteColumn(kColumnName);
  for (int column = 0; column < m_report->GetColumnCount(); ++column) FitColumnToHeading(m_report, column);

  const QStylesList& list = ShownList();
  auto* images = new wxImageList(kSampleWidth, kSampleHeight, false, list.GetCount());
  // One picture is added per row in row order, so the row number serves as the image index below.
  for (int row = 0; row < list.GetCount(); ++row) images->Add(SampleBitmap(*StyleOfRow(row)));
  m_report->SetImageList(images, wxIMAGE_LIST_SMALL);
  // The old list is deleted only after the report has the new one, so the report never refers to a
  // deleted list.
  delete m_images;
  m_images = images;
  for (int row = 0; row < list.GetCount(); ++row) {
    m_report->InsertItem(row, wxString(), row);
    if (names) m_report->SetItem(row, kColumnName, wxString(StyleOfRow(row)->m_name.GetString()));
  }
  m_filling = false;
}

void QDlgStylesLibrary::SelectRow(int row) {
  // A row without a style leaves the earlier pick in place.
  if (const QStyle* style = StyleOfRow(row)) {
    m_result = *style;
    m_hasResult = true;
  }
}

void QDlgStylesLibrary::RenameRow(int row, const CString& name) {
  if (m_tab != kTabPermanent) return;
  const QStyle* style = StyleOfRow(row);
  if (!style) return;
  QStylesList& list = ShownList();
  // StyleOfRow gives read-only access, so the index is worked out again here to change the style
  // in the list itself.
  const int index = list.GetCount() - 1 - row;
  list.GetStyles()[index].m_name = name;
  list.SetModified();
  // Only this cell changes, so the report is not rebuilt.
  if (row < m_report->GetItemCount()) m_report->SetItem(row, kColumnName, wxString(name.GetString()));
}

void QDlgStylesLibrary::DropRowOnTab(int row, int tab) {
  if (tab == m_tab || (tab != kTabTemporary && tab != kTabPermanent)) return;
  const QStyle* style = StyleOfRow(row);
  if (!style) return;
  // The style passed lies in the shown list, which the move may change: do not use it after this
  // call. Fill then renumbers the rows.
  m_store->MoveStyle(*style, tab == kTabPermanent);
  Fill();
}

void QDlgStylesLibrary::BeginEditName(int row) {
  // Only one editor exists at a time; an edit still open on another row is stored first.
  EndEditName(true);
  if (m_tab != kTabPermanent || !StyleOfRow(row) || m_report->GetColumnCount() <= kColumnName) return;
  wxRect cell;
  if (!m_report->GetSubItemRect(row, kColumnName, cell)) return;
  // (The rectangle is in the list's client coordinates, the header counted in.)
  cell.width = std::max(cell.width, 120);
  m_editRow = row;
  m_editor = new wxTextCtrl(m_report, wxID_ANY, wxString(StyleOfRow(row)->m_name.GetString()), cell.GetPosition(),
                            cell.GetSize(), wxTE_PROCESS_ENTER);
  m_editor->SelectAll();
  m_editor->SetFocus();
  m_editor->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { EndEditName(true); });
  m_editor->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
      // Escape throws away the typed text and leaves the stored name alone.
      EndEditName(false);
      return;
    }
    event.Skip();
  });
  m_editor->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
    event.Skip();
    // Ending the edit destroys the field, which must not happen inside its own focus handler, so
    // it waits until the event is done. If Enter or Escape has ended the edit by then, the call
    // finds no editor and returns.
    CallAfter([this] { EndEditName(true); });
  });
}

void QDlgStylesLibrary::EndEditName(bool keep) {
  if (!m_editor) return;
  wxTextCtrl* editor = m_editor;
  // Cleared before anything else: destroying the field and moving the focus can lead back here,
  // and that call must find no editor.
  m_editor = nullptr;
  if (keep) RenameRow(m_editRow, CString(editor->GetValue().wc_str()));
  m_editRow = -1;
  editor->Destroy();
  m_report->SetFocus();
}

void QDlgStylesLibrary::OnBeginDrag(wxListEvent& event) {
  EndEditName(true);
  m_dragRow = static_cast<int>(event.GetIndex());
  // With the mouse captured, the release reaches the report even when the pointer is over the
  // tabs.
  if (!m_report->HasCapture()) m_report->CaptureMouse();
  SetCursor(wxCursor(wxCURSOR_HAND));
}

void QDlgStylesLibrary::OnDragMouseUp(wxMouseEvent& event) {
  event.Skip();
  // Ordinary clicks release the button here too, but they have no row being dragged.
  if (m_dragRow < 0) return;
  const int row = m_dragRow;
  m_dragRow = -1;
  if (m_report->HasCapture()) m_report->ReleaseMouse();
  SetCursor(wxNullCursor);
  // The tab under the pointer, if any.
  const wxPoint at = m_tabs->ScreenToClient(m_report->ClientToScreen(event.GetPosition()));
  const int tab = m_tabs->HitTest(at);
  // The pages were added in the order of the tab constants, so the page hit is the tab number.
  // DropRowOnTab ignores a drop on the tab already shown.
  if (tab != wxNOT_FOUND) DropRowOnTab(row, tab);
}

void QDlgStylesLibrary::DrawStyleSample(CDC* dc, const CRect& cell, const QStyle& style) {
  if (!dc) return;
  CRect r = cell;
  r.DeflateRect(3, 3);
  // Puts the DC's state back on both ways out, whatever the shape's drawing selects into it.
  CSaveDC saved(dc);
  // A closed style is shown on an ellipse that fills the cell less its border, an open one on a
  // level line through the middle.
  if (style.m_closed) {
    QRect shape(r, CDrawObj::shapeEllipse);
    shape.SetObjProps(style.m_props);
    shape.Set_Arrow_Scale_X(style.m_arrowScaleX);
    shape.Set_Arrow_Scale_Y(style.m_arrowScaleY);
    shape.Draw(dc, ObjColors(), 1.0, 1.0, 1.0, 0);
    return;
  }
  const int y = (r.top + r.bottom) / 2;
  QPoly line(r, CDrawObj::shapePolyline);
  // The line stops 20 pixels short at each end: in a cell from 0 to 200 it runs from 23 to 177.
  line.AddPoint(r.left + 20, y);
  line.AddPoint(r.right - 20, y);
  line.SetObjProps(style.m_props);
  line.Set_Arrow_Scale_X(style.m_arrowScaleX);
  line.Set_Arrow_Scale_Y(style.m_arrowScaleY);
  line.Draw(dc, ObjColors(), 1.0, 1.0, 1.0, 0);
}
