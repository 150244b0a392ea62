#include <gtest/gtest.h>

#include "Markup.h"
#include "documents/QSummInfo.h"

namespace {

TEST(QSummInfo, WritesMemoAndFieldsButNotTheFileFields) {
  QSummInfo s;
  s.SetMemo(L"notes");
  s.SetAuthor(L"Ann");
  s.SetPageCount(3);
  s.SetPageOrdinary(2);
  s.SetDocumentPath(L"\\home\\ann\\plan.sxe");
  EXPECT_EQ(s.GetItem(L"_file"), L"plan");
  // A title block prints the path as the file system writes it.
  EXPECT_EQ(s.GetItem(L"_path"), L"/home/ann/plan.sxe");
  CMarkup xml;
  s.SaveToXml(&xml);
  // "_po" sorts before lower-case names; "_pc", "_file" and "_path" are not written.
  EXPECT_EQ(xml.GetDoc(),
            L"<summary>\n<memo>notes</memo>\n<field name=\"_po\" value=\"2\" />\n"
            L"<field name=\"author\" value=\"Ann\" />\n</summary>\n");

  QSummInfo empty;
  CMarkup bare;
  empty.SaveToXml(&bare);
  EXPECT_EQ(bare.GetDoc(), L"<summary />\n");
  // Asking for an absent field adds it, and it is written from then on.
  EXPECT_EQ(empty.GetItem(L"drawn"), L"");
  CMarkup asked;
  empty.SaveToXml(&asked);
  EXPECT_NE(asked.GetDoc().Find(L"<field name=\"drawn\" value=\"\" />"), -1);
}

TEST(QSummInfo, UserFieldsAndSystemFields) {
  QSummInfo s;
  s.SetElement(L"_po", L"9");  // refused
  EXPECT_EQ(s.GetFields().count(L"_po"), 0u);
  EXPECT_FALSE(s.GetDirty());
  s.SetElement(L"_pa", L"P1");  // the one system field the user names
  EXPECT_EQ(s.GetPageAbbr(), L"P1");
  s.SetDirty(false);
  s.SetElement(L"_pa", L"P1");
  EXPECT_FALSE(s.GetDirty());  // same value
  s.SetElement(L"title", L"Plan");
  EXPECT_TRUE(s.GetDirty());

  struct Scale {
    int scale;
    const wchar_t* text;
  };
  for (const Scale& c : {Scale{50, L"1:50"}, Scale{-2, L"2:1"}, Scale{0, L""}}) {
    s.SetPageScale(c.scale);
    EXPECT_EQ(s.GetItem(L"_sc"), c.text);
  }
  s.SetPageCurrentSheet(2);
  s.ClearPcsPcsc();
  EXPECT_EQ(s.GetFields().count(L"_pcs"), 1u);
  EXPECT_EQ(s.GetItem(L"_pcs"), L"");
}

TEST(QSummInfo, WantedAndPrunedFields) {
  QSummInfo s;
  CStringArray wanted;
  wanted.Add(L"drawn ");
  wanted.Add(L"");
  s.SetFieldsWanted(wanted);
  EXPECT_EQ(s.GetFields().count(L"drawn"), 1u);
  EXPECT_TRUE(s.GetDirty());

  QSummInfo p;
  p.SetElement(L"empty", L"");
  p.GetItem(L"empty");
  p.SetElement(L"kept", L"value");
  p.SetPageAbbr(L"");
  CStringArray only;
  only.Add(L"author");
  p.Remove_Fields_Not_Here_And_Empty_And_Add_Missing(only);
  EXPECT_EQ(p.GetFields().count(L"empty"), 0u);
  EXPECT_EQ(p.GetFields().count(L"kept"), 1u);
  EXPECT_EQ(p.GetFields().count(L"_pa"), 1u);  // system fields stay, empty or not
  EXPECT_EQ(p.GetFields().count(L"author"), 1u);
}

TEST(QSummInfo, ReadsBothForms) {
  const CString longName(L'n', 35);
  CMarkup current(L"<page><summary><memo>m</memo><field name=\"a\" value=\"1\"/><field name=\"\" value=\"x\"/>"
                  L"<field name=\"" + longName + L"\" value=\"2\"/></summary></page>");
  current.FindElem();
  QSummInfo s;
  s.SetElement(L"b", L"kept");
  s.SetDirty(false);
  s.FromXml(&current);
  EXPECT_EQ(s.GetMemo(), L"m");
  EXPECT_EQ(s.GetItem(L"a"), L"1");
  EXPECT_EQ(s.GetItem(L"b"), L"kept");
  EXPECT_EQ(s.GetItem(longName.Left(30)), L"2");
  EXPECT_FALSE(s.GetDirty());

  CMarkup older(L"<page><summary author=\"Bo\" date=\"today\">old memo</summary></page>");
  older.FindElem();
  QSummInfo o;
  o.FromXml(&older);
  EXPECT_EQ(o.GetMemo(), L"old memo");
  EXPECT_EQ(o.GetItem(L"author"), L"Bo");
  EXPECT_EQ(o.GetItem(L"date"), L"today");

  // The older form's memo is the element's own text, whatever attributes its start tag carries.
  CMarkup withAttributes(L"<page><summary author=\"A much longer name\" x=\"1\">memo &amp; more</summary></page>");
  withAttributes.FindElem();
  QSummInfo a;
  a.FromXml(&withAttributes);
  EXPECT_EQ(a.GetMemo(), L"memo & more");
  EXPECT_EQ(a.GetItem(L"x"), L"1");

  // Round trip: a summary without a memo leaves the memo of the one it is read into.
  QSummInfo plain;
  plain.SetElement(L"author", L"Bo");
  CMarkup written;
  written.AddElem(L"page");
  written.IntoElem();
  plain.SaveToXml(&written);
  written.OutOfElem();
  CMarkup reread(written.GetDoc());
  reread.FindElem();
  QSummInfo r;
  r.SetMemo(L"stays");
  r.FromXml(&reread);
  EXPECT_EQ(r.GetMemo(), L"stays");
  EXPECT_EQ(r.GetItem(L"author"), L"Bo");

  CMarkup without(L"<page/>");
  without.FindElem();
  QSummInfo w;
  w.SetMemo(L"stays");
  w.FromXml(&without);
  EXPECT_EQ(w.GetMemo(), L"stays");
}

}  // namespace
