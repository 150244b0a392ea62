/*
 * Keeps boxes in reusable slots and lists the slot numbers per grid cell and per owner, so that a
 * query walks only nearby cells. Filing first unfiles the owner; unfiling works out the cells
 * again from the stored rectangle, so that rectangle and the cell size must not change while a box
 * is filed.
 */
#include "documents/QPageIndex.h"

#include <algorithm>

namespace {

// A box that reaches more cells than this (garbage coordinates, a stroke across many
// sheets) is kept aside and offered to every query.
constexpr long long kMostCells = 4096;

// Rounds down below zero too: with cell 256, -1 gives -(256 / 256) = -1, where plain division
// would give 0.
int CellOf(int v, int cell) { return v >= 0 ? v / cell : -((-v + cell - 1) / cell); }

void Forget(std::vector<std::size_t>& slots, std::size_t slot) {
  const auto it = std::find(slots.begin(), slots.end(), slot);
  if (it == slots.end()) return;
  *it = slots.back();
  slots.pop_back();
}

}  // namespace

QPageIndex::QPageIndex(int cell) : m_cell(std::max(cell, 16)) {}

bool QPageIndex::Cells(const CRect& r, int& x0, int& y0, int& x1, int& y1) const {
  x0 = CellOf(std::min(r.left, r.right), m_cell);
  x1 = CellOf(std::max(r.left, r.right), m_cell);
  y0 = CellOf(std::min(r.top, r.bottom), m_cell);
  y1 = CellOf(std::max(r.top, r.bottom), m_cell);
  // Counted in 64 bits, since the product for garbage coordinates could overflow an int.
  return (static_cast<long long>(x1) - x0 + 1) * (static_cast<long long>(y1) - y0 + 1) <= kMostCells;
}

void QPageIndex::File(const CDrawObj* owner, const std::vector<Box>& boxes) {
  Unfile(owner);
  if (boxes.empty()) return;
  std::vector<std::size_t>& mine = m_byOwner[owner];
  for (Box b : boxes) {
    b.owner = owner;
    std::size_t slot;
    if (m_free.empty()) {
      slot = m_slots.size();
      m_slots.push_back(b);
      // Grows in step with m_slots; a reused slot keeps its old stamp.
      m_seen.push_back(0);
    } else {
      slot = m_free.back();
      m_free.pop_back();
      m_slots[slot] = b;
    }
    mine.push_back(slot);
    int x0, y0, x1, y1;
    if (!Cells(b.rect, x0, y0, x1, y1)) {
      m_everywhere.push_back(slot);
      continue;
    }
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) m_cells[Key(x, y)].push_back(slot);
  }
}

void QPageIndex::Unfile(const CDrawObj* owner) {
  const auto found = m_byOwner.find(owner);
  if (found == m_byOwner.end()) return;
  for (std::size_t slot : found->second) {
    int x0, y0, x1, y1;
    if (!Cells(m_slots[slot].rect, x0, y0, x1, y1)) {
      Forget(m_everywhere, slot);
    } else {
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          const auto it = m_cells.find(Key(x, y));
          if (it != m_cells.end()) Forget(it->second, slot);
        }
    }
    // Cleared only after the cells are left, as they are computed from this rectangle.
    m_slots[slot] = Box();
    m_free.push_back(slot);
  }
  m_byOwner.erase(found);
}
