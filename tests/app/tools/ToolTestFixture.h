#pragma once
// A diagram view on a fake window for the tool tests: two rows of symbols (row 0 at
// y = 200 with pins at 160 and 240, row 1 at y = 340 with pins at 300 and 380; columns
// at x = 200 + 160 c), vertical wires from each lower pin of row 0 to the upper pin
// below it, a raster of 20 and zoom 100. Mouse input goes in document points, turned
// into client pixels as the window would give them.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "DiagramGenerator.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace tooltest {

class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};

// Writes the tool tests' page (see above) to the path and opens it in the document.
inline void LoadToolPage(Diagram& doc, const std::filesystem::path& path) {
  testutil::DiagramShape shape;
  shape.pages = 1;
  shape.symbolsPerPage = 50;
  shape.kinds = 1;
  shape.wiresPerPage = 25;
  shape.textsPerPage = 0;
  shape.titleBlock = false;
  {
    CMarkup xml;
    xml.SetDoc(testutil::DiagramXml(shape));
    ASSERT_TRUE(xml.Save(FileSys::ToStoredPath(path)));
  }
  CString message;
  ASSERT_TRUE(doc.LoadFromPath(FileSys::ToStoredPath(path), message)) << message.GetString();
  doc.SetRastr(QNumber(20));
}

class ToolTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetUseUndo(1);
    savedShape = Tools::CDrawTool::m_nCurrentShape;
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    LoadToolPage(doc, dir.path() / "d.sxe");
    if (HasFatalFailure()) return;
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
    view.ScrollToPosition(CPoint(0, 0));
    view.m_bViewActive = 1;
  }
  void TearDown() override {
    // A tool left half-way must not reach into the next test's document.
    if (Tools::CDrawTool* tool = Tools::CDrawTool::GetCurrentTool()) tool->OnCancel(&view);
    Tools::CDrawTool::m_nCurrentShape = savedShape;
    view.SetWindow(nullptr);
    FreshSettingsTest::TearDown();
  }

  CPoint Client(CPoint p) {
    view.DocToClient(p);
    return p;
  }
  // The document point the view makes of the pixel of p, without snapping (a pixel is
  // about two units at zoom 100).
  CPoint AsSeen(CPoint p) {
    CPoint c = Client(p);
    view.ClientToDoc(c, false);
    return c;
  }
  Tools::CDrawTool* Tool() { return Tools::CDrawTool::GetCurrentTool(); }
  // The history holds a few steps only: a test that counts steps starts it anew.
  void FreshHistory() {
    doc.ClearHistory();
    doc.InitialCheckPoint();
  }
  // The steps recorded since FreshHistory.
  int Steps() const { return doc.GetUndoCount() - 1; }
  // Through the view, as the window hands its mouse messages on.
  void Move(CPoint p, UINT flags = 0) { view.OnMouseMove(flags, Client(p)); }
  void Down(CPoint p, UINT flags = MK_LBUTTON) { view.OnLButtonDown(flags, Client(p)); }
  void Up(CPoint p, UINT flags = 0) { view.OnLButtonUp(flags, Client(p)); }
  void RDown(CPoint p, UINT flags = MK_RBUTTON) { view.OnRButtonDown(flags, Client(p)); }
  void Command(UINT id) { view.ExecuteCommand(id); }

  std::vector<CSpoj*> Wires() {
    std::vector<CSpoj*> wires;
    doc.GetDocShared()->GetAllWiresFromCurrentLayer(wires);
    return wires;
  }
  std::vector<CElem*> Symbols() {
    std::vector<CElem*> out;
    CSoucastky* list = doc.GetObjectsFromCurrentLayer();
    for (int i = 0; list && i < list->GetCount(); ++i)
      if (auto* s = dynamic_cast<CElem*>(list->GetAt(i))) out.push_back(s);
    return out;
  }
  // The objects of a kind on the current layer, in document order.
  template <class T>
  std::vector<T*> Objects() {
    std::vector<T*> out;
    CSoucastky* list = doc.GetObjectsFromCurrentLayer();
    for (int i = 0; list && i < list->GetCount(); ++i)
      if (auto* t = dynamic_cast<T*>(list->GetAt(i))) out.push_back(t);
    return out;
  }
  static std::vector<CPoint> Points(const QPoly* wire) {
    std::vector<CPoint> out;
    for (const QPoint& p : wire->GetPoints()) out.push_back(p.ToCPoint());
    return out;
  }

  FakeShellUi ui;
  FakeZoomBoxes boxes;
  testutil::TempDir dir;
  FakeViewWindow window{800, 600};
  Diagram doc;
  QSxeView view;
  int savedShape = 0;
};

}  // namespace tooltest
