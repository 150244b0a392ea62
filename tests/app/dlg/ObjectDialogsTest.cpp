// The small dialogs of objects and layers under a real display, driven with real mouse
// and key input: the target layer, the line type with its sample rows, the rotation,
// the new name of a symbol file, the scale slider's marks, and the netlist text shown,
// exported and inserted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FakeShellUi.h"
#include "FileSys.h"
#include "TestUtil.h"
#include "WxEnglishTest.h"
#include "WxTestEnv.h"
#include "dlg/QDlgLineTypes.h"
#include "dlg/QDlgMoveToLayer.h"
#include "dlg/QDlgRename.h"
#include "dlg/QDlgRotate.h"
#include "dlg/QDlgRozpiska.h"
#include "dlg/QDlgScaleSymbol.h"
#include "drawing/QLins.h"
#include "foundation/QTranslator.h"
#include "shell/IDialogs.h"

namespace {

namespace fs = std::filesystem;
using testutil::WxTestEnv;

// Runs the small object and layer dialogs modally and works them with simulated mouse and keys.
// Each test sets the dialog's values, acts inside the lambda given to RunModal, and compares the
// modal result and the values read back once it returns. What can be seen only while the dialog is
// up, such as a title or a refused OK that leaves it open, is copied out in the lambda. The fake
// UI supplies queued file names and keeps the messages. Some rules are also checked without a
// window, through static functions such as CheckName and WriteText.
CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// Reads in binary mode so that line ends and the byte order mark arrive unchanged. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ObjectDialogsTest : public testutil::WxEnglishTest {
 protected:
  // Waits until the system reports the pointer at the target, so that a following click does not
  // land at the old place.
  void MoveTo(const wxPoint& at) {
    sim.MouseMove(at);
    WxTestEnv::WaitUntil([&] { return wxGetMousePosition() == at; });
    WxTestEnv::Pump(40);
  }
  // Clicks at a point in the control's client coordinates, or at its middle when none is given;
  // twice sends a double click instead.
  void Click(wxWindow* w, wxPoint client = wxDefaultPosition, bool twice = false) {
    if (client == wxDefaultPosition) client = wxPoint(w->GetSize().x / 2, w->GetSize().y / 2);
    MoveTo(w->ClientToScreen(client));
    if (twice)
      sim.MouseDblClick();
    else
      sim.MouseClick();
    WxTestEnv::Pump(120);
  }
  // Selects the old text first, so that the typed text replaces it instead of being added to it.
  void Type(wxTextCtrl* edit, const char* text) {
    edit->SetFocus();
    edit->SelectAll();
    WxTestEnv::Pump(30);
    sim.Text(text);
    WxTestEnv::Pump(100);
  }

  FakeShellUi ui;
  wxUIActionSimulator sim;
};

TEST_F(ObjectDialogsTest, ADoubleClickedLayerIsTakenAndOkTakesTheOneShownSelected) {
  const std::vector<CString> names = {L"0", L"Wires", L"Notes"};
  QDlgMoveToLayer dlg(nullptr);
  // The dialog gets the address of names, which is declared first and so outlives both dialogs.
  dlg.SetLayerNames(&names);
  wxString title;
  unsigned shown = 0;
  int hit = -1;
  const int result = WxTestEnv::RunModal(dlg, [&] {
    title = dlg.GetTitle();
    shown = dlg.GetList()->GetCount();
    wxListBox* list = dlg.GetList();
    // A point on the second row.
    int y = 0;
    while (y < list->GetClientSize().y && list->HitTest(wxPoint(20, y)) != 1) ++y;
    hit = y;
    // Four pixels further down, to be inside the row and not on its edge.
    Click(list, wxPoint(20, y + 4), true);
  });
  EXPECT_EQ(title, "Move to layer");
  EXPECT_EQ(shown, 3u);
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dlg.GetSelectedLayer(), 1) << "clicked at " << hit;

  // OK takes the name shown selected, or none.
  QDlgMoveToLayer none(nullptr);
  none.SetLayerNames(&names);
  // -2 is neither a row nor wxNOT_FOUND, so it cannot pass for a real selection if the lambda
  // never sets it.
  int shownSelected = -2;
  EXPECT_EQ(WxTestEnv::RunModal(none, [&] {
    shownSelected = none.GetList()->GetSelection();
    Click(none.FindWindow(wxID_OK));
  }), wxID_OK);
  // Whether a list starts with a row selected is left open here; what counts is that OK returns
  // what the user saw, with -1 for none.
  EXPECT_EQ(none.GetSelectedLayer(), shownSelected == wxNOT_FOUND ? -1 : shownSelected);
}

TEST_F(ObjectDialogsTest, ALineTypeTheProgramLacksIsAddedLastAndSelected) {
  QLins lins;
  lins.Init();
  // The second half of the test uses entry 1 of the collection.
  ASSERT_GE(lins.GetLins().size(), 2u);
  QLin own;
  own.Init(L"Mine,own dashes", L"A,.7,-.1");
  QDlgLineTypes dlg(nullptr);
  dlg.SetLineType(own);
  int rows = 0, selected = -1, nameWidth = 0, clicked = -1;
  const int result = WxTestEnv::RunModal(dlg, [&] {
    rows = dlg.GetList()->GetRowCount();
    selected = dlg.GetList()->GetSelection();
    nameWidth = dlg.GetList()->GetNameWidth();
    // A double click on the top row shown chooses it.
    const int y = CLineTypesListBox::kRowHeight / 2;
    // The own type stands last and is selected, so the list may have scrolled. The row under the
    // pointer is therefore asked for and not taken to be 0.
    clicked = dlg.GetList()->VirtualHitTest(y);
    Click(dlg.GetList(), wxPoint(40, y), true);
  });
  // One row for each type of the collection, and one more for the type it lacks.
  EXPECT_EQ(rows, static_cast<int>(lins.GetLins().size()) + 1);
  EXPECT_EQ(selected, rows - 1);
  EXPECT_GT(nameWidth, 0);
  EXPECT_EQ(result, wxID_OK);
  ASSERT_GE(clicked, 0);
  // The last row is the added type, which has no entry in the collection, so its index would run
  // past the end in the comparison below.
  ASSERT_LT(clicked, rows - 1);
  EXPECT_EQ(dlg.GetLineType(), *lins.GetLins()[static_cast<size_t>(clicked)]);

  // A line type of the collection is selected where it stands; OK keeps it.
  QDlgLineTypes again(nullptr);
  again.SetLineType(*lins.GetLins()[1]);
  EXPECT_EQ(WxTestEnv::RunModal(again, [&] {
    rows = again.GetList()->GetRowCount();
    selected = again.GetList()->GetSelection();
    Click(again.FindWindow(wxID_OK));
  }), wxID_OK);
  // No extra row this time, because the type is already in the collection.
  EXPECT_EQ(rows, static_cast<int>(lins.GetLins().size()));
  EXPECT_EQ(selected, 1);
  EXPECT_EQ(again.GetLineType(), *lins.GetLins()[1]);
}

TEST_F(ObjectDialogsTest, TheRotationRefusesAnAngleOutOfRangeAndReadsTheValuesBack) {
  QDlgRotate dlg(nullptr);
  dlg.m_angle = 0;
  dlg.m_x = 120;
  dlg.m_y = -40;
  dlg.m_copy = true;
  bool stayedOpen = false;
  wxString x;
  const int result = WxTestEnv::RunModal(dlg, [&] {
    x = static_cast<wxTextCtrl*>(dlg.FindWindow(QDlgRotate::kIdX))->GetValue();
    // 400 is out of range. The first OK must give one message and keep the dialog open, so that
    // -45 can be typed into the same dialog.
    Type(dlg.GetAngleField(), "400");
    Click(dlg.FindWindow(wxID_OK));
    stayedOpen = dlg.IsShown() && ui.messages.size() == 1u;
    Type(dlg.GetAngleField(), "-45");
    // The copy box starts ticked, so this click clears it.
    Click(dlg.FindWindow(QDlgRotate::kIdCopy));
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(x, "120");
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].Find(L"359"), -1) << ui.messages[0].GetString();
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dlg.m_angle, -45);
  EXPECT_EQ(dlg.m_x, 120);
  EXPECT_EQ(dlg.m_y, -40);
  EXPECT_FALSE(dlg.m_copy);
}

TEST_F(ObjectDialogsTest, TheSpinArrowsStepTheFieldAtEveryRealClickAndComeBackAtOnce) {
  // Both arrows work from the first click, also at a value far from the range's ends,
  // and a click is one step (the button never fights the field for its value).
  QDlgRotate dlg(nullptr);
  dlg.m_angle = 0;
  dlg.m_x = 120;
  dlg.m_y = 0;
  std::vector<wxString> seen;
  WxTestEnv::RunModal(dlg, [&] {
    wxWindow* spin = dlg.FindWindow(QDlgRotate::kIdXSpin);
    const wxSize size = spin->GetSize();
    auto* x = static_cast<wxTextCtrl*>(dlg.FindWindow(QDlgRotate::kIdX));
    // GTK draws the arrows side by side: "-" on the left, "+" on the right.
    Click(spin, wxPoint(size.x * 3 / 4, size.y / 2));
    seen.push_back(x->GetValue());
    Click(spin, wxPoint(size.x / 4, size.y / 2));
    Click(spin, wxPoint(size.x / 4, size.y / 2));
    // From 120, one step up gives 121; the two steps down pass 120 again and end at 119.
    seen.push_back(x->GetValue());
    dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(seen, (std::vector<wxString>{"121", "119"}));
}

TEST_F(ObjectDialogsTest, ASymbolFileNameThatWouldLeaveItsFolderIsRefused) {
  // CheckName returns the problem as text, so an empty result means the name is good. Both kinds
  // of slash, ".." and an empty name are refused, while spaces and digits inside a name are fine.
  for (const wchar_t* bad : {L"../x", L"..", L"a\\b", L"a/b", L""}) EXPECT_FALSE(QDlgRename::CheckName(bad).IsEmpty()) << bad;
  EXPECT_TRUE(QDlgRename::CheckName(L"Relay coil 2").IsEmpty());

  QDlgRename dlg(nullptr);
  dlg.SetName(L"Relay coil");
  wxString shown;
  bool stayedOpen = false;
  const int result = WxTestEnv::RunModal(dlg, [&] {
    shown = dlg.GetEdit()->GetValue();
    Type(dlg.GetEdit(), "../x");
    // The same bad name must be stopped by OK itself, not only by the static check.
    Click(dlg.FindWindow(wxID_OK));
    stayedOpen = dlg.IsShown() && ui.messages.size() == 1u;
    Type(dlg.GetEdit(), "Coil");
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(shown, "Relay coil");
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], Tr(L"ids_name_wrong_chars"));
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dlg.GetNewName(), L"Coil");
}

TEST_F(ObjectDialogsTest, TheScaleSliderHasItsTopAt300AndItsMiddleTickAt100) {
  // The slider runs against the scale: position = 330 - percent. The middle tick at 100 percent
  // therefore stands at 230, and 300 percent at position 30.
  EXPECT_EQ(330 - QDlgScaleSymbol::kTicks[1], 100);
  QDlgScaleSymbol dlg(nullptr);
  dlg.SetScale(100);
  int top = 0;
  wxString shown;
  WxTestEnv::RunModal(dlg, [&] {
    wxSlider* slider = dlg.GetSlider();
    slider->SetFocus();
    WxTestEnv::Pump(30);
    // Home goes to the slider's lowest position, 30, which is 330 - 30 = 300 percent. The dialog
    // started at 100, so the value must come from the key.
    sim.Char(WXK_HOME);
    WxTestEnv::Pump(150);
    top = dlg.GetScale();
    shown = static_cast<wxTextCtrl*>(dlg.FindWindow(QDlgScaleSymbol::kIdValue))->GetValue();
    dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_EQ(top, 300);
  EXPECT_EQ(shown, "300");
}

// A scale typed into the box is taken: the slider follows and OK hands it back; a value
// out of range or no number gets the usual message and the dialog stays open.
TEST_F(ObjectDialogsTest, AScaleTypedIntoTheBoxIsTakenAndABadOneRefused) {
  // Records each scale the dialog tries out through the interface. It is declared before the
  // dialog that gets its address, so it outlives it.
  class Preview : public IScaleSymbol {
   public:
    void SetScale(int percent) override { tried.push_back(percent); }
    std::vector<int> tried;
  } preview;
  QDlgScaleSymbol dlg(nullptr);
  dlg.SetScale(100);
  dlg.SetScaling(&preview);
  int slider = 0;
  const int result = WxTestEnv::RunModal(dlg, [&] {
    auto* value = static_cast<wxTextCtrl*>(dlg.FindWindow(QDlgScaleSymbol::kIdValue));
    // The click puts the focus in the box and Ctrl+A selects the old "100", so the typed digits
    // replace it.
    Click(value);
    sim.Char('a', wxMOD_CONTROL);
    sim.Text("250");
    WxTestEnv::Pump(100);
    // Read before OK is pressed, to show that the slider follows the typing itself.
    slider = dlg.GetSlider()->GetValue();
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dlg.GetScale(), 250);
  EXPECT_EQ(slider, 330 - 250);
  ASSERT_FALSE(preview.tried.empty());
  // Only the last value is fixed, as values may also be tried while the digits are still being
  // typed.
  EXPECT_EQ(preview.tried.back(), 250);
  EXPECT_TRUE(ui.messages.empty());

  // "500" is a number beyond the range and "1x" no number at all; each has its own message.
  for (const char* bad : {"500", "1x"}) {
    QDlgScaleSymbol again(nullptr);
    again.SetScale(100);
    ui.messages.clear();
    bool stayedOpen = false;
    wxString left;
    WxTestEnv::RunModal(again, [&] {
      auto* value = static_cast<wxTextCtrl*>(again.FindWindow(QDlgScaleSymbol::kIdValue));
      Click(value);
      sim.Char('a', wxMOD_CONTROL);
      sim.Text(bad);
      WxTestEnv::Pump(100);
      Click(again.FindWindow(wxID_OK));
      stayedOpen = again.IsShown();
      // The refused text must stay in the box for the user to correct, and not jump back to 100.
      left = value->GetValue();
      again.EndModal(wxID_CANCEL);
    });
    EXPECT_TRUE(stayedOpen) << bad;
    EXPECT_EQ(left, bad);
    ASSERT_EQ(ui.messages.size(), 1u) << bad;
    EXPECT_EQ(ui.messages[0], CString(bad) == L"500"
                                  ? CString(L"Please enter a whole number from 30 to 300.")
                                  : Tr(L"ids_dlg_enter_integer"));
  }
}

TEST_F(ObjectDialogsTest, TheListTextShowsNoSymbolsForAnEmptyListAndOnlyInsertInserts) {
  testutil::TempDir dir;
  QDlgRozpiska dlg(nullptr);
  dlg.SetText(CString());
  // The export takes its target from this queue, so the path must be there before the button is
  // clicked.
  ui.files.push_back(FileSys::ToStoredPath(dir.path() / "list.txt"));
  wxString title, shown;
  const int result = WxTestEnv::RunModal(dlg, [&] {
    title = dlg.GetTitle();
    shown = dlg.GetEdit()->GetValue();
    Click(dlg.FindWindow(QDlgRozpiska::kIdExport));
    // OK closes without inserting.
    Click(dlg.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(title, "Netlist") << "the caption stays when no title is given";
  EXPECT_EQ(shown, Tr(L"ids_bill_no_symbols").GetString());
  EXPECT_NE(result, wxID_OK);
  // The file begins with the UTF-8 byte order mark, and the text shown in place of the empty list
  // is exported like any other.
  EXPECT_EQ(ReadBytes(dir.path() / "list.txt"),
            "\xEF\xBB\xBF" + std::string(wxString(Tr(L"ids_bill_no_symbols").GetString()).utf8_str()));
  EXPECT_TRUE(ui.messages.empty());

  QDlgRozpiska insert(nullptr);
  insert.SetText(L"Netlist\nK1 1 K2 3\n");
  // Insert is the button that ends the dialog with wxID_OK, which sets it apart from the closing
  // above.
  EXPECT_EQ(WxTestEnv::RunModal(insert, [&] { Click(insert.FindWindow(QDlgRozpiska::kIdInsert)); }),
            wxID_OK);
}

TEST_F(ObjectDialogsTest, TheExportWritesCrLfAndSaysWhenTheFileCannotBeWritten) {
  testutil::TempDir dir;
  // Mixes bare line feeds with one CR LF. The bare ones must become CR LF, and the one already
  // complete must not get a second CR.
  const CString text = L"Netlist\nK1 1 K2 3\r\nM1 2\n";
  ASSERT_TRUE(QDlgRozpiska::WriteText(FileSys::ToStoredPath(dir.path() / "a.txt"), text));
  EXPECT_EQ(ReadBytes(dir.path() / "a.txt"), "\xEF\xBB\xBFNetlist\r\nK1 1 K2 3\r\nM1 2\r\n");

  QDlgRozpiska dlg(nullptr);
  dlg.SetText(text);
  // The folders in this path do not exist, so opening the file for writing fails.
  const CString unwritable = FileSys::ToStoredPath(dir.path() / "missing" / "folder" / "b.txt");
  ui.files.push_back(unwritable);
  bool exported = true;
  WxTestEnv::RunModal(dlg, [&] {
    exported = dlg.Export();
    dlg.EndModal(wxID_CANCEL);
  });
  EXPECT_FALSE(exported);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].Find(Tr(L"ids_save_failed")), -1);
  // The file named as the file system writes it.
  EXPECT_NE(ui.messages[0].Find(FileSys::ToSystemText(unwritable)), -1);
  EXPECT_EQ(ui.messages[0].Find(L'\\'), -1);
  // The failed export must not have created the folders on its way.
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

}  // namespace
