#pragma once
// The common ground of the window tests of diagrams in the program's main frame: the
// program started once a suite, the frame, the real mouse and keyboard, the active
// window's canvas and view, and a folder for the files a test makes.
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include "TestUtil.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "shell/CDocument.h"
#include "shell/ChildFrm.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "views/QSxeView.h"
#include "views/ViewCanvas.h"

namespace testutil {

class DiagramWindowFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }

  // Edits as the user makes them: with undo, and deletes without a question.
  void SetUp() override {
    main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    ASSERT_NE(main, nullptr);
    QSettings::GetInstance()->SetConfirmDel(0);
    QSettings::GetInstance()->SetUseUndo(1);
  }

  CViewCanvas* Canvas() {
    CChildFrame* child = main->GetActiveChild();
    return child ? dynamic_cast<CViewCanvas*>(child->GetViewWindow()) : nullptr;
  }
  QSxeView* View() {
    CViewCanvas* canvas = Canvas();
    return canvas ? dynamic_cast<QSxeView*>(canvas->GetView()) : nullptr;
  }
  // The screen point of a document point of the active view.
  wxPoint Screen(const CPoint& docPoint) {
    CPoint p = docPoint;
    View()->DocToClient(p);
    return Canvas()->ClientToScreen(wxPoint(p.x, p.y));
  }
  // The real mouse over a document point of the active view.
  void MoveTo(const CPoint& docPoint) {
    const wxPoint screen = Screen(docPoint);
    sim.MouseMove(screen);
    ASSERT_TRUE(WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == screen; }));
    WxTestEnv::Pump(30);
  }
  // A real click on a document point of the active view.
  void ClickAt(const CPoint& docPoint) {
    MoveTo(docPoint);
    sim.MouseClick();
    WxTestEnv::Pump(80);
  }
  // The document closed without a question, the mouse out of the way first.
  void Close(CDocument* doc) {
    sim.MouseMove(wxPoint(1270, 1010));
    WxTestEnv::Pump(30);
    doc->SetModifiedFlag(false);
    doc->OnCloseDocument();
    WxTestEnv::Pump(50);
  }

  TempDir dir;
  CMainFrame* main = nullptr;
  wxUIActionSimulator sim;
};

}  // namespace testutil
