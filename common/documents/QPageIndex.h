#pragma once
// QPageIndex: the boxes of what a page draws, filed in a grid of square cells, so that
// "what lies in this area of the page" is answered from the cells the area reaches
// instead of from a walk of the page. Each box belongs to one object of the page (its
// owner: a symbol, a wire, a cable, a text); the owner's boxes are filed and taken out
// together, so an object that changed is filed anew by its owner alone.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Geometry.h"

class CDrawObj;

class QPageIndex {
 public:
  struct Box {
    CRect rect;                       // normalised, as drawn
    unsigned kind = 0;                // what it is (QDocSxe::ClearOf bits)
    const CDrawObj* item = nullptr;   // the object that draws it (the owner or one of its labels)
    const CDrawObj* owner = nullptr;  // the object of the page it belongs to
  };

  // cell: the side of a cell in document units.
  explicit QPageIndex(int cell = 256);

  // Files the owner's boxes (in place of those filed for it before).
  void File(const CDrawObj* owner, const std::vector<Box>& boxes);
  // Takes out every box of the owner.
  void Unfile(const CDrawObj* owner);
  // Calls visit(box) once for each box filed under a cell that the area reaches (the
  // boxes that overlap the area among them; the caller tests the overlap).
  template <class Visit>
  void ForEachNear(const CRect& area, Visit&& visit) const {
    ++m_stamp;
    auto offer = [&](std::size_t slot) {
      if (m_seen[slot] == m_stamp) return;
      m_seen[slot] = m_stamp;
      visit(m_slots[slot]);
    };
    for (std::size_t slot : m_everywhere) offer(slot);
    int x0, y0, x1, y1;
    if (!Cells(area, x0, y0, x1, y1)) return;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const auto it = m_cells.find(Key(x, y));
        if (it == m_cells.end()) continue;
        for (std::size_t slot : it->second) offer(slot);
      }
  }
  // How many boxes are filed.
  std::size_t GetCount() const { return m_slots.size() - m_free.size(); }

 private:
  static std::uint64_t Key(int x, int y) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
  }
  // The range of cells the box reaches; false when it reaches too many to list them (it is
  // then offered to every query).
  bool Cells(const CRect& r, int& x0, int& y0, int& x1, int& y1) const;

  int m_cell;
  std::vector<Box> m_slots;
  std::vector<std::size_t> m_free;
  std::vector<std::size_t> m_everywhere;
  std::unordered_map<const CDrawObj*, std::vector<std::size_t>> m_byOwner;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_cells;
  mutable std::vector<unsigned> m_seen;
  mutable unsigned m_stamp = 0;
};
