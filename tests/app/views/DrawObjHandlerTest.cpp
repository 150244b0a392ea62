// Property edits from the pane applied to objects: geometry kept consistent with the
// pane's rows, bad lengths refused with a message, one undo step per edit, polyline
// point rows, handle hits, styles and saving to the library.
#include <gtest/gtest.h>

#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "SelectionPanes.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "ViewTestDocs.h"
#include "documents/QDocKbx.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsIO.h"
#include "shell/CFrameWnd.h"
#include "shell/ShellHelpers.h"
#include "views/DrawObjHandler.h"

namespace {

using Op = RecordingPropertyChanger::Op;
using viewtest::FakePanes;
using viewtest::TestDoc;
using viewtest::TestView;

class DrawObjHandlerTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetUseUndo(1);
    doc.model.OnNewDocument();
    doc.AddView(&view);
    view.SetWindow(&window);
    view.UpdateScrollSizes();
    frame.SetActiveView(&view, false);
    SetMainFrameWnd(&frame);
    rect = new QRect(CRect(0, 0, 100, 60), CDrawObj::shapeRectangle);
    doc.Add(rect);
    doc.InitialCheckPoint();
  }
  void TearDown() override {
    SetMainFrameWnd(nullptr);
    FreshSettingsTest::TearDown();
  }
  // The value last sent back to the pane for a row.
  double Sent(int id) {
    for (auto it = panes.pane.Calls().rbegin(); it != panes.pane.Calls().rend(); ++it)
      if (it->op == Op::UpdateNumber && it->id == id) return it->number;
    ADD_FAILURE() << "nothing sent for " << id;
    return -1;
  }
  std::vector<int> TextsSent() {
    std::vector<int> ids;
    for (const auto& call : panes.pane.Calls())
      if (call.op == Op::SetText) ids.push_back(call.id);
    return ids;
  }

  FakeShellUi ui;
  FakePanes panes;
  FakeViewWindow window{800, 600};
  TestDoc doc;
  TestView view;
  CFrameWnd frame;
  QRect* rect = nullptr;
};

// Each edge and size row, and what the pane is told back.
TEST_F(DrawObjHandlerTest, PositionAndSizeRowsKeepTheRectangleAndThePaneConsistent) {
  struct Case {
    int id;
    const wchar_t* value;
    CRect expected;
    std::vector<std::pair<int, double>> sent;
  };
  const std::vector<Case> cases = {
      {PROP_WIDTH, L"40", CRect(30, 0, 70, 60), {{PROP_LEFT, 30}, {PROP_RIGHT, 70}}},
      {PROP_HEIGHT, L"20", CRect(0, 20, 100, 40), {{PROP_TOP, 20}, {PROP_BOTTOM, 40}}},
      {PROP_LEFT, L"20", CRect(20, 0, 100, 60), {{PROP_CENTER_X, 60}, {PROP_WIDTH, 80}}},
      {PROP_BOTTOM, L"100", CRect(0, 0, 100, 100), {{PROP_CENTER_Y, 50}, {PROP_HEIGHT, 100}}},
      {PROP_CENTER_X, L"250", CRect(200, 0, 300, 60), {{PROP_LEFT, 200}, {PROP_RIGHT, 300}}},
      {PROP_CENTER_Y, L"130", CRect(0, 100, 100, 160), {{PROP_TOP, 100}, {PROP_BOTTOM, 160}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.id);
    rect->MoveTo(CRect(0, 0, 100, 60));
    panes.pane.Reset();
    const int steps = doc.GetUndoCount();
    DrawObjHandler::ChangeProperty(rect, k.id, k.value, 0);
    EXPECT_EQ(rect->GetPosition(), k.expected);
    for (const auto& [id, value] : k.sent) EXPECT_EQ(Sent(id), value) << id;
    EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  }
}

// Letters as a coordinate: a message, nothing changed, and still one undo step.
TEST_F(DrawObjHandlerTest, AnUnreadableLengthShowsInvalidSyntaxAndChangesNothing) {
  const int steps = doc.GetUndoCount();
  DrawObjHandler::ChangeProperty(rect, PROP_LEFT, L"abc", 0);
  EXPECT_EQ(rect->GetPosition(), CRect(0, 0, 100, 60));
  ASSERT_FALSE(ui.statuses.empty());
  EXPECT_EQ(ui.statuses.back().text, CString(L"invalid syntax"));
  EXPECT_TRUE(ui.statuses.back().severe);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);
  EXPECT_TRUE(doc.IsModified());
  // A line width that does not parse is ignored silently.
  ui.statuses.clear();
  const QNumber width = rect->GetObjProps().m_lineWidth;
  DrawObjHandler::ChangeProperty(rect, PROP_LINE_WIDTH, L"wide", 0);
  EXPECT_EQ(rect->GetObjProps().m_lineWidth.ToDouble(), width.ToDouble());
  for (const auto& status : ui.statuses) EXPECT_NE(status.text, CString(L"invalid syntax"));
}

TEST_F(DrawObjHandlerTest, AnEditIsUndoneInOneStep) {
  DrawObjHandler::ChangeProperty(rect, PROP_WIDTH, L"40", 0);
  ASSERT_EQ(rect->GetPosition(), CRect(30, 0, 70, 60));
  doc.Undo();
  const CSoucastky* list = doc.GetObjectsFromCurrentLayer();
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->GetAt(0)->GetPosition(), CRect(0, 0, 100, 60));
}

TEST_F(DrawObjHandlerTest, FillAndLineRows) {
  ObjProps props = rect->GetObjProps();
  props.SetBrush(false);
  rect->SetObjProps(props);
  DrawObjHandler::ChangeProperty(rect, PROP_FILL_COLOR, L"(255,0,0)", 0);
  EXPECT_TRUE(rect->GetObjProps().GetBrush());
  EXPECT_EQ(rect->GetObjProps().m_fillColor, RGB(255, 0, 0));
  bool toldNotTransparent = false;
  for (const auto& call : panes.pane.Calls())
    toldNotTransparent |= call.op == Op::SetBool && call.id == PROP_FILL && call.value == 0;
  EXPECT_TRUE(toldNotTransparent);

  DrawObjHandler::ChangeProperty(rect, PROP_FILL, L"1", 0);  // transparent
  EXPECT_FALSE(rect->GetObjProps().GetBrush());
  DrawObjHandler::ChangeProperty(rect, PROP_LINE_COLOR, L"00FF00", 0);
  EXPECT_EQ(rect->GetObjProps().m_lineColor, RGB(0, 255, 0));
  DrawObjHandler::ChangeProperty(rect, PROP_HATCH_SPACING, L"35", 0);
  EXPECT_EQ(rect->GetObjProps().m_hatchSpacing, 35);
}

// Editing a point of a three-point polyline: only the rows of the segments that touch
// it are sent; the first point has no segment before it, the last none after it.
TEST_F(DrawObjHandlerTest, PolylinePointRowsUpdateOnlyTheirSegments) {
  auto* poly = new QPoly(CRect(0, 0, 0, 0), CDrawObj::shapePolyline);
  poly->AddPoint(0, 0);
  poly->AddPoint(100, 0);
  poly->AddPoint(100, 100);
  doc.Add(poly);
  const int steps = doc.GetUndoCount();
  DrawObjHandler::ChangeProperty(poly, QPoly::CalcPropertyType(0, 1), L"50", 0);
  EXPECT_EQ(poly->GetPoint(0).ToCPoint(), CPoint(0, 50));
  EXPECT_EQ(TextsSent(), (std::vector<int>{QPoly::CalcPropertyType(0, 2), QPoly::CalcPropertyType(0, 3)}));
  panes.pane.Reset();
  DrawObjHandler::ChangeProperty(poly, QPoly::CalcPropertyType(2, 0), L"80", 0);
  EXPECT_EQ(TextsSent(), (std::vector<int>{QPoly::CalcPropertyType(1, 2), QPoly::CalcPropertyType(1, 3)}));
  EXPECT_EQ(doc.GetUndoCount(), steps + 2);

  // A segment's length moves the next point, whose coordinates go to the pane.
  panes.pane.Reset();
  DrawObjHandler::ChangeProperty(poly, QPoly::CalcPropertyType(0, 3), L"30", 0);
  EXPECT_EQ(TextsSent(), (std::vector<int>{QPoly::CalcPropertyType(1, 0), QPoly::CalcPropertyType(1, 1)}));
  // A point index outside the polyline changes nothing and records nothing.
  const int before = doc.GetUndoCount();
  DrawObjHandler::ChangeProperty(poly, QPoly::CalcPropertyType(7, 0), L"5", 0);
  EXPECT_EQ(doc.GetUndoCount(), before);
}

TEST_F(DrawObjHandlerTest, HitTestFindsTheHandleOrThePositionRectangle) {
  CPoint corner = rect->GetHandle(5);
  EXPECT_EQ(DrawObjHandler::HitTest(rect, corner, &view, true), 5);
  EXPECT_EQ(DrawObjHandler::HitTest(rect, CPoint(50, 30), &view, true), 0);
  EXPECT_EQ(DrawObjHandler::HitTest(rect, CPoint(50, 30), &view, false), 1);
  EXPECT_EQ(DrawObjHandler::HitTest(rect, CPoint(500, 30), &view, false), 0);
  EXPECT_EQ(DrawObjHandler::HitTest(rect, corner, nullptr, true), 0);
}

TEST_F(DrawObjHandlerTest, AWireNamedLikeAPermanentStyleTakesIt) {
  QStyle style;
  style.m_name = L"PE";
  style.m_props.m_lineColor = RGB(0, 160, 0);
  style.m_props.m_lineWidth = 7;
  panes.styles[L"PE"] = style;
  auto* wire = new QPoly(CRect(0, 0, 0, 0), CDrawObj::shapePolyline);
  wire->AddPoint(0, 0);
  wire->AddPoint(100, 0);
  doc.Add(wire);
  DrawObjHandler::ApplyStyle(wire, L"   ");
  EXPECT_NE(wire->GetObjProps().m_lineColor, RGB(0, 160, 0));
  DrawObjHandler::ChangeProperty(wire, PROP_WIRE_NAME, L" PE ", 0);
  EXPECT_EQ(wire->GetObjProps().m_lineColor, RGB(0, 160, 0));
  EXPECT_EQ(wire->GetObjProps().m_lineWidth.ToDouble(), 7.0);
  EXPECT_GE(panes.explorerRefills, 1);
}

// The explorer lists a symbol by its reference and type: editing either refills it.
TEST_F(DrawObjHandlerTest, EditingTheReferenceOrTheTypeRefillsTheExplorer) {
  const std::pair<int, bool> cases[] = {{PROP_REF_TEXT, true}, {PROP_TYPE_TEXT, true}, {PROP_LINE_COLOR, false}};
  for (const auto& [id, refills] : cases) {
    const int before = panes.explorerRefills;
    DrawObjHandler::ChangeProperty(rect, id, L"0000FF", 0);
    EXPECT_EQ(panes.explorerRefills > before, refills) << id;
  }
}

TEST_F(DrawObjHandlerTest, OnlySymbolModelsAreSavedToTheLibrary) {
  QDocKbx titleBlock;
  EXPECT_FALSE(DrawObjHandler::SaveDocToLibrary(&titleBlock, false));
  EXPECT_TRUE(ui.fileFilters.empty());
  // A part symbol: the user chooses the file; cancelling writes nothing.
  QDocZdg part;
  part.OnNewDocument();
  EXPECT_FALSE(DrawObjHandler::SaveDocToLibrary(&part, false));
  ASSERT_EQ(ui.fileFilters.size(), 1u);
  EXPECT_EQ(ui.fileFilters[0], CString(L"ZDG (*.zdg)|*.zdg|"));
  testutil::TempDir dir;
  const CString path = FileSys::ToStoredPath(dir / "saved_part");
  ui.files.push_back(path);
  EXPECT_TRUE(DrawObjHandler::SaveDocToLibrary(&part, false));
  EXPECT_TRUE(QUtilsIO::FileExists(path + L".zdg"));
  // "saved_part" again: the completed name exists now, and is replaced only after a Yes.
  ui.files = {path};
  ui.answers = {IDNO};
  EXPECT_FALSE(DrawObjHandler::SaveDocToLibrary(&part, false));
  ui.files = {path};
  ui.answers = {IDYES};
  EXPECT_TRUE(DrawObjHandler::SaveDocToLibrary(&part, false));
  EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(DrawObjHandlerTest, WithoutAnActiveViewAnEditChangesTheObjectButRecordsNothing) {
  SetMainFrameWnd(nullptr);
  const int steps = doc.GetUndoCount();
  DrawObjHandler::ChangeProperty(rect, PROP_WIDTH, L"40", 0);
  EXPECT_EQ(rect->GetPosition(), CRect(30, 0, 70, 60));
  EXPECT_EQ(doc.GetUndoCount(), steps);
}

}  // namespace
