#include <gtest/gtest.h>

#include "LogProbe.h"
#include "Markup.h"
#include "documents/QFontCollection.h"

namespace {

const char* const kSource = "..\\common\\QFontCollection";

EFont Font(int size, const wchar_t* face) {
  EFont f;
  f.SetSize(size);
  f.SetFaceName(face);
  return f;
}

// Every kind gets a font of its own, so that a kind read into the wrong slot shows.
void FillDistinct(QFontCollection& fc) {
  const wchar_t* faces[] = {L"F0", L"F1", L"F2", L"F3", L"F4", L"F5", L"F6", L"F7"};
  for (int kind = 0; kind < QFontCollection::FONT_COUNT; ++kind) fc.SetEfont(Font(100 + kind, faces[kind]), kind);
}

TEST(QFontCollectionXml, RoundTripKeepsEveryKindInItsPlace) {
  QFontCollection fc;
  FillDistinct(fc);
  CMarkup writer;
  writer.AddElem(L"document");
  writer.IntoElem();
  EXPECT_EQ(fc.SaveToXml(&writer), 1);
  writer.OutOfElem();
  const CString xml = writer.GetDoc();
  // The attributes in their fixed order, each in the font's text form.
  EXPECT_NE(xml.Find(L"<fonts letter=\"100,0,0,0,F0,000000\" text=\"101,0,0,0,F1,000000\" "
                     L"type=\"103,0,0,0,F3,000000\" refs=\"102,0,0,0,F2,000000\" "
                     L"wire_names=\"107,0,0,0,F7,000000\" cross_refs=\"104,0,0,0,F4,000000\" "
                     L"outlets=\"105,0,0,0,F5,000000\" reports=\"106,0,0,0,F6,000000\""),
            -1)
      << xml.GetString();

  CMarkup reader(xml);
  ASSERT_TRUE(reader.FindElem(L"document"));
  QFontCollection back;
  EXPECT_EQ(back.FromXml(&reader), 1);
  for (int kind = 0; kind < QFontCollection::FONT_COUNT; ++kind) EXPECT_EQ(back.GetEfont(kind), fc.GetEfont(kind)) << kind;
  EXPECT_NE(back.GetFont(QFontCollection::FONT_CROSS_REFS, 0), nullptr);
}

TEST(QFontCollectionXml, OlderFormAndMissingFonts) {
  struct Case {
    const wchar_t* xml;
    int result;
    int logged;
  };
  const Case cases[] = {
      // Older form: "type" is the references font, "value" the types font; optional kinds stay.
      {L"<d><fonts letter=\"1,0,0,0,H,000000\" text=\"2,0,0,0,N,000000\" type=\"3,0,0,0,R,000000\" "
       L"value=\"4,0,0,0,T,000000\"/></d>",
       1, 0},
      {L"<d/>", 0, 0},
      {L"<d><fonts text=\"2,0,0,0,N,000000\"/></d>", 0, 1},
      {L"<d><fonts letter=\"1,0,0,0,H,000000\" text=\"2,0,0,0,N,000000\" type=\"3,0,0,0,R,000000\"/></d>", 0, 1},
  };
  for (const Case& c : cases) {
    QFontCollection fc;
    FillDistinct(fc);
    CMarkup reader(CString(c.xml));
    ASSERT_TRUE(reader.FindElem());
    const int before = testutil::LogRecordsFrom(kSource);
    EXPECT_EQ(fc.FromXml(&reader), c.result) << c.xml;
    EXPECT_EQ(testutil::LogRecordsFrom(kSource), before + c.logged) << c.xml;
    if (c.result != 1) continue;
    EXPECT_EQ(fc.GetEfont(QFontCollection::FONT_HEADING).GetFaceName(), L"H");
    EXPECT_EQ(fc.GetEfont(QFontCollection::FONT_NORMAL).GetFaceName(), L"N");
    EXPECT_EQ(fc.GetEfont(QFontCollection::FONT_REFS).GetFaceName(), L"R");
    EXPECT_EQ(fc.GetEfont(QFontCollection::FONT_TYPES).GetFaceName(), L"T");
    EXPECT_EQ(fc.GetEfont(QFontCollection::FONT_WIRE_NAMES).GetFaceName(), L"F7");  // not in the file: kept
  }
}

}  // namespace
