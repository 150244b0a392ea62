#pragma once
// A drawing object for tests of the document model: it counts the live instances, owns
// children that walks and hit tests see, records the order in which it is drawn, and
// writes an element "test" with its id.
#include <memory>
#include <string>
#include <vector>

#include "drawing/DRAWOBJ.h"
#include "Markup.h"

namespace testutil {

class ModelTestObj : public CDrawObj {
 public:
  static inline int alive = 0;
  static inline std::vector<std::string>* drawLog = nullptr;

  explicit ModelTestObj(std::string id, const CRect& r = CRect(0, 0, 10, 10), Shape shape = shapeRectangle)
      : CDrawObj(r), m_id(std::move(id)) {
    m_nShape = shape;
    ++alive;
  }
  ~ModelTestObj() override { --alive; }

  const std::string& Id() const { return m_id; }
  // Adds a child (owned) and returns it.
  ModelTestObj* AddChild(std::string id, const CRect& r = CRect(0, 0, 10, 10)) {
    m_children.push_back(std::make_unique<ModelTestObj>(std::move(id), r));
    return m_children.back().get();
  }

  bool HasChild(int n) override { return n >= 1 && n <= static_cast<int>(m_children.size()); }
  CDrawObj* GetChild(int n) override { return HasChild(n) ? m_children[static_cast<size_t>(n - 1)].get() : nullptr; }
  int GetChildrenCount() override { return static_cast<int>(m_children.size()); }

  void Draw(CDC*, const ObjColors&, double, double, double, int) const override {
    // The id, and the nesting depth of symbol contents when it is above 0.
    if (drawLog) drawLog->push_back(m_n_Layer_in_zdg_level ? m_id + "@" + std::to_string(m_n_Layer_in_zdg_level) : m_id);
  }
  bool IsZeroSize() override { return false; }
  void SaveToXml(CMarkup* writer) const override {
    writer->AddElem(L"test");
    writer->SetAttrib(L"id", CString(m_id));
  }

 private:
  std::string m_id;
  std::vector<std::unique_ptr<ModelTestObj>> m_children;
};

// Collects the ids of a walk.
template <class Next>
std::string Walk(Next next) {
  std::string out;
  while (CDrawObj* obj = next()) {
    if (!out.empty()) out += ' ';
    out += static_cast<ModelTestObj*>(obj)->Id();
  }
  return out;
}

}  // namespace testutil
