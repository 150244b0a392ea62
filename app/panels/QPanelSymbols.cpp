/*
 * Counts hovered tiles to decide when a group's palette opens, and works out where it goes.
 * OnHover records tiles in m_hover and opens the palette once no slot takes the tile; OnClick
 * opens it at once and starts the hold-off that OnTimer counts down. m_paletteShown follows Show
 * and HidePalette even without a port.
 */
#include "panels/QPanelSymbols.h"

#include <cstdlib>

#include "foundation/QUtilsIO.h"

namespace Slon {

QPanelSymbols::QPanelSymbols() : m_hover(3, 0) {}

QPanelSymbols::~QPanelSymbols() {
  // Another palette registered in the meantime keeps its place.
  if (GetSymbolsPalette() == this) SetSymbolsPalette(nullptr);
}

void QPanelSymbols::SetDrawingsMode(bool drawings) {
  m_drawings = drawings;
  m_hover.assign(drawings ? 1 : 3, 0);
}

bool QPanelSymbols::FillGroups(const CString& symbolSet) {
  m_groups.Load(m_drawings, m_drawings ? CString() : symbolSet, QUtilsIO::Sort_By_Name);
  m_libraryEmpty = m_groups.GetCount() == 0;
  return m_libraryEmpty;
}

std::vector<CString> QPanelSymbols::ListSymbolSets(const CString& root) {
  std::vector<CString> sets;
  if (root.IsEmpty()) return sets;
  CStringArray folders;
  QUtilsIO::AddFolders2List(root, &folders, CString(), 0, QUtilsIO::Sort_By_Name);
  for (int i = 0; i < folders.GetSize(); ++i) {
    const CString& name = folders.GetAt(i);
    if (!name.IsEmpty() && name[0] != L'_') sets.push_back(name);
  }
  return sets;
}

int QPanelSymbols::FindStoredSet(const std::vector<CString>& sets, const CString& stored) {
  // No stored set matches none: the first set is then chosen and stored, so that the
  // paths of chosen symbols start with it.
  if (stored.IsEmpty()) return -1;
  for (size_t i = 0; i < sets.size(); ++i) {
    // A stored "Ele" finds "Electric", the first match winning; a stored "IEC2" does not find the
    // shorter "IEC".
    if (sets[i].Left(stored.GetLength()).CompareNoCase(stored) == 0) return static_cast<int>(i);
  }
  return -1;
}

void QPanelSymbols::OnHover(int k) {
  if (m_holdOff > 0) return;
  if (m_port && m_port->IsHoverBlocked()) return;
  for (int& slot : m_hover) {
    if (slot == 0 || slot == k) {
      slot = k;
      return;
    }
  }
  // With three slots, tiles 4, 5 and 6 fill them and 7 opens its palette. At -1 no slot is free,
  // so further hovers open at once until the slots are reset.
  for (int& slot : m_hover) slot = -1;
  Show(k);
}

void QPanelSymbols::OnClick(int k) {
  Show(k);
  // Hovering is then ignored for 15 ticks of 200 ms, about three seconds.
  m_holdOff = kClickHoldOff;
}

void QPanelSymbols::Show(int k) {
  if (m_port) m_port->ShowPalette(k);
  m_paletteShown = true;
}

void QPanelSymbols::HidePalette() {
  if (m_port) m_port->HidePalette();
  m_paletteShown = false;
}

void QPanelSymbols::OnTimer() {
  if (m_holdOff > 0) --m_holdOff;
  if (m_paletteShown && m_port && m_port->IsPointerOutsidePaletteArea()) {
    HidePalette();
    ResetSymbolsPaletteSlots();
  }
}

void QPanelSymbols::ResetHoverHistory(int value) {
  for (int& slot : m_hover) slot = value;
}

CRect QPanelSymbols::PlacePalette(const CRect& m, const CRect& p, CRect& area) {
  const int top = p.top - m.top - 60;
  const int bottom = p.bottom - m.top - 50;
  CRect palette;
  // The palette goes to the side with more room: a main window from 0 to 1000 and a panel from 0
  // to 200 give a palette from 200 to 980 and an area from 0 to 980.
  if (std::abs(m.right - p.right) > std::abs(m.left - p.left)) {
    palette = CRect(p.right - m.left, top, m.right - m.left - 20, bottom);
    area = CRect(p.left - m.left, top, palette.right, bottom);
  } else {
    palette = CRect(20, top, p.left - m.left - 10, bottom);
    area = CRect(20, top, p.right - m.left - 10, bottom);
  }
  return palette;
}

}  // namespace Slon
