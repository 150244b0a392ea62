#pragma once
// Layers of a document model: a layer is a named, ordered list of drawing objects with a
// visibility switch; the order is the drawing order (the last object lies on top). A layer
// owns its objects and keeps the objects removed from it alive in a bounded queue.
#include <deque>
#include <utility>
#include <vector>

#include "documents/CSoucastky.h"
#include "CString.h"
#include "Geometry.h"
#include "foundation/PositionAspect.h"
#include "foundation/QPoint.h"

class CDC;
class CDrawObj;
class CElem;
class CMarkup;
class CSpoj;
class ObjColors;
class QCableSymbol;
class QImage;
class QLabel;
class QPoly;

class QLayer {
 public:
  // The removed-object queue keeps at most this many objects.
  static constexpr int kMaxRemoved = 101;

  explicit QLayer(const CString& name) : m_name(name) {}
  // Destroys the listed objects, then the removed ones from the oldest.
  ~QLayer();
  QLayer(const QLayer&) = delete;
  QLayer& operator=(const QLayer&) = delete;

  const CString& GetName() const { return m_name; }
  void SetName(const CString& name) { m_name = name; }
  int GetVisible() const { return m_visible; }
  void SetVisible(int visible) { m_visible = visible; }

  // Appends the object. An object that waits in the removed-object queue is live again and
  // leaves the queue, so that it is never destroyed while listed.
  void Add(CDrawObj* obj);
  CSoucastky* GetObjects() { return &m_objects; }
  const CSoucastky* GetObjects() const { return &m_objects; }
  bool IsEmpty() const { return m_objects.IsEmpty(); }

  // Whether the object is listed (objects only, not their children).
  bool VerifyObject(const CDrawObj* obj) const { return m_objects.Find(obj) >= 0; }
  // Whether the deep walk of the list (objects and their children) reaches the object.
  bool VerifyPointer(const CDrawObj* obj) const;

  // Takes every occurrence of the object out of the list and queues it (not destroyed);
  // 1 when it was listed, 0 otherwise. Beyond the queue's bound the oldest queued object
  // is destroyed.
  int Remove_Object(CDrawObj* obj);
  // Takes the object out of the list without destroying or queueing it (it moves to
  // another owner).
  void RemoveDoNotDestroy(CDrawObj* obj);
  // Takes the object out of the removed-object queue without destroying it; true when it
  // was queued.
  bool ForgetRemoved(const CDrawObj* obj);
  // Number of objects waiting in the removed-object queue.
  int GetRemovedCount() const { return static_cast<int>(m_removed.size()); }
  // Destroys every listed object and empties the list; the removed-object queue stays.
  void DeleteContents();

  // Order of the list. False when the object is not listed (or cannot move further).
  bool MoveObjectToHead(CDrawObj* obj);
  bool MoveObjectToTail(CDrawObj* obj);
  bool MoveObjectBackwards(CDrawObj* obj);
  bool MoveObjectForward(CDrawObj* obj);
  // Takes a out and inserts it just before b, when both are listed.
  void Move_Object_Before_Another(CDrawObj* a, CDrawObj* b);
  bool IsObjectFirstLast(const CDrawObj* obj, bool first) const { return m_objects.IsObjectFirstLast(obj, first); }

  // Takes the label from the Bézier curve of the layer that holds it and destroys it; the
  // pointer must not be used afterwards. Nothing for a label no curve of the layer holds.
  void Delete_QLabel_Current_Layer(QLabel* label);

  // Typed lists: append to the vector, walking the list only, in order.
  void GetAllElems(CSoucastky& out) const;
  void GetAllElems(std::vector<CDrawObj*>& out) const;
  // The placed symbols (gates, transformers and integrated circuits too).
  void GetAllCElems(std::vector<CElem*>& out) const;
  // The image objects.
  void GetAllImages(std::vector<QImage*>& out) const;
  // Whether an image object other than the given one shows the same image data (GUID).
  bool ContainsImage(const QImage* image) const;
  // The cable symbols.
  void GetAllCableSymbols(std::vector<QCableSymbol*>& out) const;
  // The Bézier curves.
  void Get_All_Beziers(std::vector<QPoly*>& out) const;
  // The wires; the second form pairs each wire with the given tag (a page index).
  void GetAllWires(std::vector<CSpoj*>& out) const;
  void GetAllWires(std::vector<std::pair<CSpoj*, int>>& out, int tag) const;
  // Every wire, and every Bézier curve whose first or last vertex lies exactly on a pin
  // of a placed symbol of this layer.
  void Get_All_Connections(std::vector<QPoly*>& out) const;

  // Dimensioning snap points, ticks and circles offered by the objects, in list order.
  void Priprav_Kotovaci_Zlomy(std::vector<QPoint>* points) const;
  void Priprav_Kotovaci_Ticks(std::vector<int>* ticks, bool vertical) const;
  void Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>* circles) const;
  // Every object whose search finds the text, with the text it found.
  void Search(const CString& what, std::vector<std::pair<CDrawObj*, CString>>& found) const;

  // The rectangle the objects and their children cover (each grown by 1); (0, 0, 0, 0)
  // when nothing contributes.
  CRect GetDocRect() const;

  // The element "layer" with "name", "v" = "1" when visible, and the objects (with
  // selectedOnly only the selected ones).
  void SaveToXml(CMarkup* writer, bool selectedOnly) const;

  // Draws the layer in a diagram or symbol view: objects and children in drawing order,
  // those outside the clip rectangle skipped, type and value texts as the switches say;
  // trackers of selected objects when the context is not printing.
  void Draw_Layer_In_Sxe(CDC* dc, const CRect* clip, int showTypes, int showValues) const;
  // Draws the layer transformed, inside another drawing (a symbol, title block, snippet).
  void Draw_Layer_In_Zdg(CDC* dc, int flag, const PositionAspect& pa, int showOutlets, const ObjColors& colors,
                         const std::vector<std::pair<CString, CString>>* params) const;

 private:
  CString m_name;
  int m_visible = 1;
  // The symbols and the wires of the list, in its order, as they were when the list had
  // that version (0: never learnt). Asked of every page many times a step, they are
  // learnt in one walk after the list changed, not in a walk each time.
  struct Kinds {
    unsigned long long version = 0;
    std::vector<CElem*> symbols;
    std::vector<CSpoj*> wires;
  };
  const Kinds& KindsNow() const;

  CSoucastky m_objects;
  std::deque<CDrawObj*> m_removed;  // at most kMaxRemoved, oldest first
  mutable Kinds m_kinds;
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
  // Swap the layer with the one before (Up) or after (Down) it; false when it cannot move.
  bool MoveLayerUp(int index);
  bool MoveLayerDown(int index);
  // Takes the layer out without destroying it.
  void RemoveAt(int index);
  // Destroys every layer with its objects.
  void RemoveAll();

 private:
  std::vector<QLayer*> m_layers;
};
