#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "documents/CSoucastky.h"
#include "Markup.h"
#include "ModelTestObj.h"
#include "documents/QLayer.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"

using testutil::ModelTestObj;
using testutil::Walk;

namespace {

// Deep walks of a list: forward is the drawing order (each parent before its children),
// backward the hit-test order (exactly reversed).
TEST(DeepWalk, ForwardAndBackwardOrders) {
  struct Case {
    std::vector<int> children;  // children of each object
    std::string forward;
  };
  const Case cases[] = {
      {{}, ""},
      {{0, 0, 0}, "o0 o1 o2"},
      {{2, 0}, "o0 o0.1 o0.2 o1"},
      {{0, 1, 2}, "o0 o1 o1.1 o2 o2.1 o2.2"},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<ModelTestObj>> objects;
    CSoucastky list;
    for (size_t i = 0; i < c.children.size(); ++i) {
      const std::string id = "o" + std::to_string(i);
      objects.push_back(std::make_unique<ModelTestObj>(id));
      for (int k = 1; k <= c.children[i]; ++k) objects.back()->AddChild(id + "." + std::to_string(k));
      list.Add(objects.back().get());
    }
    POSITION_DEEP pos;
    EXPECT_EQ(Walk([&] { return list.GetNext(pos); }), c.forward);
    QIter_Deep_Fw fw(&list);
    EXPECT_EQ(Walk([&] { return fw.GetNext(); }), c.forward);

    QIter_Deep_Bw bw(&list);
    const std::string backward = Walk([&] { return bw.GetNext(); });
    std::vector<std::string> ids;
    std::istringstream words(c.forward);
    for (std::string w; words >> w;) ids.insert(ids.begin(), w);
    std::string reversed;
    for (const std::string& id : ids) reversed += (reversed.empty() ? "" : " ") + id;
    EXPECT_EQ(backward, reversed) << c.forward;
  }
}

TEST(QLayer, RemovedObjectsStayAliveUpToTheQueueBound) {
  const int before = ModelTestObj::alive;
  {
    QLayer layer(L"0");
    std::vector<CDrawObj*> objects;
    for (int i = 0; i < 150; ++i) {
      objects.push_back(new ModelTestObj("o" + std::to_string(i)));
      layer.Add(objects.back());
    }
    for (CDrawObj* obj : objects) EXPECT_EQ(layer.Remove_Object(obj), 1);
    EXPECT_TRUE(layer.IsEmpty());
    EXPECT_EQ(layer.GetRemovedCount(), QLayer::kMaxRemoved);
    EXPECT_EQ(ModelTestObj::alive - before, 101);  // the 49 oldest were destroyed
    EXPECT_EQ(layer.Remove_Object(objects.back()), 0);  // not listed any more
  }
  EXPECT_EQ(ModelTestObj::alive, before);
}

TEST(QLayer, EachObjectIsDestroyedOnceWhateverItsEntries) {
  const int before = ModelTestObj::alive;
  {
    QLayer layer(L"0");
    auto* twice = new ModelTestObj("twice");
    auto* back = new ModelTestObj("back");
    layer.Add(twice);
    layer.Add(back);
    layer.Add(twice);
    // Removing an object listed twice takes out both entries and queues it once.
    EXPECT_EQ(layer.Remove_Object(twice), 1);
    EXPECT_FALSE(layer.VerifyObject(twice));
    EXPECT_EQ(layer.GetRemovedCount(), 1);
    // An object removed and added again (undo) is live: it leaves the queue, and a full
    // queue never destroys it.
    layer.Remove_Object(back);
    layer.Add(back);
    EXPECT_EQ(layer.GetRemovedCount(), 1);
    for (int i = 0; i < 120; ++i) {
      auto* filler = new ModelTestObj("f");
      layer.Add(filler);
      layer.Remove_Object(filler);
    }
    EXPECT_TRUE(layer.VerifyObject(back));
    EXPECT_EQ(static_cast<ModelTestObj*>(layer.GetObjects()->GetAt(0))->Id(), "back");
    layer.Add(back);  // listed twice at destruction
  }
  EXPECT_EQ(ModelTestObj::alive, before);
}

TEST(QLayer, OrderOfObjects) {
  QLayer layer(L"0");
  std::vector<ModelTestObj*> o;
  for (int i = 0; i < 5; ++i) {
    o.push_back(new ModelTestObj("o" + std::to_string(i)));
    layer.Add(o.back());
  }
  auto order = [&] {
    POSITION_DEEP pos;
    return Walk([&] { return layer.GetObjects()->GetNext(pos); });
  };
  layer.Move_Object_Before_Another(o[1], o[4]);
  EXPECT_EQ(order(), "o0 o2 o3 o1 o4");  // a at index 3, just before b
  layer.Move_Object_Before_Another(o[4], o[0]);
  EXPECT_EQ(order(), "o4 o0 o2 o3 o1");

  EXPECT_FALSE(layer.MoveObjectBackwards(o[4]));  // first
  EXPECT_FALSE(layer.MoveObjectForward(o[1]));    // last
  EXPECT_TRUE(layer.MoveObjectForward(o[4]));
  EXPECT_TRUE(layer.MoveObjectBackwards(o[1]));
  EXPECT_EQ(order(), "o0 o4 o2 o1 o3");
  EXPECT_TRUE(layer.MoveObjectToHead(o[3]));
  EXPECT_TRUE(layer.MoveObjectToTail(o[0]));
  EXPECT_EQ(order(), "o3 o4 o2 o1 o0");
  EXPECT_TRUE(layer.IsObjectFirstLast(o[3], true));
  EXPECT_TRUE(layer.IsObjectFirstLast(o[0], false));

  ModelTestObj stranger("x");
  EXPECT_FALSE(layer.MoveObjectToHead(&stranger));
  EXPECT_FALSE(layer.MoveObjectForward(&stranger));
  layer.Move_Object_Before_Another(&stranger, o[0]);
  EXPECT_EQ(order(), "o3 o4 o2 o1 o0");
}

// The typed lists answer for the list as it is after every kind of change, in its order.
TEST(QLayer, SymbolsAndWiresFollowEveryChangeOfTheList) {
  QLayer layer(L"0");
  auto* w1 = new CSpoj();
  auto* w2 = new CSpoj();
  auto* s1 = new CElem();
  auto* s2 = new CElem();
  auto* other = new ModelTestObj("o");
  auto lists = [&layer] {
    std::vector<CSpoj*> wires;
    std::vector<CElem*> symbols;
    layer.GetAllWires(wires);
    layer.GetAllCElems(symbols);
    std::vector<std::pair<CSpoj*, int>> tagged;
    layer.GetAllWires(tagged, 7);
    EXPECT_EQ(tagged.size(), wires.size());
    for (size_t i = 0; i < tagged.size() && i < wires.size(); ++i) {
      EXPECT_EQ(tagged[i].first, wires[i]);
      EXPECT_EQ(tagged[i].second, 7);
    }
    return std::make_pair(wires, symbols);
  };
  using Wires = std::vector<CSpoj*>;
  using Symbols = std::vector<CElem*>;
  EXPECT_EQ(lists(), std::make_pair(Wires{}, Symbols{}));
  layer.Add(w1);
  layer.Add(s1);
  layer.Add(other);
  EXPECT_EQ(lists(), std::make_pair(Wires{w1}, Symbols{s1}));
  layer.Add(w2);
  layer.GetObjects()->InsertAt(0, s2);
  EXPECT_EQ(lists(), std::make_pair(Wires{w1, w2}, Symbols{s2, s1}));
  EXPECT_TRUE(layer.MoveObjectToHead(w2));
  EXPECT_TRUE(layer.MoveObjectToTail(s2));
  EXPECT_EQ(lists(), std::make_pair(Wires{w2, w1}, Symbols{s1, s2}));
  EXPECT_EQ(layer.Remove_Object(w2), 1);
  layer.RemoveDoNotDestroy(s1);
  EXPECT_EQ(lists(), std::make_pair(Wires{w1}, Symbols{s2}));
  layer.GetObjects()->RemoveAt(0);  // w1
  EXPECT_EQ(lists(), std::make_pair(Wires{}, Symbols{s2}));
  layer.Add(w1);
  layer.Add(s1);
  EXPECT_EQ(lists(), std::make_pair(Wires{w1}, Symbols{s2, s1}));
  layer.DeleteContents();
  EXPECT_EQ(lists(), std::make_pair(Wires{}, Symbols{}));
}

TEST(QLayer, CoveredRectangleAndPointers) {
  QLayer layer(L"0");
  EXPECT_EQ(layer.GetDocRect(), CRect(0, 0, 0, 0));
  auto* a = new ModelTestObj("a", CRect(10, 10, 20, 20));
  ModelTestObj* child = a->AddChild("a.1", CRect(100, 40, 90, 30));  // not normalised
  layer.Add(a);
  layer.Add(new ModelTestObj("point", CRect(500, 500, 500, 500)));  // a single point: skipped
  EXPECT_EQ(layer.GetDocRect(), CRect(9, 9, 101, 41));
  EXPECT_TRUE(layer.VerifyPointer(child));
  EXPECT_FALSE(layer.VerifyObject(child));
}

TEST(QLayer, ElementWithVisibilityAndSelection) {
  QLayer layer(L"wires");
  auto* a = new ModelTestObj("a");
  layer.Add(a);
  layer.Add(new ModelTestObj("b"));
  a->SetSelected(1);

  CMarkup all;
  layer.SaveToXml(&all, false);
  EXPECT_EQ(all.GetDoc(), L"<layer name=\"wires\" v=\"1\">\n<test id=\"a\" />\n<test id=\"b\" />\n</layer>\n");

  layer.SetVisible(0);
  CMarkup selected;
  layer.SaveToXml(&selected, true);
  EXPECT_EQ(selected.GetDoc(), L"<layer name=\"wires\">\n<test id=\"a\" />\n</layer>\n");
  a->SetSelected(0);
  CMarkup none;
  layer.SaveToXml(&none, true);
  EXPECT_EQ(none.GetDoc(), L"<layer name=\"wires\" />\n");
}

TEST(QLayersCollection, NamesAndMoves) {
  QLayersCollection layers;
  EXPECT_EQ(layers.AddLayerByName(L"a"), 0);
  EXPECT_EQ(layers.AddLayerByName(L"A"), 1);  // names compare exactly
  EXPECT_EQ(layers.AddLayerByName(L"a"), 0);
  EXPECT_EQ(layers.AddLayerByName(L"b"), 2);
  EXPECT_EQ(layers[3], nullptr);
  EXPECT_EQ(layers[-1], nullptr);

  EXPECT_FALSE(layers.MoveLayerUp(0));
  EXPECT_FALSE(layers.MoveLayerDown(2));
  EXPECT_FALSE(layers.MoveLayerUp(3));
  EXPECT_TRUE(layers.MoveLayerUp(2));
  EXPECT_EQ(layers.GetAt(1)->GetName(), L"b");
  EXPECT_TRUE(layers.MoveLayerDown(0));
  EXPECT_EQ(layers.GetAt(0)->GetName(), L"b");
  EXPECT_EQ(layers.GetAt(1)->GetName(), L"a");
}

}  // namespace
