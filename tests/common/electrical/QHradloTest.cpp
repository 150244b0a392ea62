#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "Markup.h"
#include "RecordingDC.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "drawing/ObjColors.h"
#include "electrical/QHradlo.h"

namespace {

using Pins = std::vector<CPoint>;

class GateTest : public ::testing::Test {
 protected:
  void SetUp() override { page.AddLayer(L"0"); }

  QHradlo* Read(const CString& element) {
    CMarkup xml(element);
    EXPECT_TRUE(xml.FindElem(L"gate"));
    return dynamic_cast<QHradlo*>(page.ProcessXmlElement(L"gate", &xml, 0));
  }

  QCollectionPages pages;
  QDocSxe page{&pages};
};

// The pins at offsets from the axis, one row per kind of gate.
TEST_F(GateTest, PinsFollowTypeInputsAndSpacing) {
  struct Case {
    const char* what;
    bool distinctive, compact;
    int inputCode, type;
    Pins pins;
  } cases[] = {
      {"box AND, 3 inputs", false, false, 2, QHradlo::AND, {{51, 0}, {-50, 40}, {-50, 0}, {-50, -40}}},
      {"box, compact changes nothing", false, true, 3, QHradlo::OR, {{51, 0}, {-50, 60}, {-50, 20}, {-50, -20}, {-50, -60}}},
      {"NAND compact, 1 input", true, true, 0, QHradlo::NAND, {{86, 0}, {-46, 0}}},
      {"NOT compact, 1 input", true, true, 0, QHradlo::NOT, {{38, 0}, {-36, 0}}},
      {"OR compact, 3 inputs", true, true, 2, QHradlo::OR, {{79, 0}, {-50, 20}, {-50, -20}, {-46, 0}}},
      {"buffer compact, 3 inputs", true, true, 2, QHradlo::BUFFER, {{25, 0}, {-50, 20}, {-50, -20}, {-36, 0}}},
      {"XOR compact, 4 inputs", true, true, 3, QHradlo::XOR, {{89, 0}, {-50, 25}, {-50, 13}, {-50, -13}, {-50, -25}}},
      {"XNOR compact, 8 inputs", true, true, 7, QHradlo::XNOR,
       {{104, 0}, {-50, 30}, {-50, 23}, {-50, 15}, {-50, 8}, {-50, -8}, {-50, -15}, {-50, -23}, {-50, -30}}},
      {"NOR, 6 inputs", true, false, 5, QHradlo::NOR,
       {{91, 0}, {-50, 60}, {-50, 40}, {-50, 20}, {-50, -20}, {-50, -40}, {-50, -60}}},
      {"AND, 5 inputs", true, false, 4, QHradlo::AND, {{71, 0}, {-50, 40}, {-50, 20}, {-50, 0}, {-50, -20}, {-50, -40}}},
      {"input code 8: output only", true, false, 8, QHradlo::AND, {{71, 0}}},
      {"input code -1: output only", false, false, -1, QHradlo::AND, {{51, 0}}},
      {"type 9 distinctive: no output", true, false, 1, 9, {{-50, 20}, {-50, -20}}},
      {"type 9 box: output kept", false, false, 1, 9, {{51, 0}, {-50, 20}, {-50, -20}}},
  };
  for (const Case& c : cases) {
    QHradlo gate(CRect(0, 0, 0, 0), &page, 1.0);
    gate.SetDistinctive(c.distinctive);
    gate.SetCompact(c.compact);
    gate.SetInputCountCode(c.inputCode);
    gate.SetGateType(c.type);
    EXPECT_EQ(gate.GetPinOffsets(), c.pins) << c.what;
  }
}

// The pins of a placed gate for every quarter turn and with a flip: where wires connect.
TEST_F(GateTest, PinsOnThePageForEachTurn) {
  struct Case {
    int turns;
    bool mirrored;
    Pins pins;  // NAND with two inputs, centred on (1000, 500)
  } cases[] = {
      {0, false, {{1086, 500}, {950, 520}, {950, 480}}},
      {2, false, {{1000, 414}, {1020, 550}, {980, 550}}},
      {4, false, {{914, 500}, {1050, 480}, {1050, 520}}},
      {6, false, {{1000, 586}, {980, 450}, {1020, 450}}},
      {0, true, {{914, 500}, {1050, 520}, {1050, 480}}},
  };
  for (const Case& c : cases) {
    QHradlo gate(CRect(900, 400, 1100, 600), &page, 1.0);
    gate.SetTurns(c.turns);
    gate.SetVertical(c.mirrored ? 1 : 0);
    gate.UpdateSize();
    Pins pins;
    ASSERT_EQ(gate.GetVyvody(pins), 1);
    EXPECT_EQ(pins, c.pins) << "turns " << c.turns << (c.mirrored ? " mirrored" : "");
  }
  // The size follows the style: (66, 36) or (36, 72) about the centre, times the scale.
  QHradlo gate(CRect(900, 400, 1100, 600), &page, 2.0);
  gate.UpdateSize();
  EXPECT_EQ(gate.GetPosition(), CRect(868, 428, 1132, 572));
  gate.SetDistinctive(false);
  gate.UpdateSize();
  EXPECT_EQ(gate.GetPosition(), CRect(928, 356, 1072, 644));
}

TEST_F(GateTest, ElementRoundTripAndReadingDefaults) {
  QHradlo fresh(CRect(0, 0, 0, 0), &page, 1.0);
  CMarkup out;
  fresh.SaveToXml(&out);
  EXPECT_EQ(out.GetDoc().Find(L"<gate inv=\"0\" asa=\"1\" inpCount=\"1\" gType=\"1\" x=\"0\" y=\"0\""), 0)
      << out.GetDoc();
  EXPECT_EQ(out.GetDoc().Find(L"lG"), -1);

  // Without "asa" a gate read is a box, although a new gate starts distinctive.
  QHradlo* read = Read(L"<gate inv=\"5\" ser=\"1\" inpCount=\"2\" gType=\"3\" x=\"200\" y=\"100\"/>");
  ASSERT_NE(read, nullptr);
  EXPECT_FALSE(read->GetDistinctive());
  EXPECT_TRUE(read->GetCompact());
  EXPECT_EQ(read->GetInputCount(), 3);
  EXPECT_EQ(read->GetGateType(), QHradlo::NOR);
  EXPECT_TRUE(read->GetInverted(0));
  EXPECT_FALSE(read->GetInverted(1));
  EXPECT_TRUE(read->GetInverted(2));
  EXPECT_EQ(read->GetPosition(), CRect(164, 28, 236, 172));

  read->SetDistinctive(true);
  read->SetInverted(7, true);
  CMarkup again;
  read->SaveToXml(&again);
  CMarkup in(again.GetDoc());
  ASSERT_TRUE(in.FindElem(L"gate"));
  QHradlo copy(&in, &page);
  EXPECT_TRUE(copy.GetDistinctive());
  EXPECT_TRUE(copy.GetCompact());
  EXPECT_EQ(copy.GetInversionBits(), 5 | 128);
  EXPECT_EQ(copy.GetGateType(), QHradlo::NOR);
  EXPECT_EQ(copy.GetInputCountCode(), 2);

  // Missing numbers read as 0: an AND with one input.
  QHradlo* bare = Read(L"<gate x=\"0\" y=\"0\"/>");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->GetGateType(), QHradlo::AND);
  EXPECT_EQ(bare->GetInputCount(), 1);
}

// Inversion flag k belongs to the k-th lead drawn: with three compact inputs "inv" 5
// puts bubbles on the leads at y 20 and -20, not on the pins 2 and 4.
TEST_F(GateTest, InversionBubblesSitOnTheLeadsInDrawingOrder) {
  QHradlo gate(CRect(900, 400, 1100, 600), &page, 1.0);
  gate.SetGateType(QHradlo::AND);
  gate.SetCompact(true);
  gate.SetInputCountCode(2);
  gate.SetInversionBits(5);
  gate.UpdateSize();
  CRecordingDC dc;
  gate.Draw(&dc, ObjColors(), 1, 1, 1, 0);
  // Each bubble has radius 5 and its centre 5 left of the lead's point (x -36).
  std::vector<std::pair<double, double>> centres;
  for (const DCRecord& r : dc.Calls("Ellipse")) centres.emplace_back((r.args[0] + r.args[2]) / 2, (r.args[1] + r.args[3]) / 2);
  std::sort(centres.begin(), centres.end());
  EXPECT_EQ(centres, (std::vector<std::pair<double, double>>{{959, 480}, {959, 520}}));
  // The uninverted middle lead is a line to x -51; no back extension when compact.
  const auto segments = dc.Segments();
  EXPECT_NE(std::find(segments.begin(), segments.end(), CRecordingDC::Segment{964, 500, 949, 500}), segments.end());
  EXPECT_EQ(std::count_if(segments.begin(), segments.end(), [](const auto& s) { return s.y2 == 420 || s.y2 == 580; }), 0);
}

}  // namespace
