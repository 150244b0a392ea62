// Free texts and title-block texts: the element "text" both ways, the rotation handle,
// property rows, fonts, and the filling of title-block placeholders from summaries.
#include <gtest/gtest.h>

#include <memory>

#include "KeyState.h"
#include "LogProbe.h"
#include "Markup.h"
#include "RecordingPropertyChanger.h"
#include "documents/QDocKbx.h"
#include "documents/QDocShared.h"
#include "documents/QSummInfo.h"
#include "drawing/QFreeText.h"
#include "drawing/QTbText.h"

namespace {

// Tests here depend on the exact text of this string: it is expected verbatim in the written "f"
// attribute, and its leading 90 is the size that must survive a refused size change.
const EFont kFont = EFont::String2Efont(L"90,1,0,0,Arial,FF0000", 1);

// The text is built from the element on which FindElem has stopped. The check is an EXPECT because
// ASSERT macros cannot leave a function that returns a value, so a missing element is reported and
// construction still goes on.
std::unique_ptr<QFreeText> Read(const CString& xml) {
  CMarkup reader(xml);
  EXPECT_TRUE(reader.FindElem(L"text"));
  return std::make_unique<QFreeText>(&reader);
}

// Each call starts with an empty document, so an object that writes nothing gives an empty string,
// which the checks on empty texts rely on.
CString Written(const CDrawObj& obj) {
  CMarkup xml;
  obj.SaveToXml(&xml);
  return xml.GetDoc();
}

TEST(QFreeText, ElementRoundTrip) {
  // The 2 is a number of turns and comes out as 900 tenths of a degree. The 0 before it is the
  // kind, written as l="1", and the last 0 is written as tws="0".
  QFreeText t(CRect(100, 200, 100, 200), L"a < b & \"c\"", 0, 2, &kFont, 0);
  t.SetZarovnani(CText::ALIGN_LEFT);
  t.SetLink(L"http://x/?a=1&b=<2>");
  const CString xml = Written(t);
  // The text is encoded once by the text and once by the writer.
  EXPECT_NE(xml.Find(L"a &amp;lt; b &amp;amp;"), -1) << xml.GetString();
  // One search over the whole run of attributes fixes their order as well as their values; al="2"
  // is how ALIGN_LEFT is stored.
  EXPECT_NE(xml.Find(L"x=\"100\" y=\"200\" a=\"900\" f=\"90,1,0,0,Arial,FF0000\" l=\"1\" tws=\"0\" al=\"2\""), -1)
      << xml.GetString();

  const auto back = Read(xml);
  EXPECT_EQ(back->GetText(), t.GetText());
  EXPECT_EQ(back->GetLink(), t.GetLink());
  EXPECT_EQ(back->GetAngle(), 900);
  EXPECT_EQ(back->GetDruhPisma(), 0u);
  EXPECT_EQ(back->GetTurnWithSymbol(), 0);
  EXPECT_EQ(back->GetZarovnani(), CText::ALIGN_LEFT);
  EXPECT_EQ(*back->GetEfont(), kFont);
  EXPECT_EQ(back->GetPivot(), CPoint(100, 200));
  // Writing the copy again must give the same characters, which catches a lost attribute even
  // where no getter is compared above.
  EXPECT_EQ(Written(*back), xml);
}

TEST(QFreeText, ReadingRules) {
  struct Case {
    const wchar_t* xml;
    int angle;
    unsigned kind;
    int turns;
  };
  // A missing attribute and an empty one count the same: angle 0, kind 1 and turning with the
  // symbol. An "l" of 1 selects kind 0.
  const Case cases[] = {
      {L"<text t=\"2\" a=\"300\">x</text>", 900, 1, 1},  // turns win over tenths
      {L"<text a=\"300\">x</text>", 300, 1, 1},
      {L"<text t=\"\" a=\"\">x</text>", 0, 1, 1},
      {L"<text l=\"1\" tws=\"1\">x</text>", 0, 0, 1},
      {L"<text l=\"\" tws=\"0\">x</text>", 0, 1, 0},
  };
  for (const Case& c : cases) {
    const auto t = Read(c.xml);
    EXPECT_EQ(t->GetAngle(), c.angle) << CString(c.xml);
    EXPECT_EQ(t->GetDruhPisma(), c.kind) << CString(c.xml);
    EXPECT_EQ(t->GetTurnWithSymbol(), c.turns) << CString(c.xml);
  }
  // A text that turns with its symbol and is not turned writes neither "tws" nor "a".
  QFreeText plain(CRect(0, 0, 0, 0), L"x", 1, 0, &kFont, 1);
  EXPECT_EQ(Written(plain).Find(L"tws"), -1);
  EXPECT_EQ(Written(plain).Find(L" a="), -1);
  // An empty free text writes nothing; an empty title-block text writes its template.
  QFreeText empty(CRect(0, 0, 0, 0), L"", 1, 0, &kFont, 1);
  EXPECT_TRUE(Written(empty).IsEmpty());
  QTbText emptyTb(CRect(0, 0, 0, 0), L"", 1, 0, &kFont, 1);
  EXPECT_NE(Written(emptyTb).Find(L"<text"), -1);
}

TEST(QFreeText, ConstructionMistakesAreLogged) {
  // The count is taken first and compared by difference, since earlier tests in the same run may
  // have logged from this source.
  const int logged = testutil::LogRecordsFrom("..\\common\\QFreeText");
  // A null font is replaced by a default EFont, so the pointer from GetEfont can still be
  // dereferenced.
  QFreeText noFont(CRect(0, 0, 0, 0), L"x", 1, 0, nullptr, 1);
  EXPECT_EQ(*noFont.GetEfont(), EFont());
  QFreeText badKind(CRect(0, 0, 0, 0), L"x", 3, 0, &kFont, 1);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QFreeText"), logged + 2);
  // The expected total rises from 2 to 4, so this single writing adds two records.
  Written(badKind);  // kind 3 is written all the same, and logged
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QFreeText"), logged + 4);
}

TEST(QFreeText, RotationHandleTurnsInFifteenDegreeSteps) {
  // The box is centred on the origin with its top at -20. The handle stands 100 above that edge,
  // at -120, because y grows downwards.
  QFreeText t(CRect(-100, -20, 100, 20), L"text", 1, 0, &kFont, 1);
  EXPECT_EQ(t.GetHandleCount(100), 1);
  EXPECT_EQ(t.GetHandle(1), CPoint(0, -120));
  EXPECT_EQ(t.GetHandleCursor(1), CursorKind::Rotate);
  int n = 1;
  // Only the direction from the centre matters, not the distance: this point is much farther out
  // than the handle, yet the angle stays 0.
  t.MoveHandleTo(n, CPoint(0, -500), 0);  // straight above the centre
  EXPECT_EQ(t.GetAngle(), 0);
  // 17 degrees counterclockwise from straight up.
  const CPoint at17(-292, -956);
  // The point lies 292 left of the centre and 956 above it, about 17 degrees. The nearest step is
  // 15 degrees, stored as 150 tenths.
  t.MoveHandleTo(n, at17, 0);
  EXPECT_EQ(t.GetAngle(), 150);
  {
    // Shift switches the rounding off, so the same point now gives 170. The braces end the key
    // scope before the next drag.
    CKeyStateScope shift([](int key) { return key == VK_SHIFT; });
    t.MoveHandleTo(n, at17, 0);
    EXPECT_EQ(t.GetAngle(), 170);
  }
  t.MoveHandleTo(n, CPoint(0, 500), 0);  // straight below
  // A half turn comes out as -1800 and not as 1800, so code that compares angles has to expect
  // this sign.
  EXPECT_EQ(t.GetAngle(), -1800);
}

TEST(QFreeText, PropertiesFontsAndLabel) {
  QFreeText t(CRect(-100, -20, 100, 40), L"A long text of 20 ch", 1, 0, &kFont, 1);
  RecordingPropertyChanger pc;
  t.RegisterProps(&pc);
  std::vector<int> ids;
  // Calls without an id are left out of the list but still take up an index in Calls(), so
  // positions in the two need not agree.
  for (const auto& c : pc.Calls())
    if (c.id) ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<int>{10036, 10037, 10008, 10009, 10076, 10080, 10074}));
  // The box runs from -20 to 40 in y, and (-20 + 40) / 2 = 10.
  EXPECT_DOUBLE_EQ(pc.Calls()[4].number, 10.0);  // the centre's y

  bool changed = false;
  // A full turn is taken off: 3700 - 3600 = 100.
  t.ChangeProperty(PROP_ROTATION_ANGLE, L"3700", changed, 0);
  EXPECT_EQ(t.GetAngle(), 100);
  t.ChangeProperty(PROP_LINK, L"doc.pdf", changed, 0);
  EXPECT_TRUE(t.HasLink());
  EXPECT_EQ(t.GetHoveredCursor(), CursorKind::Hand);

  // A size of 0 and an empty face name are refused: the handler returns 0 and the font stays as it
  // was. An accepted change returns 1.
  EXPECT_EQ(t.OnFormatFontSize(0), 0);
  EXPECT_EQ(t.GetEfont()->GetSize(), 90);
  EXPECT_EQ(t.OnFormatFontname(L""), 0);
  EXPECT_EQ(t.OnFormatFontname(L"Courier New"), 1);
  EXPECT_EQ(t.GetEfont()->GetFaceName(), CString(L"Courier New"));
  EXPECT_EQ(t.OnFormatFontBold(false), 1);
  EXPECT_FALSE(t.GetEfont()->GetBold());

  EXPECT_EQ(t.GetLabelForListOfObjects(), CString(L"A long text of"));  // 15 characters, blank cut
  CString found;
  // The search ignores case, so "a LONG" matches "A long".
  EXPECT_TRUE(t.Search(L"a LONG text of 20 ch", found));
}

TEST(QTbText, TemplateIsKeptAndWrittenWithItsLink) {
  QTbText t(CRect(0, 0, 0, 0), L"Drawn: {author}", 1, 0, &kFont, 1);
  t.SetLink(L"http://example.org");
  QSummInfo summary;
  summary.SetAuthor(L"Ann");
  // Filling changes the shown text alone. GetText, the label and the written element keep the
  // template, so the placeholder is still there to be filled again after saving and reading.
  t.ResolveText(&summary, true);
  EXPECT_EQ(t.GetShownText(), CString(L"Drawn: Ann"));
  EXPECT_EQ(t.GetText(), CString(L"Drawn: {author}"));
  EXPECT_EQ(t.GetLabelForListOfObjects(), CString(L"Drawn: {author}"));
  EXPECT_EQ(t.GetFieldNames(), CString(L"author"));

  CMarkup reader(Written(t));
  ASSERT_TRUE(reader.FindElem(L"text"));
  QTbText back(&reader);
  EXPECT_EQ(back.GetTemplate(), CString(L"Drawn: {author}"));
  EXPECT_EQ(back.GetLink(), CString(L"http://example.org"));
}

TEST(QTbText, PlaceholdersFilledFromTheSummaries) {
  QSummInfo page;
  page.SetElement(L"sheet", L"3");
  page.SetElement(L"title", L"");
  QSummInfo document;
  document.SetElement(L"title", L"Pump station");
  document.SetElement(L"empty", L"");
  document.SetElement(L"code", L"{x}");
  struct Case {
    const wchar_t* tmpl;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {L"{title}, sheet {sheet}", L"Pump station, sheet 3"},  // the page's empty title does not win
      {L"{empty}", L""},                                      // the document fills even empty values
      {L"{a} and {b} of {title}", L" and  of Pump station"},  // every unused field goes
      {L"no fields", L"no fields"},
      {L"{code} {b}", L"{x} "},                              // braces of a value stay
      {L"{}", L"{}"},                                         // no name inside: no template
      {L"}x{", L"}x{"},
  };
  for (const Case& c : cases) {
    QTbText t(CRect(0, 0, 0, 0), c.tmpl, 1, 0, &kFont, 1);
    t.ClearTextOfATemplate();
    // The order decides which summary wins. In the first case the page sets {sheet} to 3 but, with
    // false, passes over its own empty title; the document then still finds {title} and puts in
    // "Pump station".
    t.ResolveText(&page, false);
    t.ResolveText(&document, true);
    // Placeholders left over are removed, but braces that came in with a value are not: {code} has
    // already become {x} and stays, while {b} goes, which leaves "{x} " with its blank.
    t.ClearUnusedTemplate();
    EXPECT_EQ(t.GetShownText(), CString(c.shown)) << CString(c.tmpl);
    // Resolving again starts from the template.
    t.ClearTextOfATemplate();
    EXPECT_EQ(t.GetShownText(), CString(c.tmpl));
  }
  // withEmpty false leaves the placeholder of an empty field.
  QTbText t(CRect(0, 0, 0, 0), L"[{title}]", 1, 0, &kFont, 1);
  t.ResolveText(&page, false);
  EXPECT_EQ(t.GetShownText(), CString(L"[{title}]"));
}

TEST(QTbText, TitleBlockReadsAndResolvesItsTexts) {
  CMarkup xml(CString(L"<layer><text x=\"10\" y=\"20\">{author} / {date}</text><text>plain</text></layer>"));
  ASSERT_TRUE(xml.FindElem());
  QDocKbx kbx;
  kbx.OnNewDocument();
  kbx.LoadFromXmlElements(&xml, 0);
  QSummInfo document, page;
  document.SetAuthor(L"Ann");
  // The document's summary comes first in this call and the page's second. Neither holds a date,
  // so that placeholder is dropped and the blank after the slash remains.
  kbx.ResolveTexts(&document, &page);
  const CSoucastky* objects = kbx.GetObjectsFromCurrentLayer();
  ASSERT_EQ(objects->GetCount(), 2);
  auto* first = dynamic_cast<QTbText*>(objects->GetAt(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetShownText(), CString(L"Ann / "));
  EXPECT_GT(first->GetPosition().Width(), 0);  // measured
}

TEST(QFreeText, DocumentsReadTextsAndDropEmptyOnes) {
  CMarkup xml(CString(L"<layer><text x=\"5\" y=\"6\">hello</text><text x=\"1\" y=\"1\"></text></layer>"));
  ASSERT_TRUE(xml.FindElem());
  QDocKbx doc;  // any document; a title block makes title-block texts
  doc.OnNewDocument();
  // The qualified name bypasses virtual dispatch and runs the loader of QDocShared itself, unlike
  // the plain call in the test above. Of the two texts only "hello" is kept.
  doc.QDocShared::LoadFromXmlElements(&xml, 0);
  EXPECT_EQ(doc.GetObjectsFromCurrentLayer()->GetCount(), 1);
}

}  // namespace
