/*
 * Pins down the XML form of a style and what its equality looks at. A style is saved to text,
 * compared with the exact document expected, then loaded and compared again, so a change of the
 * stored format fails even when writer and reader still agree. The helpers supply both directions
 * of that trip and a set of line, fill and hatch properties. Equality ignores the name and the
 * closed flag, so the tests check these two on their own wherever they matter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Markup.h"
#include "foundation/QStyle.h"

namespace {

// Trim removes white space around the document, so the expected texts need no trailing line break.
CString Saved(const QStyle& s) {
  CMarkup xml;
  s.SaveToXml(&xml);
  CString doc = xml.GetDoc();
  doc.Trim();
  return doc;
}

// The record comes in by value: the caller's style stays as it was and the loaded copy is
// returned. FindElem must come first, because LoadFromXml reads the element the markup stands on.
QStyle Read(const CString& text, QStyle into = QStyle()) {
  CMarkup xml(text);
  EXPECT_TRUE(xml.FindElem(L"Style")) << text;
  into.LoadFromXml(&xml);
  return into;
}

// Colours are written as decimal numbers: 0x0000FF appears as op-lc="255" and 0x00FF00 as
// op-fc="65280".
ObjProps LineAndFill() {
  ObjProps p;
  p.m_lin.Init(L"dashed,__ __", L"A,.5,-.25");
  p.m_lineWidth = 3.5;
  p.m_lineColor = 0x0000FF;
  p.m_arrowType = 2;
  p.SetLineEnding(3);
  p.SetBrush(true);
  p.m_fillColor = 0x00FF00;
  p.m_hatchType = 4;
  p.m_hatchSpacing = 25;
  return p;
}

TEST(QStyle, DefaultStyleWritesABareElement) {
  EXPECT_EQ(Saved(QStyle()), L"<Style />");
  const QStyle back = Read(L"<Style />");
  EXPECT_TRUE(back == QStyle());
  EXPECT_FALSE(back.m_closed);
  EXPECT_TRUE(back.m_name.IsEmpty());
}

TEST(QStyle, ClosedStyleKeepsLineFillAndHatchThroughARoundTrip) {
  QStyle s;
  // The name holds characters that matter to XML. In the expected text "<" and "&" are escaped,
  // while ">" stays as it is.
  s.m_name = L"Cabinet <wall> & door";
  s.m_closed = true;
  s.m_props = LineAndFill();
  s.m_arrowScaleX = 0.75;
  s.m_arrowScaleY = 2.5;
  const CString doc = Saved(s);
  EXPECT_EQ(doc,
            L"<Style closed=\"1\" trigger=\"Cabinet &lt;wall> &amp; door\" arrow_scale_x=\"0.7500\" "
            L"arrow_scale_y=\"2.5000\" op-lw=\"3.5\" op-lc=\"255\" op-at=\"2\" end=\"3\" op-fd=\"1\" "
            L"op-fc=\"65280\">\n"
            L"<op-lt head=\"dashed,__ __\" body=\"A,.5,-.25\" />\n"
            L"<hatch type=\"4\" penSize=\"2\" spacing=\"25\" offSetX=\"0\" offSetY=\"0\" />\n"
            L"</Style>");
  const QStyle back = Read(doc);
  EXPECT_TRUE(back == s);
  EXPECT_TRUE(back.m_closed);
  EXPECT_EQ(back.m_name, s.m_name);
  EXPECT_EQ(back.m_props.m_lin, s.m_props.m_lin);
  // Saving the loaded record once more also catches a difference in a field that equality leaves
  // out.
  EXPECT_EQ(Saved(back), doc);
}

TEST(QStyle, OpenStyleCarriesTheLineOnly) {
  QStyle s;
  s.m_name = L"thin";
  s.m_props = LineAndFill();
  s.m_arrowScaleY = 1.5;
  const CString doc = Saved(s);
  // The brush, the fill colour and the hatch are set in s but must not appear, since m_closed is
  // false. The x scale is absent too, because it is still 1.
  EXPECT_EQ(doc,
            L"<Style trigger=\"thin\" arrow_scale_y=\"1.5000\" op-lw=\"3.5\" op-lc=\"255\" op-at=\"2\" "
            L"end=\"3\">\n<op-lt head=\"dashed,__ __\" body=\"A,.5,-.25\" />\n</Style>");
  const QStyle back = Read(doc);
  EXPECT_FALSE(back.m_closed);
  EXPECT_EQ(back.m_arrowScaleX, 1.0);
  EXPECT_EQ(back.m_arrowScaleY, 1.5);
  // The line comes back; the fill and hatch were never stored and read as defaults.
  EXPECT_EQ(back.m_props.m_lineWidth, 3.5);
  EXPECT_EQ(back.m_props.m_lineColor, 0x0000FFu);
  EXPECT_EQ(back.m_props.m_arrowType, 2);
  EXPECT_EQ(back.m_props.GetLineEnding(), 3);
  EXPECT_EQ(back.m_props.m_lin, s.m_props.m_lin);
  EXPECT_FALSE(back.m_props.GetBrush());
  // Compared with a fresh ObjProps instead of a number, so the test holds whatever the default
  // colour is.
  EXPECT_EQ(back.m_props.m_fillColor, ObjProps().m_fillColor);
  EXPECT_FALSE(back.m_props.IsHatch());
  EXPECT_EQ(Saved(back), doc);
}

TEST(QStyle, AnyClosedTextMakesAClosedStyle) {
  // Presence of text decides, not its meaning: even "0" and "no" give a closed style, while an
  // empty attribute counts the same as a missing one.
  const struct {
    const wchar_t* xml;
    bool closed;
  } cases[] = {
      {L"<Style closed=\"1\" />", true},
      {L"<Style closed=\"0\" />", true},
      {L"<Style closed=\"no\" />", true},
      {L"<Style closed=\"\" />", false},
      {L"<Style />", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.xml).m_closed, c.closed) << CString(c.xml);
}

// A record read again takes nothing over from what it held: the writer leaves out
// scales of 1, so an absent scale must read as 1.
TEST(QStyle, RecordReadAgainKeepsNothingOfItsOldContents) {
  QStyle old;
  old.m_name = L"old";
  old.m_closed = true;
  old.m_props = LineAndFill();
  old.m_arrowScaleX = 2.0;
  old.m_arrowScaleY = 2.0;

  QStyle s;
  s.m_arrowScaleY = 1.5;
  ASSERT_EQ(Saved(s), L"<Style arrow_scale_y=\"1.5000\" />");
  // Loading starts from a full copy of old, so a field the reader fails to reset would show its
  // old value here.
  const QStyle back = Read(Saved(s), old);
  EXPECT_EQ(back.m_arrowScaleX, 1.0);
  EXPECT_EQ(back.m_arrowScaleY, 1.5);
  EXPECT_TRUE(back.m_name.IsEmpty());
  EXPECT_FALSE(back.m_closed);
  EXPECT_TRUE(back == s);

  // The same through one record reused over a list of styles, as a library reads them.
  QStyle a, b, c;
  a.m_name = L"a";
  a.m_arrowScaleX = 3.0;
  a.m_arrowScaleY = 4.0;
  b.m_name = L"b";
  b.m_closed = true;
  b.m_props.SetBrush(true);
  c.m_name = L"c";
  c.m_arrowScaleX = 0.5;
  CMarkup writer;
  writer.AddElem(L"Styles");
  writer.IntoElem();
  for (const QStyle* st : {&a, &b, &c}) st->SaveToXml(&writer);
  writer.OutOfElem();

  CMarkup reader(writer.GetDoc());
  ASSERT_TRUE(reader.FindElem(L"Styles"));
  reader.IntoElem();
  std::vector<QStyle> list;
  // Declared outside the loop on purpose: a record made anew for each element could not show
  // values left over from the one before.
  QStyle record;
  while (reader.FindElem(L"Style")) {
    record.LoadFromXml(&reader);
    list.push_back(record);
  }
  ASSERT_EQ(list.size(), 3u);
  const QStyle* expected[] = {&a, &b, &c};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(list[i] == *expected[i]) << i;
    EXPECT_EQ(list[i].m_name, expected[i]->m_name);
    EXPECT_EQ(list[i].m_closed, expected[i]->m_closed);
  }
}

TEST(QStyle, EqualityComparesTheLookOnly) {
  QStyle a, b;
  a.m_name = L"one";
  b.m_name = L"two";
  b.m_closed = true;
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  // The two scales differ by just 0.0001, so the comparison has no tolerance as wide as that.
  b.m_arrowScaleX = 1.0001;
  EXPECT_TRUE(a != b);
  // Assigning a again undoes the last change, so each inequality below comes from a single field.
  b = a;
  b.m_arrowScaleY = 0.5;
  EXPECT_FALSE(a == b);
  b = a;
  b.m_props.m_lineColor = 1;
  EXPECT_FALSE(a == b);
  // Copies are whole.
  QStyle copy(b);
  EXPECT_TRUE(copy == b);
  // The name came from a through the assignment above, and equality would not notice its loss.
  EXPECT_EQ(copy.m_name, L"one");
}

}  // namespace
