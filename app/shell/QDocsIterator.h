#pragma once
// All open documents of all templates, taken at construction: the last document of
// the last template first. Documents opened or closed afterwards are not seen; it
// must not be used after one of its documents was closed.
#include <cstddef>
#include <vector>

class CDocManager;
class CDocument;

class QDocsIterator {
 public:
  // The documents of the program's document manager, or of the one given.
  explicit QDocsIterator(CDocManager* manager = nullptr);

  // The current document; null at the end (at once, when nothing is open).
  CDocument* GetDocument() const { return m_pos < m_docs.size() ? m_docs[m_pos] : nullptr; }
  // Moves to the next document and returns it; null at the end.
  CDocument* Next();

  const std::vector<CDocument*>& GetAll() const { return m_docs; }

 private:
  std::vector<CDocument*> m_docs;
  std::size_t m_pos = 0;
};
