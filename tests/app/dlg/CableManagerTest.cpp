// The cable manager without its window: the cables of the listed diagram, the wires of
// the chosen cable, edits of both lists going to the diagram as one undo step each, and
// the pointers it keeps checked against the diagram before use.
#include <gtest/gtest.h>

#include "DiagramObjects.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "RecordingDoc.h"
#include "SettingsTestUtil.h"
#include "dlg/QCableManagerModel.h"
#include "documents/QDocSxe.h"
#include "electrical/QCableSymbol.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CFrameWnd.h"
#include "shell/ShellHelpers.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

using Model = QCableManagerModel;

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

using Diagram = testutil::RecordingDoc<QSxeDoc>;

class CableManagerTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetUseUndo(1);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
    frame.SetActiveView(&view, false);
    SetMainFrameWnd(&frame);
    dialogs.cableSymbol = [](CableSymbolDialog&) { return true; };
  }
  void TearDown() override {
    SetMainFrameWnd(nullptr);
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  // Three vertical wires at x, x + 100, x + 200 from y = 1000 to 2000, named.
  std::vector<CSpoj*> Wires(int x, const std::vector<CString>& names) {
    std::vector<CSpoj*> wires;
    for (size_t i = 0; i < names.size(); ++i) {
      auto* wire = new CSpoj();
      wire->AddPoint(CPoint(x + 100 * static_cast<int>(i), 1000));
      wire->AddPoint(CPoint(x + 100 * static_cast<int>(i), 2000));
      wire->SetWireName_From_Properties(names[i]);
      doc.Add(wire);
      wires.push_back(wire);
    }
    return wires;
  }
  // A cable symbol across everything between x1 and x2 at height y, named.
  QCableSymbol* Cable(int x1, int x2, int y, const CString& name) {
    std::vector<QSpojSegment> crossed;
    doc.GetCollectionPages()->Get_Intersections_Wires(CPoint(x1, y), CPoint(x2, y), crossed);
    QCableSymbol* symbol = doc.AddCableSymbol(x1, y, x2, true, crossed);
    // A name in use joins that cable.
    if (symbol && !doc.RenameCable(symbol->GetName(), name)) symbol->SetName(name);
    return symbol;
  }
  std::vector<CString> Names(const Model& model) {
    std::vector<CString> names;
    for (const Model::CableRow& row : model.GetCables()) names.push_back(row.cells[Model::kCableName]);
    return names;
  }

  FakeShellUi ui;
  FakeDialogs dialogs;
  FakeViewWindow window{800, 600};
  Diagram doc;
  QSxeView view;
  CFrameWnd frame;
};

TEST_F(CableManagerTest, ListsEachCableOnceSortedAsTextWithItsWiresEndToEnd) {
  Wires(1000, {L"1", L"2"});
  Wires(3000, {L"3"});
  Cable(900, 1300, 1500, L"W9");
  Cable(2900, 3100, 1500, L"W9");  // a second symbol of the same cable
  QCableSymbol* skipped = Cable(900, 1300, 1700, L"W10");
  skipped->SetSkipList(true);
  Model model;
  ASSERT_TRUE(model.LoadFromDocument(&doc));
  EXPECT_EQ(Names(model), (std::vector<CString>{L"W10", L"W9"}));
  EXPECT_TRUE(model.GetWires().empty());

  model.ShowWiresOfCable(L"W9", false);
  std::vector<CString> wires;
  for (const Model::WireRow& row : model.GetWires()) {
    wires.push_back(row.cells[Model::kWireName]);
    EXPECT_NE(model.GetWire(static_cast<int>(&row - model.GetWires().data())), nullptr);
  }
  EXPECT_EQ(wires, (std::vector<CString>{L"1", L"2", L"3"}));

  // Another kind of document leaves the list as it was.
  EXPECT_FALSE(model.LoadFromDocument(nullptr));
  EXPECT_EQ(model.GetCables().size(), 2u);
}

TEST_F(CableManagerTest, CellEditsReachTheDiagramAsOneStepEachOrAreRefused) {
  Wires(1000, {L"1", L"2", L"3"});
  QCableSymbol* symbol = Cable(900, 1300, 1500, L"W1");
  Cable(900, 1300, 1700, L"W2");
  Model model;
  ASSERT_TRUE(model.LoadFromDocument(&doc));
  ASSERT_EQ(Names(model), (std::vector<CString>{L"W1", L"W2"}));
  int steps = doc.Steps();

  // Length: a comma is a decimal point, and it shows two decimals.
  EXPECT_EQ(model.EditCable(0, Model::kCableLength, L"0.00", L"12,5"), Model::Edit::Applied);
  EXPECT_DOUBLE_EQ(symbol->GetCableLen(), 12.5);
  EXPECT_EQ(model.GetCables()[0].cells[Model::kCableLength], L"12.50");
  EXPECT_EQ(doc.Steps(), ++steps);
  // Text after the number: the old text comes back, nothing changes.
  EXPECT_EQ(model.EditCable(0, Model::kCableLength, L"12.50", L"12x"), Model::Edit::Refused);
  EXPECT_EQ(model.GetCables()[0].cells[Model::kCableLength], L"12.50");
  EXPECT_DOUBLE_EQ(symbol->GetCableLen(), 12.5);
  EXPECT_EQ(doc.Steps(), steps);

  // Type.
  EXPECT_EQ(model.EditCable(0, Model::kCableType, L"", L"NYM"), Model::Edit::Applied);
  EXPECT_EQ(symbol->GetCableType(), L"NYM");
  EXPECT_EQ(doc.Steps(), ++steps);

  // Names: invalid ones and those of another cable are refused with a message.
  for (const wchar_t* bad : {L"_W", L"W/1", L""}) {
    EXPECT_EQ(model.EditCable(0, Model::kCableName, L"W1", bad), Model::Edit::Refused) << bad;
    EXPECT_EQ(model.GetCables()[0].cells[Model::kCableName], L"W1");
  }
  EXPECT_EQ(model.EditCable(0, Model::kCableName, L"W1", L"W2"), Model::Edit::Refused);
  EXPECT_EQ(ui.messages.back(), Tr(L"ids_cable_name_exists"));
  EXPECT_EQ(symbol->GetName(), L"W1");
  EXPECT_EQ(doc.Steps(), steps);
  EXPECT_EQ(model.EditCable(0, Model::kCableName, L"W1", L"W7"), Model::Edit::Reload);
  EXPECT_EQ(symbol->GetName(), L"W7");
  EXPECT_EQ(doc.Steps(), ++steps);

  // Wires: the name and the core of a listed wire.
  model.ShowWiresOfCable(L"W2", false);
  ASSERT_EQ(model.GetWires().size(), 3u);
  CSpoj* wire = model.GetWire(0);
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(model.EditWire(0, Model::kWireName, L"A1"), Model::Edit::Applied);
  EXPECT_EQ(wire->GetWireName(), L"A1");
  EXPECT_EQ(model.EditWire(0, Model::kWireTo, L"bk"), Model::Edit::Applied);
  EXPECT_EQ(wire->Get_Core(), L"bk");
  EXPECT_EQ(doc.Steps(), steps + 2);
  for (int column : {Model::kWireSectorFrom, Model::kWireFrom, Model::kWireSectorTo})
    EXPECT_EQ(model.EditWire(0, column, L"x"), Model::Edit::Refused);
}

TEST_F(CableManagerTest, NothingIsTouchedThroughAStaleDiagramOrWire) {
  std::vector<CSpoj*> wires = Wires(1000, {L"1", L"2", L"3"});
  QCableSymbol* symbol = Cable(900, 1300, 1500, L"W1");
  Model model;
  ASSERT_TRUE(model.LoadFromDocument(&doc));
  model.ShowWiresOfCable(L"W1", false);
  ASSERT_EQ(model.GetWires().size(), 3u);

  // Another document active: only the cells change.
  CFrameWnd other;
  SetMainFrameWnd(&other);
  const int steps = doc.Steps();
  EXPECT_EQ(model.EditCable(0, Model::kCableLength, L"0.00", L"3"), Model::Edit::Applied);
  EXPECT_EQ(model.EditWire(0, Model::kWireName, L"Z"), Model::Edit::Applied);
  EXPECT_DOUBLE_EQ(symbol->GetCableLen(), 0.0);
  EXPECT_EQ(wires[0]->GetWireName(), L"1");
  EXPECT_EQ(doc.Steps(), steps);
  SetMainFrameWnd(&frame);

  // A listed wire deleted by a tool, then its row edited: nothing.
  view.Select(wires[0]);
  view.OnCmdMsg(QCommonView::kCmdDelete, CN_COMMAND, nullptr);
  EXPECT_EQ(model.GetWire(0), nullptr);
  const int afterDelete = doc.Steps();
  EXPECT_EQ(model.EditWire(0, Model::kWireName, L"Y"), Model::Edit::Applied);
  EXPECT_EQ(doc.Steps(), afterDelete);

  // An undo builds every object anew: the old rows reach nothing.
  doc.Undo();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(model.GetWire(row), nullptr) << row;
  EXPECT_EQ(model.EditWire(1, Model::kWireName, L"Y"), Model::Edit::Applied);

  // A closed diagram is forgotten.
  EXPECT_TRUE(model.ForgetDocument(&doc));
  EXPECT_EQ(model.GetDocument(), nullptr);
  EXPECT_TRUE(model.GetCables().empty());
  EXPECT_EQ(model.EditCable(0, Model::kCableName, L"W1", L"W3"), Model::Edit::Refused);
}

// Deleting a cable asks first; the cable goes with its symbol, from the list and from its
// wires, in one undo step that brings it back.
TEST_F(CableManagerTest, DeletingACableAsksFirstAndTakesItsSymbol) {
  const std::vector<CSpoj*> wires = Wires(1000, {L"1", L"2"});
  Cable(900, 1300, 1500, L"W1");
  doc.AddCable(L"W1");
  Model model;
  ASSERT_TRUE(model.LoadFromDocument(&doc));
  ASSERT_EQ(Names(model), std::vector<CString>{L"W1"});

  ui.answers.push_back(IDNO);
  EXPECT_FALSE(model.DeleteCable(0));
  EXPECT_NE(doc.GetCollectionPages()->GetCables()->Find(L"W1"), nullptr);
  EXPECT_EQ(wires[0]->GetCable(), L"W1");
  const int steps = doc.Steps();
  ui.answers.push_back(IDYES);
  EXPECT_TRUE(model.DeleteCable(0));
  EXPECT_EQ(doc.GetCollectionPages()->GetCables()->Find(L"W1"), nullptr);
  EXPECT_EQ(wires[0]->GetCable(), L"");
  EXPECT_TRUE(model.GetCables().empty()) << "the cable is gone from the list";
  EXPECT_TRUE(doc.GetCollectionPages()->GetCables(true).IsEmpty()) << "and its symbol from the drawing";
  EXPECT_EQ(doc.Steps(), steps + 1);
  doc.CUndo::Undo();
  ASSERT_TRUE(model.LoadFromDocument(&doc));
  EXPECT_EQ(Names(model), std::vector<CString>{L"W1"});
}

// A cable whose symbol has no name yet is named in the grid: the symbol takes the name
// and the cable stays listed under it; its wires take it, the other wires of no cable
// stay without one.
TEST_F(CableManagerTest, ACableWithoutANameIsNamedInTheGrid) {
  const std::vector<CSpoj*> crossed = Wires(1000, {L"1", L"2"});
  const std::vector<CSpoj*> apart = Wires(3000, {L"3"});
  QCableSymbol* symbol = Cable(900, 1300, 1500, L"W1");
  symbol->SetName(CString());
  for (CSpoj* wire : crossed) wire->SetCable(CString());
  Model model;
  ASSERT_TRUE(model.LoadFromDocument(&doc));
  ASSERT_EQ(Names(model), std::vector<CString>{L""});
  EXPECT_EQ(model.EditCable(0, Model::kCableName, L"", L"cab5"), Model::Edit::Reload);
  EXPECT_EQ(symbol->GetName(), L"cab5");
  for (CSpoj* wire : crossed) EXPECT_EQ(wire->GetCable(), L"cab5");
  EXPECT_EQ(apart[0]->GetCable(), L"");
  ASSERT_TRUE(model.LoadFromDocument(&doc));
  EXPECT_EQ(Names(model), std::vector<CString>{L"cab5"});
}

}  // namespace
