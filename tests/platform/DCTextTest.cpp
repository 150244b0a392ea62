// Text measurement and layout of DrawText, with Pango and with fixed metrics.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DC.h"
#include "RecordingDC.h"
#include "Surfaces.h"
#include "TextMeasurer.h"

namespace {

LOGFONT Font(int height, const wchar_t* face = L"Arial", int weight = FW_NORMAL) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  SetLogFontFace(lf, face);
  return lf;
}

class FixedText : public ::testing::Test {
 protected:
  CFixedTextMeasurer fixed{0.5};
  ScopedTextMeasurer guard{&fixed};
  CRecordingDC dc;
  CFont font;
  void SetUp() override {
    const LOGFONT lf = Font(-20);
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
  }
  CRect Calc(const wchar_t* text, CRect r, UINT fmt) {
    dc.DrawText(CString(text), &r, fmt | DT_CALCRECT);
    return r;
  }
};

TEST_F(FixedText, ExtentIsCharactersTimesFactorTimesHeight) {
  EXPECT_EQ(dc.GetTextExtent(CString(L"abcd")), CSize(40, 20));
  EXPECT_EQ(dc.GetTextExtent(CString(L"")), CSize(0, 0));
  TEXTMETRIC tm;
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, 20);
  EXPECT_EQ(tm.tmAscent, 16);
}

TEST_F(FixedText, CalcRectMeasuresLinesAndKeepsTheTopLeft) {
  struct Case {
    const wchar_t* text;
    CRect in;
    UINT fmt;
    CRect out;
  };
  const Case cases[] = {
      {L"abcd", {5, 7, 5, 7}, 0, {5, 7, 45, 27}},
      {L"ab\nabcd", {0, 0, 0, 0}, 0, {0, 0, 40, 40}},            // line breaks honoured
      {L"ab\r\nabcd", {0, 0, 0, 0}, 0, {0, 0, 40, 40}},
      {L"ab\nabcd", {0, 0, 0, 0}, DT_SINGLELINE, {0, 0, 70, 20}},  // the break as a blank
      {L"&Save", {0, 0, 0, 0}, 0, {0, 0, 40, 20}},                // prefix removed
      {L"&Save", {0, 0, 0, 0}, DT_NOPREFIX, {0, 0, 50, 20}},
      {L"aa bb cc", {0, 0, 55, 0}, DT_WORDBREAK, {0, 0, 50, 40}},  // "aa bb" / "cc"
      {L"aaaaaaaa b", {0, 0, 30, 0}, DT_WORDBREAK, {0, 0, 80, 40}},  // a long word stays whole
      {L"abcdefgh", {0, 0, 50, 0}, DT_END_ELLIPSIS | DT_SINGLELINE, {0, 0, 50, 20}},  // "ab..."
      {L"a\tb", {0, 0, 0, 0}, DT_EXPANDTABS, {0, 0, 90, 20}},     // tab stop at 8 × 10
      {L"", {3, 3, 50, 50}, 0, {3, 3, 3, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Calc(c.text, c.in, c.fmt), c.out) << CString(c.text).str().size();
}

TEST_F(FixedText, DrawTextReturnsTheHeightAndIsRecorded) {
  CRect r(0, 0, 100, 100);
  EXPECT_EQ(dc.DrawText(CString(L"x\ny\nz"), &r, DT_LEFT), 60);
  const DCRecord rec = dc.Calls("DrawText").at(0);
  EXPECT_EQ(rec.text, L"x\ny\nz");
  EXPECT_EQ(rec.args, (std::vector<double>{0, 0, 100, 100, DT_LEFT}));
}

TEST(PangoText, ExtentsGrowWithTheTextAndScaleWithTheHeight) {
  CMeasureDC dc;
  CFont small, large;
  LOGFONT lf = Font(-100);
  small.CreateFontIndirect(&lf);
  lf.lfHeight = -200;
  large.CreateFontIndirect(&lf);
  dc.SelectObject(&small);
  const CSize a = dc.GetTextExtent(CString(L"a"));
  const CSize ab = dc.GetTextExtent(CString(L"ab"));
  const CSize abc = dc.GetTextExtent(CString(L"abc"));
  EXPECT_GT(a.cx, 0);
  EXPECT_LT(a.cx, ab.cx);
  EXPECT_LT(ab.cx, abc.cx);
  EXPECT_EQ(dc.GetTextExtent(CString(L"")), CSize(0, 0));
  // Liberation Sans stands in for Arial: its line is 1.117 of the character height.
  EXPECT_NEAR(abc.cy, 112, 1);
  dc.SelectObject(&large);
  const CSize abc2 = dc.GetTextExtent(CString(L"abc"));
  EXPECT_NEAR(abc2.cx, 2 * abc.cx, 1);
  EXPECT_NEAR(abc2.cy, 2 * abc.cy, 1);
}

TEST(PangoText, ArialResolvesToTheMetricCompatibleFace) {
  CPangoTextMeasurer m;
  const std::wstring text = L"Kestrova 0123";
  const double arial = m.Width(Font(-50, L"Arial"), text);
  EXPECT_DOUBLE_EQ(arial, m.Width(Font(-50, L"Liberation Sans"), text));
  EXPECT_NE(arial, m.Width(Font(-50, L"Courier New"), text));
  EXPECT_GT(m.Width(Font(-50, L"Arial", FW_BOLD), text), arial);
  // A positive height is the cell height.
  EXPECT_NEAR(m.Metrics(Font(112)).Height(), 112, 0.01);
  EXPECT_NEAR(m.EmSize(Font(112)), 100, 0.5);
}

// A measurer keeps the widths it measured: measured again, in any order of faces and
// sizes, each text has exactly the width a measurer that never saw it gives.
TEST(PangoText, KeptWidthsAreTheWidthsMeasuredAfresh) {
  LOGFONT italic = Font(-50);
  italic.lfItalic = 1;
  const LOGFONT fonts[] = {Font(-50), Font(-50, L"Arial", FW_BOLD), italic, Font(-50, L"Courier New"), Font(-17),
                           Font(113)};
  const std::wstring texts[] = {L"K12", L"-X3:14", L"Übung −1", L"K12 "};
  CPangoTextMeasurer kept;
  for (int round = 0; round < 2; ++round)
    for (const LOGFONT& f : fonts)
      for (const std::wstring& t : texts) {
        CPangoTextMeasurer fresh;
        EXPECT_EQ(kept.Width(f, t), fresh.Width(f, t))
            << "round " << round << ", " << ToUtf8(std::wstring(f.lfFaceName)) << " " << f.lfHeight << " weight "
            << f.lfWeight << (f.lfItalic ? " italic" : "") << ": " << ToUtf8(t);
      }
}

// Texts handed over ahead are measured on a thread of the measurer's own, with fonts of
// its own: each line of them measures then as it measures in a measurer never told.
TEST(PangoText, WidthsMeasuredAheadAreTheWidthsMeasuredWhenAsked) {
  LOGFONT italic = Font(-50, L"Times New Roman");
  italic.lfItalic = 1;
  const LOGFONT fonts[] = {Font(-50), Font(-50, L"Arial", FW_BOLD), italic, Font(-17, L"Courier New"), Font(113)};
  const std::wstring texts[] = {L"K12", L"-X3:14 ", L"AV To", L"Übung −1", L"tab\there", L"two\nlines",
                                L"three\r\nlines\rhere", L"fi ffl"};
  const std::wstring lines[] = {L"K12", L"-X3:14 ", L"AV To", L"Übung −1", L"tab\there", L"two", L"lines",
                                L"three", L"here", L"fi ffl", L"not handed over"};
  CPangoTextMeasurer ahead;
  TextsAhead handed;
  for (const LOGFONT& f : fonts) handed.fonts.push_back(f);
  for (size_t i = 0; i < handed.fonts.size(); ++i)
    for (const std::wstring& t : texts) handed.texts.emplace_back(i, ToUtf8(t));
  ahead.MeasureAhead(std::move(handed));
  ahead.FinishMeasuringAhead();
  CPangoTextMeasurer fresh;
  for (const LOGFONT& f : fonts)
    for (const std::wstring& t : lines)
      EXPECT_EQ(ahead.Width(f, t), fresh.Width(f, t))
          << ToUtf8(std::wstring(f.lfFaceName)) << " " << f.lfHeight << (f.lfItalic ? " italic" : "") << ": "
          << ToUtf8(t);
  // Handed over again while still measuring, and then destroyed: the work stops.
  auto busy = std::make_unique<CPangoTextMeasurer>();
  for (int round = 0; round < 2; ++round) {
    TextsAhead many;
    many.fonts.push_back(Font(-50));
    for (int i = 0; i < 20000; ++i) many.texts.emplace_back(0, "K" + std::to_string(i));
    busy->MeasureAhead(std::move(many));
  }
  EXPECT_EQ(busy->Width(Font(-50), L"K7"), fresh.Width(Font(-50), L"K7"));
  busy.reset();
}

// A line of plain characters measures exactly as a Pango layout of it measures: kerned
// pairs, spaces at either end, punctuation, in each face; other texts go through the
// layout itself.
TEST(PangoText, PlainLinesMeasureAsTheirLayout) {
  PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
  pango_cairo_context_set_resolution(context, 72.0);
  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
  pango_cairo_context_set_font_options(context, opts);
  cairo_font_options_destroy(opts);
  pango_context_set_round_glyph_positions(context, FALSE);
  PangoLayout* layout = pango_layout_new(context);
  LOGFONT italic = Font(-50, L"Times New Roman");
  italic.lfItalic = 1;
  const LOGFONT fonts[] = {Font(-50), Font(-50, L"Arial", FW_BOLD), italic, Font(-50, L"Courier New")};
  const std::wstring texts[] = {L"AV", L"WAVE To Ty", L" K12", L"-X3:14 ", L"fi ffl", L"1234567890", L"a.b,c;d!?",
                                L"(x) [y] {z} <w> \"q\" 'r'", L"Übung −1", L"two\nlines", L"tab\there"};
  CPangoTextMeasurer m;
  for (const LOGFONT& f : fonts)
    for (const std::wstring& t : texts) {
      PangoFontDescription* d = pango_font_description_new();
      pango_font_description_set_family(d, ToUtf8(std::wstring(f.lfFaceName)).c_str());
      pango_font_description_set_weight(d, static_cast<PangoWeight>(f.lfWeight <= 0 ? 400 : f.lfWeight));
      pango_font_description_set_style(d, f.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
      pango_font_description_set_absolute_size(d, 1000.0 * PANGO_SCALE);
      pango_layout_set_font_description(layout, d);
      pango_font_description_free(d);
      const std::string utf8 = ToUtf8(t);
      pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
      PangoRectangle logical;
      pango_layout_get_extents(layout, nullptr, &logical);
      const double em = m.EmSize(f);
      EXPECT_EQ(m.Width(f, t), static_cast<double>(logical.width) / PANGO_SCALE * em / 1000.0)
          << ToUtf8(std::wstring(f.lfFaceName)) << (f.lfItalic ? " italic" : "") << ": " << utf8;
    }
  g_object_unref(layout);
  g_object_unref(context);
}

// A text drawn as the drawing surface of one thread draws it: the layouts kept between
// draws are the thread's own, so one drawn in a new thread is laid out afresh.
struct TextDraw {
  LOGFONT font;
  const wchar_t* text;
  int scale;  // pixels per hundred document units
};

std::string DrawnImage(const TextDraw& d) {
  CImageSurface img(160, 80);
  CDC& dc = img.GetDC();
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(100, 100);
  dc.SetViewportExt(d.scale, d.scale);
  CFont font;
  font.CreateFontIndirect(&d.font);
  dc.SelectObject(&font);
  dc.TextOut(10, 10, CString(d.text));
  return img.PngBytes();
}

std::string DrawnAfresh(const TextDraw& d) {
  std::string png;
  std::thread([&] { png = DrawnImage(d); }).join();
  return png;
}

TEST(PangoText, KeptLayoutsDrawAsLayoutsMadeAfresh) {
  LOGFONT italic = Font(-30);
  italic.lfItalic = 1;
  LOGFONT underlined = Font(-30);
  underlined.lfUnderline = 1;
  LOGFONT turned = Font(-30);
  turned.lfEscapement = 900;
  const LOGFONT bold = Font(-30, L"Arial", FW_BOLD);
  // The same texts in other faces, sizes, turns and zooms, a zoom left and come back to
  // and texts after many others filled the store and more zooms than are kept came.
  const std::vector<TextDraw> draws = {
      {Font(-30), L"K12", 100},    {bold, L"K12", 100},          {italic, L"K12", 100},
      {Font(-20), L"K12", 100},    {Font(-30), L"K12", 200},     {Font(-30), L"-X3:14", 100},
      {underlined, L"K12", 100},   {turned, L"K12", 100},        {Font(-30), L"K12", 50},
      {Font(-30), L"Übung", 300},  {Font(-30), L"K12", 100},     {Font(-30, L"Courier New"), L"K12", 200},
      {Font(-30), L"a\tb", 100},   {Font(-30), L"K12", 200},
  };
  for (const TextDraw& d : draws)
    EXPECT_EQ(DrawnImage(d), DrawnAfresh(d))
        << ToUtf8(std::wstring(d.text)) << " at " << d.scale << "%, " << d.font.lfHeight << " weight "
        << d.font.lfWeight << (d.font.lfItalic ? " italic" : "") << (d.font.lfUnderline ? " underlined" : "")
        << " turned " << d.font.lfEscapement;
  {
    CImageSurface img(40, 40);
    CFont font;
    const LOGFONT lf = Font(-30);
    font.CreateFontIndirect(&lf);
    img.GetDC().SelectObject(&font);
    for (int i = 0; i < 25000; ++i) img.GetDC().TextOut(0, 0, CString(std::to_wstring(i).c_str()));
  }
  for (int scale = 30; scale < 60; ++scale) DrawnImage({Font(-30), L"K12", scale});
  for (const TextDraw& d : {draws[0], draws[4], draws[5]})
    EXPECT_EQ(DrawnImage(d), DrawnAfresh(d)) << ToUtf8(std::wstring(d.text)) << " at " << d.scale << "%";
}

TEST(PangoText, TheGuardPutsThePreviousMeasurerBack) {
  ITextMeasurer* pango = &GetTextMeasurer();
  CFixedTextMeasurer fixed(1.0);
  {
    ScopedTextMeasurer guard(&fixed);
    EXPECT_EQ(&GetTextMeasurer(), &fixed);
  }
  EXPECT_EQ(&GetTextMeasurer(), pango);
}

}  // namespace
