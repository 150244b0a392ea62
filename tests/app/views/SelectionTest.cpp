// The editing view's selection: clicks with and without Shift and Ctrl, the rubber
// band in both directions, select all, the panes that follow, and the selection's own
// queries, walks and copies (clipboard bytes, duplicates).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Clipboard.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "ModelTestObj.h"
#include "SelectionPanes.h"
#include "SettingsTestUtil.h"
#include "ViewTestDocs.h"
#include "drawing/QFreeText.h"
#include "drawing/DrawRect.h"
#include "electrical/IAttributesHolder.h"
#include "shell/CCmdUI.h"
#include "shell/CFrameWnd.h"
#include "foundation/QSettings.h"
#include "shell/IShellUi.h"
#include "shell/ShellHelpers.h"
#include "tools/CDrawTool.h"

namespace {

using testutil::ModelTestObj;
using viewtest::FakePanes;
using viewtest::TestDoc;
using viewtest::TestView;

// An object with attribute texts (as placed symbols are): it records how its texts
// were selected.
class HolderObj : public ModelTestObj, public IAttributesHolder {
 public:
  using ModelTestObj::ModelTestObj;
  bool GetPositionOfValue(CRect&, const CString&) const override { return false; }
  QFontCollection* GetFontCollection() const override { return nullptr; }
  CPoint GetCenterPoint() const override { return GetPosition().CenterPoint(); }
  QAttributesHolder* Get_Attributes_Holder() override { return nullptr; }
  void SelectTypeRefAndAttributesAndRefTable(int selected) override { textsSelected.push_back(selected); }
  std::vector<int> textsSelected;
};

// A label that belongs to another object.
class SatelliteObj : public ModelTestObj {
 public:
  using ModelTestObj::ModelTestObj;
  bool IsSatelite() const override { return true; }
};

class SelectionTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    doc.model.OnNewDocument();
    doc.AddView(&view);
    view.SetWindow(&window);
    view.UpdateScrollSizes();
    a = Add(new QRect(CRect(100, 100, 300, 300), CDrawObj::shapeRectangle));
    b = Add(new QRect(CRect(1000, 100, 1200, 300), CDrawObj::shapeRectangle));
    c = Add(new QRect(CRect(100, 1000, 300, 1200), CDrawObj::shapeEllipse));
  }
  template <class T>
  T* Add(T* obj) {
    doc.Add(obj);
    return obj;
  }
  std::set<CDrawObj*> Selected() {
    std::set<CDrawObj*> out;
    const CSoucastky* list = doc.GetObjectsFromCurrentLayer();
    for (int i = 0; i < list->GetCount(); ++i)
      if (list->GetAt(i)->GetSelected()) out.insert(list->GetAt(i));
    return out;
  }
  CRect ClientOf(CRect docRect) {
    view.DocToClientRect(docRect);
    return docRect;
  }

  FakeShellUi ui;
  FakePanes panes;
  FakeViewWindow window{800, 600};
  TestDoc doc;
  TestView view;
  CDrawObj *a = nullptr, *b = nullptr, *c = nullptr;
};

// A click replaces the selection, Ctrl adds, Shift+Ctrl toggles (the select tool passes
// toggle with every click); the alignment reference follows.
TEST_F(SelectionTest, ClickShiftAndCtrlClickRules) {
  struct Case {
    const char* name;
    std::vector<int> before;  // indices into a, b, c
    int target;               // -1: no object
    bool add, toggle;
    std::vector<int> after;
    int reference;            // -1: none; -2: unchanged from before the call
  };
  const std::vector<Case> cases = {
      {"click selects alone", {0, 1}, 2, false, true, {2}, 2},
      {"click on a selected object keeps it alone", {0, 1}, 0, false, true, {0}, 0},
      {"ctrl adds", {0}, 1, true, true, {0, 1}, -2},
      {"adding to nothing makes the reference", {}, 1, true, true, {1}, 1},
      {"shift+ctrl on a selected one removes it", {0, 1}, 1, true, true, {0}, -1},
      {"adding a selected one without toggle keeps it, no reference", {0, 1}, 1, true, false, {0, 1}, -1},
      {"no object clears all", {0, 1, 2}, -1, false, false, {}, -1},
      {"no object with add clears nothing", {0, 1}, -1, true, false, {0, 1}, -1},
  };
  CDrawObj* objs[] = {a, b, c};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    view.Select(nullptr);
    for (int i : k.before) objs[i]->SetSelected(1);
    CDrawObj* sentinel = objs[2];
    view.SetAlignReference(sentinel);
    view.Select(k.target < 0 ? nullptr : objs[k.target], k.add, false, k.toggle);
    std::set<CDrawObj*> expected;
    for (int i : k.after) expected.insert(objs[i]);
    EXPECT_EQ(Selected(), expected);
    CDrawObj* ref = k.reference == -2 ? sentinel : k.reference == -1 ? nullptr : objs[k.reference];
    EXPECT_EQ(view.GetAlignReference(), ref);
  }
}

TEST_F(SelectionTest, ThePaneShowsOneObjectOrABatchAndIsClearedWithTheSelection) {
  view.Select(a);
  // One object: it registers its own rows.
  ASSERT_FALSE(panes.pane.Calls().empty());
  EXPECT_EQ(panes.pane.Calls().front().op, RecordingPropertyChanger::Op::SetSchematic);
  EXPECT_FALSE(panes.pane.RowIds().empty());
  EXPECT_TRUE(panes.pane.batches.empty());
  view.Select(b, true, false, true);
  ASSERT_EQ(panes.pane.batches.size(), 1u);
  EXPECT_EQ(panes.pane.batches[0], (std::vector<CDrawObj*>{a, b}));
  panes.pane.Reset();
  view.Select(nullptr);
  ASSERT_FALSE(panes.pane.Calls().empty());
  EXPECT_EQ(panes.pane.Calls().front().op, RecordingPropertyChanger::Op::Clear);
  ASSERT_FALSE(ui.statuses.empty());
  EXPECT_TRUE(ui.statuses.back().text.IsEmpty());
}

// The band may be dragged either way; it takes what it meets, and a band without height
// selects nothing but still clears the former selection.
TEST_F(SelectionTest, RubberBandInBothDirectionsAndDegenerate) {
  const CRect aroundA = ClientOf(CRect(50, 50, 400, 400));
  const CRect reversed(aroundA.right, aroundA.bottom, aroundA.left, aroundA.top);
  for (const CRect& band : {aroundA, reversed}) {
    view.Select(c);
    view.SelectWithinRect(band, false);
    EXPECT_EQ(Selected(), (std::set<CDrawObj*>{a}));
  }
  view.Select(c);
  view.SelectWithinRect(aroundA, true);
  EXPECT_EQ(Selected(), (std::set<CDrawObj*>{a, c}));

  CRect flat = ClientOf(CRect(50, 200, 1300, 200));
  ASSERT_EQ(flat.Height(), 0);
  view.SelectWithinRect(flat, false);
  EXPECT_TRUE(Selected().empty());
  // A band meeting two objects shows them as one batch.
  panes.pane.batches.clear();
  view.SelectWithinRect(ClientOf(CRect(0, 0, 1300, 400)), false);
  EXPECT_EQ(Selected(), (std::set<CDrawObj*>{a, b}));
  ASSERT_EQ(panes.pane.batches.size(), 1u);
}

TEST_F(SelectionTest, SymbolsOnlyBandTakesOnlyObjectsWithAttributes) {
  auto* holder = Add(new HolderObj("sym", CRect(150, 150, 250, 250)));
  view.SetSymbolsOnly(true);
  view.SelectWithinRect(ClientOf(CRect(50, 50, 400, 400)), false);
  EXPECT_EQ(Selected(), (std::set<CDrawObj*>{holder}));
  EXPECT_EQ(holder->textsSelected, std::vector<int>{1});
}

TEST_F(SelectionTest, SelectAllTakesTheCurrentLayerAndIsEnabledOnlyWithTheSelectTool) {
  doc.model.AddLayer(L"second");  // now current and empty
  auto* other = Add(new QRect(CRect(0, 0, 50, 50), CDrawObj::shapeRectangle));
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  view.ExecuteCommand(QCommonView::kCmdSelectAll);
  EXPECT_TRUE(other->GetSelected());
  EXPECT_FALSE(a->GetSelected());
  // All layers of the page.
  view.ExecuteCommand(QCommonView::kCmdSelectAllLayers);
  EXPECT_TRUE(a->GetSelected() && b->GetSelected() && c->GetSelected());

  CCmdUIState enabled(QCommonView::kCmdSelectAll);
  enabled.DoUpdate(&view);
  EXPECT_TRUE(enabled.enabled);
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapePan;
  CCmdUIState disabled(QCommonView::kCmdSelectAll);
  disabled.DoUpdate(&view);
  EXPECT_FALSE(disabled.enabled);
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
}

TEST_F(SelectionTest, TheFontBarShowsMixedValuesAsZeroAndTwo) {
  EFont f10;
  f10.SetSize(100);
  EFont f12 = f10;
  f12.SetSize(120);
  auto* t10 = Add(new QFreeText(CRect(0, 0, 100, 40), L"a", 1, 0, &f10, 0));
  auto* t12 = Add(new QFreeText(CRect(0, 100, 100, 140), L"b", 1, 0, &f12, 0));
  auto* fontless = Add(new ModelTestObj("line", CRect(0, 0, 10, 10)));
  fontless->SetSelected(1);
  t10->SetSelected(1);
  FontBarState one = view.GetSelectionFontState();
  EXPECT_TRUE(one.any);
  EXPECT_EQ(one.size, 100);  // the object before it has no font
  EXPECT_EQ(one.face, f10.GetFaceName());
  t12->SetSelected(1);
  FontBarState mixed = view.GetSelectionFontState();
  EXPECT_EQ(mixed.size, 0);
  EXPECT_EQ(mixed.face, f10.GetFaceName());
  view.Select(nullptr);
  EXPECT_FALSE(panes.fontBar.back().any);
}

// Deselecting repaints where the rotation handle of a text stood, above the text, also
// when the view is zoomed in: no handle is left behind on the page.
TEST_F(SelectionTest, DeselectingAllRepaintsTheRotationHandleAtAnyZoom) {
  EFont font;
  font.SetSize(100);
  auto* text = Add(new QFreeText(CRect(1000, 1000, 1400, 1100), L"Motor control", 1, 0, &font, 0));
  for (int zoom : {100, 200, 400}) {
    view.m_zoom = zoom;
    view.Select(text);
    CPoint handle = text->GetHandle(1);
    view.DocToClient(handle);
    window.invalidated.clear();
    view.Select(nullptr);
    bool covered = false;
    for (const CRect& r : window.invalidated) covered = covered || (r.PtInRect(handle) && r.PtInRect(handle + CSize(6, 6)) && r.PtInRect(handle - CSize(6, 6)));
    EXPECT_TRUE(covered) << zoom;
  }
}

TEST_F(SelectionTest, DeselectRepaintsTheObjectAndNullIsOnlyLogged) {
  view.Select(a);
  window.invalidated.clear();
  view.Deselect(a);
  EXPECT_FALSE(a->GetSelected());
  EXPECT_EQ(window.invalidated.size(), 2u);
  view.Deselect(nullptr);
  EXPECT_EQ(window.invalidated.size(), 2u);
}

// ---- the selection service

TEST_F(SelectionTest, QueriesCountSatellitesApartAndAskTheCurrentLayerOrPage) {
  QSelection& sel = view.GetSelection();
  auto* label = Add(new SatelliteObj("label", CRect(0, 0, 10, 10)));
  a->SetSelected(1);
  label->SetSelected(1);
  EXPECT_EQ(sel.GetSelectedCount(), 2);
  EXPECT_EQ(sel.GetSelectedCountNoSatellites(), 1);
  EXPECT_TRUE(sel.IsSingleSelection());
  EXPECT_EQ(sel.GetFirstSelected(), a);
  EXPECT_EQ(sel.GetSelectedAt(1), label);
  EXPECT_EQ(sel.GetSelectedAt(2), nullptr);
  // Two more selected on another layer: the page is no single selection any more.
  doc.model.AddLayer(L"second");
  Add(new QRect(CRect(0, 0, 5, 5), CDrawObj::shapeRectangle))->SetSelected(1);
  Add(new QRect(CRect(0, 0, 5, 5), CDrawObj::shapeRectangle))->SetSelected(1);
  doc.model.SetCurrentLayer(0);
  EXPECT_TRUE(sel.IsSingleSelection());
  EXPECT_FALSE(sel.IsSingleSelectionInPage());
  int inPage = 0;
  POSITION_DEEP pos = sel.GetHeadPositionDeepInPage();
  while (sel.GetNextSelectedInPage(pos)) ++inPage;
  EXPECT_EQ(inPage, 4);
  sel.DeselectAll();
  EXPECT_TRUE(sel.HasNoSelection());
  EXPECT_EQ(sel.GetFirstSelectedInPage(), nullptr);
}

TEST_F(SelectionTest, DeepWalkReachesSelectedChildren) {
  auto* group = Add(new ModelTestObj("group", CRect(0, 0, 100, 100)));
  ModelTestObj* child = group->AddChild("child");
  child->SetSelected(1);
  QSelection& sel = view.GetSelection();
  EXPECT_EQ(sel.GetSelectedCount(), 0);
  EXPECT_EQ(sel.GetSelectedCountDeep(), 1);
  POSITION_DEEP pos = sel.GetHeadPositionDeep();
  EXPECT_EQ(sel.GetNextSelected(pos), child);
  EXPECT_EQ(sel.GetNextSelected(pos), nullptr);
  EXPECT_FALSE(sel.HasNoSelection());
}

// The enabled states of the commands come from what the selection learnt in one walk of
// the page: asked again and again they walk nothing, and every change of the selection
// (a click, Ctrl and a click, a band, deselecting, a deletion, an undo, another layer,
// a child selected) shows in the next answer.
TEST_F(SelectionTest, EnabledStatesFollowEveryChangeAndRepeatedQuestionsWalkNothing) {
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
  doc.InitialCheckPoint();
  struct States {
    bool remove, properties, align, turn, colour;
    bool operator==(const States&) const = default;
  };
  auto states = [this] {
    auto enabled = [this](UINT id) {
      CCmdUIState ui(id);
      ui.DoUpdate(&view);
      return ui.enabled;
    };
    return States{enabled(QCommonView::kCmdDelete), enabled(QCommonView::kCmdProperties),
                  enabled(QCommonView::kAlignCommands[0]), enabled(QCommonView::kTurnCommands[2]),
                  enabled(QCommonView::kCmdFillColour)};
  };
  const States none{false, false, false, false, false};
  EXPECT_EQ(states(), none);
  // Repeated questions (an idle time after another) learn nothing new: no walk.
  const long walks = QSelection::GetWalkCount();
  for (int i = 0; i < 50; ++i) states();
  EXPECT_EQ(QSelection::GetWalkCount() - walks, 0);

  view.Select(a);
  EXPECT_TRUE(states().remove);
  EXPECT_TRUE(states().properties);
  EXPECT_FALSE(states().align);
  EXPECT_TRUE(states().turn);
  view.Select(b, true);
  EXPECT_TRUE(states().align);
  EXPECT_FALSE(states().properties);
  view.Deselect(b);
  EXPECT_FALSE(states().align);
  view.Select(nullptr);
  EXPECT_EQ(states(), none);
  view.SelectWithinRect(ClientOf(CRect(0, 0, 1300, 400)), false);
  EXPECT_TRUE(states().align);

  // A selected object deleted: the states follow the objects that are left.
  doc.RemoveFromModel(b);
  b = nullptr;
  EXPECT_FALSE(states().align);
  EXPECT_TRUE(states().properties);

  // An object added selected, then a step taken and undone: the objects are read anew,
  // none selected.
  Add(new QRect(CRect(2000, 2000, 2100, 2100), CDrawObj::shapeRectangle))->SetSelected(1);
  EXPECT_TRUE(states().align);
  doc.CheckPoint(L"test");
  view.Undo();
  EXPECT_EQ(states(), none);
  view.Select(doc.GetObjectsFromCurrentLayer()->GetAt(0));
  EXPECT_TRUE(states().properties);

  // Another layer: the commands of the current layer see nothing selected there, Delete
  // (every layer of the page) still does.
  doc.model.AddLayer(L"second");
  const States onOtherLayer = states();
  EXPECT_TRUE(onOtherLayer.remove);
  EXPECT_FALSE(onOtherLayer.properties);
  EXPECT_FALSE(onOtherLayer.colour);
  doc.model.SetCurrentLayer(0);
  EXPECT_TRUE(states().colour);

  // A child selected on its own counts in the deep count.
  view.Select(nullptr);
  auto* group = Add(new ModelTestObj("group", CRect(0, 0, 100, 100)));
  EXPECT_FALSE(view.GetSelection().GetSelectedCountDeep() > 0);
  group->AddChild("child")->SetSelected(1);
  EXPECT_EQ(view.GetSelection().GetSelectedCountDeep(), 1);
  EXPECT_FALSE(view.GetSelection().HasNoSelection());
}

TEST(QSelection, WithoutADocumentEveryQueryAnswersNeutrally) {
  QSelection sel;
  sel.SetDocument(nullptr);
  EXPECT_EQ(sel.GetDocument(), nullptr);
  EXPECT_EQ(sel.GetSelectedCount(), 0);
  EXPECT_EQ(sel.GetFirstSelected(), nullptr);
  EXPECT_FALSE(sel.IsSingleSelection());
  EXPECT_TRUE(sel.IsEmpty());
  const POSITION_DEEP head = sel.GetHeadPositionDeep();
  EXPECT_EQ(head.index, -1);
  EXPECT_TRUE(sel.CopyToBytes().empty());
  EXPECT_FALSE(sel.PasteXml(L"<document/>"));
}

TEST(QSelection, AnEmptyDocumentHasNoWalk) {
  TestDoc doc;
  doc.model.OnNewDocument();
  QSelection sel;
  sel.SetDocument(&doc);
  POSITION_DEEP head = sel.GetHeadPositionDeep();
  EXPECT_EQ(head.index, -1);
  EXPECT_EQ(head.child, -1);
  EXPECT_EQ(sel.GetNextSelected(head), nullptr);
  EXPECT_EQ(sel.GetHeadPositionDeepInPage().index, -1);
}

// The clipboard bytes: the archive form of one wide string, read back into another
// document's current layer, selected.
TEST_F(SelectionTest, ObjectsClipboardRoundTrip) {
  a->SetSelected(1);
  c->SetSelected(1);
  const std::vector<std::uint8_t> bytes = view.GetSelection().CopyToBytes();
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xFE);
  EXPECT_EQ(bytes[2], 0xFF);
  CString text;
  ASSERT_TRUE(UnarchiveWideString(bytes, text));
  EXPECT_EQ(text.Find(L"<document"), 0);
  EXPECT_GE(text.Find(L"currentLayer"), 0);

  MemoryClipboard clipboard;
  ASSERT_TRUE(clipboard.SetData(QSelection::kClipboardFormat, bytes));
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(clipboard.GetData(QSelection::kClipboardFormat, back));

  TestDoc target;
  target.model.OnNewDocument();
  QSelection into;
  into.SetDocument(&target);
  ASSERT_TRUE(into.PasteFromBytes(back));
  const CSoucastky* pasted = target.GetObjectsFromCurrentLayer();
  ASSERT_EQ(pasted->GetCount(), 2);
  EXPECT_EQ(pasted->GetAt(0)->GetPosition(), a->GetPosition());
  EXPECT_EQ(pasted->GetAt(1)->GetPosition(), c->GetPosition());
  EXPECT_TRUE(pasted->GetAt(0)->GetSelected() && pasted->GetAt(1)->GetSelected());
}

TEST_F(SelectionTest, BadClipboardBytesAndTextsAddNothing) {
  QSelection& sel = view.GetSelection();
  const int before = doc.GetObjectsFromCurrentLayer()->GetCount();
  std::vector<std::uint8_t> truncated = ArchiveWideString(L"<document><currentLayer/></document>");
  truncated.resize(truncated.size() - 3);
  EXPECT_FALSE(sel.PasteFromBytes(truncated));
  EXPECT_FALSE(sel.PasteFromBytes({}));
  EXPECT_FALSE(sel.PasteXml(L"not XML at all <<"));
  EXPECT_FALSE(sel.PasteEnvelope(L"<other/>"));
  EXPECT_EQ(doc.GetObjectsFromCurrentLayer()->GetCount(), before);
}

TEST(QSelection, ArchiveStringsShortLongAndNarrow) {
  // The length of a string of 300 code units takes the 16-bit form; of 100, one byte.
  auto head = [](size_t n) {
    std::vector<std::uint8_t> bytes = ArchiveWideString(CString(std::wstring(n, L'x')));
    return std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 6);
  };
  EXPECT_EQ(head(300), (std::vector<std::uint8_t>{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01}));
  const std::vector<std::uint8_t> shortHead = head(100);
  EXPECT_EQ(std::vector<std::uint8_t>(shortHead.begin(), shortHead.begin() + 4),
            (std::vector<std::uint8_t>{0xFF, 0xFE, 0xFF, 0x64}));
  CString text;
  ASSERT_TRUE(QSelection::DecodeArchiveString({3, 'a', 'b', 'c'}, text));
  EXPECT_EQ(text, CString(L"abc"));
  EXPECT_FALSE(QSelection::DecodeArchiveString({5, 'a', 'b'}, text));
}

// Duplicating in place: the copies are selected at the same places, the originals not.
TEST_F(SelectionTest, CloneSelectionLeavesTheCopiesSelected) {
  b->SetSelected(1);
  view.CloneSelection();
  const CSoucastky* list = doc.GetObjectsFromCurrentLayer();
  ASSERT_EQ(list->GetCount(), 4);
  EXPECT_FALSE(b->GetSelected());
  CDrawObj* copy = list->GetAt(3);
  EXPECT_TRUE(copy->GetSelected());
  EXPECT_EQ(copy->GetPosition(), b->GetPosition());
  EXPECT_GE(panes.explorerRefills, 1);
}

// Deleting the selection: the question (when asked for and wanted), the explorer's
// one-object mode, one undo step, and nothing at all without the select tool.
TEST_F(SelectionTest, DeleteSelectionAsksDeletesAndRecordsOneStep) {
  struct Case {
    const char* name;
    bool explorerMode, confirm;
    int confirmSetting;
    std::vector<int> answers;  // to the question
    bool selectTool;
    std::vector<int> left;     // indices into a, b, c still in the drawing
    int steps;
    int confirmAfter;
  };
  const std::vector<Case> cases = {
      {"no question when not asked for", false, false, 1, {}, true, {2}, 1, 1},
      {"no question when the settings say so", false, true, 0, {}, true, {2}, 1, 0},
      {"no keeps everything", false, true, 1, {IDNO}, true, {0, 1, 2}, 0, 1},
      {"yes with don't ask again switches the question off", false, true, 1, {IDYES | kDontAskAgainBit}, true, {2}, 1, 0},
      {"the explorer deletes the first selected object only", true, true, 1, {IDYES}, true, {1, 2}, 1, 1},
      {"another tool deletes nothing", false, false, 1, {}, false, {0, 1, 2}, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    for (CSoucastky* all = doc.GetObjectsFromCurrentLayer(); all->GetCount() > 0;)
      ASSERT_TRUE(doc.RemoveFromModel(all->GetAt(0)));
    CDrawObj* objs[] = {Add(new QRect(CRect(100, 100, 300, 300), CDrawObj::shapeRectangle)),
                        Add(new QRect(CRect(1000, 100, 1200, 300), CDrawObj::shapeRectangle)),
                        Add(new QRect(CRect(100, 1000, 300, 1200), CDrawObj::shapeEllipse))};
    objs[0]->SetSelected(1);
    objs[1]->SetSelected(1);
    QSettings::GetInstance()->SetConfirmDel(k.confirmSetting);
    ui.answers.assign(k.answers.begin(), k.answers.end());
    ui.messages.clear();
    Tools::CDrawTool::m_nCurrentShape = k.selectTool ? Tools::kShapeSelect : Tools::kShapeWire;
    const int steps = doc.GetUndoCount(), refills = panes.explorerRefills;
    view.DeleteSelection(k.explorerMode, k.confirm);
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;

    std::vector<CDrawObj*> expected;
    for (int i : k.left) expected.push_back(objs[i]);
    const CSoucastky* list = doc.GetObjectsFromCurrentLayer();
    std::vector<CDrawObj*> left;
    for (int i = 0; i < list->GetCount(); ++i) left.push_back(list->GetAt(i));
    EXPECT_EQ(left, expected);
    EXPECT_EQ(doc.GetUndoCount() - steps, k.steps);
    EXPECT_EQ(ui.messages.size(), k.answers.size());
    EXPECT_EQ(QSettings::GetInstance()->GetConfirmDel(), k.confirmAfter);
    if (k.steps) {
      EXPECT_GT(panes.explorerRefills, refills);
      EXPECT_TRUE(Selected().empty());
    }
  }
}

TEST_F(SelectionTest, SnippetFileRoundTrip) {
  const CString path = CString(testing::TempDir().c_str()) + L"selection.snippet";
  a->SetSelected(1);
  ASSERT_TRUE(view.GetSelection().SaveSnippet(path));
  TestDoc target;
  target.model.OnNewDocument();
  QSelection into;
  into.SetDocument(&target);
  ASSERT_TRUE(into.InsertSnippet(path));
  EXPECT_EQ(target.GetObjectsFromCurrentLayer()->GetCount(), 1);
  EXPECT_FALSE(into.InsertSnippet(path + L".missing"));
}

// ---- bringing objects into sight

class NavigationTest : public SelectionTest {
 protected:
  void SetUp() override {
    SelectionTest::SetUp();
    frame.SetActiveView(&view, false);
    SetMainFrameWnd(&frame);
  }
  void TearDown() override {
    SetMainFrameWnd(nullptr);
    SelectionTest::TearDown();
  }
  CFrameWnd frame;
};

TEST_F(NavigationTest, ShowingAnObjectSelectsItAloneAndFlashesIt) {
  a->SetSelected(1);
  ShowObjectInActiveView(c);
  EXPECT_EQ(Selected(), (std::set<CDrawObj*>{c}));
  EXPECT_TRUE(view.IsFlashing());
  // An object the document does not hold is left alone.
  QRect stranger(CRect(0, 0, 10, 10), CDrawObj::shapeRectangle);
  ShowObjectInActiveView(&stranger);
  EXPECT_EQ(Selected(), (std::set<CDrawObj*>{c}));
}

TEST_F(NavigationTest, GoingToAnObjectOnTheCurrentLayerRecordsNoStep) {
  const int steps = doc.GetUndoCount();
  GoToObjectInActiveView(b);
  EXPECT_EQ(Selected(), (std::set<CDrawObj*>{b}));
  EXPECT_TRUE(view.IsFlashing());
  EXPECT_EQ(doc.GetUndoCount(), steps);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(NavigationTest, ShowingSeveralFlashesTheirUnionAndAnEmptyListNothing) {
  ShowObjectsInActiveView({});
  EXPECT_FALSE(view.IsFlashing());
  ShowObjectsInActiveView({a, b});
  EXPECT_TRUE(view.IsFlashing());
}

}  // namespace
