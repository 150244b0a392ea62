#pragma once
// Indices joined into groups (union-find); the root of a group is its smallest member.
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

class IndexGroups {
 public:
  explicit IndexGroups(size_t n) : m_parent(n) { std::iota(m_parent.begin(), m_parent.end(), size_t{0}); }
  size_t Find(size_t i) {
    while (m_parent[i] != i) i = m_parent[i] = m_parent[m_parent[i]];
    return i;
  }
  void Unite(size_t a, size_t b) {
    a = Find(a);
    b = Find(b);
    if (a != b) m_parent[std::max(a, b)] = std::min(a, b);
  }

 private:
  std::vector<size_t> m_parent;
};
