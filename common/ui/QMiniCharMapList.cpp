#include "ui/QMiniCharMapList.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "FileSys.h"
#include "FontMatch.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "ui/TranslatorWindows.h"

namespace {

const wchar_t* const kCharmapFile = L"\\Kestrova\\charmap.txt";
const wchar_t* const kTileFace = L"Lucida Sans Unicode";
const int kTilePoints = 15;
const wchar_t* const kTipKey = L"ids_charmap_tip";  // "Alt+%d"

// Tile colours, as red, green, blue: pale yellow, and yellow when selected.
const wxColour kNormal(0xFF, 0xFF, 0xC0);
const wxColour kSelected(0xFF, 0xFF, 0x80);

wxString CharText(wchar_t c) { return wxString(1, c); }

}  // namespace

wxDEFINE_EVENT(EVT_CHARMAP_CHOSEN, wxCommandEvent);

QMiniCharMapList::QMiniCharMapList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxVScrolledWindow(parent, id, pos, size, wxBORDER_THEME | wxFULL_REPAINT_ON_RESIZE),
      m_brushNormal(kNormal),
      m_brushSelected(kSelected),
      m_penNormal(kNormal, 1),
      m_penSelected(kSelected, 1) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
  // The face is not on every system: take the one fontconfig puts in its place, at
  // the same size.
  m_font = wxFont(wxFontInfo(kTilePoints).FaceName(translator_windows::ToWx(FontMatch::MatchFamily(kTileFace))));
  Bind(wxEVT_PAINT, &QMiniCharMapList::OnPaint, this);
  Bind(wxEVT_SIZE, &QMiniCharMapList::OnSize, this);
  Bind(wxEVT_MOTION, &QMiniCharMapList::OnMouseMove, this);
  Bind(wxEVT_LEFT_DOWN, &QMiniCharMapList::OnLeftDown, this);
  LoadChars();
}

QMiniCharMapList::~QMiniCharMapList() = default;

CString QMiniCharMapList::GetCharmapPath() { return GetHomeFolder() + kCharmapFile; }

CString QMiniCharMapList::GetDefaultChars() {
  return L"\u00B0\u00B1\u00B5\u03A9\u2300\u221A\u221E\u2248\u2260\u2264\u2265\u00D7\u00B2\u00B3\u00BD"
         L"\u03B1\u03B2\u03B3\u03B4\u03C0\u03C6\u03C9\u0394\u03A3\u2192\u2190\u2194\u2022\u20AC";
}

CString QMiniCharMapList::LoadCharmapText() {
  const CString path = GetCharmapPath();
  // Any encoding the text reader knows; UTF-16 pairs arrive as one whole character.
  return FileSys::Exists(path) ? QUtilsConvert::File2String(path) : GetDefaultChars();
}

std::vector<wchar_t> QMiniCharMapList::Load_Charmap_From_Disk() {
  const CString text = LoadCharmapText();
  std::vector<wchar_t> chars;
  chars.reserve(static_cast<size_t>(text.GetLength()));
  for (wchar_t c : text.str())
    if (c != L'\r' && c != L'\n') chars.push_back(c);
  return chars;
}

void QMiniCharMapList::LoadChars() {
  const std::vector<wchar_t> chars = Load_Charmap_From_Disk();
  m_chars.assign(chars.rbegin(), chars.rend());  // each goes in at the top
  m_selection = -1;
  UpdateRows();
  UpdateTip();
  Refresh();
}

wchar_t QMiniCharMapList::GetItemChar(int index) const {
  return index >= 0 && index < GetItemCount() ? m_chars[static_cast<size_t>(index)] : 0;
}

int QMiniCharMapList::Columns() const { return std::max(1, GetClientSize().x / kCell); }

void QMiniCharMapList::UpdateRows() {
  const int columns = Columns();
  SetRowCount(static_cast<size_t>((GetItemCount() + columns - 1) / columns));
}

wxCoord QMiniCharMapList::OnGetRowHeight(size_t) const { return kCell; }

wxRect QMiniCharMapList::GetTileRect(int index) const {
  if (index < 0 || index >= GetItemCount()) return wxRect();
  const int columns = Columns();
  const int row = index / columns;
  const int top = (row - static_cast<int>(GetVisibleRowsBegin())) * kCell;
  return wxRect((index % columns) * kCell, top, kCell, kCell);
}

int QMiniCharMapList::HitTest(const wxPoint& point) const {
  if (point.x < 0 || point.y < 0) return -1;
  const int columns = Columns();
  const int column = point.x / kCell;
  if (column >= columns) return -1;
  const int row = static_cast<int>(GetVisibleRowsBegin()) + point.y / kCell;
  const int index = row * columns + column;
  return index < GetItemCount() ? index : -1;
}

void QMiniCharMapList::RefreshTile(int index) {
  const wxRect r = GetTileRect(index);
  if (!r.IsEmpty()) RefreshRect(r);
}

void QMiniCharMapList::Select(int index) {
  if (index < 0 || index >= GetItemCount() || index == m_selection) return;
  const int old = m_selection;
  m_selection = index;
  m_currentChar = m_chars[static_cast<size_t>(index)];
  RefreshTile(old);
  RefreshTile(index);
  UpdateTip();
}

void QMiniCharMapList::UpdateTip() {
  if (m_chars.empty()) {
    UnsetToolTip();
    return;
  }
  // The code goes in by replacement, not as a format: the text comes from a
  // language file.
  CString tip = QTranslator::GetTranslator()->TranslateString(kTipKey);
  tip.Replace(L"%d", FormatString(L"%d", static_cast<int>(m_currentChar)));
  SetToolTip(translator_windows::ToWx(tip));
}

void QMiniCharMapList::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  dc.SetFont(m_font);
  dc.SetTextForeground(*wxBLACK);
  const int columns = Columns();
  const int first = static_cast<int>(GetVisibleRowsBegin()) * columns;
  const int last = std::min(GetItemCount(), static_cast<int>(GetVisibleRowsEnd()) * columns);
  for (int i = first; i < last; ++i) {
    const wxRect cell = GetTileRect(i);
    const wxRect icon(cell.x + (kCell - kIconWidth) / 2, cell.y + 2, kIconWidth, kIconHeight);
    const bool selected = i == m_selection;
    dc.SetBrush(selected ? m_brushSelected : m_brushNormal);
    dc.SetPen(selected ? m_penSelected : m_penNormal);
    dc.DrawRoundedRectangle(icon.x, icon.y + kTileDrop, icon.width, icon.height, kCorner / 2.0);
    dc.DrawLabel(CharText(m_chars[static_cast<size_t>(i)]), icon, wxALIGN_CENTER);
  }
}

void QMiniCharMapList::OnSize(wxSizeEvent& event) {
  UpdateRows();
  Refresh();
  event.Skip();
}

void QMiniCharMapList::OnMouseMove(wxMouseEvent& event) {
  // The keyboard stays where the user types: the list takes no keys, and a pointer
  // passing over it on the way back to the text takes nothing from the text.
  Select(HitTest(event.GetPosition()));  // track selection: the tile under the pointer
  event.Skip();
}

void QMiniCharMapList::OnLeftDown(wxMouseEvent& event) {
  // The click is the list's own: passed on, the toolkit would give the list the
  // keyboard, away from the text the character went into.
  const int index = HitTest(event.GetPosition());
  if (index < 0) return;
  Select(index);
  const wchar_t c = m_chars[static_cast<size_t>(index)];
  wxCommandEvent chosen(EVT_CHARMAP_CHOSEN, GetId());
  chosen.SetEventObject(this);
  chosen.SetInt(static_cast<int>(c));
  chosen.SetString(CharText(c));
  ProcessWindowEvent(chosen);
}
