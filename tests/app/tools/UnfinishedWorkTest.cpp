// What a tool holds unfinished is ended as Esc would end it when something else ends
// the tool's work: another tool's command, undo, turning the page, closing.
#include <functional>

#include "FakeDialogs.h"
#include "ToolTestFixture.h"
#include "drawing/DrawRect.h"
#include "drawing/QArc_3_P.h"
#include "drawing/QCircle.h"
#include "drawing/QFreeText.h"
#include "drawing/QDimCircle.h"
#include "drawing/QDimLine.h"
#include "tools/DimTools.h"
#include "tools/PlaceTools.h"
#include "tools/PolyTool.h"
#include "tools/ShapeTools.h"
#include "tools/TextTool.h"

namespace {

using tooltest::ToolTest;
using Tools::CDrawTool;

// Each test begins a shape with simulated mouse input, ends the work by some other route than the
// tool's own finish, and then compares two views of the result: what the tool still holds (Holds)
// and what the current layer contains (Count). The two are checked apart because an object can
// leave the tool and yet stay in the document.
class UnfinishedWorkTest : public ToolTest {
 protected:
  // The move comes first so that the tool has already followed the pointer to the point when the
  // button goes down there.
  void Click(CPoint p) {
    Move(p);
    Down(p);
    Up(p);
  }
  size_t Count(int shape) {
    switch (shape) {
      case Tools::kShapeCircle: return Objects<QCircle>().size();
      case Tools::kShapeArc3P: return Objects<QArc_3_P>().size();
      case Tools::kShapeText: return Objects<QFreeText>().size();
      // Outlets are QRect objects too, so they are taken off here and counted under their own
      // shape.
      case Tools::kShapeRect: return Objects<QRect>().size() - Outlets();
      case Tools::kShapeOutlet: return Outlets();
      case Tools::kShapeDimLinear: return Objects<QDimLine>().size();
      case Tools::kShapeDimCircle: return Objects<QDimCircle>().size();
      default: {
        size_t n = 0;
        // Wires also turn up as QPoly and the test page is full of them, so only the other lines
        // count.
        for (QPoly* p : Objects<QPoly>()) n += !p->IsWire();
        return n;
      }
    }
  }
  size_t Outlets() {
    size_t n = 0;
    for (QRect* r : Objects<QRect>()) n += r->IsOutlet();
    return n;
  }
  // Whether the tool of the shape still holds an object.
  bool Holds(int shape) {
    // The casts turn the held pointer into true or false. A tool of a type not listed gives false,
    // which the ASSERT_TRUE after begin() would show at once.
    CDrawTool* tool = CDrawTool::FindTool(shape);
    if (auto* t = dynamic_cast<Tools::QCircleTool*>(tool)) return t->GetCircle();
    if (auto* t = dynamic_cast<Tools::QArc_3_P_Tool*>(tool)) return t->GetArc();
    if (auto* t = dynamic_cast<Tools::QTextTool*>(tool)) return t->GetText();
    if (auto* t = dynamic_cast<Tools::CRectTool*>(tool)) return t->GetShape();
    if (auto* t = dynamic_cast<Tools::QPolyTool*>(tool)) return t->GetObject();
    if (auto* t = dynamic_cast<Tools::QOutletTool*>(tool)) return t->GetOutlet();
    if (auto* t = dynamic_cast<Tools::QDimTool*>(tool)) return t->GetDim();
    if (auto* t = dynamic_cast<Tools::QDimToolCircle*>(tool)) return t->GetDim();
    return false;
  }

  FakeDialogs dialogs;
};

TEST_F(UnfinishedWorkTest, ACommandUndoPageTurnOrCloseEndsWhatIsHalfMade) {
  dialogs.textDialog = true;
  const int second = doc.AddPageByName(L"two");
  doc.SetCurrentPage(0, false);
  // The order matters, as these values index kept: {1, 0, 1, 1} means one object stays after a
  // command, a page turn or closing, and none after undo.
  enum Interrupt { kCommand, kUndo, kPage, kClose };
  const struct {
    int shape;
    UINT command;
    std::function<void()> begin;
    int kept[4];  // objects left after each interruption
  } tools[] = {
      {Tools::kShapeCircle, 33163, [&] {
         Click(CPoint(1000, 1000));
         Move(CPoint(1050, 1000));
       }, {0, 0, 0, 0}},
      {Tools::kShapeArc3P, 33192, [&] {
         Click(CPoint(1000, 1000));
         Move(CPoint(1050, 1000));
       }, {0, 0, 0, 0}},
      {Tools::kShapeText, 32848,
       [&] {
         // The answer must be waiting before the moves, in case the text is asked for during them.
         // Nothing is clicked, so the text is still unplaced when the interruption comes.
         dialogs.textAnswers.push_back(CString(L"T"));
         Move(CPoint(1000, 1000));
         Move(CPoint(1100, 1000));
       },
       {0, 0, 0, 0}},
      {Tools::kShapePolyline, 32817,
       [&] {
         Click(CPoint(1000, 800));
         Click(CPoint(1200, 800));
         Move(CPoint(1200, 1000));
       },
       // Undo goes back to the first click, whose line of no length no state keeps.
       {1, 0, 1, 1}},
      {Tools::kShapeRect, 32772,
       [&] {
         Move(CPoint(1000, 800));
         Down(CPoint(1000, 800));
         // The button is never released, so the rectangle is interrupted in mid-drag, already 200
         // by 100 units in size.
         Move(CPoint(1200, 900), MK_LBUTTON);
       },
       {1, 0, 1, 1}},
      {Tools::kShapeOutlet, 32965, [&] {
         Move(CPoint(1000, 800));
         Move(CPoint(1100, 900));
       }, {0, 0, 0, 0}},
      {Tools::kShapeDimLinear, 33141, [&] {
         Click(CPoint(1000, 1000));
         Move(CPoint(1100, 900));
       }, {0, 0, 0, 0}},
      {Tools::kShapeDimCircle, 33147, [&] { Move(CPoint(1000, 1000)); }, {0, 0, 0, 0}},
  };
  for (const auto& t : tools) {
    for (int how : {kCommand, kUndo, kPage, kClose}) {
      SCOPED_TRACE(testing::Message() << "shape " << t.shape << ", interruption " << how);
      doc.AddJunction(CPoint(3000, 3000));
      // This gives undo a recorded step that is independent of the tool's work.
      doc.CheckPoint(L"something to undo");
      // Counted anew in each round, since all rounds share one document and kept objects pile up
      // in it.
      const size_t before = Count(t.shape);
      Command(t.command);
      t.begin();
      // Without this, the later check that nothing is held would also pass for a tool that had
      // never begun.
      ASSERT_TRUE(Holds(t.shape));
      switch (how) {
        case kCommand: Command(32774); break;  // the ellipse tool
        case kUndo: doc.Undo(); break;
        case kPage:
          doc.SetCurrentPage(second, false);
          // Count reads the current layer, so the first page must be back before the objects are
          // compared.
          doc.SetCurrentPage(0, false);
          break;
        case kClose:
          // The answer is queued before SaveModified asks. Only the question is run through, so
          // the document stays open for the next rounds.
          ui.answers.push_back(IDNO);
          EXPECT_TRUE(doc.SaveModified());
          break;
      }
      EXPECT_FALSE(Holds(t.shape));
      EXPECT_EQ(Count(t.shape), before + t.kept[how]);
      EXPECT_EQ(CDrawTool::m_nCurrentShape, how == kCommand ? Tools::kShapeEllipse : Tools::kShapeSelect);
      // What comes next touches only objects of the model as it is now.
      Move(CPoint(1300, 800));
      Down(CPoint(1300, 800));
      Move(CPoint(1400, 1000), MK_LBUTTON);
      Up(CPoint(1400, 1000));
      // After the command case the ellipse tool is still chosen; Esc leaves it before the next
      // round.
      Command(Tools::kCmdEscape);
    }
  }
}

// Two clicks and a move give three points, so the unclicked end at (1200, 1200) must be kept as
// well. Undo should take back only the junction; had leaving the tool recorded no step, the line
// would go with it.
TEST_F(UnfinishedWorkTest, AnObjectKeptWhenItsToolIsLeftIsRecorded) {
  // A polyline left for another tool is the user's: undoing a later change keeps it.
  Command(32817);
  Click(CPoint(1000, 1000));
  Click(CPoint(1200, 1000));
  Move(CPoint(1200, 1200));
  Command(Tools::kCmdSelect);
  doc.AddJunction(CPoint(3000, 3000));
  doc.CheckPoint(L"later");
  doc.Undo();
  std::vector<QPoly*> lines;
  for (QPoly* p : Objects<QPoly>())
    if (!p->IsWire()) lines.push_back(p);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(Points(lines[0]), (std::vector<CPoint>{{1000, 1000}, {1200, 1000}, {1200, 1200}}));
}

}  // namespace
