/*
 * Checks a font value in three forms that must agree: its own fields, the platform's LOGFONTW
 * description and a comma-separated text. The first tests drive setters, parsing, resizing and
 * equality on the value alone, then through drawing objects that own a font and through a device
 * context. The later tests use a fixture that installs a temporary profile, because default fonts
 * and the font collection are looked up there by key. In those tests a profile entry is written
 * first, then the collection is loaded with Init, and SaveFonts writes the texts back for another
 * collection to load.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "DC.h"
#include "FontMatch.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/EFont.h"
#include "drawing/QCircle.h"
#include "drawing/QFreeText.h"
#include "Profile.h"
#include "documents/QFontCollection.h"
#include "TestUtil.h"

namespace {

// Each test gets a profile of its own.
class FontsFixture : public ::testing::Test {
 protected:
  // The context takes ownership of a profile store kept inside the temporary directory, so entries
  // written by one test cannot be seen by another.
  void SetUp() override {
    CAppContext::Install(std::make_unique<CAppContext>(std::make_unique<CProfileStore>(m_dir / "profile.ini")));
  }
  // The context is removed here, while m_dir still exists: members are destroyed only after
  // TearDown has run, so the store never outlives its directory.
  void TearDown() override { CAppContext::Install(nullptr); }
  testutil::TempDir m_dir;
};

// Compares the font's own fields only. The LOGFONTW description is not looked at, so tests that
// care about it check it separately. The checks are non-fatal, so one call reports every field
// that differs.
void ExpectFont(const EFont& f, int size, bool bold, bool ital, bool under, const wchar_t* face,
                COLORREF color) {
  EXPECT_EQ(f.GetSize(), size);
  EXPECT_EQ(f.GetBold(), bold);
  EXPECT_EQ(f.GetItal(), ital);
  EXPECT_EQ(f.GetUnder(), under);
  EXPECT_EQ(f.GetFaceName(), face);
  EXPECT_EQ(f.GetColor(), color);
}

TEST(EFont, DefaultAndItsTextForm) {
  const EFont f;
  ExpectFont(f, 70, false, false, false, L"DejaVu Sans", 0);
  // The order is size, bold, italic, underline, face, colour. The colour is six hex digits with
  // red first, unlike a COLORREF, which holds red in its lowest byte.
  EXPECT_EQ(f.ToString(), L"70,0,0,0,DejaVu Sans,000000");
  // Only the height and the character set of the description are filled in.
  const LOGFONTW lf = f.GetLogFont();
  EXPECT_EQ(lf.lfHeight, -24);  // -MulDiv(70, 24384, 72000)
  EXPECT_EQ(lf.lfCharSet, 1);
  EXPECT_EQ(lf.lfWeight, 0);
  EXPECT_EQ(lf.lfFaceName[0], L'\0');
}

TEST(EFont, SettersKeepTheDescriptionInStep) {
  EFont f;
  f.SetSize(100);
  f.SetBold(true);
  f.SetItal(true);
  f.SetUnder(true);
  f.SetFaceName(L"Arial");
  LOGFONTW lf = f.GetLogFont();
  // 100 * 24384 / 72000 is 33.87, which rounds to 34; the sign is negative because LOGFONTW takes
  // a negative height as character height.
  EXPECT_EQ(lf.lfHeight, -34);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_STREQ(lf.lfFaceName, L"Arial");
  f.SetBold(false);
  f.SetItal(false);
  f.SetFaceName(L"An Extraordinarily Long Face Name Beyond Limits");
  lf = f.GetLogFont();
  // Switching bold off gives the explicit weight 400, not the 0 of a font whose weight was never
  // set.
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(lf.lfItalic, 0);
  EXPECT_STREQ(lf.lfFaceName, L"An Extraordinarily Long Face Na");  // 31 characters fit
  // Only the description is cut to the fixed array; the font's own face name keeps its full
  // length, so the text form does too.
  EXPECT_EQ(f.GetFaceName(), L"An Extraordinarily Long Face Name Beyond Limits");
}

TEST(EFont, TextFormRoundTrip) {
  struct Case {
    int size;
    bool bold, ital, under;
    const wchar_t* face;
    COLORREF color;
  };
  // The rows include both ends: size 0 with an empty face, which must survive as an empty token
  // between two commas, and colours with three different bytes, which would show a swap of red and
  // blue.
  const Case cases[] = {
      {70, false, false, false, L"Tahoma", 0},
      {90, true, false, false, L"Arial", RGB(0, 0, 255)},
      {155, false, true, true, L"Lucida Sans Unicode", RGB(0x0A, 0x0B, 0x0C)},
      {5, true, true, true, L"Times New Roman", RGB(255, 255, 255)},
      {0, false, false, false, L"", RGB(1, 2, 3)},
  };
  for (const Case& c : cases) {
    EFont f;
    f.SetSize(c.size);
    f.SetBold(c.bold);
    f.SetItal(c.ital);
    f.SetUnder(c.under);
    f.SetFaceName(c.face);
    f.SetColor(c.color);
    const EFont back = EFont::String2Efont(f.ToString(), 1);
    EXPECT_EQ(back, f) << ToUtf8(f.ToString());
    // Equality of two fonts ignores the description, so the descriptions built by the setters and
    // by the parser are compared field by field.
    const LOGFONTW a = f.GetLogFont(), b = back.GetLogFont();
    EXPECT_EQ(a.lfHeight, b.lfHeight);
    EXPECT_EQ(a.lfWeight, b.lfWeight);
    EXPECT_STREQ(a.lfFaceName, b.lfFaceName);
  }
}

TEST(EFont, ParsesStoredTexts) {
  EFont f = EFont::String2Efont(L"90,1,0,0,Arial,0000FF", 1);
  // The text 0000FF is blue with red first; as a COLORREF blue sits in the high byte, hence
  // 0xFF0000.
  ExpectFont(f, 90, true, false, false, L"Arial", 0xFF0000);
  EXPECT_EQ(f.GetLogFont().lfWeight, 700);

  f = EFont::String2Efont(L"80,0,1,0,@Arial Unicode MS,00FF00", 1);  // one leading "@" goes
  ExpectFont(f, 80, false, true, false, L"Arial Unicode MS", 0x00FF00);
  EXPECT_STREQ(f.GetLogFont().lfFaceName, L"Arial Unicode MS");
}

TEST(EFont, MalformedTextsGiveNeutralValues) {
  // Without any comma every token is empty: size 0 and no face; the colour is read from
  // the whole text.
  EFont f = EFont::String2Efont(L"garbage", 1);
  ExpectFont(f, 0, false, false, false, L"", 0);
  EXPECT_EQ(f.GetLogFont().lfHeight, 0);
  f = EFont::String2Efont(L"0000FF", 1);
  // With no comma the whole text serves as the colour, and these six characters are valid hex
  // digits, so the result is blue although size and face are empty.
  ExpectFont(f, 0, false, false, false, L"", 0xFF0000);
  f = EFont::String2Efont(L"", 1);
  ExpectFont(f, 0, false, false, false, L"", 0);
  // Unreadable numbers read as 0, a colour that is not six hex digits as black.
  f = EFont::String2Efont(L"big,yes,2,,Arial,red", 1);
  // Here "big" gives size 0, "yes" gives bold off, "2" counts as italic on, and the empty token
  // gives underline off.
  ExpectFont(f, 0, false, true, false, L"Arial", 0);
  // A missing colour: the face has no comma after it, so it reads as empty too.
  f = EFont::String2Efont(L"70,0,0,0,Arial", 1);
  ExpectFont(f, 70, false, false, false, L"", 0);
}

TEST(EFont, ResizeRefusesSizesBelowFive) {
  EFont f;
  // The new size is rounded before it is compared with 5. A refused call must leave both the size
  // and the description as they were, so the next call still starts from 70.
  EXPECT_FALSE(f.Resize(0.06));  // 4.2 -> 4
  EXPECT_EQ(f.GetSize(), 70);
  EXPECT_EQ(f.GetLogFont().lfHeight, -24);
  EXPECT_TRUE(f.Resize(0.08));  // 5.6 -> 6
  EXPECT_EQ(f.GetSize(), 6);
  // 6 * 24384 / 72000 is 2.03, so the height follows the new size and becomes -2.
  EXPECT_EQ(f.GetLogFont().lfHeight, -2);
  // The factor applies to the current size, 6, and not to the original 70: 6 * 12.5 = 75.
  EXPECT_TRUE(f.Resize(12.5));  // 75
  EXPECT_EQ(f.GetSize(), 75);
}

TEST(EFont, FontCommandsRefuseSizeZeroAndAnEmptyFace) {
  // The same rules for every object that owns a font; an object without one refuses all.
  EFont start;
  start.SetSize(90);
  start.SetFaceName(L"Arial");
  QRect rect(CRect(0, 0, 100, 50), CDrawObj::shapeRectangle);
  QCircle circle(CPoint(10, 10));
  QFreeText text(CRect(-100, -20, 100, 20), L"text", 1, 0, &start, 0);
  // One body runs for three classes, and the trace adds the class name to a failure. Each object's
  // font is first overwritten with the same start value, so the expected results do not depend on
  // the class's own default font.
  for (CDrawObj* obj : std::initializer_list<CDrawObj*>{&rect, &circle, &text}) {
    SCOPED_TRACE(ToUtf8(obj->GetRuntimeClassName()));
    *obj->GetEditableEfont() = start;
    // The commands return 1 when applied and 0 when refused; a refusal must not touch the font,
    // which the next check confirms.
    EXPECT_EQ(obj->OnFormatFontSize(0), 0);
    EXPECT_EQ(obj->OnFormatFontname(L""), 0);
    ExpectFont(*obj->GetEfont(), 90, false, false, false, L"Arial", 0);
    EXPECT_EQ(obj->OnFormatFontSize(120), 1);
    EXPECT_EQ(obj->OnFormatFontname(L"Courier New"), 1);
    EXPECT_EQ(obj->OnFormatFontBold(true), 1);
    EXPECT_EQ(obj->OnFormatFontItal(true), 1);
    EXPECT_EQ(obj->OnFormatFontUnder(true), 1);
    EXPECT_EQ(obj->OnFormatFontColor(RGB(1, 2, 3)), 1);
    ExpectFont(*obj->GetEfont(), 120, true, true, true, L"Courier New", RGB(1, 2, 3));
    EXPECT_EQ(obj->GetEfont()->GetLogFont().lfWeight, FW_BOLD);
  }
  QPoly line(CRect(0, 0, 10, 10), CDrawObj::shapeLine);
  // The null font pointer marks an object without a font, and the commands must return 0 for it
  // even with values that are valid elsewhere.
  EXPECT_EQ(line.GetEditableEfont(), nullptr);
  EXPECT_EQ(line.OnFormatFontSize(120), 0);
  EXPECT_EQ(line.OnFormatFontBold(true), 0);
  EXPECT_EQ(line.OnFormatFontname(L"Arial"), 0);
}

TEST(EFont, EqualityIgnoresTheDescriptionButNotTheFaceCase) {
  EFont a, b;
  a.SetFaceName(L"Arial");
  b.SetFaceName(L"arial");
  EXPECT_NE(a, b);
  b.SetFaceName(L"Arial");
  EXPECT_EQ(a, b);
  b.SetColor(1);
  EXPECT_NE(a, b);
  // The default font has no face in its description, a parsed one has: still equal.
  EXPECT_EQ(EFont(), EFont::String2Efont(EFont().ToString(), 1));
}

TEST(EFont, SelectIntoDcSelectsTheDescriptionAndColour) {
  CDC dc;
  CFont before;
  LOGFONTW lf0{};
  lf0.lfHeight = -10;
  SetLogFontFace(lf0, L"Courier New");
  before.CreateFontIndirect(&lf0);
  // This font is selected first so that the pointer returned by SelectIntoDc can be recognised by
  // its face, Courier New.
  dc.SelectObject(&before);

  EFont f = EFont::String2Efont(L"120,1,1,0,Arial,FF0000", 1);
  CFont* previous = f.SelectIntoDc(&dc);
  ASSERT_NE(previous, nullptr);
  LOGFONTW lf{};
  ASSERT_TRUE(previous->GetLogFont(&lf));
  EXPECT_STREQ(lf.lfFaceName, L"Courier New");
  // The selected font outlives the call while it stays selected.
  ASSERT_NE(dc.GetCurrentFont(), nullptr);
  ASSERT_TRUE(dc.GetCurrentFont()->GetLogFont(&lf));
  EXPECT_STREQ(lf.lfFaceName, L"Arial");
  EXPECT_EQ(lf.lfHeight, f.GetLogFont().lfHeight);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(dc.GetTextColor(), RGB(255, 0, 0));
  // A null device context is accepted and yields null.
  EXPECT_EQ(f.SelectIntoDc(nullptr), nullptr);
}

using EFontDefaults = FontsFixture;

TEST_F(EFontDefaults, DefaultFontsOfTextKindsComeFromTheProfile) {
  // The profile is still empty here, so these are the built-in fallbacks for each kind.
  ExpectFont(EFont::GetEfontNapis(0), 155, false, false, false, L"DejaVu Sans", 0);
  ExpectFont(EFont::GetEfontNapis(1), 110, false, false, false, L"DejaVu Sans", 0);
  ExpectFont(EFont::GetEfontNapis(2), 85, false, false, false, L"Liberation Sans", 0);
  ExpectFont(EFont::GetEfontNapis(3), 85, false, false, false, L"Liberation Sans", RGB(255, 0, 255));
  ExpectFont(EFont::GetEfontNapis(7), 85, false, false, false, L"Liberation Sans", 0);  // logged, no key

  // The key "normal" belongs to kind 1. The same call gave size 110 a moment ago, so the profile
  // is consulted on each request and not remembered from the first one.
  ASSERT_TRUE(WriteProfileString(L"fonts", L"normal", L"120,1,0,1,Courier New,102030"));
  ExpectFont(EFont::GetEfontNapis(1), 120, true, false, true, L"Courier New", RGB(0x10, 0x20, 0x30));
}

using FontCollection = FontsFixture;

TEST_F(FontCollection, EmptyProfileGivesTheDefaults) {
  QFontCollection fc;
  fc.Init();
  ExpectFont(fc.GetEfont(0), 155, false, false, false, L"DejaVu Sans", 0);
  ExpectFont(fc.GetEfont(1), 110, false, false, false, L"DejaVu Sans", 0);
  // Kind 2 is green in the collection, while GetEfontNapis(2) falls back to black; the two sets of
  // defaults are separate.
  ExpectFont(fc.GetEfont(2), 85, false, false, false, L"Liberation Sans", RGB(0, 128, 0));
  ExpectFont(fc.GetEfont(3), 85, false, false, false, L"Liberation Sans", RGB(255, 0, 255));
  ExpectFont(fc.GetEfont(4), 85, false, false, true, L"Liberation Sans", RGB(0, 0, 255));
  for (int kind : {5, 6, 7}) ExpectFont(fc.GetEfont(kind), 85, false, false, false, L"Liberation Sans", 0);
  // Every face of a new document is one the system has, the default font's too.
  for (int kind = 0; kind < 8; ++kind) {
    const CString face = fc.GetEfont(kind).GetFaceName();
    EXPECT_EQ(FontMatch::MatchFamily(face), face) << kind;
  }
  EXPECT_EQ(FontMatch::MatchFamily(EFont().GetFaceName()), EFont().GetFaceName());
  EXPECT_EQ(fc.GetEfontColor(2), RGB(0, 128, 0));
  // A kind outside 0 to 7, on either side, falls back to the font of kind 0.
  EXPECT_EQ(fc.GetEfont(9), fc.GetEfont(0));
  EXPECT_EQ(fc.GetEfont(-1), fc.GetEfont(0));
}

TEST_F(FontCollection, ProfileValuesAreReadAndSavedPerKind) {
  // The entry has to be in the profile before Init, which loads the fonts; "wire_names" is the key
  // of kind 7.
  ASSERT_TRUE(WriteProfileString(L"fonts", L"wire_names", L"60,1,1,0,Courier New,FF0000"));
  QFontCollection fc;
  fc.Init();
  ExpectFont(fc.GetEfont(7), 60, true, true, false, L"Courier New", RGB(255, 0, 0));

  EFont big;
  big.SetSize(200);
  EXPECT_EQ(fc.SetEfont(big, 0), 1);
  EXPECT_EQ(fc.SetEfont(big, 0), 0);  // equal: no change
  // Kind 8 is one past the last, so nothing is stored and 0 comes back, the same result as for an
  // unchanged font.
  EXPECT_EQ(fc.SetEfont(big, 8), 0);
  fc.SaveFonts();
  EXPECT_EQ(GetProfileString(L"fonts", L"heading"), L"200,0,0,0,DejaVu Sans,000000");

  // A second collection shares nothing with the first but the profile, so equal fonts prove that
  // all eight kinds were saved and loaded.
  QFontCollection other;
  other.Init();
  for (int kind = 0; kind < 8; ++kind) EXPECT_EQ(other.GetEfont(kind), fc.GetEfont(kind)) << kind;
}

TEST_F(FontCollection, PlatformFontsExistForKindsTwoToSeven) {
  QFontCollection fc;
  fc.Init();
  EXPECT_EQ(fc.GetFont(0, 0), nullptr);  // logged
  EXPECT_EQ(fc.GetFont(1, 0), nullptr);
  EXPECT_EQ(fc.GetFont(8, 0), nullptr);
  for (unsigned kind = 2; kind < 8; ++kind) EXPECT_NE(fc.GetFont(kind, 0), nullptr) << kind;

  CFont* upright = fc.GetFont(3, 0);
  CFont* turned = fc.GetFont(3, 6);
  ASSERT_NE(upright, nullptr);
  ASSERT_NE(turned, nullptr);
  EXPECT_NE(upright, turned);
  // Directions 2 and 6 share one font object turned by 900 tenths of a degree, and 10 modulo 8 is
  // 2. Callers get pointers to fonts the collection keeps, not new ones.
  EXPECT_EQ(fc.GetFont(3, 2), turned);
  EXPECT_EQ(fc.GetFont(3, 10), turned);  // directions count modulo 8
  LOGFONTW lf{};
  ASSERT_TRUE(turned->GetLogFont(&lf));
  EXPECT_EQ(lf.lfEscapement, 900);
  ASSERT_TRUE(upright->GetLogFont(&lf));
  EXPECT_EQ(lf.lfEscapement, 0);
  EXPECT_STREQ(lf.lfFaceName, L"Liberation Sans");
}

TEST_F(FontCollection, FontsAreCreatedOnDemandWithoutInit) {
  QFontCollection fc;  // default descriptions, no platform fonts yet
  CFont* refs = fc.GetFont(2, 0);
  ASSERT_NE(refs, nullptr);
  // The second request returns the same pointer, so the font is created once and then reused.
  EXPECT_EQ(fc.GetFont(2, 0), refs);
  LOGFONTW lf{};
  ASSERT_TRUE(refs->GetLogFont(&lf));
  // Without Init the height comes from the plain default font of size 70, not from the size 85
  // that Init gives kind 2.
  EXPECT_EQ(lf.lfHeight, EFont().GetLogFont().lfHeight);
}

}  // namespace
