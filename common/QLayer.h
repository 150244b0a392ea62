#pragma once
// Layers of a document model: a layer is a named, ordered list of drawing objects with a
// visibility switch; the order is the drawing order (the last object lies on top). A layer
// owns its objects and keeps the objects removed from it alive in a bounded queue.
#include <deque>
#include <vector>

#include "CSoucastky.h"
#include "CString.h"

class CDrawObj;
class QLabel;

class QLayer {
 public:
  explicit QLayer(const CString& name) : m_name(name) {}
  // Destroys the listed objects, then the removed ones from the oldest.
  ~QLayer();
  QLayer(const QLayer&) = delete;
  QLayer& operator=(const QLayer&) = delete;

  const CString& GetName() const { return m_name; }
  void SetName(const CString& name) { m_name = name; }
  int GetVisible() const { return m_visible; }
  void SetVisible(int visible) { m_visible = visible; }

  void Add(CDrawObj* obj) { m_objects.Add(obj); }
  CSoucastky* GetObjects() { return &m_objects; }
  const CSoucastky* GetObjects() const { return &m_objects; }
  bool IsEmpty() const { return m_objects.IsEmpty(); }

  // Takes every occurrence of the object out of the list and queues it (not destroyed);
  // 1 when it was listed, 0 otherwise.
  int Remove_Object(CDrawObj* obj);
  // Removes the label's entry from every Bézier curve of the layer.
  void Delete_QLabel_Current_Layer(QLabel* label);

 private:
  CString m_name;
  int m_visible = 1;
  CSoucastky m_objects;
  std::deque<CDrawObj*> m_removed;  // at most 101, oldest first
};

// The layers of one document in order; index 0 is drawn first.
class QLayersCollection {
 public:
  QLayersCollection() = default;
  ~QLayersCollection();  // RemoveAll
  QLayersCollection(const QLayersCollection&) = delete;
  QLayersCollection& operator=(const QLayersCollection&) = delete;

  // Index of the layer with that name (exact comparison); a new visible layer when none.
  int AddLayerByName(const CString& name);
  int GetCount() const { return static_cast<int>(m_layers.size()); }
  int GetUpperBound() const { return GetCount() - 1; }
  bool IsEmpty() const { return m_layers.empty(); }
  QLayer* GetAt(int index) const { return m_layers.at(static_cast<size_t>(index)); }
  // Null when the index is out of range.
  QLayer* operator[](int index) const {
    return index >= 0 && index < GetCount() ? m_layers[static_cast<size_t>(index)] : nullptr;
  }
  // Takes the layer out without destroying it.
  void RemoveAt(int index);
  // Destroys every layer with its objects.
  void RemoveAll();

 private:
  std::vector<QLayer*> m_layers;
};
