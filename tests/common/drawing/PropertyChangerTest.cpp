// The property changer interface as objects drive it, through the recording changer
// that the drawing-object tests use.
#include <gtest/gtest.h>

#include "foundation/QNumber.h"
#include "RecordingPropertyChanger.h"

namespace {

using Op = RecordingPropertyChanger::Op;

// The registration protocol of an object: nothing unless the pane is active, then one
// bracketed batch of rows.
void RegisterSample(IPropertyChanger* pc, CDrawObj* obj) {
  if (!pc->IsActive()) return;
  pc->BeginRegistration(1);
  pc->AddNumber(obj, PROP_LEFT, QNumber(12.5));
  pc->AddInt(obj, PROP_CENTER_X, 7);
  pc->AddText(obj, PROP_FILL, L"YES");
  pc->AddCoordinate(obj, static_cast<PropertyType>(PROP_FIRST_DYNAMIC + 4 * 2 + 1), QNumber(-3));
  pc->AddAttribute(obj, static_cast<PropertyType>(PROP_FIRST_DYNAMIC), L"R1");
  pc->AddVerb(obj, PROP_VERB_SAVE_COPY);
  pc->EndRegistration();
}

TEST(PropertyChanger, InactivePaneRecordsNothing) {
  RecordingPropertyChanger pc(false);
  RegisterSample(&pc, nullptr);
  EXPECT_TRUE(pc.Calls().empty());
}

TEST(PropertyChanger, RowsAreRecordedInOrderWithTheirValues) {
  RecordingPropertyChanger pc;
  auto* obj = reinterpret_cast<CDrawObj*>(0x10);
  RegisterSample(&pc, obj);
  ASSERT_EQ(pc.Calls().size(), 8u);
  EXPECT_EQ(pc.Calls().front().op, Op::Begin);
  EXPECT_EQ(pc.Calls().front().value, 1);
  EXPECT_EQ(pc.Calls().back().op, Op::End);
  EXPECT_EQ(pc.RowIds(), (std::vector<int>{10000, 10008, 10018, 100009, 100000, 10068}));
  EXPECT_DOUBLE_EQ(pc.Row(PROP_LEFT)->number, 12.5);
  EXPECT_EQ(pc.Row(PROP_CENTER_X)->value, 7);
  EXPECT_EQ(pc.Row(PROP_FILL)->text, L"YES");
  EXPECT_EQ(pc.Row(100009)->op, Op::Coordinate);
  EXPECT_DOUBLE_EQ(pc.Row(100009)->number, -3);
  EXPECT_EQ(pc.Row(100000)->text, L"R1");
  EXPECT_EQ(pc.Row(PROP_VERB_SAVE_COPY)->op, Op::Verb);
  EXPECT_EQ(pc.Row(PROP_VERB_SAVE_COPY)->obj, obj);
  EXPECT_FALSE(pc.Row(PROP_RIGHT).has_value());

  // The base batch registration does nothing.
  pc.Reset();
  pc.RegisterBatch({obj, obj});
  EXPECT_TRUE(pc.Calls().empty());
}

}  // namespace
