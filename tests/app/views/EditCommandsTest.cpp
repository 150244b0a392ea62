// The editing view's commands on the selection, without a window: undo and redo,
// delete, turning, aligning, rotating with a copy, styles, the next layer, the font
// bar's commands, and the clipboard: copy, cut, paste of objects, text and pictures,
// the drawing as a picture, and moving to another layer.
#include <gtest/gtest.h>

#include <algorithm>

#include "Clipboard.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "KeyState.h"
#include "ModelTestObj.h"
#include "RasterImage.h"
#include "SelectionPanes.h"
#include "SettingsTestUtil.h"
#include "Surfaces.h"
#include "TestUtil.h"
#include "ViewTestDocs.h"
#include "documents/CSoucastky.h"
#include "documents/QLayer.h"
#include "drawing/CText.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/EFont.h"
#include "drawing/QFreeText.h"
#include "drawing/QImage.h"
#include "electrical/QAttributesHolder.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "shell/CCmdUI.h"
#include "tools/CDrawTool.h"

namespace {

using viewtest::FakePanes;
using viewtest::TestDoc;
using viewtest::TestView;

// A placed symbol as the turn command sees it: it turns in place and keeps a pin
// designation of its own outside the page's list.
class FakeSymbol : public testutil::ModelTestObj {
 public:
  // The label is only pointed to, not owned: the class has no destructor that frees it, so the
  // test that creates it must also delete it.
  FakeSymbol(const CRect& r, CDrawObj* pinLabel) : ModelTestObj("symbol", r), m_pin(pinLabel) {}
  bool IsCElem() override { return true; }
  int GetTurns() const override { return m_turns; }
  // The turn is stored as given, not added to the old one, and the rectangle stays unchanged. The
  // symbol's centre is therefore a fixed pivot for the pin positions a test expects.
  void Otoc(int turns) override { m_turns = turns; }
  // The label is appended and the vector is not cleared, so what the caller has already collected
  // is kept.
  void GetSatelittes(std::vector<CDrawObj*>& out) const override { out.push_back(m_pin); }

 private:
  CDrawObj* m_pin;
  int m_turns = 0;
};

// A clipboard that takes nothing.
class RefusingClipboard : public MemoryClipboard {
 public:
  // Reports failure and stores nothing. The rest is inherited, so a test can still ask which
  // formats are available and find none from the refused content.
  bool SetContent(const Content&) override { return false; }
};

// Makes a text in the pin font that the caller must place: either Add hands it to the document, or
// the test deletes it itself. The delete command skips such a text, which the deletion test relies
// on.
CText* PinText(const CRect& r) {
  return new CText(r, L"13", QAttributesHolder::kFontPins, 0, nullptr, 0, nullptr);
}

class EditCommandsTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    // These settings are written after the base set-up, so they hold whatever it prepared. Undo
    // must be on for Steps to count, and the delete question must be on for the tests that expect
    // it.
    QSettings::GetInstance()->SetUseUndo(1);
    QSettings::GetInstance()->SetConfirmDel(1);
    // The current tool is static and would carry over from an earlier test. Undo is enabled only
    // with the select tool, so it is set afresh here.
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    IClipboard::Install(&clipboard);
    doc.model.OnNewDocument();
    doc.AddView(&view);
    view.SetWindow(&window);
    view.UpdateScrollSizes();
    // The starting checkpoint comes last, once document, view and window are joined. Tests compare
    // Steps with a value read earlier and do not count from zero.
    doc.InitialCheckPoint();
  }
  void TearDown() override {
    // The installed clipboard is a plain pointer to a member of the fixture, so it is withdrawn
    // here while that member still exists.
    IClipboard::Install(nullptr);
    FreshSettingsTest::TearDown();
  }

  // Returns the pointer with its own type, so a test can go on calling QRect or QPoly methods.
  // Tests do not delete what they pass through here.
  template <class T>
  T* Add(T* obj) {
    doc.Add(obj);
    return obj;
  }
  QRect* Rect(const CRect& r, CDrawObj::Shape shape = CDrawObj::shapeRectangle) { return Add(new QRect(r, shape)); }
  // The size is in tenths of a point: 100 is a 10 point text, and typing "12" in the font bar
  // gives 120. The font is a local copy, so changing its size leaves the source font alone.
  QFreeText* Text(const CRect& r, int size) {
    EFont font = EFont::GetEfontNapis(1);
    font.SetSize(size);
    return Add(new QFreeText(r, L"text", 1, 0, &font, 0));
  }
  // Selecting null first drops the old selection, then the objects are added one at a time. The
  // order of the list is the order of selection, which matters to aligning, where the first
  // selected object is the reference. An empty list just clears.
  void SelectOnly(std::initializer_list<CDrawObj*> objects) {
    view.Select(nullptr);
    for (CDrawObj* obj : objects) view.Select(obj, true);
  }
  // A negative index means the current layer. The result is a snapshot in drawing order; a layer
  // that is null gives an empty vector, because the loop condition tests it before use.
  std::vector<CDrawObj*> Layer(int index = -1) {
    const QLayer* layer = index < 0 ? doc.model.GetLayers().GetAt(doc.model.GetCurrentLayerIndex())
                                    : doc.model.GetLayers().GetAt(index);
    std::vector<CDrawObj*> out;
    for (int i = 0; layer && i < layer->GetObjects()->GetCount(); ++i) out.push_back(layer->GetObjects()->GetAt(i));
    return out;
  }
  // Looks only at the current layer and returns the objects in layer order, not in the order they
  // were selected.
  std::vector<CDrawObj*> Selected() {
    std::vector<CDrawObj*> out;
    for (CDrawObj* obj : Layer())
      if (obj->GetSelected()) out.push_back(obj);
    return out;
  }
  // Asks the view for a command's menu state without running it. In the result, checked is 0 for
  // off, 1 for on and 2 for undecided, as with a selection of mixed values.
  CCmdUIState Update(UINT id) {
    CCmdUIState state(id);
    state.DoUpdate(&view);
    return state;
  }
  // Sends the command straight to the view without asking Update first, so a test can also run a
  // command whose menu item would be greyed.
  bool Run(UINT id) { return view.OnCmdMsg(id, CN_COMMAND, nullptr); }
  int Steps() const { return doc.GetUndoCount(); }
  // Expected messages are looked up by key, so the comparisons hold whatever language the
  // translator is using.
  CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

  CAppCore app;
  FakeShellUi ui;
  FakePanes panes;
  FakeDialogs dialogs;
  MemoryClipboard clipboard;
  // A client area of 800 by 600, so its middle is (400, 300), the point the text paste test
  // converts to document coordinates.
  FakeViewWindow window{800, 600};
  TestDoc doc;
  TestView view;
};

// ---- undo and redo

TEST_F(EditCommandsTest, UndoAndRedoClearThePaneFirstAndRefillEveryPane) {
  Rect(CRect(100, 100, 300, 300));
  // Add alone makes no undo step. This checkpoint records the rectangle, so that undo has a state
  // without it to go back to.
  doc.CheckPoint(L"added");
  EXPECT_FALSE(Update(QCommonView::kCmdRedo).enabled);
  ASSERT_TRUE(Update(QCommonView::kCmdUndo).enabled);
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeWire;
  EXPECT_FALSE(Update(QCommonView::kCmdUndo).enabled) << "only with the select tool";
  Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;

  // Earlier calls are forgotten here, so the first recorded call below is the first one made by
  // undo itself.
  panes.pane.Reset();
  // The counters may already have moved during set-up and the checkpoint, so only their growth is
  // compared.
  const int explorer = panes.explorerRefills, layers = panes.layersRefreshes, pages = panes.pagesRefreshes,
            cables = panes.cableManagerRefreshes;
  ASSERT_TRUE(Run(QCommonView::kCmdUndo));
  EXPECT_TRUE(Layer().empty());
  ASSERT_FALSE(panes.pane.Calls().empty());
  // The pane may be showing properties of objects that undo replaces, so its clearing has to come
  // before any other call on it.
  EXPECT_EQ(panes.pane.Calls().front().op, RecordingPropertyChanger::Op::Clear) << "the pane is cleared first";
  EXPECT_GT(panes.explorerRefills, explorer);
  EXPECT_GT(panes.layersRefreshes, layers);
  EXPECT_GT(panes.pagesRefreshes, pages);
  EXPECT_GT(panes.cableManagerRefreshes, cables);
  ASSERT_TRUE(Update(QCommonView::kCmdRedo).enabled);
  Run(QCommonView::kCmdRedo);
  EXPECT_EQ(Layer().size(), 1u);
}

// ---- delete

TEST_F(EditCommandsTest, TheDeleteKeyAsksAndDontAskAgainSwitchesTheQuestionOff) {
  CDrawObj* a = Rect(CRect(100, 100, 300, 300));
  CDrawObj* b = Rect(CRect(400, 100, 600, 300));
  SelectOnly({a, b});
  const int steps = Steps();
  // One answer carries both the button and the tick box: the Yes code combined with an extra bit.
  // The command has to separate them to delete and also switch the question off.
  ui.answers = {IDYES | kDontAskAgainBit};
  EXPECT_TRUE(view.OnKeyDown(VK_DELETE));
  EXPECT_EQ(ui.messages, std::vector<CString>{Tr(L"ids_confirm_del")});
  EXPECT_TRUE(Layer().empty());
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_EQ(QSettings::GetInstance()->GetConfirmDel(), 0);

  // The command deletes without asking.
  CDrawObj* c = Rect(CRect(100, 100, 300, 300));
  // The new rectangle has not been selected, and the deleted ones are gone, so there is nothing to
  // delete yet.
  EXPECT_FALSE(Update(QCommonView::kCmdDelete).enabled);
  // The question is switched on again, so the unchanged message count below shows that the command
  // itself does not ask, rather than that the setting kept it silent.
  QSettings::GetInstance()->SetConfirmDel(1);
  SelectOnly({c});
  EXPECT_TRUE(Update(QCommonView::kCmdDelete).enabled);
  Run(QCommonView::kCmdDelete);
  EXPECT_TRUE(Layer().empty());
  EXPECT_EQ(ui.messages.size(), 1u);
}

// An object that may not be deleted (a symbol's text, a link label) first in a rubber
// band no longer stops the deletion of the rest; when nothing can go, no step is recorded.
TEST_F(EditCommandsTest, UndeletableObjectsAreSkippedAndANothingDeletedRecordsNoStep) {
  // The label is added and selected before the rectangle, so the deletion meets the object it must
  // skip first.
  CDrawObj* label = Add(PinText(CRect(100, 100, 140, 120)));
  CDrawObj* rect = Rect(CRect(400, 100, 600, 300));
  SelectOnly({label, rect});
  int steps = Steps();
  Run(QCommonView::kCmdDelete);
  EXPECT_EQ(Layer(), std::vector<CDrawObj*>{label});
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_TRUE(Selected().empty());

  // The first deletion left nothing selected, so the label is selected again to try a selection in
  // which nothing can go.
  SelectOnly({label});
  steps = Steps();
  // The flag is cleared so that the check below speaks of this one command and not of the deletion
  // before it.
  doc.SetModifiedFlag(false);
  Run(QCommonView::kCmdDelete);
  EXPECT_EQ(Layer(), std::vector<CDrawObj*>{label});
  EXPECT_EQ(Steps(), steps);
  EXPECT_FALSE(doc.IsModified());
}

// ---- turning

TEST_F(EditCommandsTest, TurningSwingsPinDesignationsAboutTheSymbolAndTurnsEveryOtherObject) {
  CDrawObj* line = Rect(CRect(100, 100, 300, 100), CDrawObj::shapeLine);
  // Its centre is (1100, 1000), 100 to the right of the symbol's centre. A quarter turn takes it
  // 100 above the centre, to (1000, 900).
  CText* ownPin = PinText(CRect(1090, 990, 1110, 1010));  // the symbol's own, outside the list
  auto* symbol = Add(new FakeSymbol(CRect(900, 900, 1100, 1100), ownPin));
  // Its centre is (1100, 1050), an offset of (100, 50) from the symbol's centre. The turn makes
  // that (50, -100), which gives (1050, 900).
  CDrawObj* pin = Add(PinText(CRect(1090, 1040, 1110, 1060)));  // a pin designation selected with it
  CDrawObj* second = Rect(CRect(100, 500, 300, 500), CDrawObj::shapeLine);
  // One line comes before the symbol and one after it, so the turning is checked on both sides of
  // the symbol's special handling.
  SelectOnly({line, symbol, pin, second});
  const int steps = Steps();
  // The commands stand in steps of 45 degrees, so index 2 is 90 degrees.
  Run(QCommonView::kTurnCommands[2]);
  EXPECT_EQ(line->GetTurns(), 2);
  EXPECT_EQ(symbol->GetTurns(), 2);
  EXPECT_EQ(second->GetTurns(), 2) << "an object after the symbol turns too";
  // 90 degrees counterclockwise as seen (y grows downwards) about the centre (1000, 1000).
  EXPECT_EQ(pin->GetPosition().CenterPoint(), CPoint(1050, 900));
  EXPECT_EQ(ownPin->GetPosition().CenterPoint(), CPoint(1000, 900));
  EXPECT_EQ(pin->GetTurns(), 0) << "the text keeps reading upright";
  EXPECT_EQ(Steps(), steps + 1);
  // This label was never added to the document, so the test frees it, after the last command that
  // reaches it through the symbol.
  delete ownPin;

  // The menu ticks the common turn, or shows every turn undecided.
  SelectOnly({symbol});
  // The symbol's turn is set directly, with no command, so the ticks below must come from reading
  // the object.
  symbol->Otoc(1);
  EXPECT_EQ(Update(QCommonView::kTurnCommands[1]).checked, 1);
  EXPECT_EQ(Update(QCommonView::kTurnCommands[2]).checked, 0);
  // The symbol now has turn 1 and the line still has turn 2, so there is no common value to tick.
  SelectOnly({symbol, line});
  for (UINT id : QCommonView::kTurnCommands) EXPECT_EQ(Update(id).checked, 2) << id;
  view.Select(nullptr);
  EXPECT_FALSE(Update(QCommonView::kTurnCommands[0]).enabled);
}

// A selection holding a shape without a turn of its own (a polyline, a chord) turns as
// one piece about its centre by the item's angle, as Rotate By turns it; 0 degrees, and
// an angle an object cannot take, are greyed.
TEST_F(EditCommandsTest, AFixedAngleTurnsAMixedSelectionAsOnePieceAboutItsCentre) {
  auto* lead = Add(new QPoly(CRect(0, 0, 0, 0), CDrawObj::shapePolyline));
  lead->AddPoint(CPoint(0, 0));
  lead->AddPoint(CPoint(200, 0));
  QRect* body = Rect(CRect(300, 100, 500, 200));
  SelectOnly({lead, body});
  // The centre is read before the turn and used for the expected points, so the test does not
  // repeat how the view works it out.
  const CPoint centre = view.CentreOfSelection();
  EXPECT_FALSE(Update(QCommonView::kTurnCommands[0]).enabled) << "0 degrees turns nothing";
  for (int turn = 1; turn < 8; ++turn) {
    EXPECT_TRUE(Update(QCommonView::kTurnCommands[turn]).enabled) << turn;
    EXPECT_EQ(Update(QCommonView::kTurnCommands[turn]).checked, 0) << turn;
  }
  const int steps = Steps();
  Run(QCommonView::kTurnCommands[2]);
  // 90 degrees counterclockwise as seen (y grows downwards).
  const auto turned = [&](CPoint p) { return CPoint(centre.x + (p.y - centre.y), centre.y - (p.x - centre.x)); };
  EXPECT_EQ(lead->GetPoint(0).ToCPoint(), turned(CPoint(0, 0)));
  EXPECT_EQ(lead->GetPoint(1).ToCPoint(), turned(CPoint(200, 0)));
  EXPECT_EQ(body->GetPosition().CenterPoint(), turned(CPoint(400, 150)));
  // The angle is kept in tenths of a degree, so 900 is the quarter turn.
  EXPECT_EQ(body->GetAngle(), 900) << "the body turns with its leads";
  EXPECT_EQ(Steps(), steps + 1);

  // A chord alone turns too, by quarter turns: its rectangle stands up, its ends turn.
  QRect* chord = Rect(CRect(1000, 1000, 1200, 1100), CDrawObj::shapeChord);
  // The offsets count from the centre (1100, 1050): the start lies at the middle of the right
  // edge, the end at the middle of the top edge. After the turn they become (0, -100) and (-50,
  // 0).
  chord->SetStartOffset(CSize(100, 0));
  chord->SetEndOffset(CSize(0, -50));
  SelectOnly({chord});
  EXPECT_TRUE(Update(QCommonView::kTurnCommands[2]).enabled);
  EXPECT_FALSE(Update(QCommonView::kTurnCommands[1]).enabled) << "an elliptic chord cannot take 45 degrees";
  const CPoint pivot = view.CentreOfSelection();
  const CPoint own(1100, 1050);
  // The distance the chord's own centre travels when it swings about the pivot. It is zero when
  // the pivot is that centre, so the expected rectangle holds in either case.
  const CPoint moved(pivot.x + (own.y - pivot.y) - own.x, pivot.y - (own.x - pivot.x) - own.y);
  Run(QCommonView::kTurnCommands[2]);
  // The 200 by 100 rectangle stood up about its own centre (1100, 1050) becomes 100 wide and 200
  // high, before the shift of that centre is added.
  CRect upright(1050, 950, 1150, 1150);
  upright.OffsetRect(moved.x, moved.y);
  EXPECT_EQ(chord->GetPosition(), upright);
  EXPECT_EQ(chord->GetStartOffset(), CSize(0, -100));
  EXPECT_EQ(chord->GetEndOffset(), CSize(-50, 0));
  EXPECT_EQ(Steps(), steps + 2);
}

// Rotate By a whole number of turns (0, 360, -720 degrees) changes nothing and records
// nothing, with or without a copy (the dialog accepted as it opens: 0 degrees, a copy);
// Delete with nothing selected asks nothing and records nothing.
TEST_F(EditCommandsTest, ACommandThatChangesNothingRecordsNothing) {
  QRect* rect = Rect(CRect(100, 100, 300, 200));
  // The rectangle gets its own step first, so that the count and the cleared flag below describe
  // only the commands under test.
  doc.CheckPoint(L"added");
  doc.SetModifiedFlag(false);
  const int steps = Steps();
  SelectOnly({rect});
  // The request is accepted untouched, so the command works with the values it proposed itself.
  dialogs.rotate = [](IDialogs::RotateRequest&) { return true; };
  Run(QCommonView::kCmdRotateBy);
  EXPECT_EQ(Layer().size(), 1u) << "no copy on top of the original";
  EXPECT_EQ(Steps(), steps);
  // Both whole turns and zero are tried with and without a copy. 360 and -720 are not zero as
  // numbers, so a plain comparison of the angle with 0 would not catch them.
  for (bool copy : {false, true})
    for (int angle : {0, 360, -720}) {
      SelectOnly({rect});
      dialogs.rotate = [angle, copy](IDialogs::RotateRequest& r) {
        r.angle = angle;
        r.copy = copy;
        return true;
      };
      Run(QCommonView::kCmdRotateBy);
      EXPECT_EQ(rect->GetPosition(), CRect(100, 100, 300, 200)) << angle << copy;
      EXPECT_EQ(Layer().size(), 1u) << angle << copy;
      EXPECT_EQ(Steps(), steps) << angle << copy;
    }
  EXPECT_FALSE(doc.IsModified());
  view.Select(nullptr);
  // The key still counts as handled with nothing selected. The question is switched on in SetUp,
  // so its absence below is the command's own doing.
  EXPECT_TRUE(view.OnKeyDown(VK_DELETE));
  EXPECT_TRUE(ui.messages.empty()) << "no question";
  EXPECT_EQ(Layer().size(), 1u);
  EXPECT_EQ(Steps(), steps);
  EXPECT_FALSE(doc.IsModified());
}

// ---- aligning, rotating, styles, layers

TEST_F(EditCommandsTest, AligningLeftKeepsTheReferenceInPlace) {
  CDrawObj* a = Rect(CRect(100, 100, 300, 300));
  CDrawObj* b = Rect(CRect(500, 400, 600, 500));
  CDrawObj* c = Rect(CRect(900, 700, 1000, 800));
  // This rectangle is selected first although it was added second, which tells the order of
  // selection apart from the order in the layer.
  SelectOnly({b});
  EXPECT_FALSE(Update(QCommonView::kAlignCommands[0]).enabled) << "one object has nothing to align to";
  view.Select(a, true);
  view.Select(c, true);
  ASSERT_TRUE(Update(QCommonView::kAlignCommands[0]).enabled);
  const int steps = Steps();
  Run(QCommonView::kAlignCommands[0]);
  EXPECT_EQ(b->GetPosition(), CRect(500, 400, 600, 500)) << "the first selected object stays";
  // Only the left edge moves to 500. The width of 200 and the vertical position stay, so 100 to
  // 300 becomes 500 to 700.
  EXPECT_EQ(a->GetPosition(), CRect(500, 100, 700, 300));
  EXPECT_EQ(c->GetPosition(), CRect(500, 700, 600, 800));
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(EditCommandsTest, RotatingWithACopyTurnsTheCopyAndKeepsTheClipboard) {
  CDrawObj* a = Rect(CRect(100, 100, 300, 200));
  SelectOnly({a});
  // No handler is set in the fake dialogs yet, and the command is greyed when there is nothing to
  // ask the user with.
  EXPECT_FALSE(Update(QCommonView::kCmdRotateBy).enabled) << "no rotate dialog";
  std::vector<IDialogs::RotateRequest> asked;
  dialogs.rotate = [&](IDialogs::RotateRequest& r) {
    // The request is stored before it is changed, so the checks below see what the command
    // proposed. The copy field is left alone, which accepts the proposed copy.
    asked.push_back(r);
    r.angle = 90;
    r.centre = CPoint(0, 0);
    return true;
  };
  ASSERT_TRUE(Update(QCommonView::kCmdRotateBy).enabled);
  // A text is put there beforehand, so a copy made by way of the clipboard would show as its loss.
  clipboard.SetData(IClipboard::kText, IClipboard::TextBytes(L"kept"));
  const int steps = Steps();
  Run(QCommonView::kCmdRotateBy);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].angle, 0);
  EXPECT_EQ(asked[0].centre, CPoint(200, 150)) << "the selection's centre";
  EXPECT_TRUE(asked[0].copy) << "a copy is proposed at first";
  const std::vector<CDrawObj*> layer = Layer();
  ASSERT_EQ(layer.size(), 2u);
  EXPECT_EQ(a->GetPosition(), CRect(100, 100, 300, 200)) << "the original stays where it was";
  // A quarter turn about (0, 0) takes the middle (200, 150) to (150, -200).
  EXPECT_NE(layer[1]->GetPosition().CenterPoint(), CPoint(200, 150)) << "the copy turned about (0, 0)";
  EXPECT_TRUE(layer[1]->GetSelected() && !a->GetSelected()) << "the turned copy is selected";
  EXPECT_EQ(Steps(), steps + 1);
  CString text;
  EXPECT_TRUE(clipboard.GetText(text) && text == L"kept") << "the clipboard is not used";

  // Without the copy the choice is remembered for next time.
  dialogs.rotate = [&](IDialogs::RotateRequest& r) {
    asked.push_back(r);
    r.angle = 30;
    r.copy = false;
    return true;
  };
  Run(QCommonView::kCmdRotateBy);
  // The second run is the one that matters: its request is recorded as the dialog opens, so it
  // shows the choice left by the first.
  Run(QCommonView::kCmdRotateBy);
  EXPECT_EQ(Layer().size(), 2u);
  EXPECT_FALSE(asked.back().copy);
}

// Several shapes turn as one piece about the middle of all they cover, the point Rotate
// By offers: not about a point drawn towards a shape whose middle lies off the middle of
// the selection. A turned polygon's rectangle follows its points.
TEST_F(EditCommandsTest, SeveralShapesTurnAboutTheMiddleOfWhatTheyCover) {
  QRect* body = Rect(CRect(0, 0, 200, 100));
  auto* wedge = Add(new QPoly(CRect(300, 0, 300, 0), CDrawObj::shapePolygon));
  for (const CPoint& p : {CPoint(300, 0), CPoint(400, 0), CPoint(350, 200)}) wedge->AddPoint(p);
  // The polygon was created with an empty rectangle. Recalculating makes it cover its points,
  // (300, 0) to (400, 200), which the middle of the selection depends on.
  wedge->RecalcBounds();
  SelectOnly({body, wedge});
  std::vector<IDialogs::RotateRequest> asked;
  dialogs.rotate = [&](IDialogs::RotateRequest& r) {
    asked.push_back(r);
    r.angle = 90;
    r.copy = false;
    return true;
  };
  Run(QCommonView::kCmdRotateBy);
  ASSERT_EQ(asked.size(), 1u);
  // The middles of the two shapes are (100, 50) and (350, 100), whose average would be (225, 75).
  // The expected point comes from the joint rectangle instead.
  EXPECT_EQ(asked[0].centre, CPoint(200, 100)) << "the middle of (0, 0)-(400, 200)";
  // 90 degrees counterclockwise as seen (y grows downwards) about (200, 100).
  EXPECT_EQ(body->GetPosition().CenterPoint(), CPoint(150, 200));
  EXPECT_EQ(body->GetAngle(), 900);
  // From (200, 100) the point (300, 0) has the offset (100, -100), which turns into (-100, -100)
  // and so lands on (100, 0).
  EXPECT_EQ(wedge->GetPoint(0).ToCPoint(), CPoint(100, 0));
  EXPECT_EQ(wedge->GetPoint(2).ToCPoint(), CPoint(300, -50));
  EXPECT_EQ(wedge->GetPosition(), CRect(100, -100, 300, 0)) << "the rectangle of the turned points";

  // The -90° item turns them back as one piece about the same point.
  Run(QCommonView::kTurnCommands[6]);
  EXPECT_EQ(body->GetPosition(), CRect(0, 0, 200, 100));
  EXPECT_EQ(wedge->GetPosition(), CRect(300, 0, 400, 200));
}

TEST_F(EditCommandsTest, CopiedStylesGoOnOtherObjectsAndIntoTheLibrary) {
  QRect* a = Rect(CRect(100, 100, 300, 300));
  QRect* b = Rect(CRect(400, 100, 600, 300));
  a->SetLineColor(RGB(255, 0, 0));
  SelectOnly({a});
  EXPECT_FALSE(Update(QCommonView::kCmdPasteStyle).enabled) << "nothing copied yet";
  Run(QCommonView::kCmdCopyStyle);
  EXPECT_FALSE(app.GetCopiedStyle().IsEmpty());
  // Copying a style also offers it to the styles pane as a temporary one, besides keeping it in
  // the application for pasting.
  ASSERT_EQ(panes.temporaryStyles.size(), 1u);
  EXPECT_EQ(panes.temporaryStyles[0].m_props.m_lineColor, RGB(255, 0, 0));
  SelectOnly({b});
  const int steps = Steps();
  Run(QCommonView::kCmdPasteStyle);
  EXPECT_EQ(b->GetObjProps().m_lineColor, RGB(255, 0, 0));
  EXPECT_EQ(Steps(), steps + 1);
  // Objects that have the style already: no step, whether pasted again or on the source.
  for (CDrawObj* again : {static_cast<CDrawObj*>(b), static_cast<CDrawObj*>(a)}) {
    SelectOnly({again});
    Run(QCommonView::kCmdPasteStyle);
    EXPECT_EQ(Steps(), steps + 1);
  }
  SelectOnly({b});

  // The library's chosen style; the library is saved however the dialog ends.
  EXPECT_FALSE(Update(QCommonView::kCmdStylesLibrary).enabled);
  // The dialog handler captures this by reference, so changing it later makes the same handler
  // report a cancel.
  bool choose = true;
  dialogs.stylesLibrary = [&](QStyle& style) {
    // Starts from the object's present properties and changes only the line colour. The first run
    // therefore differs in one value, and the second in none.
    style.m_props = b->GetObjProps();
    style.m_props.m_lineColor = RGB(0, 0, 255);
    return choose;
  };
  Run(QCommonView::kCmdStylesLibrary);
  EXPECT_EQ(b->GetObjProps().m_lineColor, RGB(0, 0, 255));
  EXPECT_EQ(Steps(), steps + 2);
  Run(QCommonView::kCmdStylesLibrary);
  EXPECT_EQ(Steps(), steps + 2) << "the chosen style is there already";
  choose = false;
  Run(QCommonView::kCmdStylesLibrary);
  // Three runs, three saves: one changed the object, one found the style already there, and one
  // was cancelled.
  EXPECT_EQ(panes.stylesSaved, 3);
}

TEST_F(EditCommandsTest, F4GoesToTheNextLayerAndFromTheLastToTheFirst) {
  const int steps = Steps();
  Run(QCommonView::kCmdNextLayer);
  EXPECT_EQ(doc.GetCurrentLayerIndex(), 0);
  EXPECT_EQ(Steps(), steps) << "one layer: nothing";
  doc.model.AddLayer(L"2");
  doc.model.AddLayer(L"3");
  // Adding a layer makes it current, so the test starts on the last one, where the next step has
  // to wrap to the first.
  ASSERT_EQ(doc.GetCurrentLayerIndex(), 2);
  Run(QCommonView::kCmdNextLayer);
  EXPECT_EQ(doc.GetCurrentLayerIndex(), 0);
  Run(QCommonView::kCmdNextLayer);
  EXPECT_EQ(doc.GetCurrentLayerIndex(), 1);
  // The two real changes of layer count. The run with a single layer does not, and neither do the
  // layers added directly to the model.
  EXPECT_EQ(Steps(), steps + 2);
}

TEST_F(EditCommandsTest, TheLayerNameDialogAddsALayerOrRenamesTheCurrentOne) {
  EXPECT_EQ(view.AddLayer(false), -1) << "no dialog";
  std::vector<int> renamed;
  CString answer = L"Wiring";
  dialogs.layerName = [&](const std::vector<CString>& names, int index, CString& name) {
    // The index tells the dialog what is being done: -1 for a new layer, the layer's own index for
    // a rename.
    renamed.push_back(index);
    EXPECT_EQ(static_cast<int>(names.size()), doc.model.GetLayers().GetCount());
    name = answer;
    // An empty answer plays the cancelled dialog.
    return !answer.IsEmpty();
  };
  EXPECT_EQ(view.AddLayer(false), 1);
  EXPECT_EQ(doc.GetCurrentLayerName(), CString(L"Wiring"));
  answer = L"Power";
  EXPECT_EQ(view.AddLayer(true), 1);
  EXPECT_EQ(doc.GetCurrentLayerName(), CString(L"Power"));
  EXPECT_EQ(doc.model.GetLayers().GetCount(), 2);
  answer.Empty();
  EXPECT_EQ(view.AddLayer(false), -1) << "cancelled";
  // The very first call had no dialog to record it, so three entries remain: adding, renaming
  // layer 1, and the cancelled adding.
  EXPECT_EQ(renamed, (std::vector<int>{-1, 1, -1}));
}

// ---- the font bar

TEST_F(EditCommandsTest, FontSizesTypedRecordAStepPerTextAndFromTheListOne) {
  CDrawObj* texts[] = {Text(CRect(100, 100, 300, 150), 100), Text(CRect(100, 300, 300, 350), 100),
                       Text(CRect(100, 500, 300, 550), 100)};
  SelectOnly({texts[0], texts[1], texts[2]});
  int steps = Steps();
  panes.bar.TypeSize(L"12");
  view.ApplyFontSize(true);
  for (CDrawObj* t : texts) EXPECT_EQ(t->GetEfont()->GetSize(), 120);
  // A typed size is recorded text by text, so three texts give three steps. Choosing from the list
  // below changes them all in one.
  EXPECT_EQ(Steps(), steps + 3);

  steps = Steps();
  const auto& sizes = QFontToolBar::SizeEntries();
  // The position is looked up by its text, so the test does not depend on where 14 stands in the
  // list.
  panes.bar.ChooseSize(static_cast<int>(std::find(sizes.begin(), sizes.end(), CString(L"14")) - sizes.begin()));
  Run(QFontToolBar::kCmdSize);
  for (CDrawObj* t : texts) EXPECT_EQ(t->GetEfont()->GetSize(), 140);
  EXPECT_EQ(Steps(), steps + 1);

  // A size that is no font size changes nothing.
  steps = Steps();
  panes.bar.TypeSize(L"3");
  view.ApplyFontSize(true);
  EXPECT_EQ(texts[0]->GetEfont()->GetSize(), 140);
  EXPECT_EQ(Steps(), steps);
}

TEST_F(EditCommandsTest, StyleButtonsSwitchAMixedSelectionOnAndTheBarFollows) {
  QFreeText* plain = Text(CRect(100, 100, 300, 150), 100);
  QFreeText* bold = Text(CRect(100, 300, 300, 350), 100);
  // Made bold directly on the object, so the selection starts out mixed.
  bold->OnFormatFontBold(true);
  SelectOnly({plain, bold});
  EXPECT_EQ(panes.bar.GetBold(), 2);
  EXPECT_EQ(Update(QFontToolBar::kCmdBold).checked, 2);
  // A mixed selection becomes all bold first. Only the next press, with the whole selection bold,
  // switches it off.
  Run(QFontToolBar::kCmdBold);
  EXPECT_TRUE(plain->GetEfont()->GetBold() && bold->GetEfont()->GetBold());
  EXPECT_EQ(panes.bar.GetBold(), 1);
  Run(QFontToolBar::kCmdBold);
  EXPECT_FALSE(plain->GetEfont()->GetBold() || bold->GetEfont()->GetBold());

  panes.bar.Create({L"DejaVu Sans"});
  panes.bar.ChooseFace(1);
  const int steps = Steps();
  Run(QFontToolBar::kCmdFace);
  EXPECT_EQ(plain->GetEfont()->GetFaceName(), CString(L"DejaVu Sans"));
  EXPECT_EQ(Steps(), steps + 1);

  Run(QFontToolBar::kCmdAlignRight);
  EXPECT_EQ(plain->GetZarovnani(), 6);
  EXPECT_EQ(Update(QFontToolBar::kCmdAlignRight).checked, 1);
  EXPECT_EQ(Update(QFontToolBar::kCmdAlignLeft).checked, 0);
}

// ---- the clipboard

TEST_F(EditCommandsTest, CutDeletesOnlyWhatTheClipboardTook) {
  CDrawObj* a = Rect(CRect(100, 100, 300, 300));
  SelectOnly({a});
  RefusingClipboard refusing;
  // The refusing clipboard is local to this test, so the fixture's own is installed again before
  // it goes out of scope.
  IClipboard::Install(&refusing);
  int steps = Steps();
  Run(QCommonView::kCmdCut);
  // Cutting copies first and deletes only after that has succeeded; otherwise the objects would be
  // lost from both places.
  EXPECT_EQ(Layer(), std::vector<CDrawObj*>{a});
  EXPECT_EQ(Steps(), steps);
  ASSERT_FALSE(ui.statuses.empty());
  EXPECT_EQ(ui.statuses.back().text, Tr(L"ids_clipboard_failed"));
  EXPECT_TRUE(ui.statuses.back().severe);

  IClipboard::Install(&clipboard);
  Run(QCommonView::kCmdCut);
  EXPECT_TRUE(Layer().empty());
  EXPECT_EQ(Steps(), steps + 1);
  EXPECT_TRUE(clipboard.IsFormatAvailable(QSelection::kClipboardFormat));
  steps = Steps();
  ASSERT_TRUE(Update(QCommonView::kCmdPaste).enabled);
  Run(QCommonView::kCmdPaste);
  ASSERT_EQ(Layer().size(), 1u);
  EXPECT_EQ(Layer()[0]->GetPosition(), CRect(100, 100, 300, 300)) << "in place: the pointer is not over the view";
  EXPECT_TRUE(Layer()[0]->GetSelected());
  // Dropped where it is (Esc leaves a paste there): the paste's one step.
  EXPECT_EQ(Steps(), steps);
  view.OnEscape();
  EXPECT_EQ(Layer().size(), 1u);
  EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(EditCommandsTest, ObjectsAndTextOnTheClipboardBothPaste) {
  CDrawObj* a = Rect(CRect(100, 100, 300, 300));
  SelectOnly({a});
  IClipboard::Content content;
  // Both formats go in together as one content, as a program may offer them, so the paste has
  // objects and text to choose from.
  content[QSelection::kClipboardFormat] = view.GetSelection().CopyToBytes();
  content[IClipboard::kText] = IClipboard::TextBytes(L"pasted text");
  clipboard.SetContent(content);
  const int steps = Steps();
  Run(QCommonView::kCmdPaste);
  const std::vector<CDrawObj*> layer = Layer();
  // The original, its pasted copy and the new text, in that order.
  ASSERT_EQ(layer.size(), 3u);
  EXPECT_FALSE(a->GetSelected());
  EXPECT_TRUE(layer[1]->GetSelected()) << "the pasted objects are the selection";
  EXPECT_EQ(layer[1]->GetPosition(), a->GetPosition());
  ASSERT_TRUE(layer[2]->IsFreeText());
  EXPECT_EQ(layer[2]->GetText(), CString(L"pasted text"));
  // The middle of the 800 by 600 window in client coordinates, converted in place to the
  // document's.
  CPoint centre(400, 300);
  view.ClientToDoc(centre, true);
  EXPECT_EQ(layer[2]->GetPosition().CenterPoint().x, centre.x) << "in the middle of the window";
  view.OnEscape();
  EXPECT_EQ(Layer().size(), 3u);
  EXPECT_EQ(Steps(), steps + 1) << "one step holds both";
}

TEST_F(EditCommandsTest, FileListsPasteOneImageAndNeverTheirPathText) {
  testutil::TempDir dir;
  // The paths are kept in the stored form, the form in which the file list below names them.
  const CString one = FileSys::ToStoredPath(dir / "one.png"), two = FileSys::ToStoredPath(dir / "two.png");
  {
    CImageSurface picture(40, 30, RGB(200, 30, 30));
    ASSERT_TRUE(picture.SavePng(dir / "one.png"));
    ASSERT_TRUE(picture.SavePng(dir / "two.png"));
  }
  auto images = [&] {
    const std::vector<CDrawObj*> layer = Layer();
    return std::count_if(layer.begin(), layer.end(), [](CDrawObj* o) { return o->IsQImage() != 0; });
  };
  auto texts = [&] {
    const std::vector<CDrawObj*> layer = Layer();
    return std::count_if(layer.begin(), layer.end(), [](CDrawObj* o) { return o->IsFreeText() != 0; });
  };
  // Builds a file list as the clipboard holds it: the paths as text, with a line end after each
  // one.
  auto lines = [](std::initializer_list<CString> paths) {
    CString all;
    for (const CString& p : paths) all += p + L"\n";
    return IClipboard::TextBytes(all);
  };
  // The path is offered as text as well, as file managers do. Without the check for a file list it
  // would be pasted as a text object.
  clipboard.SetContent({{IClipboard::kFiles, lines({one, two})}, {IClipboard::kText, IClipboard::TextBytes(one)}});
  Run(QCommonView::kCmdPaste);
  EXPECT_EQ(images(), 0) << "two files are no image to paste";
  EXPECT_EQ(texts(), 0) << "a file manager's path text is skipped";
  clipboard.SetContent({{IClipboard::kFiles, lines({one})}, {IClipboard::kText, IClipboard::TextBytes(one)}});
  Run(QCommonView::kCmdPaste);
  EXPECT_EQ(images(), 1);
  EXPECT_EQ(texts(), 0);

  // A picture another program put.
  CImageSurface picture(20, 10, RGB(0, 0, 255));
  const std::string png = picture.PngBytes();
  clipboard.SetData(IClipboard::kPng, std::vector<std::uint8_t>(png.begin(), png.end()));
  Run(QCommonView::kCmdPaste);
  EXPECT_EQ(images(), 2);
  // Damaged picture bytes paste nothing.
  clipboard.SetData(IClipboard::kPng, {0x89, 'P', 'N', 'G', 1, 2});
  Run(QCommonView::kCmdPaste);
  EXPECT_EQ(images(), 2);
}

TEST_F(EditCommandsTest, TheDrawingGoesToTheClipboardAsSvgAndPngWithoutUnprintedHelperLines) {
  EXPECT_FALSE(Update(QCommonView::kCmdCopyImage).enabled) << "an empty drawing";
  Rect(CRect(100, 100, 300, 300));
  Rect(CRect(500, 200, 700, 400));
  // Helper lines are shown on the screen but not printed. The command has to hide them for the
  // picture and then restore the static switch.
  CDrawObj::m_bShow_helper_lines = true;
  CDrawObj::m_b_print_helper_lines = false;
  ASSERT_TRUE(Update(QCommonView::kCmdCopyImage).enabled);
  Run(QCommonView::kCmdCopyImage);
  EXPECT_TRUE(CDrawObj::m_bShow_helper_lines) << "shown again afterwards";
  std::vector<std::uint8_t> svg, png;
  ASSERT_TRUE(clipboard.GetData(IClipboard::kSvg, svg));
  ASSERT_TRUE(clipboard.GetData(IClipboard::kPng, png));
  // The tag is searched for anywhere, since an XML declaration may stand before it.
  EXPECT_NE(std::string(svg.begin(), svg.end()).find("<svg"), std::string::npos);
  RasterImage image;
  ASSERT_TRUE(image.Decode(png.data(), png.size()));
  CRect used = doc.model.GetUsedRect();
  used.NormalizeRect();
  // The margin lies on both sides, so it counts twice: an area 600 by 300 gives a picture of 640
  // by 340.
  EXPECT_EQ(image.GetWidth(), used.Width() + 40) << "the objects' area and a margin of 20";
  EXPECT_EQ(image.GetHeight(), used.Height() + 40);
  ASSERT_FALSE(ui.statuses.empty());
  EXPECT_EQ(ui.statuses.back().text, Tr(L"ids_wmf_created"));
}

// Layers 0, 1, 2, 3 with 1 current: the second name of the list (0, 2, 3) is layer 2.
TEST_F(EditCommandsTest, MovingToALayerIsOneStepAlsoWhenTheClipboardRefuses) {
  doc.model.AddLayer(L"L1");
  doc.model.AddLayer(L"L2");
  doc.model.AddLayer(L"L3");
  const CString first = doc.model.GetLayers().GetAt(0)->GetName();
  for (bool refuse : {false, true}) {
    SCOPED_TRACE(refuse);
    RefusingClipboard refusing;
    IClipboard::Install(refuse ? static_cast<IClipboard*>(&refusing) : &clipboard);
    // Emptied in each round; otherwise the objects copied in the first round would still be there
    // when the second checks that nothing arrived.
    clipboard.Clear();
    // Adding layers left the last one current, so layer 1 is chosen explicitly before the
    // rectangles are added to it.
    doc.model.SetCurrentLayer(1);
    CDrawObj* a = Rect(CRect(100, 100, 300, 300));
    CDrawObj* b = Rect(CRect(500, 100, 700, 300));
    SelectOnly({a, b});
    std::vector<CString> offered;
    dialogs.moveToLayer = [&](const std::vector<CString>& names, int& chosen) {
      offered = names;
      // The choice is a position in the offered list, which leaves out the current layer. Position
      // 1 of (0, 2, 3) therefore means layer 2, not layer 1.
      chosen = 1;
      return true;
    };
    // Records the two rectangles, so that one undo goes back to a state in which they exist on
    // layer 1.
    doc.CheckPoint(L"ready");
    const int steps = Steps();
    // Counted anew in each round: the redo that ends the first leaves its two rectangles on layer
    // 2, so the second starts with 2 there.
    const size_t onTarget = Layer(2).size();
    ASSERT_TRUE(Update(QCommonView::kCmdMoveToLayer).enabled);
    Run(QCommonView::kCmdMoveToLayer);
    EXPECT_EQ(offered, (std::vector<CString>{first, L"L2", L"L3"}));
    EXPECT_TRUE(Layer(1).empty());
    EXPECT_EQ(Layer(2).size(), onTarget + 2);
    EXPECT_EQ(doc.GetCurrentLayerIndex(), 1) << "the layer stays current";
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(clipboard.IsFormatAvailable(QSelection::kClipboardFormat), !refuse) << "the clipboard gets them too";
    // One undo brings them back.
    Run(QCommonView::kCmdUndo);
    EXPECT_EQ(Layer(1).size(), 2u);
    EXPECT_EQ(Layer(2).size(), onTarget);
    // Moves the rectangles again, which leaves layer 1 empty for the next round's check.
    Run(QCommonView::kCmdRedo);
    // The objects are read from the layer again instead of using the earlier pointers, because
    // undo and redo may have put other objects in their place. Clearing their marks keeps them out
    // of the next round's selection.
    for (CDrawObj* obj : Layer(2)) obj->SetSelected(0);
  }
}

}  // namespace
