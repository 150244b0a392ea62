// The explorer's lines without a window: which objects are listed, refilling without
// acting on the view, the drawing-order commands and dragging.
#include <gtest/gtest.h>

#include <memory>

#include "documents/CSoucastky.h"
#include "drawing/DrawRect.h"
#include "electrical/Spoj.h"
#include "panels/QExplorer.h"

namespace {

// An object with a chosen list label.
class Labelled : public QRect {
 public:
  explicit Labelled(const wchar_t* label) : QRect(CRect(0, 0, 10, 10), shapeRectangle), m_label(label) {}
  CString GetLabelForListOfObjects() override { return m_label; }

 private:
  CString m_label;
};

class FakeList : public IExplorerList {
 public:
  void ShowLines(const std::vector<ExplorerLine>& l, int selection, int top) override {
    lines = l;
    selected = selection;
    keptTop = top;
    // A list box reports the selection changes that refilling causes.
    if (explorer) explorer->OnSelectionChanged(0);
  }
  int GetTopIndex() const override { return top; }
  void ShowSelection(int index) override { selected = index; }

  QExplorer* explorer = nullptr;
  std::vector<ExplorerLine> lines;
  int selected = -1, top = 0, keptTop = -1;
};

class FakeActions : public IExplorerActions {
 public:
  void ShowObjectInView(CDrawObj* obj) override { shown.push_back(obj); }
  void ShowProperties(CDrawObj* obj) override { properties = obj; }
  void MoveBackwards(CDrawObj* obj) override { Swap(obj, -1); }
  void MoveForward(CDrawObj* obj) override { Swap(obj, +1); }
  void SwitchTwoObjects(CDrawObj* a, CDrawObj* b) override { switched = {a, b}; }
  void DeleteSelection() override { ++deletes; }
  CSoucastky* ActiveObjects() override { return &objects; }
  CSoucastky* ObjectsOf(CDocument*) override { return &objects; }

  void Swap(CDrawObj* obj, int step) {
    for (int i = 0; i < objects.GetCount(); ++i)
      if (objects.GetAt(i) == obj) {
        CDrawObj* other = objects.GetAt(i + step);
        objects.RemoveAll();
        for (CDrawObj* o : order) objects.Add(o == obj ? other : o == other ? obj : o);
        order.clear();
        for (int k = 0; k < objects.GetCount(); ++k) order.push_back(objects.GetAt(k));
        return;
      }
  }

  CSoucastky objects;
  std::vector<CDrawObj*> order;
  std::vector<CDrawObj*> shown;
  CDrawObj* properties = nullptr;
  std::pair<CDrawObj*, CDrawObj*> switched{nullptr, nullptr};
  int deletes = 0;
};

class ExplorerTest : public ::testing::Test {
 protected:
  ExplorerTest() : explorer(&actions) {
    list.explorer = &explorer;
    explorer.AttachList(&list);
    for (const wchar_t* label : {L"Rect 1", L"", L"Rect 2", L"Rect 3", L"Rect 4"})
      objs.push_back(std::make_unique<Labelled>(label));
    for (auto& o : objs) {
      actions.objects.Add(o.get());
      actions.order.push_back(o.get());
    }
  }
  std::vector<CString> Texts() const {
    std::vector<CString> t;
    for (const ExplorerLine& l : explorer.GetLines()) t.push_back(l.text);
    return t;
  }

  FakeActions actions;
  FakeList list;
  QExplorer explorer;
  std::vector<std::unique_ptr<Labelled>> objs;
};

TEST_F(ExplorerTest, ListsLabelledObjectsInOrderWithoutActingOnTheView) {
  list.top = 2;
  explorer.ReloadActiveView();
  EXPECT_EQ(Texts(), (std::vector<CString>{L"Rect 1", L"Rect 2", L"Rect 3", L"Rect 4"}));
  EXPECT_EQ(list.keptTop, 2);
  EXPECT_TRUE(actions.shown.empty()) << "refilling selects nothing in the view";
  EXPECT_EQ(QExplorer::GetInstance(), &explorer);

  // The object without a label has no line: removing it finds nothing.
  explorer.RemoveObject(objs[1].get());
  EXPECT_EQ(explorer.GetLines().size(), 4u);
  explorer.RemoveObject(objs[2].get());
  EXPECT_EQ(Texts(), (std::vector<CString>{L"Rect 1", L"Rect 3", L"Rect 4"}));
  explorer.AddObject(objs[1].get());
  explorer.AddObject(objs[2].get());
  EXPECT_EQ(Texts().back(), CString(L"Rect 2"));

  // The user's choice shows the object in the view; a double click its properties.
  explorer.OnSelectionChanged(1);
  ASSERT_EQ(actions.shown.size(), 1u);
  EXPECT_EQ(actions.shown[0], objs[3].get());
  explorer.OnDoubleClick();
  EXPECT_EQ(actions.properties, objs[3].get());
}

TEST_F(ExplorerTest, SelectingAnObjectMarksItsLineOnly) {
  explorer.ReloadActiveView();
  explorer.SelectObject(objs[3].get());
  EXPECT_EQ(list.selected, 2);
  explorer.SelectObject(objs[1].get());  // no line: unchanged
  EXPECT_EQ(list.selected, 2);
  explorer.SelectObject(nullptr);
  EXPECT_EQ(list.selected, -1);
  EXPECT_TRUE(actions.shown.empty());
}

TEST_F(ExplorerTest, DrawingOrderCommandsAreEnabledByThePlaceOfTheLine) {
  explorer.ReloadActiveView();
  EXPECT_FALSE(explorer.CanMoveBackwards());
  EXPECT_FALSE(explorer.CanMoveForward());
  explorer.SelectObject(objs[0].get());
  EXPECT_FALSE(explorer.CanMoveBackwards());
  EXPECT_TRUE(explorer.CanMoveForward());
  explorer.SelectObject(objs[4].get());
  EXPECT_TRUE(explorer.CanMoveBackwards());
  EXPECT_FALSE(explorer.CanMoveForward());

  explorer.MoveBackwards();
  EXPECT_EQ(Texts(), (std::vector<CString>{L"Rect 1", L"Rect 2", L"Rect 4", L"Rect 3"}));
  EXPECT_EQ(explorer.GetSelection(), 2);
  EXPECT_EQ(explorer.GetLines()[2].obj, objs[4].get());
}

TEST_F(ExplorerTest, DraggingALinePutsItsObjectJustBeforeTheTarget) {
  // The mark stands above its line; lines are Rect 1..4 (objs 0, 2, 3, 4).
  struct Case {
    int source, mark;
    CDrawObj *a, *b;
    std::vector<CString> after;
    int selection;
  };
  const std::vector<Case> cases = {
      {0, 3, objs[0].get(), objs[4].get(), {L"Rect 2", L"Rect 3", L"Rect 1", L"Rect 4"}, 2},
      {3, 0, objs[4].get(), objs[0].get(), {L"Rect 4", L"Rect 1", L"Rect 2", L"Rect 3"}, 0},
      {2, 1, objs[3].get(), objs[2].get(), {L"Rect 1", L"Rect 3", L"Rect 2", L"Rect 4"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.source << " onto " << c.mark);
    explorer.ReloadActiveView();
    actions.switched = {nullptr, nullptr};
    explorer.OnDragged(c.source, c.mark);
    EXPECT_EQ(actions.switched.first, c.a);
    EXPECT_EQ(actions.switched.second, c.b);
    EXPECT_EQ(Texts(), c.after);
    EXPECT_EQ(explorer.GetSelection(), c.selection);
    EXPECT_EQ(list.selected, c.selection);
  }
  // The moved line stays chosen: Delete acts on it.
  explorer.OnDeleteKey();
  EXPECT_EQ(actions.deletes, 1);

  // On itself, on the line after it (it already stands just before that one), without
  // a mark or from outside the lines: nothing moves.
  for (auto [source, mark] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {3, 4}, {1, -1}, {7, 1}, {-1, 2}}) {
    explorer.ReloadActiveView();
    actions.switched = {nullptr, nullptr};
    explorer.OnDragged(source, mark);
    EXPECT_EQ(actions.switched.first, nullptr) << source << " onto " << mark;
    EXPECT_EQ(Texts(), (std::vector<CString>{L"Rect 1", L"Rect 2", L"Rect 3", L"Rect 4"}));
  }
}

}  // namespace

namespace {

TEST_F(ExplorerTest, LinesOfObjectsTheDrawingNoLongerHoldsActOnNothing) {
  explorer.ReloadActiveView();
  ASSERT_EQ(explorer.GetLines().size(), 4u);
  explorer.OnSelectionChanged(1);
  const size_t shown = actions.shown.size();
  // The drawing replaced its objects (an undo) before the list was filled again.
  actions.objects.RemoveAll();
  explorer.OnDoubleClick();
  EXPECT_EQ(actions.properties, nullptr);
  explorer.OnDeleteKey();
  EXPECT_EQ(actions.deletes, 0);
  EXPECT_FALSE(explorer.CanMoveBackwards());
  explorer.OnDragged(0, 2);
  EXPECT_EQ(actions.switched.first, nullptr);
  explorer.OnSelectionChanged(2);
  EXPECT_EQ(actions.shown.size(), shown);
}

}  // namespace

namespace {

// A wire the wire tool has made but not yet started has nothing to show: no line, also
// when the list is refilled while the tool waits for the next wire.
TEST_F(ExplorerTest, AWireGetsItsLineOnceItHasPoints) {
  CSpoj begun;
  CSpoj drawn;
  drawn.AddPoint(CPoint(0, 0));
  drawn.AddPoint(CPoint(100, 0));
  actions.objects.Add(&begun);
  actions.objects.Add(&drawn);
  explorer.ReloadActiveView();
  ASSERT_EQ(explorer.GetLines().size(), 5u);
  EXPECT_EQ(explorer.GetLines().back().obj, &drawn);
  explorer.RemoveObject(&drawn);
  explorer.AddObject(&begun);
  EXPECT_EQ(explorer.GetLines().size(), 4u);
  actions.objects.RemoveAll();
}

}  // namespace
