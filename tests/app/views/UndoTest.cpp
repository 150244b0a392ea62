// The undo store: whole snapshots, six steps back, redo until the next change,
// snapshots that fail to load or to be written, and states that come back exactly.
#include <gtest/gtest.h>

#include <vector>

#include "Markup.h"
#include "views/CUndo.h"

namespace {

// An owner whose whole model is one text, written as an attribute and as the data of
// a child element.
class TextOwner : public CUndo {
 public:
  TextOwner() : CUndo(6, 3276) {}
  CString state;
  CString data;
  bool failLoadOf = false;  // loading a snapshot of failText fails halfway
  CString failText;
  bool failSave = false;
  int loads = 0;
  std::vector<CString> left;  // the state left by each load ("(none)" when none was told)

  void Change(const CString& to) {
    state = to;
    CheckPoint(L"changed");
  }

 protected:
  bool LoadFromXml(CMarkup* snapshot) override {
    ++loads;
    CMarkup leaving;
    const bool told = GetStateLeft() && leaving.SetDocUtf8(*GetStateLeft()) && leaving.FindElem();
    left.push_back(told ? leaving.GetAttrib(L"text") : CString(L"(none)"));
    const CString text = snapshot->GetAttrib(L"text");
    if (failLoadOf && text == failText) {
      state = L"half-loaded";  // a failed load may leave anything behind
      return false;
    }
    state = text;
    data = snapshot->FindChildElem(L"data") ? snapshot->GetChildData() : CString(L"(none)");
    return true;
  }
  bool SaveToXml(CMarkup* snapshot) override {
    if (failSave) return false;
    snapshot->SetAttrib(L"text", state);
    snapshot->AddChildElem(L"data", state);
    return true;
  }
  void DeleteContents() override { state.Empty(); }
};

TEST(UndoTest, AFreshHistoryCannotBeUndoneOrRedone) {
  TextOwner doc;
  doc.Change(L"init");
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_FALSE(doc.CanRedo());
  doc.Undo();
  doc.Redo();
  EXPECT_EQ(doc.state, L"init");
  EXPECT_EQ(doc.loads, 0);
}

TEST(UndoTest, KeepsSixStepsBackAndDropsTheOldest) {
  TextOwner doc;
  doc.Change(L"init");
  for (int i = 1; i <= 8; ++i) doc.Change(FormatString(L"%d", i));
  EXPECT_EQ(doc.GetUndoCount(), 7);
  const wchar_t* expected[] = {L"7", L"6", L"5", L"4", L"3", L"2"};
  for (const wchar_t* e : expected) {
    ASSERT_TRUE(doc.CanUndo());
    doc.Undo();
    EXPECT_EQ(doc.state, e);
  }
  EXPECT_FALSE(doc.CanUndo());
  doc.Undo();  // the seventh does nothing: "init" and "1" are gone
  EXPECT_EQ(doc.state, L"2");
  EXPECT_EQ(doc.GetRedoCount(), 6);
}

TEST(UndoTest, RedoReturnsUntilANewChangeDiscardsWhatWasUndone) {
  TextOwner doc;
  doc.Change(L"a");
  doc.Change(L"b");
  doc.Change(L"c");
  doc.Undo();
  doc.Undo();
  doc.Redo();
  EXPECT_EQ(doc.state, L"b");
  EXPECT_TRUE(doc.CanRedo());
  doc.Change(L"d");
  EXPECT_FALSE(doc.CanRedo());
  doc.Undo();
  EXPECT_EQ(doc.state, L"b");
}

TEST(UndoTest, RedoIntoAFullQueueDropsTheOldestStateLikeACheckpoint) {
  TextOwner doc;
  for (int i = 0; i <= 6; ++i) doc.Change(FormatString(L"%d", i));  // 7 snapshots: full
  doc.Undo();
  doc.Change(L"x");  // full again, redo emptied
  doc.Undo();
  doc.Redo();
  EXPECT_EQ(doc.GetUndoCount(), 7);
  int undos = 0;
  while (doc.CanUndo()) {
    doc.Undo();
    ++undos;
  }
  EXPECT_EQ(undos, 6);
  EXPECT_EQ(doc.state, L"0");
}

TEST(UndoTest, ASnapshotThatFailsToLoadLeavesTheDocumentAndHistoryAsTheyWere) {
  TextOwner doc;
  doc.Change(L"a");
  doc.Change(L"b");
  doc.Change(L"c");
  doc.failLoadOf = true;
  doc.failText = L"b";
  doc.Undo();
  EXPECT_EQ(doc.state, L"c");
  EXPECT_EQ(doc.GetUndoCount(), 3);
  EXPECT_FALSE(doc.CanRedo());

  // Redo of a state that fails to load: the same.
  doc.failText = L"x";
  doc.failLoadOf = false;
  doc.Undo();
  EXPECT_EQ(doc.state, L"b");
  doc.failLoadOf = true;
  doc.failText = L"c";
  doc.Redo();
  EXPECT_EQ(doc.state, L"b");
  EXPECT_EQ(doc.GetRedoCount(), 1);
  EXPECT_EQ(doc.GetUndoCount(), 2);
}

TEST(UndoTest, AStateThatCannotBeWrittenIsNotRecorded) {
  TextOwner doc;
  doc.Change(L"a");
  doc.Change(L"b");
  doc.Undo();
  doc.failSave = true;
  doc.Change(L"c");
  EXPECT_EQ(doc.GetUndoCount(), 1);
  EXPECT_TRUE(doc.CanRedo());  // nothing recorded, nothing discarded
}

// Snapshots are kept as text: what a state holds must not be changed by the way there
// (white space at the ends or on its own, line ends, tabs, markup characters, letters
// beyond ASCII).
TEST(UndoTest, EveryStateComesBackExactlyAsItWas) {
  const CString states[] = {L"  two spaces each side  ", L"line one\nline two\r\nthree\tcolumns", L" ",
                            L"\n", L"<a b=\"c\" d='e'> & &amp; ]]>", L"\u017elu\u0165ou\u010dk\u00fd k\u016f\u0148 \u03a9 \u20ac"};
  TextOwner doc;
  doc.Change(L"start");
  for (const CString& s : states) {
    doc.Change(s);
    doc.Change(L"after");
    doc.Undo();
    EXPECT_EQ(doc.state, s);
    EXPECT_EQ(doc.data, s);
    doc.Redo();
    EXPECT_EQ(doc.state, L"after");
  }
}

// Undo and redo tell the owner the state it leaves, so that it may read anew only what
// differs; a load that brings the current state back after a failed one is told none.
TEST(UndoTest, UndoAndRedoTellTheStateLeft) {
  TextOwner doc;
  doc.Change(L"one");
  doc.Change(L"two");
  doc.Change(L"three");
  doc.Undo();
  doc.Undo();
  doc.Redo();
  EXPECT_EQ(doc.left, (std::vector<CString>{L"three", L"two", L"one"}));
  doc.failLoadOf = true;
  doc.failText = L"one";
  doc.left.clear();
  doc.Undo();
  EXPECT_EQ(doc.left, (std::vector<CString>{L"two", L"(none)"}));
  EXPECT_EQ(doc.state, L"two");
}

// A step left for later counts at once, is taken before anything moves the history,
// and records the state as it is then: each change keeps a step of its own.
TEST(UndoTest, AStepLeftForLaterCountsAtOnceAndIsTakenBeforeTheHistoryMoves) {
  TextOwner doc;
  doc.Change(L"start");
  doc.state = L"nudged";
  doc.CheckPointLater(L"SmallShift");
  EXPECT_TRUE(doc.HasPendingStep());
  EXPECT_TRUE(doc.CanUndo());
  EXPECT_EQ(doc.GetUndoCount(), 2);
  doc.RecordPendingStep();
  EXPECT_FALSE(doc.HasPendingStep());
  EXPECT_EQ(doc.GetUndoCount(), 2);
  doc.state = L"nudged twice";
  doc.CheckPointLater(L"SmallShift");
  doc.Undo();  // the step is taken first, then undone
  EXPECT_EQ(doc.state, L"nudged");
  EXPECT_TRUE(doc.CanRedo());
  doc.Undo();
  EXPECT_EQ(doc.state, L"start");
  doc.Redo();
  doc.Redo();
  EXPECT_EQ(doc.state, L"nudged twice");
  // A step left for later empties the redo queue as any change does.
  doc.Undo();
  doc.state = L"elsewhere";
  doc.CheckPointLater(L"SmallShift");
  EXPECT_FALSE(doc.CanRedo());
  EXPECT_EQ(doc.GetRedoCount(), 0);
  doc.ClearHistory();
  EXPECT_FALSE(doc.HasPendingStep());
  EXPECT_FALSE(doc.CanUndo());
}

}  // namespace
