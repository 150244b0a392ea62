#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unordered_set>
#include <vector>

#include "LocaleScope.h"
#include "LogProbe.h"
#include "Markup.h"
#include "ModelTestObj.h"
#include "drawing/ObjColors.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "RecordingDC.h"
#include "electrical/Spoj.h"

using testutil::ModelTestObj;
using testutil::Walk;

namespace {

const std::string kDocSource = "..\\common\\QDocShared";

std::string LayerIds(const QDocShared& doc, int index) {
  POSITION_DEEP pos;
  const CSoucastky* list = doc.GetLayers().GetAt(index)->GetObjects();
  return Walk([&] { return list->GetNext(pos); });
}

TEST(QDocShared, AddingRemovingAndOwnership) {
  const int before = ModelTestObj::alive;
  auto* stray = new ModelTestObj("stray");
  {
    QDocSxe doc(nullptr);
    auto* a = new ModelTestObj("a");
    // A document without layers gets layer "0", current, for its first object.
    EXPECT_EQ(doc.AddSimply(a, 1), a);
    ASSERT_EQ(doc.GetLayers().GetCount(), 1);
    EXPECT_EQ(doc.GetCurrentLayerName(), L"0");
    EXPECT_EQ(a->GetDocument(), &doc);
    EXPECT_EQ(a->GetSelected(), 1);
    EXPECT_EQ(doc.AddSimply(nullptr, 0), nullptr);

    EXPECT_EQ(doc.AddLayer(L"1"), 1);
    auto* b = new ModelTestObj("b");
    doc.Add(b);
    auto* c = new ModelTestObj("c");
    doc.AddIntoSameLayerAsModel(c, a);
    EXPECT_EQ(LayerIds(doc, 0), "a c");
    EXPECT_EQ(LayerIds(doc, 1), "b");
    EXPECT_EQ(doc.GetObjectLayer(c), 0);

    // A model in no layer: logged, nothing added, the object stays with the caller.
    const int logged = testutil::LogRecordsFrom(kDocSource);
    doc.AddIntoSameLayerAsModel(stray, stray);
    EXPECT_EQ(testutil::LogRecordsFrom(kDocSource), logged + 1);
    EXPECT_EQ(stray->GetDocument(), nullptr);
    EXPECT_EQ(doc.GetObjectLayer(stray), -1);

    // Removing takes the object out without destroying it.
    EXPECT_EQ(doc.Remove(a), 1);
    EXPECT_EQ(doc.Remove(a), 0);
    EXPECT_FALSE(doc.VerifyPointer(a));
    EXPECT_EQ(a->Id(), "a");
    EXPECT_EQ(ModelTestObj::alive - before, 4);
    // Added again (undo of a deletion) it is the document's again.
    doc.Add(a);
    EXPECT_EQ(LayerIds(doc, 1), "b a");
  }
  // The document destroyed every object it held, the removed ones too.
  EXPECT_EQ(ModelTestObj::alive - before, 1);
  delete stray;
}

TEST(QDocShared, LegacyFilesSplitTheirObjectsBetweenFirstAndLastLayer) {
  struct Case {
    int version;
    const char* first;
    const char* last;
  };
  // Version 5.5 with a layer stop of 2: the first two objects go to the first layer, all
  // later ones to the last; from version 6 on the current layer decides.
  for (const Case& c : {Case{55, "o1 o2", "o3 o4"}, Case{60, "", "o1 o2 o3 o4"}}) {
    QDocSxe page(nullptr);
    page.SetVersion(c.version);
    page.SetLayerStop(2);
    page.AddLayer(L"first");
    page.AddLayer(L"last");
    for (int i = 1; i <= 4; ++i) page.AddSimply(new ModelTestObj("o" + std::to_string(i)), 0);
    EXPECT_EQ(LayerIds(page, 0), c.first) << c.version;
    EXPECT_EQ(LayerIds(page, 1), c.last) << c.version;
  }
}

TEST(QDocShared, LayerOperations) {
  QDocSxe doc(nullptr);
  EXPECT_EQ(doc.RenameLayer(L"x"), 0);  // no current layer
  EXPECT_EQ(doc.Get_Current_Layer(), nullptr);
  EXPECT_FALSE(doc.Is_Current_Layer_Off());
  doc.AddLayer(L"a");
  doc.AddLayer(L"b");
  doc.AddLayer(L"c");
  doc.SetCurrentLayer(3);  // out of range: ignored
  EXPECT_EQ(doc.GetCurrentLayerIndex(), 2);
  doc.SetCurrentLayer(1);
  CStringArray others;
  doc.GetListOfOtherLayers(others);
  ASSERT_EQ(others.GetSize(), 2);
  EXPECT_EQ(others.GetAt(0), L"a");
  EXPECT_EQ(others.GetAt(1), L"c");

  doc.Add(new ModelTestObj("in b"));
  doc.SetLayerVisible(1, false);
  EXPECT_TRUE(doc.Is_Current_Layer_Off());
  EXPECT_FALSE(doc.IsCurrentLayerVisible());

  // Deleting the middle layer destroys its objects and makes the last layer current.
  const int before = ModelTestObj::alive;
  doc.DeleteCurrentLayer();
  EXPECT_EQ(ModelTestObj::alive, before - 1);
  ASSERT_EQ(doc.GetLayers().GetCount(), 2);
  EXPECT_EQ(doc.GetCurrentLayerName(), L"c");

  doc.SetCurrentLayer(0);
  EXPECT_EQ(doc.RenameLayer(L"first"), 0);  // the same as the failure result
  EXPECT_EQ(doc.GetLayers().GetAt(0)->GetName(), L"first");
  doc.DeleteCurrentLayer();
  doc.DeleteCurrentLayer();  // the last layer stays
  EXPECT_EQ(doc.GetLayers().GetCount(), 1);
  EXPECT_FALSE(doc.CanDeleteCurrentLayer());
}

TEST(QDocShared, HitTestFindsTopmostAndChildrenFirst) {
  QDocSxe doc(nullptr);
  EXPECT_EQ(doc.ObjectAt(CPoint(5, 5), 1), nullptr);
  EXPECT_EQ(doc.GetUsedRect(), CRect(0, 0, 0, 0));
  auto* under = new ModelTestObj("under", CRect(0, 0, 100, 100));
  auto* over = new ModelTestObj("over", CRect(50, 50, 150, 150));
  ModelTestObj* label = over->AddChild("label", CRect(60, 60, 70, 70));
  doc.Add(under);
  doc.Add(over);
  EXPECT_EQ(doc.ObjectAt(CPoint(10, 10), 1), under);
  EXPECT_EQ(doc.ObjectAt(CPoint(80, 80), 1), over);
  EXPECT_EQ(doc.ObjectAt(CPoint(65, 65), 1), label);
  EXPECT_EQ(doc.ObjectAt(CPoint(500, 500), 1), nullptr);
  EXPECT_TRUE(doc.VerifyPointer(label));
  EXPECT_EQ(doc.GetUsedRect(), CRect(-1, -1, 151, 151));
}

// Of a set of objects, those kept are the ones VerifyPointer finds: children of objects
// and objects of every layer, not a removed one nor one never added.
TEST(QDocShared, KeepReachedKeepsWhatVerifyPointerFinds) {
  QDocSxe doc(nullptr);
  auto* first = new ModelTestObj("first", CRect(0, 0, 100, 100));
  ModelTestObj* label = first->AddChild("label", CRect(10, 10, 20, 20));
  auto* removed = new ModelTestObj("removed");
  doc.Add(first);
  doc.Add(removed);
  EXPECT_EQ(doc.AddLayer(L"1"), 1);
  auto* other = new ModelTestObj("other");
  doc.Add(other);
  doc.Remove(removed);
  ModelTestObj stray("stray");
  const std::vector<const CDrawObj*> asked{first, label, removed, other, &stray};
  std::unordered_set<const CDrawObj*> objects(asked.begin(), asked.end());
  doc.KeepReached(objects);
  for (const CDrawObj* obj : asked) EXPECT_EQ(objects.count(obj) == 1, doc.VerifyPointer(obj)) << obj;
  EXPECT_EQ(objects.size(), 3u);
  std::unordered_set<const CDrawObj*> none;
  doc.KeepReached(none);
  EXPECT_TRUE(none.empty());
}

// Layers are read by name and visibility, objects into the layer being read; object
// elements of unknown names (also of the wrong case) are logged and skipped.
TEST(QDocShared, LayersFromXml) {
  const wchar_t* xml =
      L"<document><layers current=\"0\">"
      L"<layer name=\"A\" v=\"1\"><polygon pts=\"0,0,10,0,10,10\"/><Text/><bogus/></layer>"
      L"<layer name=\"B\" v=\"0\"></layer>"
      L"<layer name=\"A\"><line pts=\"0,0,100,0\"/></layer>"
      L"<layer name=\"C\" v=\"1\"/>"
      L"</layers></document>";
  CMarkup reader(xml);
  ASSERT_TRUE(reader.FindElem(L"document"));
  QDocZdg doc;
  const int logged = testutil::LogRecordsFrom(kDocSource);
  doc.LoadFromXmlFile(&reader);
  EXPECT_EQ(testutil::LogRecordsFrom(kDocSource), logged + 2);  // "Text" and "bogus"

  ASSERT_EQ(doc.GetLayers().GetCount(), 3);
  // A repeated name goes on with its layer, in document order.
  const CSoucastky* a = doc.GetLayers().GetAt(0)->GetObjects();
  ASSERT_EQ(a->GetCount(), 2);
  EXPECT_EQ(a->GetAt(0)->GetShape(), CDrawObj::shapePolygon);
  EXPECT_EQ(a->GetAt(1)->GetShape(), CDrawObj::shapeLine);
  EXPECT_EQ(doc.GetLayers().GetAt(0)->GetVisible(), 0);  // the repeated element has no "v"
  EXPECT_EQ(doc.GetLayers().GetAt(1)->GetVisible(), 0);  // only "1" shows a layer
  EXPECT_EQ(doc.GetLayers().GetAt(2)->GetVisible(), 1);
  // Without "current" the last layer read stays current.
  EXPECT_EQ(doc.GetCurrentLayerName(), L"C");
}

TEST(QDocShared, VersionInTenths) {
  struct Case {
    const wchar_t* xml;
    int tenths;
  };
  const Case cases[] = {{L"<d version=\"12\"/>", 120}, {L"<d version=\"6.5\"/>", 65}, {L"<d version=\"x\"/>", 0},
                        {L"<d/>", 0},  {L"<d version=\"nan\"/>", 0},  {L"<d version=\"1e99\"/>", INT_MAX},
                        {L"<d version=\"12.1\"/>", 121}, {L"<d version=\"12.3\"/>", 123}, {L"<d version=\"5,5\"/>", 55}};
  auto check = [&](const char* locale) {
    for (const Case& c : cases) {
      CMarkup reader(c.xml);
      reader.FindElem();
      EXPECT_EQ(QDocShared::Get_Version_Tenths(&reader), c.tenths) << locale << " " << c.xml;
    }
  };
  check("C");
  USE_GERMAN_LOCALE(german);  // "6.5" is 65 under a decimal comma too
  check(testutil::kGermanLocale);
}

TEST(QDocShared, DrawTransformedNestsTheLayersOfSymbolContents) {
  std::vector<std::string> drawn;
  ModelTestObj::drawLog = &drawn;
  QDocZdg doc;
  doc.OnNewDocument();
  doc.Add(new ModelTestObj("a"));
  doc.AddLayer(L"hidden");
  doc.Add(new ModelTestObj("h"));
  doc.SetLayerVisible(1, false);
  doc.AddLayer(L"top");
  doc.Add(new ModelTestObj("b"));
  CRecordingDC dc;
  doc.DrawTransformed(&dc, 0, PositionAspect(), 0, ObjColors(), nullptr, false);
  ModelTestObj::drawLog = nullptr;
  EXPECT_EQ(drawn, (std::vector<std::string>{"a@1", "b@1"}));
  EXPECT_EQ(CDrawObj::m_n_Layer_in_zdg_level, 0);
}

// Outside diagram pages too, the wires of the current layer are found: dragging a wire
// of a symbol drags the wire that ends on it, and the move markers of all are cleared.
TEST(QDocShared, WiresOfTheCurrentLayerInAnyDocument) {
  QDocZdg doc;
  doc.OnNewDocument();
  auto wire = [&doc](std::initializer_list<CPoint> points) {
    auto* w = new CSpoj();
    for (const CPoint& p : points) w->AddPoint(p);
    doc.Add(w);
    return w;
  };
  CSpoj* w = wire({{0, 0}, {0, 50}, {100, 50}, {100, 100}});
  CSpoj* t = wire({{50, 50}, {50, 0}});
  doc.Add(new ModelTestObj("not a wire"));
  doc.AddLayer(L"other");
  CSpoj* across = wire({{-20, 30}, {200, 30}});
  CSpoj* down1 = wire({{100, 0}, {100, 100}});
  CSpoj* down2 = wire({{150, 0}, {150, 100}});

  std::vector<CSpoj*> wires;
  doc.GetAllWiresFromCurrentLayer(wires);
  EXPECT_EQ(wires, (std::vector<CSpoj*>{across, down1, down2}));
  // Crossings of the current layer, pair by pair in list order.
  std::vector<CPoint> crossings{CPoint(9, 9)};
  doc.PrepareIntersections(crossings);
  EXPECT_EQ(crossings, (std::vector<CPoint>{CPoint(100, 30), CPoint(150, 30)}));

  doc.SetCurrentLayer(0);
  w->SetWireMoving(1, 4);
  ASSERT_EQ(w->GetWireEnds().size(), 1u);
  EXPECT_EQ(w->GetWireEnds()[0].GetSpoj(), t);
  int h = 4;
  w->MoveHandleTo(h, {40, 80}, 0);
  EXPECT_EQ(t->GetPoint(0).ToCPoint(), CPoint(50, 80));
  w->SetWireMoving(0, 4);
  EXPECT_TRUE(w->GetWireEnds().empty());
}

// Records whether details were on when it was drawn.
struct DetailProbe : ModelTestObj {
  using ModelTestObj::ModelTestObj;
  void Draw(CDC*, const ObjColors&, double, double, double, int) const override { details.push_back(m_bShowDetails); }
  static inline std::vector<bool> details;
};

TEST(QDocShared, Previews) {
  QDocZdg doc;
  doc.OnNewDocument();
  doc.Add(new DetailProbe("a"));
  doc.AddLayer(L"hidden");
  doc.Add(new DetailProbe("h"));
  doc.SetLayerVisible(1, false);

  CRecordingDC dc;
  DetailProbe::details.clear();
  doc.DrawPreview(&dc, CRect(0, 0, 200, 100), 3, 4, 0, preview_whole);
  EXPECT_EQ(DetailProbe::details, std::vector<bool>{false});
  EXPECT_TRUE(CDrawObj::m_bShowDetails);
  // The square editor area into 200 by 100: the height governs, centred across.
  EXPECT_EQ(dc.GetViewportExt(), CSize(100, 100));
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(50 + 7, 7));
  EXPECT_EQ(dc.GetWindowOrg(), QDocZdg::GetEditorRect().TopLeft());

  DetailProbe::details.clear();
  doc.DrawPreview(&dc, CRect(0, 0, 100, 300), 0, 0, 1, preview_layer);
  EXPECT_EQ(DetailProbe::details, std::vector<bool>{true});
  EXPECT_EQ(doc.GetLayers().GetAt(1)->GetVisible(), 0);
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 100));
}

}  // namespace
