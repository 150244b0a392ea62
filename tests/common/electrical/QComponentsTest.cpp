#include <gtest/gtest.h>

#include "electrical/QComponents.h"

namespace {

TEST(QComponents, ComponentNameOfReference) {
  struct Case {
    const wchar_t* ref;
    const wchar_t* name;
  } cases[] = {
      {L"K1.2", L"K1"}, {L"K1.2.3", L"K1"}, {L"K1", L"K1"},   {L".5", L".5"},
      {L".5.1", L".5.1"}, {L"", L""},       {L"K1.", L"K1"}, {L"k1.1", L"k1"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QComponents::GetComponentName(c.ref), CString(c.name)) << c.ref;
  }
}

// Which references of a diagram end up in which component, and in what order.
TEST(QComponents, GroupsReferencesInOrderOfAppearance) {
  struct Sym {
    const wchar_t* ref;
    int pageNo;
  } symbols[] = {
      {L"K1.1", 1}, {L"Q2", 1}, {L"K1.2", 3}, {L"k1.3", 3}, {L"K1", 4}, {L".1", 5}, {L"Q2.1", 5},
  };
  QComponents list;
  for (const auto& s : symbols) {
    EXPECT_EQ(list.AddSymbolToComponent(s.ref, s.pageNo, CString(L"P") + s.ref, L"A1"), 0);
  }

  struct Expected {
    const wchar_t* name;
    std::vector<const wchar_t*> refs;
    std::vector<int> pages;
  } expected[] = {
      {L"K1", {L"K1.1", L"K1.2", L"K1"}, {1, 3, 4}},
      {L"Q2", {L"Q2", L"Q2.1"}, {1, 5}},
      {L"k1", {L"k1.3"}, {3}},  // names are compared with letter case
      {L".1", {L".1"}, {5}},
  };
  ASSERT_EQ(list.GetCount(), 4);
  for (int i = 0; i < 4; ++i) {
    const QComponent* c = list.GetAt(i);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetName(), CString(expected[i].name));
    EXPECT_EQ(list.GetComponent(expected[i].name), c);
    ASSERT_EQ(c->GetCount(), static_cast<int>(expected[i].refs.size())) << expected[i].name;
    for (size_t j = 0; j < expected[i].refs.size(); ++j) {
      const auto& entry = c->GetSymbols()[j];
      EXPECT_EQ(entry.ref, CString(expected[i].refs[j]));
      EXPECT_EQ(entry.pageNo, expected[i].pages[j]);
      EXPECT_EQ(entry.page, CString(L"P") + expected[i].refs[j]);
      EXPECT_EQ(entry.zone, CString(L"A1"));
    }
  }
  EXPECT_EQ(list.GetComponent(L"K2"), nullptr);
  EXPECT_EQ(list.GetAt(4), nullptr);

  list.Clear();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetComponent(L"K1"), nullptr);
}

TEST(QComponent, EqualityComparesEntriesInOrderNotNames) {
  QComponent a(L"K1"), b(L"K9");
  a.AddSymbol(L"K1.1", 1, L"1", L"A1");
  a.AddSymbol(L"K1.2", 2, L"2", L"B1");
  b.AddSymbol(L"K1.1", 1, L"1", L"A1");
  b.AddSymbol(L"K1.2", 2, L"2", L"B1");
  EXPECT_TRUE(a == b);

  QComponent swapped;
  swapped.AddSymbol(L"K1.2", 2, L"2", L"B1");
  swapped.AddSymbol(L"K1.1", 1, L"1", L"A1");
  EXPECT_TRUE(a != swapped);

  // Every field counts, strings with letter case; and so does the number of entries.
  const QComponent::Symbol base{L"K1.1", 1, L"1", L"A1"};
  const QComponent::Symbol variants[] = {
      {L"k1.1", 1, L"1", L"A1"}, {L"K1.1", 2, L"1", L"A1"},
      {L"K1.1", 1, L"2", L"A1"}, {L"K1.1", 1, L"1", L"a1"},
  };
  for (const auto& v : variants) {
    QComponent x, y;
    x.AddSymbol(base.ref, base.pageNo, base.page, base.zone);
    y.AddSymbol(v.ref, v.pageNo, v.page, v.zone);
    EXPECT_TRUE(x != y) << ToUtf8(v.ref) << " " << ToUtf8(v.zone);
  }
  QComponent longer(L"K1");
  longer.AddSymbol(L"K1.1", 1, L"1", L"A1");
  EXPECT_TRUE(a != longer);
  EXPECT_TRUE(QComponent() == QComponent(L"X"));
}

}  // namespace
