// The layers panel without its window: adding and renaming through the layer-name
// dialog, deleting, moving and showing or hiding layers, each with its undo step.
#include <gtest/gtest.h>

#include "ActiveDiagram.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "SettingsTestUtil.h"
#include "documents/CSoucastky.h"
#include "documents/QLayer.h"
#include "drawing/DrawRect.h"
#include "foundation/QTranslator.h"
#include "panels/QPanelLayers.h"
#include "shell/CFrameWnd.h"
#include "shell/ShellHelpers.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

// Keeps what arrives through ILayersList so that tests can compare it with the document.
// GetSelection hands back the value stored last, whether by ShowLayers, SetSelection or a test.
class FakeLayersList : public ILayersList {
 public:
  void ShowLayers(const std::vector<LayerLine>& l, int selection) override {
    lines = l;
    selected = selection;
  }
  int GetSelection() const override { return selected; }
  void SetSelection(int index) override { selected = index; }
  void ShowLayerPreview(int index) override { previews.push_back(index); }

  std::vector<LayerLine> lines;
  int selected = -1;
  std::vector<int> previews;
};

class LayersPanelTest : public testutil::FreshSettingsTest {
 protected:
  // The diagram is opened and the list attached before FollowActiveView, so the list already holds
  // the document's layers when a test body starts.
  void SetUp() override {
    FreshSettingsTest::SetUp();
    testutil::OpenActiveDiagram(doc, view, window, frame);
    panel.AttachList(&list);
    panel.FollowActiveView();
  }
  // Runs before the fixture's members are destroyed, so the list is detached and the global main
  // frame cleared while both objects still exist.
  void TearDown() override {
    panel.AttachList(nullptr);
    SetMainFrameWnd(nullptr);
    FreshSettingsTest::TearDown();
  }
  std::vector<CString> Names() const {
    std::vector<CString> names;
    for (const LayerLine& l : list.lines) names.push_back(l.name);
    return names;
  }
  const QLayersCollection& Layers() const { return *doc.GetLayers(); }
  // The dialog answers with the names in turn; an empty one cancels.
  void Answer(std::vector<CString> answers) {
    // The lambda keeps its own copy of the answers and is mutable, so n counts on from call to
    // call. Each call is logged in asked before it is answered, so cancelled ones are logged too.
    dialogs.layerName = [this, answers, n = size_t(0)](const std::vector<CString>& names, int renamed,
                                                        CString& name) mutable {
      asked.push_back({names, renamed});
      // The comma expression steps past the empty answer and returns false. With "Wiring", "",
      // "Cables" the three calls accept, cancel and accept; calls after the last answer cancel as
      // well.
      if (n >= answers.size() || answers[n].IsEmpty()) return ++n, false;
      name = answers[n++];
      return true;
    };
  }
  // The list's selection is set before the panel is told, so GetSelection and the notified line
  // agree.
  void Choose(int line) {
    list.selected = line;
    panel.OnSelectionChanged(line);
  }

  FakeShellUi ui;
  FakeDialogs dialogs;
  FakeZoomBoxes boxes;
  FakeViewWindow window{800, 600};
  QSxeDoc doc;
  QSxeView view;
  CFrameWnd frame;
  FakeLayersList list;
  // Members are destroyed in reverse order, so the panel goes before the list, view and document
  // it worked with.
  QPanelLayers panel;
  // One entry for each dialog call: the names passed in, and the index of the layer being renamed,
  // or -1 when adding.
  std::vector<std::pair<std::vector<CString>, int>> asked;
};

TEST_F(LayersPanelTest, AddingAndRenamingGoThroughTheNameDialog) {
  const std::vector<CString> first = Names();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_FALSE(panel.IsEnabled(QPanelLayers::kCmdAdd)) << "no dialog yet";
  Answer({L"Wiring", L"", L"Cables"});
  ASSERT_TRUE(panel.IsEnabled(QPanelLayers::kCmdAdd));

  const int steps = doc.GetUndoCount();
  panel.Execute(QPanelLayers::kCmdAdd);
  EXPECT_EQ(Names(), (std::vector<CString>{first[0], L"Wiring"}));
  EXPECT_EQ(list.selected, 1);
  EXPECT_EQ(doc.GetCurrentLayerIndex(), 1);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, first);
  EXPECT_EQ(asked[0].second, -1);

  // Cancelled: nothing changes, nothing is recorded.
  panel.Execute(QPanelLayers::kCmdAdd);
  EXPECT_EQ(Names().size(), 2u);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);

  // A double click renames the current layer.
  panel.OnDoubleClick();
  EXPECT_EQ(Names(), (std::vector<CString>{first[0], L"Cables"}));
  EXPECT_EQ(asked.back().second, 1);
  EXPECT_EQ(doc.GetUndoCount(), steps + 2);
  // One undo takes back the rename alone; the added layer stays, under its earlier name.
  doc.Undo();
  EXPECT_EQ(Layers().GetAt(1)->GetName(), L"Wiring");
}

TEST_F(LayersPanelTest, ADeletedLayerComesBackWithItsObjects) {
  // This adds the layer past the panel, so FollowActiveView has to run before the list shows it.
  doc.GetDocShared()->AddLayer(L"Wiring");
  doc.Add(new QRect(CRect(100, 100, 400, 300), CDrawObj::shapeRectangle));
  panel.FollowActiveView();
  ASSERT_EQ(list.lines.size(), 2u);
  ASSERT_EQ(list.selected, 1);
  // The layer and its rectangle exist before this checkpoint, so the state the later undo returns
  // to holds both.
  doc.InitialCheckPoint();
  doc.SetModifiedFlag(false);
  const int steps = doc.GetUndoCount();

  // One answer is queued for each question. The step count is compared after both, so the refused
  // deletion must not have recorded a step.
  ui.answers.push_back(IDNO);
  panel.Execute(QPanelLayers::kCmdDelete);
  EXPECT_EQ(Layers().GetCount(), 2);
  ui.answers.push_back(IDYES);
  panel.Execute(QPanelLayers::kCmdDelete);
  EXPECT_EQ(Layers().GetCount(), 1);
  EXPECT_EQ(list.lines.size(), 1u);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  EXPECT_EQ(ui.messages.back(), QTranslator::GetTranslator()->TranslateString(L"ids_layer_del"));
  EXPECT_FALSE(panel.IsEnabled(QPanelLayers::kCmdDelete)) << "the last layer stays";

  doc.Undo();
  ASSERT_EQ(Layers().GetCount(), 2);
  EXPECT_EQ(Layers().GetAt(1)->GetName(), L"Wiring");
  EXPECT_EQ(Layers().GetAt(1)->GetObjects()->GetCount(), 1);
}

TEST_F(LayersPanelTest, ATickedBoxShowsOrHidesItsOwnLine) {
  doc.GetDocShared()->AddLayer(L"Wiring");
  doc.GetDocShared()->AddLayer(L"Notes");
  // Records the two added layers first, so the undo below takes back only the visibility change.
  doc.CheckPoint(L"layers");
  Choose(2);
  const int steps = doc.GetUndoCount();
  // The box of line 1 is cleared while line 2 is selected: line 1's layer hides.
  panel.OnCheckChanged(1, false);
  EXPECT_FALSE(Layers().GetAt(1)->GetVisible());
  EXPECT_TRUE(Layers().GetAt(2)->GetVisible());
  // The fake changes its lines only in ShowLayers, so this shows that the panel filled the list
  // again.
  EXPECT_FALSE(list.lines[1].visible);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  // The same state again is no change.
  panel.OnCheckChanged(1, false);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  doc.Undo();
  EXPECT_TRUE(Layers().GetAt(1)->GetVisible());
  doc.Redo();
  EXPECT_FALSE(Layers().GetAt(1)->GetVisible());
}

TEST_F(LayersPanelTest, ChoosingAndMovingLayersAreStepsOnlyWhenSomethingChanged) {
  doc.GetDocShared()->AddLayer(L"Wiring");
  doc.GetDocShared()->AddLayer(L"Notes");
  panel.FollowActiveView();
  const int steps = doc.GetUndoCount();
  Choose(2);
  EXPECT_EQ(doc.GetUndoCount(), steps) << "the current layer already";
  Choose(0);
  EXPECT_EQ(doc.GetCurrentLayerIndex(), 0);
  EXPECT_EQ(list.previews.back(), 0);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  doc.Undo();
  doc.Redo();
  EXPECT_EQ(doc.GetCurrentLayerIndex(), 0) << "redo switches again";

  // Undo and Redo were called on the document directly, so the list is filled again before the
  // move commands are tried.
  panel.Refill(&doc);
  EXPECT_FALSE(panel.IsEnabled(QPanelLayers::kCmdUp));
  // The first layer moves from 0 to 1, and both the current index and the selection go with it.
  panel.Execute(QPanelLayers::kCmdDown);
  const std::vector<CString> moved = Names();
  EXPECT_EQ(moved[1], Layers().GetAt(1)->GetName());
  EXPECT_EQ(doc.GetCurrentLayerIndex(), 1);
  EXPECT_EQ(list.selected, 1);
  const int afterMove = doc.GetUndoCount();
  // Asks only for growth, so the test does not fix how many steps a move takes.
  EXPECT_GT(afterMove, steps + 1);
  doc.Undo();
  panel.FollowActiveView();
  EXPECT_NE(Names(), moved);
}

}  // namespace
