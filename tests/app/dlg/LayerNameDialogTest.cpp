// The layer-name dialog: the proposed name of a new layer, the checks of OK, and a name
// typed and taken with real input.
#include <gtest/gtest.h>

#include <wx/uiaction.h>
#include <wx/wx.h>

#include "FakeShellUi.h"
#include "WxEnglishTest.h"
#include "WxTestEnv.h"
#include "dlg/QDlgLayerAdd.h"
#include "foundation/QTranslator.h"

namespace {

using testutil::WxTestEnv;

// Checks the rules for layer names first through static functions, then through the dialog with
// typed keys and clicks. ProposeName and CheckName take the list of existing names and need no
// window. The dialog tests pass the same kind of list with the index of the layer to rename, or -1
// for a new one, and compare the title, the text first shown and the name handed back. A refused
// OK must leave the dialog open with one message in the fake UI.
std::vector<CString> Names(std::initializer_list<const wchar_t*> names) { return {names.begin(), names.end()}; }

TEST(LayerNameTest, ANewLayerIsOfferedTheFirstFreeNumber) {
  std::vector<CString> full;  // "1" to "50" taken, "1" last
  for (int i = 2; i <= 50; ++i) full.push_back(FormatString(L"%d", i));
  full.push_back(L"1");
  struct Case {
    std::vector<CString> names;
    const wchar_t* proposed;
  };
  // The lowest free number wins, not the one after the highest: "3" and "Top" give "1". The order
  // of the names does not matter, a number too long for an int does not disturb the search, and
  // with 1 to 50 all taken the proposal is empty.
  const Case cases[] = {
      {Names({L"1", L"2", L"3"}), L"4"},
      {Names({L"Top", L"1"}), L"2"},
      {Names({L"Top"}), L"1"},
      {Names({L"3", L"Top"}), L"1"},
      {Names({L"123456789012345678901234567890"}), L"1"},
      {full, L""},
  };
  for (const Case& c : cases) {
    // Labels a failure with the last name of the case, so each list needs at least one name.
    SCOPED_TRACE(c.names.back().GetString());
    EXPECT_EQ(QDlgLayerAdd::ProposeName(c.names), c.proposed);
  }
}

TEST(LayerNameTest, OkRefusesBadAndTakenNamesButARenamedLayerKeepsItsOwn) {
  const std::vector<CString> names = Names({L"0", L"Wires", L"Notes"});
  // The index renamed points into names, with -1 for a new layer; problem is the key of the
  // message, empty when the name is accepted.
  struct Case {
    const wchar_t* name;
    int renamed;
    const wchar_t* problem;
  };
  // "Wires" stands at index 1, so it passes when layer 1 is renamed but is taken when layer 2 is.
  // "wires" passes because the comparison heeds case.
  for (const Case& c : {Case{L"Frame", -1, L""}, Case{L"Wires", -1, L"ids_layer_exists"},
                        Case{L"Wires", 1, L""}, Case{L"Wires", 2, L"ids_layer_exists"},
                        Case{L"", -1, L"ids_name_wrong_chars"}, Case{L"  ", 1, L"ids_name_wrong_chars"},
                        Case{L"a/b", -1, L"ids_name_wrong_chars"}, Case{L"_x", -1, L"ids_name_wrong_chars"},
                        Case{L"wires", -1, L""}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QDlgLayerAdd::CheckName(c.name, names, c.renamed), c.problem);
  }
}

class LayerNameDialogTest : public testutil::WxEnglishTest {
 protected:
  void ClickOk(wxDialog& dlg) {
    wxWindow* ok = dlg.FindWindow(wxID_OK);
    sim.MouseMove(ok->ClientToScreen(wxPoint(ok->GetSize().x / 2, ok->GetSize().y / 2)));
    WxTestEnv::Pump(60);
    sim.MouseClick();
    WxTestEnv::Pump(100);
  }
  // Replaces the whole text of the edit field with real key input. The dialog must be a
  // QDlgLayerAdd, as the cast is not checked.
  void TypeName(wxDialog& dlg, const char* text) {
    auto* edit = static_cast<QDlgLayerAdd&>(dlg).GetEdit();
    edit->SetFocus();
    edit->SelectAll();
    WxTestEnv::Pump(30);
    sim.Text(text);
    WxTestEnv::Pump(100);
  }

  FakeShellUi ui;
  wxUIActionSimulator sim;
};

TEST_F(LayerNameDialogTest, ATakenNameKeepsTheDialogOpenAndATypedNewOneIsTaken) {
  const std::vector<CString> names = Names({L"0", L"Wires"});
  QDlgLayerAdd dlg(nullptr, names, -1);
  bool stayedOpen = false;
  wxString title, proposed;
  const int result = WxTestEnv::RunModal(dlg, [&] {
    title = dlg.GetTitle();
    proposed = dlg.GetEdit()->GetValue();
    TypeName(dlg, "Wires");
    ClickOk(dlg);
    // Read inside the lambda, between the two tries: once RunModal returns, the dialog is closed
    // whichever OK did it.
    stayedOpen = dlg.IsShown() && ui.messages.size() == 1u;
    TypeName(dlg, "Notes");
    ClickOk(dlg);
  });
  EXPECT_EQ(title, "Add layer");
  EXPECT_EQ(proposed, "1");
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0], QTranslator::GetTranslator()->TranslateString(L"ids_layer_exists"));
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dlg.GetLayerName(), L"Notes");
}

TEST_F(LayerNameDialogTest, RenamingShowsTheLayersNameUnderItsOwnTitle) {
  const std::vector<CString> names = Names({L"0", L"Wires"});
  QDlgLayerAdd dlg(nullptr, names, 1);
  wxString title, shown;
  const int result = WxTestEnv::RunModal(dlg, [&] {
    title = dlg.GetTitle();
    shown = dlg.GetEdit()->GetValue();
    // OK with the name untouched: "Wires" is in the list, but as this layer's own name it must
    // raise no message.
    ClickOk(dlg);
  });
  EXPECT_EQ(title, "Rename layer");
  EXPECT_EQ(shown, "Wires");
  EXPECT_EQ(result, wxID_OK);
  EXPECT_EQ(dlg.GetLayerName(), L"Wires");
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
