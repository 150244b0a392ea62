// The select tool follows links on a click: a wire's link label turns to the page it
// names, a text's link asks before anything opens. A drag follows nothing.
#include <gtest/gtest.h>

#include "DiagramGenerator.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FakeZoomBoxes.h"
#include "FileSys.h"
#include "Markup.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "drawing/QFreeText.h"
#include "electrical/QLink.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsSymbol.h"
#include "tools/CDrawTool.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

class SelectToolLinkTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    savedShape = Tools::CDrawTool::m_nCurrentShape;
    Tools::CDrawTool::m_nCurrentShape = Tools::kShapeSelect;
    testutil::DiagramShape shape;
    shape.pages = 3;
    shape.symbolsPerPage = 2;
    shape.kinds = 1;
    shape.wiresPerPage = 1;
    shape.textsPerPage = 0;
    shape.titleBlock = false;
    const auto path = dir.path() / "plan.sxe";
    CMarkup generated(testutil::DiagramXml(shape));
    ASSERT_TRUE(generated.Save(FileSys::ToStoredPath(path)));
    doc.m_bAutoDelete = false;
    ASSERT_TRUE(doc.OnOpenDocument(FileSys::ToStoredPath(path)));
    doc.SetPathName(FileSys::ToStoredPath(path));
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
    view.ScrollToPosition(CPoint(0, 0));
    view.OnActivateView(true, &view, &view);
  }
  void TearDown() override {
    Tools::CDrawTool::m_nCurrentShape = savedShape;
    view.SetWindow(nullptr);
    FreshSettingsTest::TearDown();
  }
  CPoint Client(CPoint p) {
    view.DocToClient(p);
    return p;
  }
  // A press at from, an optional drag to to, and the release there.
  void Click(CPoint from, CPoint to) {
    view.OnLButtonDown(MK_LBUTTON, Client(from));
    if (to != from) view.OnMouseMove(MK_LBUTTON, Client(to));
    view.OnLButtonUp(0, Client(to));
  }
  // Puts obj on the current page, away from the generated drawing, and checks that a
  // press there finds it.
  template <class T>
  T* Place(T* obj) {
    doc.Add(obj);
    EXPECT_EQ(doc.ObjectAt(obj->GetPosition().CenterPoint(), 2), obj);
    return obj;
  }

  testutil::TempDir dir;
  FakeShellUi ui;
  FakeZoomBoxes boxes;
  FakeViewWindow window{800, 600};
  QSxeDoc doc;
  QSxeView view;
  int savedShape = 0;
};

TEST_F(SelectToolLinkTest, AClickOnAWireLinkLabelTurnsToThePageItNames) {
  QSettings::GetInstance()->GetSettingsSymbols()->SetCross_ref_format_wires(L"/{po}.{zone}");
  auto* label = Place(new QLinkWire(CRect(600, 500, 700, 520), nullptr, L"W9", false));
  label->SetLinkText(L"/3.B4");
  const CPoint at = label->GetPosition().CenterPoint();

  // Dragged by more than a click: moved or not, no page is turned.
  Click(at, at + CPoint(40, 0));
  EXPECT_EQ(doc.GetCurrentPageIndex(), 0);
  EXPECT_FALSE(window.captured);

  view.Select(nullptr);
  const CPoint now = label->GetPosition().CenterPoint();
  Click(now, now + CPoint(2, 1));
  EXPECT_EQ(doc.GetCurrentPageIndex(), 2);
  EXPECT_FALSE(window.captured) << "the capture is not kept after turning the page";
  ASSERT_FALSE(window.posted.empty());
  EXPECT_EQ(window.posted.back(), QCommonView::kCmdSelectTool);
}

TEST_F(SelectToolLinkTest, AClickOnATextWithALinkAsksFirstAndARefusalOpensNothing) {
  auto* text = Place(new QFreeText(CRect(600, 500, 700, 520), L"manual", 1, 0, nullptr, 1));
  text->SetLink(L"https://example.org/manual");
  const CPoint at = text->GetPosition().CenterPoint();

  ui.answers = {IDNO};
  Click(at, at);
  ASSERT_EQ(ui.messages.size(), 1u) << "asked once";
  EXPECT_TRUE(ui.opened.empty());
  EXPECT_FALSE(window.captured);

  view.Select(nullptr);
  ui.answers = {IDYES};
  Click(at, at);
  ASSERT_EQ(ui.opened.size(), 1u);
  EXPECT_EQ(ui.opened[0], L"https://example.org/manual");

  // A text without a link, or a drag of the linked one, asks nothing.
  auto* plain = Place(new QFreeText(CRect(600, 400, 700, 420), L"note", 1, 0, nullptr, 1));
  view.Select(nullptr);
  Click(plain->GetPosition().CenterPoint(), plain->GetPosition().CenterPoint());
  view.Select(nullptr);
  Click(at, at + CPoint(0, 40));
  EXPECT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.opened.size(), 1u);
}

}  // namespace
