#include <gtest/gtest.h>

#include "LocaleScope.h"
#include "Markup.h"
#include "electrical/QCable.h"

namespace {

QCable Cable(const wchar_t* ref, const wchar_t* type, double len, std::vector<CString> cores,
             std::map<CString, CString> attributes = {}) {
  QCable c(ref, type, len);
  c.GetCores() = std::move(cores);
  c.GetAttributes() = std::move(attributes);
  return c;
}

std::vector<CString> Refs(const QCables& list) {
  std::vector<CString> out;
  for (const auto& [key, cable] : list.GetMap()) out.push_back(cable->GetReference());
  return out;
}

TEST(QCables, OrderedByReferenceAsTextAndLatestIsTheGreatest) {
  QCables list;
  EXPECT_EQ(list.GetLatest(), nullptr);
  QCable next;
  EXPECT_FALSE(list.SetupDefaultValuesForNextCable(next));
  list.AddNewCable(L"W3", L"CYKY", 4);
  list.AddNewCable(L"W10", L"", 0);
  list.AddNewCable(L"W2", L"H07", 1.5);
  EXPECT_EQ(Refs(list), (std::vector<CString>{L"W10", L"W2", L"W3"}));
  ASSERT_NE(list.GetLatest(), nullptr);
  EXPECT_EQ(list.GetLatest()->GetReference(), L"W3");
  ASSERT_TRUE(list.SetupDefaultValuesForNextCable(next));
  EXPECT_EQ(next.GetType(), L"CYKY");
  EXPECT_EQ(next.GetLength(), 4);
}

TEST(QCables, AddingAnExistingCableKeepsItsDataAndCollectsCores) {
  QCables list;
  list.Add(Cable(L"W1", L"CYKY", 12.5, {L"L1", L"N"}, {{L"colour", L"grey"}}));
  // The same cable drawn across other wires: more cores, a different type that the
  // first record keeps, one new attribute and one that does not overwrite.
  list.Add(Cable(L"W1", L"other", 3, {L"PE"}, {{L"colour", L"black"}, {L"route", L"R2"}}));
  ASSERT_EQ(list.GetCount(), 1);
  const auto w1 = list.Find(L"W1");
  EXPECT_EQ(w1->GetType(), L"CYKY");
  EXPECT_EQ(w1->GetLength(), 12.5);
  EXPECT_EQ(w1->GetCores(), (std::vector<CString>{L"L1", L"N", L"PE"}));
  CString value = L"unchanged";
  w1->Get_Attribute_Value_By_Name(L"colour", value);
  EXPECT_EQ(value, L"grey");
  w1->Get_Attribute_Value_By_Name(L"route", value);
  EXPECT_EQ(value, L"R2");
  w1->Get_Attribute_Value_By_Name(L"missing", value);
  EXPECT_EQ(value, L"R2");

  // AddNewCable replaces, AddCableIfDoesNotExist does not.
  list.AddCableIfDoesNotExist(L"W1");
  EXPECT_EQ(list.Find(L"W1")->GetType(), L"CYKY");
  list.AddNewCable(L"W1", L"NYM", 2);
  EXPECT_TRUE(list.Find(L"W1")->GetCores().empty());
  EXPECT_EQ(list.Find(L"W1")->GetType(), L"NYM");
}

TEST(QCables, UpdatesCreateMissingRecordsAndDeleteRemovesOne) {
  QCables list;
  list.UpdateCableLen(L"W5", 7.25);
  ASSERT_NE(list.Find(L"W5"), nullptr);
  EXPECT_EQ(list.Find(L"W5")->GetType(), L"");
  EXPECT_EQ(list.Find(L"W5")->GetLength(), 7.25);
  list.UpdateCableType(L"W5", L"CYKY");
  list.UpdateCableType(L"W6", L"NYM");
  EXPECT_EQ(list.Find(L"W5")->GetType(), L"CYKY");
  EXPECT_EQ(list.Find(L"W5")->GetLength(), 7.25);
  list.DeleteCable(L"W5");
  list.DeleteCable(L"nothing");
  EXPECT_EQ(Refs(list), (std::vector<CString>{L"W6"}));
}

TEST(QCables, RenameNeverLosesARecord) {
  QCables list;
  list.AddNewCable(L"W1", L"CYKY", 10);
  list.AddNewCable(L"W2", L"NYM", 20);
  const QCables copy = list;  // shares the records

  // Onto an existing reference: refused, both records stay as they were.
  EXPECT_FALSE(list.RenameCable(L"W1", L"W2"));
  EXPECT_EQ(list.Find(L"W1")->GetType(), L"CYKY");
  EXPECT_EQ(list.Find(L"W2")->GetType(), L"NYM");
  // A missing source changes nothing; the same name is no change at all.
  EXPECT_FALSE(list.RenameCable(L"W9", L"W3"));
  EXPECT_TRUE(list.RenameCable(L"W1", L"W1"));
  EXPECT_EQ(list.GetCount(), 2);

  EXPECT_TRUE(list.RenameCable(L"W1", L"W3"));
  EXPECT_EQ(Refs(list), (std::vector<CString>{L"W2", L"W3"}));
  EXPECT_EQ(list.Find(L"W3")->GetType(), L"CYKY");
  EXPECT_EQ(list.Find(L"W3")->GetLength(), 10);
  // The copy still holds the record under its old key, renamed with it.
  EXPECT_EQ(copy.Find(L"W1")->GetReference(), L"W3");
}

TEST(QCables, XmlRoundTrip) {
  testutil::LocaleScope locale("de_DE.UTF-8", L",");  // a comma locale must not change the file
  QCables list;
  list.AddNewCable(L"W10", L"CYKY 3x1,5", 12.5);
  list.AddNewCable(L"W2", L"", 0);
  list.Add(Cable(L"W3", L"A&B \"x\"", 1.0 / 3, {L"L1"}));
  CMarkup out;
  out.AddElem(L"document");
  out.IntoElem();
  list.SaveToXml(&out);
  out.OutOfElem();
  const CString doc = out.GetDoc();
  EXPECT_NE(doc.Find(L"<cable ref=\"W10\" type=\"CYKY 3x1,5\" len=\"12.500\" />"), -1) << doc;
  EXPECT_NE(doc.Find(L"<cable ref=\"W2\" type=\"\" />"), -1) << doc;
  EXPECT_NE(doc.Find(L"len=\"0.333\""), -1) << doc;
  EXPECT_EQ(doc.Find(L"L1"), -1) << "cores are not written";

  CMarkup in(doc);
  ASSERT_TRUE(in.FindElem(L"document"));
  QCables back;
  back.LoadFromXml(&in);
  EXPECT_EQ(Refs(back), (std::vector<CString>{L"W10", L"W2", L"W3"}));
  EXPECT_EQ(back.Find(L"W10")->GetLength(), 12.5);
  EXPECT_EQ(back.Find(L"W10")->GetType(), L"CYKY 3x1,5");
  EXPECT_EQ(back.Find(L"W2")->GetLength(), 0);
  EXPECT_EQ(back.Find(L"W3")->GetType(), L"A&B \"x\"");

  // A comma as decimal point is read; an unreadable or missing length gives 0; a file
  // without "cables" leaves the list alone.
  CMarkup typed(L"<document><cables><cable ref=\"W7\" len=\"2,5\"/><cable ref=\"W8\" len=\"abc\"/>"
                L"<cable ref=\"W9\"/></cables></document>");
  ASSERT_TRUE(typed.FindElem(L"document"));
  back.LoadFromXml(&typed);
  EXPECT_EQ(back.Find(L"W7")->GetLength(), 2.5);
  EXPECT_EQ(back.Find(L"W8")->GetLength(), 0);
  EXPECT_EQ(back.Find(L"W9")->GetLength(), 0);
  CMarkup none(L"<document/>");
  ASSERT_TRUE(none.FindElem(L"document"));
  const int count = back.GetCount();
  back.LoadFromXml(&none);
  EXPECT_EQ(back.GetCount(), count);
}

}  // namespace
