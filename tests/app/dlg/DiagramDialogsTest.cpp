// What the dialogs of placed symbols, lines, cables and numbering make of what the user
// enters, and their openers: one undo step per change, nothing on Cancel; the gate
// preview as drawn; label places saved into the symbol file.
#include <gtest/gtest.h>

#include <filesystem>

#include "DiagramObjects.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "RecordingDC.h"
#include "RecordingDoc.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "dlg/QCableManagerModel.h"
#include "dlg/QDlgAttributes.h"
#include "dlg/QDlgCableSymbol.h"
#include "dlg/QDlgOutlets.h"
#include "dlg/QDlgRenumber.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "drawing/CText.h"
#include "drawing/DrawPoly.h"
#include "electrical/CElem.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QHradlo.h"
#include "electrical/QTrafo.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "shell/CAppCore.h"
#include "shell/CFrameWnd.h"
#include "shell/ShellHelpers.h"
#include "tools/CDrawTool.h"
#include "views/DrawObjHandler.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"

namespace {

namespace fs = std::filesystem;

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

using Diagram = testutil::RecordingDoc<QSxeDoc>;

// Each test works on a real document, view and frame, while the window, the dialogs and the shell
// messages are doubles. A test assigns a lambda to a member of dialogs to play the user, with true
// standing for OK and false for Cancel, then compares doc.captions before and after to count the
// undo steps.
class DiagramDialogsTest : public testutil::FreshSettingsTest {
 protected:
  // The base class runs first so that undo and the library path are set on its fresh settings.
  // Undo has to be on because the tests count recorded steps. The view gets its window before
  // OnInitialUpdate, and the frame becomes the main one only when its active view is set.
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings* settings = QSettings::GetInstance();
    settings->SetUseUndo(1);
    fs::create_directories(dir / "lib" / "IEC");
    // Only the file name is kept, so "Contacts/NO contact.zdg" lands directly in lib/IEC and tests
    // place it as "IEC\NO contact.zdg". Working on copies also matters because saving label places
    // rewrites the symbol file.
    for (const char* file : {"Contacts/NO contact.zdg", "Terminals/Terminal.zdg"})
      fs::copy_file(testutil::SourceDir() / "library" / "IEC" / file,
                    dir / "lib" / "IEC" / fs::path(file).filename());
    settings->SetLibPath(FileSys::ToStoredPath(dir / "lib"));
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
    frame.SetActiveView(&view, false);
    SetMainFrameWnd(&frame);
  }
  // Undoes SetUp before the members are destroyed: the global main frame pointer must not outlive
  // frame, and view must let go of window and doc while both still exist. The base class comes
  // last.
  void TearDown() override {
    SetMainFrameWnd(nullptr);
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  // The symbol to insert is passed through the application-wide path, so it must be set right
  // before InsertElem. The rectangle is empty and gives only the place. The result is null if the
  // insertion yields no CElem, which callers check before use.
  CElem* Place(const CString& path, CPoint at = CPoint(1000, 1000)) {
    CAppCore::SetSymbolPath(path);
    return dynamic_cast<CElem*>(doc.InsertElem(Tools::kKindSymbol, CRect(at, at)));
  }
  // A vertical wire from y 1000 to y 2000, long enough to be crossed by the cable symbols that
  // tests lay at y 1500 and 1700. It is named before it joins the document.
  CSpoj* Wire(int x, const CString& name) {
    auto* wire = new CSpoj();
    wire->AddPoint(CPoint(x, 1000));
    wire->AddPoint(CPoint(x, 2000));
    wire->SetWireName_From_Properties(name);
    doc.Add(wire);
    return wire;
  }

  // Members are destroyed in reverse order, so frame and view go before doc, doc before window and
  // the doubles, and the folder with the symbol files last.
  testutil::TempDir dir;
  FakeShellUi ui;
  FakeDialogs dialogs;
  FakeViewWindow window{800, 600};
  Diagram doc;
  QSxeView view;
  CFrameWnd frame;
};

// ---- cable symbol

TEST_F(DiagramDialogsTest, TheCableSymbolDialogWritesACoreLabelPerCrossedWire) {
  // All three wires lie between x 900 and 1300, the ends of the cable symbol below, so each one is
  // crossed and the form gets three cores.
  for (int x : {1000, 1100, 1200}) Wire(x, CString());
  CableSymbolDialog seen;
  // Set before AddCableSymbol so that a dialog opened during the insertion is accepted.
  dialogs.cableSymbol = [&](CableSymbolDialog& d) {
    seen = d;
    return true;
  };
  std::vector<QSpojSegment> crossed;
  doc.GetCollectionPages()->Get_Intersections_Wires(CPoint(900, 1500), CPoint(1300, 1500), crossed);
  QCableSymbol* symbol = doc.AddCableSymbol(900, 1500, 1300, true, crossed);
  ASSERT_NE(symbol, nullptr);

  CableSymbolDialog dialog;
  dialog.symbol = symbol;
  // The form edits this copy, not the symbol, so the checks after Apply look at dialog.attributes.
  dialog.attributes = symbol->GetCopyOfAttributes();
  dialog.crossed = crossed;
  CableSymbolForm form = CableSymbolForm::Load(dialog);
  EXPECT_EQ(form.name, L"w1");
  ASSERT_EQ(form.cores.size(), 3u);
  EXPECT_EQ(form.cores[2].number, L"3");
  // The blanks around the core's value are trimmed on Apply, and the decimal comma of the length
  // becomes a point: " bk " is stored as "bk" and "12,5" as "12.5".
  form.cores[0].value = L" bk ";
  form.cores[0].visible = true;
  form.length = L"12,5";
  CString error;
  ASSERT_TRUE(form.Apply(dialog, error));
  // Cores left empty get their attribute too: _c2 exists with an empty value.
  for (const wchar_t* core : {L"_c1", L"_c2", L"_c3"}) EXPECT_TRUE(dialog.attributes->Contains(core)) << core;
  EXPECT_EQ(dialog.attributes->GetAttributeByName(L"_c1")->GetValue(), L"bk");
  EXPECT_EQ(dialog.attributes->GetAttributeByName(L"_c2")->GetValue(), L"");
  EXPECT_EQ(dialog.attributes->GetAttributeByName(L"_len")->GetValue(), L"12.5");

  // Refused, with the copy as it was: a name that is no cable name, a length with text.
  struct Case {
    const wchar_t* name;
    const wchar_t* length;
    const wchar_t* message;
  };
  // The last case pairs a valid name with a bad length. Since _ref still reads w1 afterwards,
  // every field must be checked before the first one is written.
  for (const Case& c : {Case{L"_w", L"1", L"ids_text_contains_invalid_characters"},
                        Case{L"w:1", L"1", L"ids_text_contains_invalid_characters"},
                        Case{L"w2", L"12x", L"ids_dlg_enter_number"}}) {
    CableSymbolForm bad = form;
    bad.name = c.name;
    bad.length = c.length;
    EXPECT_FALSE(bad.Apply(dialog, error)) << c.name;
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(dialog.attributes->GetAttributeByName(L"_ref")->GetValue(), L"w1");
  }

  // A name of another cable symbol brings its type and length.
  auto other = std::make_unique<QCableSymbol>(900, 1700, 1300, true, doc.GetPageDoc(0));
  QAttributes attributes;
  attributes.Add(std::make_shared<QAttribute>(L"_ref", L"K5", true, CString()));
  attributes.Add(std::make_shared<QAttribute>(L"_type", L"H07", true, CString()));
  attributes.Add(std::make_shared<QAttribute>(L"_len", L"7.5", true, CString()));
  other->AddAttributes(attributes, true);
  // The list holds the edited symbol as well, so the match has to go by name: K5 finds the other
  // one, and its 7.5 replaces the length typed earlier. The pointers are borrowed, and other must
  // outlive the dialog data.
  dialog.cableSymbols = {symbol, other.get()};
  form.name = L"K5";
  ASSERT_TRUE(form.CompleteFrom(dialog));
  EXPECT_EQ(form.type, L"H07");
  EXPECT_EQ(form.length, L"7.5");
}

// ---- pin labels

TEST_F(DiagramDialogsTest, PinLabelsAreOnePerPinAndGoBackAsOneStep) {
  QAttributes none;
  // Without stored labels each pin still gets a row with the defaults: empty text, visible,
  // direction 1.
  const std::vector<OutletRow> rows = LoadOutletRows(none, 3);
  ASSERT_EQ(rows.size(), 3u);
  for (const OutletRow& row : rows) {
    EXPECT_EQ(row.label, L"");
    EXPECT_TRUE(row.visible);
    EXPECT_EQ(row.direction, 1);
  }
  QAttributes copy;
  copy.Add(std::make_shared<QAttribute>(L"_ref", L"K1", true, CString()));
  copy.Add(std::make_shared<QAttribute>(L"_o2", L"A2", false, L"i"));
  copy.Add(std::make_shared<QAttribute>(L"_o5", L"far", true, L"o"));  // beyond the pins
  // The label _oN fills row N-1, so _o2 is found at index 1. The custom text holds the direction:
  // "i" loads as 0, and 1 is written back as "o".
  std::vector<OutletRow> edited = LoadOutletRows(copy, 3);
  EXPECT_EQ(edited[1].label, L"A2");
  EXPECT_FALSE(edited[1].visible);
  EXPECT_EQ(edited[1].direction, 0);
  ApplyOutletRows(edited, copy);
  // The copy is rebuilt from the rows: _o1, _o2 and _o3 make three, while _o5 and also _ref are
  // gone. Keeping the symbol's other attributes is therefore up to the opener, tested next.
  EXPECT_EQ(copy.GetCount(), 3);
  EXPECT_FALSE(copy.Contains(L"_o5"));
  EXPECT_EQ(copy.GetAttributeByName(L"_o1")->GetCustom(), L"o");
  EXPECT_EQ(copy.GetAttributeByName(L"_o2")->GetCustom(), L"i");

  // The opener: the labels reach the symbol, the rest of its attributes stay.
  CElem* contact = Place(L"IEC\\NO contact.zdg");
  ASSERT_NE(contact, nullptr);
  const size_t steps = doc.captions.size();
  dialogs.outlets = [](CElem&, QAttributes& c) {
    std::vector<OutletRow> r = LoadOutletRows(c, 2);
    r[0].label = L"23";
    ApplyOutletRows(r, c);
    return true;
  };
  DrawObjHandler::EditOutlets(contact);
  EXPECT_EQ(contact->GetAttributeByName(L"_o1")->GetValue(), L"23");
  EXPECT_TRUE(contact->GetAttributeByName(L"_ref") != nullptr);
  ASSERT_EQ(doc.captions.size(), steps + 1);
  EXPECT_EQ(doc.captions.back(), L"attributtes changed");
  // Cancel: the count stays at the one step of the accepted edit.
  dialogs.outlets = [](CElem&, QAttributes&) { return false; };
  DrawObjHandler::EditOutlets(contact);
  EXPECT_EQ(doc.captions.size(), steps + 1);
}

TEST_F(DiagramDialogsTest, ThePinPreviewMarksEveryPinTheFocusedLarger) {
  CElem* contact = Place(L"IEC\\NO contact.zdg");
  ASSERT_NE(contact, nullptr);
  const QDocZdg* part = contact->GetPartDescription();
  ASSERT_NE(part, nullptr);
  std::vector<OutletRow> rows = LoadOutletRows(QAttributes(), 2);
  // The two pins get different directions, to show that both kinds are marked.
  rows[1].direction = 0;
  CRecordingDC dc(400, 400);
  // Row -1 means no focus. The DC collects calls over several paints, so this empty result also
  // ensures that the ellipses counted below come from the second paint alone.
  PaintOutletsPreview(&dc, CRect(0, 0, 400, 400), part, rows, -1);
  EXPECT_EQ(dc.Count("Ellipse"), 0u);  // nothing before a row is focused
  PaintOutletsPreview(&dc, CRect(0, 0, 400, 400), part, rows, 0);
  const std::vector<DCRecord> marks = dc.Calls("Ellipse");
  ASSERT_EQ(marks.size(), 2u);
  // Arguments 0 and 2 are the left and right edges, so the difference is the diameter: 14 for the
  // focused pin, 8 (radius 4) for the other.
  EXPECT_EQ(marks[0].args[2] - marks[0].args[0], 14);  // focused: radius 7
  EXPECT_EQ(marks[1].args[2] - marks[1].args[0], 8);
}

TEST_F(DiagramDialogsTest, SavingLabelPlacesKeepsTheSymbolsOtherDefaults) {
  CElem* contact = Place(L"IEC\\NO contact.zdg");
  ASSERT_NE(contact, nullptr);
  std::shared_ptr<CText> label = contact->GetAttributeByName(L"_ref")->GetLabel();
  ASSERT_NE(label, nullptr);
  // Moves the label of the placed symbol only; the file changes with SaveLabelPositions.
  label->MoveBy(CSize(-30, 10));
  ASSERT_TRUE(QDlgSaveLabels::SaveLabelPositions(*contact));

  // Read back from disk into a new document, so the checks see what was written and not what is in
  // memory. LoadFromPath returns 0 on success.
  QDocZdg saved;
  ASSERT_EQ(saved.LoadFromPath(FileSys::ToStoredPath(dir / "lib" / "IEC" / "NO contact.zdg")), 0);
  std::vector<std::shared_ptr<QAttribute_With_Label_Position>> defaults;
  saved.GetDefaults(defaults);
  std::vector<CString> names;
  for (const auto& d : defaults) names.push_back(d->GetName());
  // Only _ref was moved; the other defaults must survive the rewriting of the file. This also
  // proves that _ref is there, without which the loop below would check nothing.
  for (const wchar_t* kept : {L"_ref", L"_type", L"_o1", L"_o2"})
    EXPECT_NE(std::find(names.begin(), names.end(), kept), names.end()) << kept;
  // Places are stored relative to the symbol's axis, so they do not depend on where this symbol
  // stands on the page.
  const CPoint pivot = label->GetPivotRotated(), axis = contact->GetAxis();
  for (const auto& d : defaults) {
    if (d->GetName() != L"_ref") continue;
    EXPECT_EQ(d->GetX(), pivot.x - axis.x);
    EXPECT_EQ(d->GetY(), pivot.y - axis.y);
  }
}

// ---- attributes and parameters

TEST_F(DiagramDialogsTest, AttributeRowsHideTheSystemOnesAndRefuseBadNames) {
  QAttributes copy;
  copy.Add(std::make_shared<QAttribute>(L"_ref", L"K1", true, CString()));
  copy.Add(std::make_shared<QAttribute>(L"maker", L"ACME", false, CString()));
  // _ref is left out of the rows, and one blank row is added at the end, which makes two.
  std::vector<AttributeRow> rows = LoadAttributeRows(copy);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, L"maker");
  EXPECT_EQ(rows[1].name, L"");  // the row for a new attribute
  EXPECT_TRUE(rows[1].visible);

  rows[1] = AttributeRow{L"  colour ", L" red ", true};
  // A row whose name is only blanks is dropped without making Apply fail.
  rows.push_back(AttributeRow{L"   ", L"dropped", true});
  ASSERT_TRUE(ApplyAttributeRows(rows, copy));
  // The two are maker and colour. The copy now holds just what the rows held, so the hidden _ref
  // is no longer in it.
  ASSERT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(copy.GetAt(1)->GetName(), L"colour");
  EXPECT_EQ(copy.GetAt(1)->GetValue(), L"red");
  // A slash, a question mark and the leading underscore of system names are refused, and the copy
  // keeps its two attributes.
  for (const wchar_t* bad : {L"a/b", L"_x", L"x?"}) {
    std::vector<AttributeRow> wrong = {AttributeRow{bad, L"1", true}};
    EXPECT_FALSE(ApplyAttributeRows(wrong, copy)) << bad;
    EXPECT_EQ(copy.GetCount(), 2);
  }
}

TEST_F(DiagramDialogsTest, EditedAttributesOfACableSymbolReachItsWholeCable) {
  for (int x : {1000, 1100}) Wire(x, CString());
  dialogs.cableSymbol = [](CableSymbolDialog&) { return true; };
  QCableSymbol* first = doc.AddCableSymbol(900, 1500, 1300, true, {});
  QCableSymbol* second = doc.AddCableSymbol(900, 1700, 1300, true, {});
  ASSERT_TRUE(first && second);
  // The shared name is what makes the two symbols one cable.
  second->SetName(first->GetName());
  const size_t steps = doc.captions.size();
  dialogs.attributes = [](QAttributes& copy) {
    std::vector<AttributeRow> rows = LoadAttributeRows(copy);
    // The last row is the blank one, so this adds an attribute and leaves the others alone.
    rows.back() = AttributeRow{L"maker", L"ACME", true};
    return ApplyAttributeRows(rows, copy);
  };
  DrawObjHandler::EditAttributes(first);
  EXPECT_TRUE(first->Get_Attributes_Holder()->GetAttributesInCustody().Contains(L"maker"));
  ASSERT_NE(second->GetAttributeByName(L"maker"), nullptr);
  EXPECT_EQ(second->GetAttributeByName(L"maker")->GetValue(), L"ACME");
  // One step covers both symbols, so a single undo takes the change back from the whole cable.
  ASSERT_EQ(doc.captions.size(), steps + 1);
  EXPECT_EQ(doc.captions.back(), L"attributtes changed");
}

TEST_F(DiagramDialogsTest, LineAttributesListTheNameFirstAndLabelsPutOnTheDrawingAreKept) {
  const std::map<CString, CString> map = {{L"b", L"2"}, {L"_name", L"W1"}, {L"a", L"1"}};
  std::vector<LineAttributeRow> rows = LoadLineAttributeRows(map);
  // The name, a, b and the blank row for a new attribute. The name row shows a translated text but
  // keeps its key in stored, so it is written back as _name in any language.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].stored, L"_name");
  EXPECT_EQ(rows[0].shown, Tr(L"ids_name"));
  EXPECT_FALSE(rows[0].nameEditable);
  EXPECT_EQ(rows[1].shown, L"a");
  EXPECT_TRUE(rows[3].stored.IsEmpty());
  rows[3].shown = L"a";  // a later row of the same name wins
  rows[3].value = L"9";
  std::map<CString, CString> out;
  ASSERT_TRUE(ApplyLineAttributeRows(rows, out));
  EXPECT_EQ(out.at(L"a"), L"9");
  EXPECT_EQ(out.at(L"_name"), L"W1");
  rows[3].shown = L"a|b";
  EXPECT_FALSE(ApplyLineAttributeRows(rows, out));
  // A refused name leaves the output map as the last successful call filled it.
  EXPECT_EQ(out.at(L"a"), L"9");

  // A label put on the drawing while the dialog is open is one step, even on Cancel.
  CSpoj* wire = Wire(1000, L"7");
  QPoly::Attributes attribs = {{L"colour", L"red"}};
  wire->SetAttribs(attribs);
  const size_t steps = doc.captions.size();
  // The double puts a label on the line and then cancels, so the step counted below can only come
  // from the label.
  dialogs.lineAttributes = [](QPoly& line, std::map<CString, CString>& m) {
    EXPECT_TRUE(InsertLineAttributeLabel(line, LoadLineAttributeRows(m)[0]));
    return false;
  };
  DrawObjHandler::EditLineAttributes(wire);
  EXPECT_EQ(doc.captions.size(), steps + 1);
  // Cancel without a change: nothing.
  dialogs.lineAttributes = [](QPoly&, std::map<CString, CString>&) { return false; };
  DrawObjHandler::EditLineAttributes(wire);
  EXPECT_EQ(doc.captions.size(), steps + 1);
}

TEST_F(DiagramDialogsTest, ParametersLeftAsTheyWereRecordNoStep) {
  CElem* contact = Place(L"IEC\\NO contact.zdg");
  ASSERT_NE(contact, nullptr);
  // Set before the steps are counted, so this change is not part of the comparison.
  contact->Set_Param(L"U", L"24V");
  const size_t steps = doc.captions.size();
  // OK with nothing edited: a step depends on changed values, not on how the dialog was closed.
  dialogs.parameters = [](std::vector<std::pair<CString, CString>>&) { return true; };
  DrawObjHandler::EditParameters(contact);
  EXPECT_EQ(doc.captions.size(), steps);
  dialogs.parameters = [](std::vector<std::pair<CString, CString>>& p) {
    p[0].second = L"230V";
    return true;
  };
  DrawObjHandler::EditParameters(contact);
  CString value;
  ASSERT_TRUE(contact->Find_Param(L"U", value));
  EXPECT_EQ(value, L"230V");
  ASSERT_EQ(doc.captions.size(), steps + 1);
  EXPECT_EQ(doc.captions.back(), L"changed parameters");
}

// ---- renumbering

TEST_F(DiagramDialogsTest, WireRenumberingModes) {
  struct Case {
    int mode;
    bool prefill;
    std::vector<CString> expected;
  };
  // Wires that shared a name share the new one. From 7, 7, x and an unnamed wire, mode 0 renames
  // all: 1, 1, 2, 3. Mode 1 leaves the text name x alone: 1, 1, x, 2. Mode 2 keeps every existing
  // name and gives the unnamed wire the number after 7. Prefill pads with zeros to three digits.
  for (const Case& c : {Case{0, false, {L"1", L"1", L"2", L"3"}}, Case{1, false, {L"1", L"1", L"x", L"2"}},
                        Case{2, false, {L"7", L"7", L"x", L"8"}}, Case{0, true, {L"001", L"001", L"002", L"003"}}}) {
    std::vector<CSpoj*> wires;
    int x = 1000;
    for (const wchar_t* name : {L"7", L"7", L"x", L""}) wires.push_back(Wire(x += 100, name));
    ui.echoes.clear();
    EXPECT_TRUE(RenumberDiagramWires(&doc, c.mode, c.prefill, 3));
    for (size_t i = 0; i < wires.size(); ++i) EXPECT_EQ(wires[i]->GetWireName(), c.expected[i]) << c.mode << " " << i;
    EXPECT_EQ(ui.echoes.size(), 1u);
    EXPECT_EQ(doc.captions.back(), L"wire renumbered");
    // The next case must find only its own four wires, or the leftovers would take numbers too.
    for (CSpoj* wire : wires) doc.Remove(wire);
  }
  // Digits out of range, or no diagram: nothing happens and nothing is said.
  CSpoj* wire = Wire(1000, L"5");
  ui.echoes.clear();
  // Six digits are refused with false, whereas a missing document counts as done and returns true.
  EXPECT_FALSE(RenumberDiagramWires(&doc, 0, true, 6));
  EXPECT_TRUE(RenumberDiagramWires(nullptr, 0, false, 3));
  EXPECT_EQ(wire->GetWireName(), L"5");
  EXPECT_TRUE(ui.echoes.empty());
}

TEST_F(DiagramDialogsTest, TerminalsAreNumberedBlockAfterBlock) {
  CElem* four = Place(L"IEC\\Terminal.zdg", CPoint(1000, 1000));
  CElem* two = Place(L"IEC\\Terminal.zdg", CPoint(1500, 1000));
  ASSERT_TRUE(four && two);
  ASSERT_TRUE(four->IsTerminal());
  // Every pin starts as 9, so a label that was not renumbered would stand out.
  for (int n = 1; n <= 4; ++n) four->Get_Attributes_Holder()->AddOrUpdate(FormatString(L"_o%d", n), L"9", true);
  for (int n = 1; n <= 2; ++n) two->Get_Attributes_Holder()->AddOrUpdate(FormatString(L"_o%d", n), L"9", true);
  four->SetRefText(L"X1");
  two->SetRefText(L"");  // renumbered, not listed
  std::vector<CString> skipped;
  EXPECT_EQ(QDlg_Renumber_Terminals::Renumber(doc, skipped), 2);
  std::vector<CString> labels;
  for (CElem* block : {four, two})
    for (int n = 1; n <= (block == four ? 4 : 2); ++n)
      labels.push_back(block->GetAttributeByName(FormatString(L"_o%d", n))->GetValue());
  // Two consecutive pins form one terminal, so pin n gets number (n + 1) / 2. The count runs on
  // into the next block: four pins take 1 and 2, and the block after them starts at 3.
  EXPECT_EQ(labels, (std::vector<CString>{L"1", L"1", L"2", L"2", L"3", L"3"}));
  EXPECT_TRUE(skipped.empty());
  EXPECT_EQ(doc.captions.back(), L"renumbered terminals");
  const auto rows = QDlg_Renumber_Terminals::ListTerminalBlocks(doc);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].reference, L"X1");
  EXPECT_EQ(rows[0].terminals, L"1 | 2");

  // Past terminal 1000 a block keeps its numbers, and is named.
  // Pin 2001 of the first block takes terminal 1001.
  four->Get_Attributes_Holder()->AddOrUpdate(L"_o2001", L"1", true);
  // The second block needs a reference now, as that is how it is named in skipped.
  two->SetRefText(L"X2");
  // The result is 2 although X2 was passed over, so only the skipped list tells which blocks kept
  // their numbers. The 3 checked below is from the first run.
  EXPECT_EQ(QDlg_Renumber_Terminals::Renumber(doc, skipped), 2);
  EXPECT_EQ(skipped, (std::vector<CString>{L"X2"}));
  EXPECT_EQ(two->GetAttributeByName(L"_o1")->GetValue(), L"3");
}

// ---- gates and transformers

TEST_F(DiagramDialogsTest, GateAndTransformerDialogsAreOneStepEach) {
  auto* gate = new QHradlo(CRect(1000, 1000, 1000, 1000), doc.GetPageDoc(0), 1.0);
  doc.Add(gate);
  auto* trafo = new QTrafo(CRect(2000, 1000, 2000, 1000), doc.GetPageDoc(0), 1.0);
  doc.Add(trafo);
  // Counted after both insertions, so only the edits are measured.
  const size_t steps = doc.captions.size();
  dialogs.gate = [](QHradlo&) { return false; };
  dialogs.transformer = [](TransformerDialog&) { return false; };
  DrawObjHandler::EditOnRightButton(gate, &view);
  DrawObjHandler::EditOnRightButton(trafo, &view);
  EXPECT_EQ(doc.captions.size(), steps);

  dialogs.gate = [](QHradlo& g) {
    g.SetGateType(QHradlo::NOR);
    return true;
  };
  DrawObjHandler::EditOnRightButton(gate, &view);
  EXPECT_EQ(gate->GetGateType(), QHradlo::NOR);
  dialogs.transformer = [trafo](TransformerDialog& d) {
    // The dialog must open with the transformer's present core type, before the double changes it.
    EXPECT_EQ(d.core, trafo->GetCoreType());
    d.primary = {5, 0, 7, 0, 0, 0};
    d.core = 4;
    return true;
  };
  DrawObjHandler::EditOnRightButton(trafo, &view);
  EXPECT_EQ(trafo->GetCoreType(), 4);
  // The 7 behind the zero entry does not add a winding: {5, 0, 7, 0, 0, 0} counts as 1.
  EXPECT_EQ(QTrafo::ZjistiPocetVinuti(trafo->GetPrimary()), 1);
  ASSERT_EQ(doc.captions.size(), steps + 2);
  // Captions are appended in the order of the edits, so index steps is the first one recorded
  // after the count was taken.
  EXPECT_EQ(doc.captions[steps], L"Gate changed");
  EXPECT_EQ(doc.captions[steps + 1], L"trafo");
}

}  // namespace
