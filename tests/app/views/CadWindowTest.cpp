// The CAD import and the DXF export in the running program, with real input and the real
// converters: the chooser's symbol link, the drawing opened, Insert clicked puts the symbol
// into the diagram and its saved file; the export button writes the DXF file that the
// result list then shows. (GTK's file chooser gives no path unless it really runs: the
// chooser is the fake shell's.)
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <wx/timer.h>
#include <wx/uiaction.h>

#include "DiagramObjects.h"
#include "FakeShellUi.h"
#include "FileSys.h"
#include "FrameDiagram.h"
#include "TestUtil.h"
#include "WxTestEnv.h"
#include "dlg/QDlgExportAutoCAD.h"
#include "dlg/QDlgExported.h"
#include "dlg/QDlg_Import_AutoCAD.h"
#include "dlg/QDlg_Insert_Cad.h"
#include "drawing/DrawRect.h"
#include "foundation/QSettings.h"
#include "electrical/CElem.h"
#include "shell/CommandIds.h"
#include "shell/KestrovaApp.h"
#include "shell/MainFrm.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

using testutil::OnPage;
using testutil::WxTestEnv;
namespace fs = std::filesystem;

class CadWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start(new KestrovaApp)); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }

  template <class Dialog>
  static Dialog* ShownDialog() {
    return WxTestEnv::ShownModal<Dialog>();
  }
  void Click(wxWindow* control) { WxTestEnv::ClickMiddle(sim, control); }
  // Runs the command while a timer plays the steps, one each time it returns true;
  // after the deadline every modal dialog is closed so that the test ends.
  void RunCommand(UINT command, std::vector<std::function<bool()>> steps) {
    size_t step = 0;
    bool busy = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (busy) return;
      busy = true;
      if (step < steps.size() && steps[step]()) ++step;
      if (step < steps.size() && std::chrono::steady_clock::now() > deadline) {
        for (wxWindow* window : wxTopLevelWindows)
          if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
      }
      busy = false;
    });
    timer.Start(50);
    auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
    ASSERT_NE(main, nullptr);
    main->ProcessCommand(WxId(command));
    timer.Stop();
    EXPECT_EQ(step, steps.size()) << "steps done";
  }

  // Insert > CAD Drawing as a symbol: the chooser's symbol link, then Open in the
  // conversion dialog; the last step gets the dialog once its drawing is converted (or
  // once ready says so).
  // beforeOpen, when given, plays the user's part in the dialog before Open is clicked.
  void InsertCadAsSymbol(const std::function<void(QDlg_Insert_Cad*)>& converted,
                         const std::function<bool(QDlg_Insert_Cad*)>& ready = nullptr,
                         const std::function<void(QDlg_Insert_Cad*)>& beforeOpen = nullptr) {
    RunCommand(QSxeView::kCmdInsertCad,
               {[&] {
                  auto* chooser = ShownDialog<QDlg_Import_AutoCAD>();
                  if (!chooser) return false;
                  WxTestEnv::Pump(100);
                  Click(chooser->GetLink(QDlg_Import_AutoCAD::kIdSymbol));
                  return true;
                },
                [&] {
                  auto* convert = ShownDialog<QDlg_Insert_Cad>();
                  if (!convert) return false;
                  WxTestEnv::Pump(100);
                  if (beforeOpen) beforeOpen(convert);
                  Click(convert->FindWindow(QDlg_Insert_Cad::kIdOpen));
                  return true;
                },
                [&] {
                  auto* convert = ShownDialog<QDlg_Insert_Cad>();
                  if (!convert || !(ready ? ready(convert) : convert->GetInsert()->IsEnabled())) return false;
                  WxTestEnv::Pump(200);
                  converted(convert);
                  return true;
                }});
  }

  testutil::TempDir dir;
  FakeShellUi ui;
  wxUIActionSimulator sim;
};

TEST_F(CadWindowTest, ADrawingChosenAsSymbolIsInsertedAndSaved) {
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "plan.sxe", {});
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(50);
  fs::copy_file(testutil::SourceDir() / "tests" / "fixtures" / "cad" / "shapes.dxf", dir / "shapes.dxf");
  ui.files = {FileSys::ToStoredPath(dir / "shapes.dxf")};
  InsertCadAsSymbol([&](QDlg_Insert_Cad* convert) { Click(convert->GetInsert()); });
  EXPECT_TRUE(ui.messages.empty()) << (ui.messages.empty() ? "" : ToUtf8(ui.messages[0]));
  ASSERT_EQ(OnPage<CElem>(*doc).size(), 1u);
  const CString saved = FileSys::ToStoredPath(dir / "saved.sxe");
  ASSERT_TRUE(doc->OnSaveDocument(saved));
  QSxeDoc reread;
  reread.m_bAutoDelete = false;
  ASSERT_TRUE(reread.OnOpenDocument(saved));
  EXPECT_EQ(OnPage<CElem>(reread).size(), 1u);
  doc->SetModifiedFlag(false);
}

// A size typed as the dialog opens, without a click, is the size the symbol is made at
// and inserted with (the longer side 8 cm, not the 18 cm shown at first).
TEST_F(CadWindowTest, ASizeTypedAtOnceIsTheSizeOfTheSymbol) {
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "plan.sxe", {});
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(50);
  fs::copy_file(testutil::SourceDir() / "tests" / "fixtures" / "cad" / "shapes.dxf", dir / "shapes.dxf");
  ui.files = {FileSys::ToStoredPath(dir / "shapes.dxf")};
  int slider = 0;
  CSize measured;
  InsertCadAsSymbol(
      [&](QDlg_Insert_Cad* convert) {
        slider = convert->GetSizeSlider()->GetValue();
        measured = convert->GetMeasuredSize();
        Click(convert->GetInsert());
      },
      nullptr,
      [&](QDlg_Insert_Cad* convert) {
        // The pointer over the dialog gives it the keyboard, as a desktop does.
        const wxPoint at = convert->ClientToScreen(wxPoint(4, 4));
        sim.MouseMove(at);
        WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; }, 1000);
        WxTestEnv::Pump(50);
        sim.Text("8");
        WxTestEnv::Pump(100);
      });
  EXPECT_EQ(slider, 8);
  EXPECT_NEAR(2 * std::max(measured.cx, measured.cy), 800, 20);
  const auto symbols = OnPage<CElem>(*doc);
  ASSERT_EQ(symbols.size(), 1u);
  const CRect placed = symbols[0]->GetPosition();
  EXPECT_NEAR(std::max(std::abs(placed.Width()), std::abs(placed.Height())), 800, 40);
  doc->SetModifiedFlag(false);
}

// A size typed after the drawing was opened: the preview follows without another Open,
// Insert stays offered and inserts the symbol at that size; a letter is refused with a
// line that says what is wanted. The diagram keeps the symbol under the drawing's name,
// not under the converter's folder, which is gone with the dialog.
TEST_F(CadWindowTest, ASizeTypedAfterOpenIsTakenAndTheSymbolKeepsTheDrawingsName) {
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "plan.sxe", {});
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(50);
  fs::copy_file(testutil::SourceDir() / "tests" / "fixtures" / "cad" / "shapes.dxf", dir / "shapes.dxf");
  ui.files = {FileSys::ToStoredPath(dir / "shapes.dxf")};
  bool offeredWhileTyping = true;
  wxString afterLetter, toldForLetter, toldForSize;
  CSize measured;
  InsertCadAsSymbol([&](QDlg_Insert_Cad* convert) {
    wxTextCtrl* size = convert->GetSizeText();
    Click(size);
    sim.Char('a', wxMOD_CONTROL);
    WxTestEnv::Pump(50);
    sim.Text("7");
    WxTestEnv::Pump(50);
    offeredWhileTyping = convert->GetInsert()->IsEnabled();
    toldForSize = convert->GetSizeMessage();
    // The preview follows: the symbol shown is made anew at 7 cm.
    WxTestEnv::WaitUntil([&] {
      const CSize now = convert->GetMeasuredSize();
      return !convert->IsConverting() && std::abs(2 * std::max(now.cx, now.cy) - 700) <= 20;
    }, 10000);
    measured = convert->GetMeasuredSize();
    offeredWhileTyping = offeredWhileTyping && convert->GetInsert()->IsEnabled();
    sim.Text("x");
    WxTestEnv::Pump(50);
    afterLetter = size->GetValue();
    toldForLetter = convert->GetSizeMessage();
    Click(convert->GetInsert());
  });
  EXPECT_TRUE(offeredWhileTyping);
  EXPECT_TRUE(toldForSize.empty()) << toldForSize;
  EXPECT_NEAR(2 * std::max(measured.cx, measured.cy), 700, 20);
  EXPECT_EQ(afterLetter, "7");
  EXPECT_EQ(toldForLetter, "Please enter a whole number from 3 to 100.");
  EXPECT_TRUE(ui.messages.empty()) << (ui.messages.empty() ? "" : ToUtf8(ui.messages[0]));
  const auto symbols = OnPage<CElem>(*doc);
  ASSERT_EQ(symbols.size(), 1u);
  const CRect placed = symbols[0]->GetPosition();
  EXPECT_NEAR(std::max(std::abs(placed.Width()), std::abs(placed.Height())), 700, 40);
  const CString saved = FileSys::ToStoredPath(dir / "saved.sxe");
  ASSERT_TRUE(doc->OnSaveDocument(saved));
  const std::string xml = testutil::ReadFile(dir / "saved.sxe");
  EXPECT_NE(xml.find("name=\"shapes.zdg\""), std::string::npos);
  EXPECT_EQ(xml.find("kestrova-cad"), std::string::npos);
  doc->SetModifiedFlag(false);
}

// A drawing with parts the converter cannot read: the dialog says which, in full, on a
// line of its own inside the dialog (beside the buttons only its first half showed).
TEST_F(CadWindowTest, WhatAConversionLeftOutIsShownWhole) {
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "plan.sxe", {});
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(50);
  fs::copy_file(testutil::SourceDir() / "tests" / "fixtures" / "cad" / "entities.dxf", dir / "entities.dxf");
  ui.files = {FileSys::ToStoredPath(dir / "entities.dxf")};
  wxString told;
  wxRect label, client, insert;
  wxSize needed;
  InsertCadAsSymbol([&](QDlg_Insert_Cad* convert) {
    wxStaticText* text = convert->GetLeftOutLabel();
    told = convert->GetLeftOutText();
    label = text->IsShown() ? text->GetRect() : wxRect();
    needed = text->GetBestSize();
    client = wxRect(convert->GetClientSize());
    insert = convert->GetInsert()->GetRect();
    Click(convert->FindWindow(wxID_CANCEL));
  });
  EXPECT_NE(told.Find("left out: 2 3DFACE, 1 IMAGE"), wxNOT_FOUND) << told;
  ASSERT_FALSE(label.IsEmpty());
  EXPECT_TRUE(client.Contains(label)) << label.x << "," << label.y << " " << label.width << "x" << label.height;
  EXPECT_GE(label.height, needed.y);
  EXPECT_GE(label.width, needed.x);
  EXPECT_FALSE(label.Intersects(insert));
  EXPECT_TRUE(OnPage<CElem>(*doc).empty());
  doc->SetModifiedFlag(false);
}

// A sound DXF drawing that holds nothing in its model space, only on a layout: the
// message gives the converter's reason and does not say the file is no DXF drawing.
TEST_F(CadWindowTest, ADrawingOnALayoutOnlyIsToldWhereItsContentLies) {
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "plan.sxe", {});
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(50);
  std::ofstream(dir / "layout.dxf")
      << "0\nSECTION\n2\nENTITIES\n0\nLINE\n67\n1\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n";
  ui.files = {FileSys::ToStoredPath(dir / "layout.dxf")};
  InsertCadAsSymbol(
      [&](QDlg_Insert_Cad* convert) {
        EXPECT_FALSE(convert->GetInsert()->IsEnabled());
        Click(convert->FindWindow(wxID_CANCEL));
      },
      [&](QDlg_Insert_Cad*) { return !ui.messages.empty(); });
  ASSERT_EQ(ui.messages.size(), 1u);
  const std::string told = ToUtf8(ui.messages[0]);
  EXPECT_EQ(told.find("The drawing could not be converted."), 0u) << told;
  EXPECT_NE(told.find("paper space layout"), std::string::npos) << told;
  EXPECT_EQ(told.find("Only DXF"), std::string::npos) << told;
  EXPECT_TRUE(OnPage<CElem>(*doc).empty());
  doc->SetModifiedFlag(false);
}

TEST_F(CadWindowTest, TheExportButtonWritesTheDxfThatTheListShows) {
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "plan.sxe",
                                              {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(50);
  ASSERT_FALSE(doc->IsModified());
  std::vector<wxString> rows;
  RunCommand(QSxeDoc::kCmdExportDxf, {[&] {
                                        auto* dlg = ShownDialog<QDlgExportAutoCAD>();
                                        if (!dlg) return false;
                                        WxTestEnv::Pump(100);
                                        Click(dlg->FindWindow(QDlgExportAutoCAD::kIdExport));
                                        return true;
                                      },
                                      [&] {
                                        auto* list = ShownDialog<QDlgExported>();
                                        if (!list) return false;
                                        WxTestEnv::Pump(100);
                                        for (long i = 0; i < list->GetList()->GetItemCount(); ++i)
                                          rows.push_back(list->GetList()->GetItemText(i));
                                        Click(list->FindWindow(wxID_OK));
                                        return true;
                                      }});
  EXPECT_TRUE(ui.messages.empty()) << (ui.messages.empty() ? "" : ToUtf8(ui.messages[0]));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (dir / "plan.dxf").string());
  EXPECT_TRUE(fs::exists(dir / "plan.dxf"));
  // The export left the diagram as its file holds it: closing it asks nothing.
  EXPECT_FALSE(doc->IsModified());
  doc->OnCloseDocument();
}

// What a file holds and when it was written.
struct FileState {
  std::string bytes;
  fs::file_time_type written;
  bool operator==(const FileState&) const = default;
};
FileState StateOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return {text.str(), fs::last_write_time(path)};
}

// The export's steps: Export clicked, then the list of written files closed.
std::vector<std::function<bool()>> ExportSteps(wxUIActionSimulator& sim, const std::function<void()>& inDialog = {}) {
  return {[&sim, inDialog] {
            auto* dlg = WxTestEnv::ShownModal<QDlgExportAutoCAD>();
            if (!dlg) return false;
            WxTestEnv::Pump(100);
            if (inDialog) inDialog();
            WxTestEnv::ClickMiddle(sim, dlg->FindWindow(QDlgExportAutoCAD::kIdExport));
            return true;
          },
          [&sim] {
            auto* list = WxTestEnv::ShownModal<QDlgExported>();
            if (!list) return false;
            WxTestEnv::Pump(100);
            WxTestEnv::ClickMiddle(sim, list->FindWindow(wxID_OK));
            return true;
          }};
}

// A saved, unchanged diagram with its .bak (the version before): the export writes the DXF
// and keeps a dated copy of the diagram as its file holds it, but neither the diagram's
// file nor its .bak is written anew, byte for byte and time for time.
TEST_F(CadWindowTest, ExportingAnUnchangedDiagramWritesNeitherItsFileNorItsBackup) {
  QSettings::GetInstance()->SetAutoSaveBak(1);
  const fs::path plant = dir / "plant.sxe";
  {
    QSxeDoc made;
    made.m_bAutoDelete = false;
    ASSERT_TRUE(made.OnNewDocument());
    made.Add(new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle));
    ASSERT_TRUE(made.WriteToFile(FileSys::ToStoredPath(plant)));
  }
  std::ofstream(dir / "plant.sxe.bak") << "<document>the version before</document>";
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(2);
  fs::last_write_time(plant, past);
  fs::last_write_time(dir / "plant.sxe.bak", past);
  const FileState file = StateOf(plant), backup = StateOf(dir / "plant.sxe.bak");
  auto* main = dynamic_cast<CMainFrame*>(wxTheApp->GetTopWindow());
  main->SetSize(1100, 900);
  auto* doc = dynamic_cast<QSxeDoc*>(CAppCore::Get()->OpenDocumentFile(FileSys::ToStoredPath(plant)));
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(50);
  ASSERT_FALSE(doc->IsModified());

  RunCommand(QSxeDoc::kCmdExportDxf, ExportSteps(sim));
  EXPECT_TRUE(ui.messages.empty()) << (ui.messages.empty() ? "" : ToUtf8(ui.messages[0]));
  EXPECT_TRUE(fs::exists(dir / "plant.dxf"));
  EXPECT_TRUE(StateOf(plant) == file) << "the diagram's file is not written";
  EXPECT_TRUE(StateOf(dir / "plant.sxe.bak") == backup) << "its .bak, the version before, is kept";
  int copies = 0;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().rfind("plant_", 0) == 0 && entry.path().extension() == ".bak") {
      ++copies;
      EXPECT_EQ(StateOf(entry.path()).bytes, file.bytes) << "the dated copy is the file as it is";
    }
  EXPECT_EQ(copies, 1);
  EXPECT_FALSE(doc->IsModified());
  doc->OnCloseDocument();
}

// A name typed into the output box whose DXF file exists: the export asks before it is
// replaced; No writes nothing (nor saves the diagram), Yes replaces it. Of a diagram of two
// pages, the two files the converter writes are named.
TEST_F(CadWindowTest, AnOutputNameTypedIntoTheBoxReplacesItsFilesOnlyOnYes) {
  QSxeDoc* doc = testutil::OpenDiagramInFrame(dir, "plan.sxe",
                                              {new QRect(CRect(400, 400, 1600, 1200), CDrawObj::shapeRectangle)});
  ASSERT_NE(doc, nullptr);
  WxTestEnv::Pump(50);
  fs::create_directories(dir / "out");
  std::ofstream(dir / "out" / "old.dxf") << "someone's drawing";
  const FileState old = StateOf(dir / "out" / "old.dxf");
  // Typed as the user types it: the box's text selected and replaced.
  const auto type = [&] {
    auto* dlg = WxTestEnv::ShownModal<QDlgExportAutoCAD>();
    WxTestEnv::ClickMiddle(sim, dlg->GetOutput());
    WxTestEnv::Pump(50);
    sim.Char('a', wxMOD_CONTROL);
    sim.Text((dir / "out" / "old").string().c_str());
    WxTestEnv::WaitUntil([&] { return dlg->GetOutput()->GetValue() == (dir / "out" / "old").string(); });
  };
  // An export that ran without asking shows its list of written files: closed, so that the
  // test ends and says so.
  const auto closeUnasked = [&] {
    auto* list = WxTestEnv::ShownModal<QDlgExported>();
    if (list) WxTestEnv::ClickMiddle(sim, list->FindWindow(wxID_OK));
    return list != nullptr;
  };
  ui.answers = {IDNO};
  bool typed = false;
  RunCommand(QSxeDoc::kCmdExportDxf, {[&] {
                                        auto* dlg = WxTestEnv::ShownModal<QDlgExportAutoCAD>();
                                        if (!dlg) return false;
                                        WxTestEnv::Pump(100);
                                        type();
                                        typed = dlg->GetOutput()->GetValue() == (dir / "out" / "old").string();
                                        WxTestEnv::ClickMiddle(sim, dlg->FindWindow(QDlgExportAutoCAD::kIdExport));
                                        return true;
                                      },
                                      [&] {
                                        if (closeUnasked()) return false;
                                        auto* dlg = WxTestEnv::ShownModal<QDlgExportAutoCAD>();
                                        if (!dlg || ui.messages.empty()) return false;
                                        WxTestEnv::Pump(300);
                                        EXPECT_FALSE(dlg->IsConverting());
                                        WxTestEnv::ClickMiddle(sim, dlg->FindWindow(wxID_CANCEL));
                                        return true;
                                      }});
  ASSERT_TRUE(typed);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ToUtf8(ui.messages[0]).find((dir / "out" / "old.dxf").string()), std::string::npos)
      << ToUtf8(ui.messages[0]);
  EXPECT_TRUE(StateOf(dir / "out" / "old.dxf") == old) << "No: not replaced";

  ui.messages.clear();
  ui.answers = {IDYES};
  RunCommand(QSxeDoc::kCmdExportDxf, ExportSteps(sim, type));
  ASSERT_EQ(ui.messages.size(), 1u) << "asked again";
  EXPECT_NE(StateOf(dir / "out" / "old.dxf").bytes, old.bytes) << "Yes: replaced";

  // Two pages: the files of both pages are named.
  doc->AddPageByName(L"Second");
  ASSERT_TRUE(doc->DoFileSave());
  std::ofstream(dir / "out" / "old_1.dxf") << "one";
  std::ofstream(dir / "out" / "old_2.dxf") << "two";
  ui.messages.clear();
  ui.answers = {IDNO};
  RunCommand(QSxeDoc::kCmdExportDxf, {[&] {
                                        auto* dlg = WxTestEnv::ShownModal<QDlgExportAutoCAD>();
                                        if (!dlg) return false;
                                        WxTestEnv::Pump(100);
                                        type();
                                        WxTestEnv::ClickMiddle(sim, dlg->FindWindow(QDlgExportAutoCAD::kIdExport));
                                        return true;
                                      },
                                      [&] {
                                        if (closeUnasked()) return false;
                                        auto* dlg = WxTestEnv::ShownModal<QDlgExportAutoCAD>();
                                        if (!dlg || ui.messages.empty()) return false;
                                        WxTestEnv::ClickMiddle(sim, dlg->FindWindow(wxID_CANCEL));
                                        return true;
                                      }});
  ASSERT_EQ(ui.messages.size(), 1u);
  const std::string asked = ToUtf8(ui.messages[0]);
  EXPECT_NE(asked.find((dir / "out" / "old_1.dxf").string()), std::string::npos) << asked;
  EXPECT_NE(asked.find((dir / "out" / "old_2.dxf").string()), std::string::npos) << asked;
  EXPECT_EQ(StateOf(dir / "out" / "old_1.dxf").bytes, "one");
  doc->SetModifiedFlag(false);
  doc->OnCloseDocument();
}

}  // namespace
