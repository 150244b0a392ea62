// Attributes: the list, the XML of an owner's attributes with the places of their
// labels, placing new labels, and the editing cycle that keeps system attributes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "drawing/CText.h"
#include "drawing/EFont.h"
#include "electrical/IAttributesHolder.h"
#include "Markup.h"
#include "electrical/QAttribute.h"
#include "electrical/QAttributesHolder.h"
#include "documents/QFontCollection.h"
#include "TextMeasurer.h"

namespace {

using Ptr = std::shared_ptr<QAttribute>;

Ptr Attr(const wchar_t* name, const wchar_t* value, bool visible = true, const wchar_t* custom = L"") {
  return std::make_shared<QAttribute>(name, value, visible, custom);
}

// An owner at a fixed centre that places the labels of the names it is given.
class Owner : public IAttributesHolder {
 public:
  explicit Owner(QFontCollection* fonts) : fonts(fonts) {}
  bool GetPositionOfValue(CRect& r, const CString& name) const override {
    auto it = places.find(name);
    if (it == places.end()) return false;
    r = it->second;
    return true;
  }
  QFontCollection* GetFontCollection() const override { return fonts; }
  CPoint GetCenterPoint() const override { return centre; }
  QAttributesHolder* Get_Attributes_Holder() override { return &holder; }

  QFontCollection* fonts;
  CPoint centre{1000, 2000};
  std::map<CString, CRect> places;
  QAttributesHolder holder{this};
};

// Fixed metrics: every label font measures 10 per character and 20 per line.
class AttributesTest : public ::testing::Test {
 protected:
  CFixedTextMeasurer fixed{0.5};
  ScopedTextMeasurer guard{&fixed};
  QFontCollection fonts;
  Owner owner{&fonts};

  void SetUp() override {
    for (int kind : {2, 3, 5}) {
      EFont f;
      f.SetFaceName(L"Arial");
      f.SetSize(59);  // height -20
      fonts.SetEfont(f, kind);
    }
    fonts.SetupFonts();
  }

  QAttributesHolder& Holder() { return owner.holder; }
  Ptr Get(const wchar_t* name) { return Holder().GetAttributesInCustody().GetAttributeByName(name); }

  std::vector<CString> Names() {
    std::vector<CString> out;
    for (const auto& a : Holder().GetAttributesInCustody()) out.push_back(a->GetName());
    return out;
  }

  // Reads the "attributes" of an element "elem" into the holder.
  void Read(const wchar_t* elem) {
    CMarkup xml{CString(elem)};
    ASSERT_TRUE(xml.FindElem(L"elem"));
    Holder().FromXmlAttributes(&xml, &fonts);
  }

  // The holder's attributes written into an element "elem".
  CString Write(const QAttributesHolder& holder) {
    CMarkup xml;
    xml.AddElem(L"elem");
    holder.SaveAttributes(&xml);
    return xml.GetDoc();
  }
};

TEST_F(AttributesTest, ListFindsAddsUpdatesAndRemovesByExactName) {
  QAttributes list;
  auto ref = Attr(L"_ref", L"K1");
  ref->SetLabel(std::make_shared<CText>());
  EXPECT_TRUE(list.Add(ref));
  EXPECT_TRUE(list.Add(Attr(L"Maker", L"ACME", false, L"c1")));
  EXPECT_FALSE(list.Add(Attr(L"_ref", L"K2")));  // the name is there: nothing changes
  EXPECT_TRUE(list.Add(Attr(L"maker", L"lower", false)));
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list[0]->GetValue(), CString(L"K1"));
  EXPECT_EQ(list.GetAttributeByName(L"maker"), list[2]);
  EXPECT_FALSE(list.GetAttributeByName(L"MAKER"));
  EXPECT_EQ(list.GetLastVisible(), ref);

  CString value = L"keep";
  bool visible = true;
  EXPECT_FALSE(list.GetAttributeByName(L"none", value, visible));
  EXPECT_EQ(value, CString(L"keep"));
  EXPECT_TRUE(visible);
  EXPECT_TRUE(list.GetAttributeByName(L"Maker", value, visible));
  EXPECT_EQ(value, CString(L"ACME"));
  EXPECT_FALSE(visible);

  // Update copies value, visibility and custom text; the label and the object stay.
  auto label = ref->GetLabel();
  EXPECT_TRUE(list.Update(QAttribute(L"_ref", L"K7", false, L"x")));
  EXPECT_EQ(list[0], ref);
  EXPECT_EQ(ref->GetValue(), CString(L"K7"));
  EXPECT_FALSE(ref->GetVisible());
  EXPECT_EQ(ref->GetCustom(), CString(L"x"));
  EXPECT_EQ(ref->GetLabel(), label);
  EXPECT_FALSE(list.Update(QAttribute(L"new", L"v", true, L"")));
  EXPECT_FALSE(list.GetLastVisible());

  list.ReplaceOrAdd(Attr(L"new", L"v"));
  list.ReplaceOrAdd(Attr(L"new", L"w"));
  ASSERT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list[3]->GetValue(), CString(L"w"));

  const std::map<CString, CString> custom = list.Get_Custom_Attributes();
  EXPECT_EQ(custom, (std::map<CString, CString>{{L"Maker", L"ACME"}, {L"maker", L"lower"}, {L"new", L"w"}}));

  EXPECT_TRUE(list.Remove(L"Maker"));
  EXPECT_FALSE(list.Remove(L"Maker"));
  EXPECT_EQ(list.GetCount(), 3);

  // Copies share the attribute objects.
  QAttributes copy = list;
  copy[0]->SetValue(L"shared");
  EXPECT_EQ(list[0]->GetValue(), CString(L"shared"));
  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(copy.GetCount(), 3);
}

TEST_F(AttributesTest, PlainListFromXmlKeepsRepeatedNames) {
  CMarkup xml{CString(
      L"<attributes>"
      L"<attribute name=\"A\" value=\"1\" v=\"1\" custom=\"c\"/>"
      L"<attribute name=\"\" value=\"skipped\"/>"
      L"<other name=\"B\"/>"
      L"<attribute name=\"A\" value=\"2\" visible=\"1\" v=\"0\"/>"
      L"<attribute name=\"C\"/>"
      L"</attributes>")};
  ASSERT_TRUE(xml.FindElem());
  QAttributes list;
  list.FromXml(&xml);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list[0]->GetCustom(), CString(L"c"));
  EXPECT_TRUE(list[0]->GetVisible());
  EXPECT_EQ(list[1]->GetName(), CString(L"A"));
  EXPECT_EQ(list[1]->GetValue(), CString(L"2"));
  EXPECT_TRUE(list[1]->GetVisible());  // "visible" is asked first
  EXPECT_FALSE(list[2]->GetVisible());
  EXPECT_FALSE(list[2]->GetLabel());
}

TEST_F(AttributesTest, FontKindOfLabelByName) {
  struct Case {
    const wchar_t* name;
    unsigned kind;
  } cases[] = {
      {L"_ref", 2}, {L"_o12", 5}, {L"_o", 5},    {L"_c1", 5},  {L"_cores", 5}, {L"_type", 3},
      {L"_refx", 3}, {L"_len", 3}, {L"Maker", 3}, {L"o1", 3},  {L"_O1", 3},    {L"", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QAttributesHolder::GetDruhPismaByAttribName(c.name), c.kind) << ToUtf8(CString(c.name));
  }
}

// The places of the labels survive a write and a read; what was read is written back
// exactly.
TEST_F(AttributesTest, XmlRoundTripKeepsLabelPlaces) {
  Read(L"<elem>"
       L"<parameters/>"
       L"<attributes>"
       L"<attribute name=\"_ref\" value=\"K1\" v=\"1\" al=\"2\" x=\"1050\" y=\"1980\"/>"
       L"<attribute name=\"_type\" value=\"RE 24\" v=\"0\" custom=\"hint\" al=\"6\" x=\"950\" y=\"2020\" t=\"2\"/>"
       L"<attribute name=\"\" value=\"no name\"/>"
       L"<attribute name=\"_ref\" value=\"second\" v=\"1\"/>"
       L"<attribute name=\"Maker\" value=\"ACME\" visible=\"1\" v=\"0\" al=\"0\" x=\"-40\" y=\"7\"/>"
       L"</attributes>"
       L"</elem>");
  ASSERT_EQ(Names(), (std::vector<CString>{L"_ref", L"_type", L"Maker"}));

  struct Expected {
    const wchar_t* name;
    const wchar_t* value;
    bool visible;
    CPoint pivot;
    int alignment, turns;
    unsigned kind;
    CRect box;
  } expected[] = {
      {L"_ref", L"K1", true, {1050, 1980}, 2, 0, 2, {1050, 1970, 1070, 1990}},
      {L"_type", L"RE 24", false, {950, 2020}, 6, 2, 3, {900, 2010, 950, 2030}},
      {L"Maker", L"ACME", true, {-40, 7}, 0, 0, 3, {-60, -3, -20, 17}},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(ToUtf8(CString(e.name)));
    auto a = Get(e.name);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetValue(), CString(e.value));
    EXPECT_EQ(a->GetVisible(), e.visible);
    const auto& label = a->GetLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetText(), CString(e.value));
    EXPECT_EQ(label->GetVisible(), e.visible);
    EXPECT_EQ(label->GetPivot(), e.pivot);
    EXPECT_EQ(label->GetZarovnani(), e.alignment);
    EXPECT_EQ(label->GetTurns(), e.turns);
    EXPECT_EQ(label->GetDruhPisma(), e.kind);
    EXPECT_EQ(label->GetPosition(), e.box);
  }
  EXPECT_EQ(Get(L"_type")->GetCustom(), CString(L"hint"));

  const CString written = Write(Holder());
  EXPECT_EQ(written,
            CString(L"<elem>\n<attributes>\n"
                    L"<attribute name=\"_ref\" value=\"K1\" v=\"1\" al=\"2\" x=\"1050\" y=\"1980\" />\n"
                    L"<attribute name=\"_type\" value=\"RE 24\" v=\"0\" custom=\"hint\" al=\"6\" x=\"950\" y=\"2020\" t=\"2\" />\n"
                    L"<attribute name=\"Maker\" value=\"ACME\" v=\"1\" al=\"0\" x=\"-40\" y=\"7\" />\n"
                    L"</attributes>\n</elem>\n"));

  Owner other(&fonts);
  CMarkup again{written};
  ASSERT_TRUE(again.FindElem(L"elem"));
  other.holder.FromXmlAttributes(&again, &fonts);
  EXPECT_EQ(Write(other.holder), written);
}

TEST_F(AttributesTest, XmlWritesLabelTextAndNothingWhenEmpty) {
  EXPECT_EQ(Write(Holder()), CString(L"<elem />\n"));
  Read(L"<elem/>");  // no "attributes": nothing read
  EXPECT_EQ(Holder().GetCountOfAttributesObserved(), 0);

  Read(L"<elem><attributes><attribute name=\"_ref\" value=\"K1\" v=\"1\" x=\"5\" y=\"6\"/></attributes></elem>");
  // A label's text wins over a stale value when written.
  Get(L"_ref")->GetLabel()->SetText(L"K2");
  const CString written = Write(Holder());
  EXPECT_NE(written.Find(L"value=\"K2\""), -1) << ToUtf8(written);
  EXPECT_EQ(Get(L"_ref")->GetValue(), CString(L"K2"));
}

TEST_F(AttributesTest, ReaderPositionAfterAttributes) {
  // The reader comes out of "attributes" so the owner can read its next children.
  CMarkup xml{CString(L"<elem><attributes><attribute name=\"A\" value=\"1\"/></attributes>"
                      L"<parameters><parameter name=\"p\"/></parameters></elem>")};
  ASSERT_TRUE(xml.FindElem(L"elem"));
  Holder().FromXmlAttributes(&xml, &fonts);
  EXPECT_EQ(xml.GetTagName(), CString(L"elem"));
  EXPECT_TRUE(xml.FindChildElem(L"parameters"));
}

TEST_F(AttributesTest, NewLabelsGoBelowTheLastVisibleOrWhereTheOwnerSays) {
  owner.places[L"_o1"] = CRect(300, 400, 300, 400);
  owner.places[L"Maker"] = CRect(-500, -500, -500, -500);

  Holder().AddAttribute(Attr(L"_ref", L"K1"), false);
  auto ref = Get(L"_ref")->GetLabel();
  // The first label: the empty rectangle moved down by the gap, text starting there.
  EXPECT_EQ(ref->GetPosition(), CRect(0, 0, 20, 20));
  EXPECT_EQ(ref->GetZarovnani(), 2);
  EXPECT_EQ(ref->GetDruhPisma(), 2u);

  // The owner's place of a pin label is final.
  Holder().AddAttribute(Attr(L"_o1", L"13"), true);
  auto pin = Get(L"_o1")->GetLabel();
  EXPECT_EQ(pin->GetPivot(), CPoint(300, 400));
  EXPECT_EQ(pin->GetPosition(), CRect(280, 390, 300, 410));
  EXPECT_EQ(pin->GetZarovnani(), 6);

  // A user attribute goes under the last visible label, whatever the owner offers:
  // the pin label's box moved down by its height plus 10.
  Holder().AddAttribute(Attr(L"Maker", L"ACME"), false);
  EXPECT_EQ(Get(L"Maker")->GetLabel()->GetPosition(), CRect(280, 420, 320, 440));

  // Hidden labels do not count as the last one; a hidden attribute's label is hidden.
  Holder().AddAttribute(Attr(L"Hidden", L"h", false), false);
  EXPECT_FALSE(Get(L"Hidden")->GetLabel()->GetVisible());
  EXPECT_EQ(Get(L"Hidden")->GetLabel()->GetPosition(), CRect(280, 450, 290, 470));
  Holder().AddAttribute(Attr(L"Next", L"n"), false);
  EXPECT_EQ(Get(L"Next")->GetLabel()->GetPosition(), CRect(280, 450, 290, 470));

  // The holder gives each attribute its own label and copy; a name already there stays.
  auto given = Attr(L"Next", L"other");
  Holder().AddAttribute(given, false);
  EXPECT_EQ(Get(L"Next")->GetValue(), CString(L"n"));
  EXPECT_NE(Get(L"Next"), given);
  EXPECT_FALSE(given->GetLabel());

  std::vector<CDrawObj*> satellites;
  Holder().GetSatelittes(satellites);
  EXPECT_EQ(satellites.size(), 5u);
  EXPECT_EQ(satellites[1], pin.get());
}

TEST_F(AttributesTest, CoreLabelsSitHalfALineLower) {
  owner.places[L"_c1"] = CRect(100, 100, 100, 100);
  owner.places[L"_c2"] = CRect(200, 100, 200, 100);
  Holder().AddAttribute(Attr(L"_c1", L"bk"), false);
  Holder().AddAttribute(Attr(L"_c2", L""), false);  // measured as "x", then emptied
  EXPECT_EQ(Get(L"_c1")->GetLabel()->GetPivot(), CPoint(100, 110));
  EXPECT_EQ(Get(L"_c2")->GetLabel()->GetPivot(), CPoint(200, 110));
  EXPECT_TRUE(Get(L"_c2")->GetLabel()->GetText().IsEmpty());
}

TEST_F(AttributesTest, LabelAtAnExplicitOffsetFromTheCentre) {
  Holder().AddAttribute_With_Label_Position(
      QAttribute_With_Label_Position(QAttribute(L"_type", L"RE", true, L"c"), 30, -20, 6, 2));
  auto a = Get(L"_type");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->GetCustom(), CString(L"c"));
  const auto& label = a->GetLabel();
  EXPECT_EQ(label->GetPivot(), CPoint(1030, 1980));
  EXPECT_EQ(label->GetZarovnani(), 6);
  EXPECT_EQ(label->GetTurns(), 2);
  EXPECT_EQ(label->GetPosition(), CRect(1010, 1970, 1030, 1990));
  // The name is taken: nothing changes.
  Holder().AddAttribute_With_Label_Position(
      QAttribute_With_Label_Position(QAttribute(L"_type", L"other", true, L""), 0, 0, 0, 0));
  EXPECT_EQ(Get(L"_type"), a);
  EXPECT_EQ(label->GetText(), CString(L"RE"));
}

TEST_F(AttributesTest, SettingValuesUpdatesLabels) {
  Holder().AddAttribute(Attr(L"_ref", L"K1"), false);
  Holder().AddOrUpdate(L"_ref", L"K100", false);
  auto label = Get(L"_ref")->GetLabel();
  EXPECT_EQ(label->GetText(), CString(L"K100"));
  EXPECT_EQ(label->GetPosition().Width(), 40);  // measured again

  Holder().SetAttribValue(L"_ref", L"Q");
  EXPECT_EQ(Get(L"_ref")->GetValue(), CString(L"Q"));
  EXPECT_EQ(label->GetPosition().Width(), 10);
  Holder().SetAttribValue(L"absent", L"x");
  EXPECT_FALSE(Get(L"absent"));

  Holder().AddOrUpdate(L"_type", L"T", true);  // absent: added hidden, text ending at its anchor
  auto type = Get(L"_type");
  ASSERT_TRUE(type);
  EXPECT_FALSE(type->GetVisible());
  EXPECT_FALSE(type->GetLabel()->GetVisible());
  EXPECT_EQ(type->GetLabel()->GetZarovnani(), 6);

  EXPECT_TRUE(Holder().DeleteAttribute(L"_type"));
  EXPECT_FALSE(Holder().DeleteAttribute(L"_type"));
}

// The editor empties its copy: user attributes go, every system attribute stays.
TEST_F(AttributesTest, EditingNeverRemovesSystemAttributes) {
  for (const wchar_t* name : {L"_ref", L"Maker", L"_type", L"_o1", L"Colour", L"_len", L"_c3"}) {
    Holder().AddAttribute(Attr(name, L"v"), false);
  }
  QAttributes& copy = *Holder().GetCopyOfAttributes();
  EXPECT_EQ(copy.GetCount(), 7);
  copy.Clear();
  Holder().AttributesUpdated(false);
  EXPECT_EQ(Names(), (std::vector<CString>{L"_ref", L"_type", L"_o1", L"_len", L"_c3"}));
}

TEST_F(AttributesTest, EditingCycleMergesTheEditedCopy) {
  Holder().AddAttribute(Attr(L"_ref", L"K1"), false);
  Holder().AddAttribute(Attr(L"Maker", L"ACME"), false);
  Holder().AddAttribute(Attr(L"Colour", L"red"), false);
  auto makerLabel = Get(L"Maker")->GetLabel();
  Get(L"_ref")->GetLabel()->SetText(L"K9");  // the label was edited on the page

  QAttributes& copy = *Holder().GetCopyOfAttributes();
  EXPECT_EQ(Get(L"_ref")->GetValue(), CString(L"K9"));  // values took their labels' texts
  // The editor rebuilds its list: Colour dropped, Maker changed and hidden, one new.
  copy.Clear();
  copy.Add(Attr(L"Maker", L"Other", false, L"note"));
  copy.Add(Attr(L"Serial", L"42"));
  Holder().AttributesUpdated(true);

  EXPECT_EQ(Names(), (std::vector<CString>{L"_ref", L"Maker", L"Serial"}));
  auto maker = Get(L"Maker");
  EXPECT_EQ(maker->GetValue(), CString(L"Other"));
  EXPECT_EQ(maker->GetCustom(), CString(L"note"));
  EXPECT_EQ(maker->GetLabel(), makerLabel);  // the label stays and follows
  EXPECT_EQ(makerLabel->GetText(), CString(L"Other"));
  EXPECT_FALSE(makerLabel->GetVisible());
  ASSERT_TRUE(Get(L"Serial")->GetLabel());
  EXPECT_EQ(Get(L"Serial")->GetLabel()->GetZarovnani(), 6);
}

// An editor changes its copy in place and is cancelled: nothing it did is kept.
TEST_F(AttributesTest, DroppedEditLeavesAttributesAsTheyWere) {
  Holder().AddAttribute(Attr(L"Maker", L"ACME", true, L"c"), false);
  QAttributes& copy = *Holder().GetCopyOfAttributes();
  copy[0]->SetValue(L"Other");
  copy[0]->SetVisible(false);
  copy[0]->SetCustom(L"d");
  auto maker = Get(L"Maker");
  EXPECT_EQ(maker->GetValue(), CString(L"ACME"));
  EXPECT_TRUE(maker->GetVisible());
  EXPECT_EQ(maker->GetCustom(), CString(L"c"));
  EXPECT_NE(Write(Holder()).Find(L"value=\"ACME\" v=\"1\" custom=\"c\""), -1);

  // Merged back, the same edit is taken.
  Holder().AttributesUpdated(false);
  EXPECT_EQ(maker->GetValue(), CString(L"Other"));
  EXPECT_FALSE(maker->GetLabel()->GetVisible());
}

TEST_F(AttributesTest, OutletsUpdatedTouchesPinLabelsOnly) {
  for (const wchar_t* name : {L"_ref", L"_o1", L"_o2", L"Maker"}) {
    Holder().AddAttribute(Attr(name, L"1"), false);
  }
  QAttributes& copy = *Holder().GetCopyOfAttributes();
  copy.Clear();
  copy.Add(Attr(L"_o2", L"PE"));
  copy.Add(Attr(L"_o3", L"3"));
  copy.Add(Attr(L"Serial", L"ignored"));
  Holder().OutletsUpdated();
  EXPECT_EQ(Names(), (std::vector<CString>{L"_ref", L"_o2", L"Maker", L"_o3"}));
  EXPECT_EQ(Get(L"_o2")->GetLabel()->GetText(), CString(L"PE"));
  EXPECT_EQ(Get(L"_o3")->GetLabel()->GetZarovnani(), 6);  // pin labels end at their anchor
}

TEST_F(AttributesTest, CopiedHolderSharesAttributesAndLabelsOutliveTheHolder) {
  std::shared_ptr<CText> label;
  {
    Owner first(&fonts);
    first.holder.AddAttribute(Attr(L"_ref", L"K1"), false);
    QAttributesHolder copy = first.holder;
    EXPECT_EQ(copy.GetOwner(), &first);
    EXPECT_EQ(copy.GetAttributesInCustody()[0], first.holder.GetAttributesInCustody()[0]);
    label = first.holder.GetAttributesInCustody()[0]->GetLabel();
    EXPECT_EQ(label.use_count(), 2);
  }
  EXPECT_EQ(label.use_count(), 1);  // the holders let go of it
}

}  // namespace
