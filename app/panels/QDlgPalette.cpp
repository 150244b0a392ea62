/*
 * Puts a symbols palette on screen: a scrolled canvas paints the tiles and turns pointer positions
 * into item numbers, and the dialog around it adds the thumbnail-size slider. The palette object
 * holds the items and their layout; the canvas only refers to it, and the dialog registers itself
 * as its host for hiding, menus and the create-similar dialog. A change of width, tile size or
 * group has to be followed by Relayout, or the scrolled height no longer fits the tiles. The
 * drawings flag must be set before the groups, since the root folder is picked from it at that
 * moment.
 */
#include "panels/QDlgPalette.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include <algorithm>
#include <memory>

#include "DC.h"
#include "foundation/QSettings.h"
#include "panels/QDlgCreateSimilar.h"
#include "panels/QGroupsSymbols.h"
#include "shell/CommandIds.h"
#include "shell/WxUiHelpers.h"
#include "ui/QDlgTranslator.h"

namespace Slon {

const wchar_t* const QDlgPalette::kLogSource = L"QDlgPalette";

namespace {
constexpr int kScrollStep = 20;
// The inset is the margin on all four sides and the slider room a strip above the canvas, so the
// canvas starts 40 pixels down.
constexpr int kInset = 10, kSliderRoom = 30;
}  // namespace

// ---- the thumbnail view

QPaletteCanvas::QPaletteCanvas(wxWindow* parent, int id, QSymbolsPalette& palette)
    : wxScrolled<wxWindow>(parent, id, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxWANTS_CHARS),
      m_palette(palette) {
  // The system no longer erases the background before a paint, so the palette's Draw has to cover
  // the whole clip rectangle.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetScrollRate(0, kScrollStep);
  Bind(wxEVT_PAINT, &QPaletteCanvas::OnPaint, this);
  Bind(wxEVT_SIZE, &QPaletteCanvas::OnSize, this);
  Bind(wxEVT_MOTION, &QPaletteCanvas::OnMotion, this);
  Bind(wxEVT_LEFT_DOWN, &QPaletteCanvas::OnLeftDown, this);
  Bind(wxEVT_RIGHT_DOWN, &QPaletteCanvas::OnRightDown, this);
  Bind(wxEVT_LEAVE_WINDOW, &QPaletteCanvas::OnLeave, this);
}

void QPaletteCanvas::Relayout() {
  const int height = m_palette.Layout(GetClientSize().x);
  // The virtual width equals the client width, so there is nothing to scroll sideways.
  SetVirtualSize(GetClientSize().x, height);
  Refresh(false);
}

wxPoint QPaletteCanvas::GetItemPoint(int index) const {
  if (index < 0 || index >= m_palette.GetCount()) return wxDefaultPosition;
  const CRect& tile = m_palette.GetItem(index).tile;
  // Tiles are kept in content coordinates. Scrolled down 5 steps (100 pixels), a centre at y 250
  // gives client y 150; the point may lie outside the visible part.
  return CalcScrolledPosition(wxPoint((tile.left + tile.right) / 2, (tile.top + tile.bottom) / 2));
}

int QPaletteCanvas::ItemAt(const wxPoint& client) const {
  const wxPoint content = CalcUnscrolledPosition(client);
  return m_palette.HitTest(CPoint(content.x, content.y));
}

void QPaletteCanvas::OnPaint(wxPaintEvent&) {
  PaintWithCDC(this, [this](CPaintDC& dc) {
    const wxPoint origin = CalcUnscrolledPosition(wxPoint(0, 0));
    wxRect box = GetUpdateRegion().GetBox();
    if (box.IsEmpty()) box = wxRect(GetClientSize());
    // Shifting the origin by the scroll offset lets the palette draw in content coordinates.
    dc.SetViewportOrg(-origin.x, -origin.y);
    // GetRight and GetBottom name the last pixel inside, while a CRect ends one past it, hence the
    // + 1: a box 100 wide at 0 ends at 99 and gives 100.
    const CRect clip(box.x + origin.x, box.y + origin.y, box.GetRight() + 1 + origin.x, box.GetBottom() + 1 + origin.y);
    m_palette.Draw(&dc, clip);
    ++m_paints;
  });
}

void QPaletteCanvas::OnSize(wxSizeEvent& event) {
  Relayout();
  event.Skip();
}

void QPaletteCanvas::OnMotion(wxMouseEvent& event) {
  if (!HasFocus()) SetFocus();
  const int item = ItemAt(event.GetPosition());
  // The tip and the repaint are touched only when the hot item changes, not on every move within a
  // tile.
  if (m_palette.SetHotItem(item)) {
    const CString tip = m_palette.GetInfoTip(item);
    if (tip.IsEmpty())
      UnsetToolTip();
    else
      SetToolTip(wxString(tip.GetString()));
    Refresh(false);
  }
}

void QPaletteCanvas::OnLeave(wxMouseEvent&) {
  if (m_palette.SetHotItem(-1)) Refresh(false);
}

void QPaletteCanvas::OnLeftDown(wxMouseEvent& event) {
  const int item = ItemAt(event.GetPosition());
  if (item >= 0) m_palette.OnClick(item);
}

void QPaletteCanvas::OnRightDown(wxMouseEvent& event) {
  const int item = ItemAt(event.GetPosition());
  if (item < 0) return;
  // The item's tooltip would lie over the menu: it goes, and comes back when the
  // pointer next enters an item.
  UnsetToolTip();
  // With no hot item left, a move within the same tile counts as a change in OnMotion, which is
  // what sets the tip again.
  m_palette.SetHotItem(-1);
  Refresh(false);
  m_palette.OnContextMenu(item);
  Relayout();
}

// ---- the popup

QDlgPalette::QDlgPalette(wxWindow* parent)
    : wxDialog(parent, kTemplate, wxString(), wxDefaultPosition, wxSize(584, 546),
               wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  m_palette.SetHost(this);
  m_canvas = new QPaletteCanvas(this, kIdList, m_palette);
  m_slider = new wxSlider(this, kIdSlider, 3, 1, 5, wxDefaultPosition, wxSize(120, -1),
                          wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  // The opening: the size stored in the settings.
  QSettings* settings = QSettings::GetInstance();
  int position = settings ? settings->GetSettingsSymbols()->Get_palette_symbol_size() : 3;
  // A stored value outside the slider's range, such as 0 or 9, falls back to the middle position.
  if (position < 1 || position > 5) position = 3;
  m_slider->SetValue(position);
  // SetValue sends no slider event, so the opening size is handed to the palette here.
  m_palette.SetIconSize(PaletteIconSize(position));
  m_slider->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { OnSliderPosition(m_slider->GetValue()); });
  Bind(wxEVT_SIZE, &QDlgPalette::OnSize, this);
  QDlgTranslator::EndOnEscape(this);
  Bind(wxEVT_PAINT, &QDlgPalette::OnPaintBackground, this);
}

QDlgPalette::~QDlgPalette() = default;

void QDlgPalette::SetDrawingsMode(bool drawings) {
  m_drawings = drawings;
  m_palette.SetDrawingsMode(drawings);
  m_canvas->Relayout();
}

void QDlgPalette::SetGroups(QGroupsSymbols* groups) {
  m_groups = groups;
  QSettings* settings = QSettings::GetInstance();
  m_palette.SetRoot(m_drawings ? settings->GetSxePath() : settings->GetLibPath());
}

void QDlgPalette::ShowGroup(int index) {
  if (!m_groups || !m_canvas) return;
  const QGroupSymbols* group = m_groups->GetAt(index);
  if (!group) return;
  Freeze();
  m_palette.ShowGroup(group);
  SetTitle(wxString(m_palette.GetGroupTitle().GetString()));
  // Growing comes before the final Relayout, so that the tiles are laid out for the width the
  // window ends up with. Relayout is still needed when the size stays the same, because the new
  // group has its own height.
  GrowToShowATile();
  m_canvas->Scroll(0, 0);
  m_canvas->Relayout();
  Thaw();
  Refresh(false);
}

void QDlgPalette::OnSliderPosition(int position) {
  Freeze();
  if (m_palette.SetIconSize(PaletteIconSize(position))) {
    GrowToShowATile();
    m_canvas->Relayout();
  }
  // The position is stored even when the tile size did not change.
  if (QSettings* settings = QSettings::GetInstance()) settings->GetSettingsSymbols()->Set_palette_symbol_size(position);
  Thaw();
}

// Only ever enlarges. With a tile content of 200 x 180 and a scroll bar of 17, the least client
// size is 237 x 230; a window of 300 x 200 then becomes 300 x 230.
void QDlgPalette::GrowToShowATile() {
  // One tile whole, its name under it, beside the scroll bar and under the slider.
  const CSize content = m_palette.GetLeastContentSize();
  // GetMetric returns -1 for a metric the platform does not know; that counts as no bar.
  const int bar = std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
  const wxSize least(content.cx + 2 * kInset + bar, content.cy + 2 * kInset + kSliderRoom);
  SetMinClientSize(least);
  const wxSize now = GetClientSize();
  if (now.x < least.x || now.y < least.y) SetClientSize(std::max(now.x, least.x), std::max(now.y, least.y));
}

void QDlgPalette::OnSize(wxSizeEvent& event) {
  const wxSize client = GetClientSize();
  // GTK draws no slider at all below its own height: it gets that height, centred in
  // the room above the thumbnails.
  const int height = m_slider->GetBestSize().y;
  m_slider->SetSize(client.x - kInset - 120, std::max(0, (kInset + kSliderRoom - height) / 2), 120, height);
  // A client area of 584 x 546 gives a canvas of 564 x 496 at (10, 40). Its own size event then
  // lays out the tiles.
  m_canvas->SetSize(kInset, kInset + kSliderRoom, client.x - 2 * kInset, client.y - 2 * kInset - kSliderRoom);
  Refresh(false);
  event.Skip();
}

void QDlgPalette::OnPaintBackground(wxPaintEvent&) {
  wxPaintDC dc(this);
  const COLORREF c = m_palette.GetBackground();
  dc.SetBackground(wxBrush(wxColour(GetRValue(c), GetGValue(c), GetBValue(c))));
  dc.Clear();
}

void QDlgPalette::HidePalette() { Hide(); }

UINT QDlgPalette::TrackMenu(const std::vector<std::pair<UINT, CString>>& entries) {
  wxMenu menu;
  for (const auto& [command, text] : entries) menu.Append(WxId(command), wxString(text.GetString()));
  const int chosen = m_canvas->GetPopupMenuSelectionFromUser(menu);
  // The menu returns the chosen id instead of sending a command event, so it is mapped back to the
  // program's command here; 0 means the menu was dismissed.
  return chosen == wxID_NONE ? 0 : CmdId(chosen);
}

bool QDlgPalette::RunCreateSimilar(SimilarRequest& request) {
  // The dialog belongs to the popup's parent, not to the popup. The caller's request is replaced
  // only after OK.
  QDlgCreateSimilar dialog(GetParent(), request);
  if (dialog.ShowModal() != wxID_OK) return false;
  request = dialog.GetRequest();
  return true;
}

}  // namespace Slon
