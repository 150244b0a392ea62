// The diagram view's CAD import: command 32987 runs the chooser and then the converter
// dialog of the form chosen; a symbol lands in the middle of the view (the page grown to
// hold it) and an image at 50 % zoom, each one undo step. Each form needs its own
// converter; a missing one is reported and its dialog not opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DiagramObjects.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/QDocSxe.h"
#include "drawing/QImage.h"
#include "electrical/CElem.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CCmdUI.h"
#include "shell/QConverterRun.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

namespace fs = std::filesystem;
using testutil::OnPage;

class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};

class CadImportViewTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetUseUndo(1);
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
  }
  void TearDown() override {
    QConverterRun::SetFolderForTests(CString());
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  bool Enabled(UINT command) {
    CCmdUIState ui(command);
    ui.DoUpdate(&view);
    return ui.enabled;
  }
  // The converters in a folder of their own: only those named are there.
  void Converters(std::initializer_list<const char*> names) {
    const fs::path folder = dir / "converters";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const char* name : names) std::ofstream(folder / name) << "#!/bin/sh\n";
    QConverterRun::SetFolderForTests(FileSys::ToStoredPath(folder));
  }
  static CString NotInstalled() {
    CString text = QTranslator::GetTranslator()->TranslateString(L"ids_feature_not_installed");
    text.Replace(L"\\", L"\n");
    return text;
  }

  testutil::TempDir dir;
  FakeShellUi ui;
  FakeDialogs dialogs;
  FakeViewWindow window{800, 600};
  Diagram doc;
  QSxeView view;
};

TEST_F(CadImportViewTest, ASymbolLandsInTheMiddleOfTheViewOnAPageGrownToHoldIt) {
  EXPECT_FALSE(Enabled(QSxeView::kCmdInsertCad));
  int images = 0;
  dialogs.cadImportChoice = [] { return 2; };
  dialogs.cadToImage = [&](const IDialogs::CadImageInsert&) { ++images; };
  const CString symbolFile =
      FileSys::ToStoredPath(testutil::SourceDir() / "library" / "IEC" / "Contacts" / "NO contact.zdg");
  // Half sizes as the preview measured them: 30,000 units wide in all.
  dialogs.cadToSymbol = [&](const IDialogs::CadSymbolInsert& insert) { insert(symbolFile, CSize(15000, 100)); };
  EXPECT_TRUE(Enabled(QSxeView::kCmdInsertCad));
  const CRect before = doc.GetPageDoc(0)->GetRect();
  ASSERT_LT(before.Width(), 30000);
  const int steps = doc.GetUndoCount();
  view.ExecuteCommand(QSxeView::kCmdInsertCad);
  EXPECT_EQ(images, 0);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_GE(doc.GetPageDoc(0)->GetRect().Width(), 30000);
  EXPECT_EQ(doc.GetPageDoc(0)->GetRect().Height(), before.Height());
  const auto symbols = OnPage<CElem>(doc);
  ASSERT_EQ(symbols.size(), 1u);
  const CPoint centre = symbols[0]->GetPosition().CenterPoint(), expected = view.GetClientCentre();
  EXPECT_NEAR(centre.x, expected.x, 1);
  EXPECT_NEAR(centre.y, expected.y, 1);
  EXPECT_EQ(doc.GetUndoCount(), steps + 1);

  // A small symbol leaves the page as it is.
  const CRect grown = doc.GetPageDoc(0)->GetRect();
  dialogs.cadToSymbol = [&](const IDialogs::CadSymbolInsert& insert) { insert(symbolFile, CSize(150, 100)); };
  view.ExecuteCommand(QSxeView::kCmdInsertCad);
  EXPECT_EQ(doc.GetPageDoc(0)->GetRect(), grown);
  EXPECT_EQ(OnPage<CElem>(doc).size(), 2u);
}

TEST_F(CadImportViewTest, AnImageLandsInTheMiddleAtHalfZoom) {
  dialogs.cadImportChoice = [] { return 1; };
  int symbols = 0;
  dialogs.cadToSymbol = [&](const IDialogs::CadSymbolInsert&) { ++symbols; };
  const CString png = FileSys::ToStoredPath(testutil::SourceDir() / "tests" / "fixtures" / "golden" / "font_sample.png");
  dialogs.cadToImage = [&](const IDialogs::CadImageInsert& insert) { insert(png); };
  ASSERT_NE(view.GetZoom(), 50);
  view.ExecuteCommand(QSxeView::kCmdInsertCad);
  EXPECT_EQ(symbols, 0);
  EXPECT_EQ(view.GetZoom(), 50);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(OnPage<QImage>(doc).size(), 1u);

  // Closed without a choice: nothing runs.
  dialogs.cadImportChoice = [] { return 0; };
  view.ExecuteCommand(QSxeView::kCmdInsertCad);
  EXPECT_EQ(OnPage<QImage>(doc).size(), 1u);
  EXPECT_EQ(symbols, 0);
}

TEST_F(CadImportViewTest, EachFormNeedsItsOwnConverter) {
  int symbolRuns = 0, imageRuns = 0;
  dialogs.cadToSymbol = [&](const IDialogs::CadSymbolInsert&) { ++symbolRuns; };
  dialogs.cadToImage = [&](const IDialogs::CadImageInsert&) { ++imageRuns; };
  Converters({"Imvex"});
  view.InsertCadAsSymbol();
  view.InsertCadAsImage();
  EXPECT_EQ(symbolRuns, 0);
  EXPECT_EQ(imageRuns, 1);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], NotInstalled());
  Converters({"Dravex"});
  view.InsertCadAsSymbol();
  view.InsertCadAsImage();
  EXPECT_EQ(symbolRuns, 1);
  EXPECT_EQ(imageRuns, 1);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[1], NotInstalled());
}

}  // namespace
