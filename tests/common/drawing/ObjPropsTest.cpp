/*
 * Checks how the line, fill and hatch properties of a drawing object are written to XML, read
 * back, compared and copied. The helpers wrap the properties in an element "obj" and compare whole
 * documents as text, so attribute order and number format are part of what is tested. Only values
 * that differ from the defaults are written, and reading starts from the defaults and replaces
 * what it finds. Equality is looser than writing: it tolerates tiny width differences and ignores
 * the line type's description.
 */
#include <gtest/gtest.h>

#include "Markup.h"
#include "drawing/ObjColors.h"
#include "drawing/ObjProps.h"
#include "foundation/QUtilsConvert.h"

namespace {

// The element "obj" with the properties written by one of the writers.
template <class Write>
CString Written(const ObjProps& p, Write write) {
  // The writer runs with "obj" as the current element, so simple values become its attributes and
  // the line type and hatch its children. Trimming drops the line break at the end of the
  // document, which the expected texts leave out.
  CMarkup xml;
  xml.AddElem(L"obj");
  write(p, &xml);
  CString doc = xml.GetDoc();
  doc.Trim();
  return doc;
}

CString Saved(const ObjProps& p) {
  return Written(p, [](const ObjProps& q, CMarkup* x) { q.SaveToXml(x); });
}

// The properties read from an element "obj" of the text.
ObjProps Read(const wchar_t* xmlText) {
  // FindElem must come first, since FromTokens reads from the element the parser stands on. The
  // check is non-fatal because a fatal one cannot be used in a function that returns a value.
  CMarkup xml(xmlText);
  EXPECT_TRUE(xml.FindElem(L"obj")) << CString(xmlText);
  return ObjProps::FromTokens(&xml);
}

// A set of properties chosen to be written in full. The insulation colour is 0 on purpose: with
// insulation on, 0 must be saved as a value and not be mistaken for a missing one.
ObjProps Full() {
  ObjProps p;
  // In the first text the part before the comma is the name and the rest the description; the
  // second text is the pattern.
  p.m_lin.Init(L"dashed,__ __", L"A,.5,-.25");
  p.m_lineWidth = 2.5;
  p.m_lineColor = 0x0000FF;
  p.m_arrowType = 6;
  p.m_contour = true;
  p.m_contourColor = 0x00FF00;
  p.m_insulation = true;
  p.m_insulationColor = 0;
  p.m_lineScale = 1.5;
  p.SetLineEnding(2);
  p.SetBrush(true);
  p.m_fillColor = 0x112233;
  p.m_hatchType = 3;
  p.m_hatchPenSize = 4;
  p.m_hatchSpacing = 30;
  p.m_hatchOffsetX = -5;
  p.m_hatchOffsetY = 7;
  return p;
}

TEST(ObjProps, DefaultsWriteNothing) {
  ObjProps p;
  EXPECT_EQ(Saved(p), L"<obj />");
  EXPECT_FALSE(p.GetBrush());
  EXPECT_TRUE(p.GetPen());
  EXPECT_FALSE(p.IsHatch());
  EXPECT_EQ(p.GetLineEnding(), 0);
  // A null parser is accepted and gives the defaults.
  EXPECT_TRUE(p == ObjProps::FromTokens(nullptr));
  // The fill as a logical brush.
  const LOGBRUSH lb = p.GetLogBrush();
  EXPECT_EQ(lb.lbStyle, BS_SOLID);
  // The brush carries the default fill colour even though the fill is switched off here.
  EXPECT_EQ(lb.lbColor, 0x80FFFFu);
}

TEST(ObjProps, WritesEveryNonDefaultValueAndReadsItBack) {
  const ObjProps p = Full();
  const CString doc = Saved(p);
  // Colours are saved as decimal COLORREF values: 0x00FF00 is 65280 and 0x112233 is 1122867.
  // Contour and insulation have no attribute for their switch; the presence of the colour
  // attribute means on.
  EXPECT_EQ(doc,
            L"<obj op-lw=\"2.5\" op-lc=\"255\" op-at=\"6\" op-contour2=\"65280\" op-insulation=\"0\" "
            L"op-line-scale=\"1.500\" end=\"2\" op-fd=\"1\" op-fc=\"1122867\">\n"
            L"<op-lt head=\"dashed,__ __\" body=\"A,.5,-.25\" />\n"
            L"<hatch type=\"3\" penSize=\"4\" spacing=\"30\" offSetX=\"-5\" offSetY=\"7\" />\n"
            L"</obj>");
  const ObjProps back = Read(doc);
  EXPECT_TRUE(back == p);
  // Equality of the properties skips the description, so the line types are compared directly as
  // well.
  EXPECT_EQ(back.m_lin, p.m_lin);  // description too
  EXPECT_EQ(Saved(back), doc);

  // The line group alone leaves out fill and hatch.
  EXPECT_EQ(Written(p, [](const ObjProps& q, CMarkup* x) { q.SaveLineToXml(x); }),
            L"<obj op-lw=\"2.5\" op-lc=\"255\" op-at=\"6\" op-contour2=\"65280\" op-insulation=\"0\" "
            L"op-line-scale=\"1.500\" end=\"2\">\n<op-lt head=\"dashed,__ __\" body=\"A,.5,-.25\" />\n</obj>");
  // A placed symbol writes its colour as colour text, and its fill.
  EXPECT_EQ(Written(p, [](const ObjProps& q, CMarkup* x) { q.SaveToXml_CElem(x); }),
            L"<obj c=\"FF0000\" op-fd=\"1\" op-fc=\"1122867\" />");
  EXPECT_EQ(Written(ObjProps(), [](const ObjProps& q, CMarkup* x) { q.SaveToXml_CElem(x); }), L"<obj />");
}

TEST(ObjProps, WritingTestsAreExact) {
  ObjProps p;
  // Writing compares with the default exactly, so even this small difference from 2 is saved, and
  // with enough digits to read it back.
  p.m_lineWidth = 2.0000001;  // not exactly 2
  EXPECT_EQ(Saved(p), L"<obj op-lw=\"2.0000001\" />");
  p = ObjProps();
  p.m_lineWidth = 0;
  // Width 0 means no pen, yet it is still a value other than the default and has to be written.
  EXPECT_FALSE(p.GetPen());
  EXPECT_EQ(Saved(p), L"<obj op-lw=\"0\" />");
  p = ObjProps();
  p.m_lin.Init(L"short,x", L"A,1");  // a pattern of 3 characters is not written
  p.m_fillColor = 0;                 // fill off: its colour is not written
  EXPECT_EQ(Saved(p), L"<obj />");
}

TEST(ObjProps, ReadingRules) {
  // Only 1 turns the fill on.
  EXPECT_FALSE(Read(L"<obj op-fd=\"2\" />").GetBrush());
  // The fill switch is compared with 1, so another non-zero number such as 2 leaves it off.
  EXPECT_TRUE(Read(L"<obj op-fd=\"1\" />").GetBrush());
  // An empty value leaves the default; 0 is a value.
  const ObjProps empty = Read(L"<obj op-contour2=\"\" op-lw=\"\" op-lc=\"\" op-line-scale=\"\" />");
  EXPECT_TRUE(empty == ObjProps());
  EXPECT_FALSE(empty.m_contour);
  const ObjProps zero = Read(L"<obj op-contour2=\"0\" op-insulation=\"255\" />");
  // The attribute's presence turns the contour on, even with colour 0, whereas the empty attribute
  // above left it off.
  EXPECT_TRUE(zero.m_contour);
  EXPECT_EQ(zero.m_contourColor, 0u);
  EXPECT_TRUE(zero.m_insulation);
  EXPECT_EQ(zero.m_insulationColor, 255u);
  // The line end cap keeps to its two bits.
  const ObjProps end = Read(L"<obj op-fd=\"1\" end=\"7\" />");
  // 7 keeps only its low two bits, 3. In the flags these are shifted up by two, giving 12, and the
  // fill adds 2, so the sum is 14.
  EXPECT_EQ(end.GetLineEnding(), 3);
  EXPECT_TRUE(end.GetBrush());
  EXPECT_EQ(end.m_flags, 14);
  // The hatch is looked for after the line type: one written before it is not read.
  const ObjProps order = Read(L"<obj><hatch type=\"1\" /><op-lt head=\"a,b\" body=\"A,1,-1\" /></obj>");
  EXPECT_EQ(order.m_lin.GetName(), L"a");
  // The type stays at -1, the value that stands for no hatch, because the search goes on from the
  // line type and does not return to earlier children.
  EXPECT_EQ(order.m_hatchType, -1);
  const ObjProps hatchOnly = Read(L"<obj><hatch type=\"1\" spacing=\"\" /></obj>");
  EXPECT_EQ(hatchOnly.m_hatchType, 1);
  // The empty spacing keeps its default of 20, while the type beside it is read.
  EXPECT_EQ(hatchOnly.m_hatchSpacing, 20);
}

TEST(ObjProps, FlagsKeepFillAndLineEndingApart) {
  ObjProps p;
  p.SetBrush(true);
  // The fill is the bit of value 2 and the line ending takes the two bits above it: ending 2 adds
  // 8, giving 10, and ending 1 replaces that with 4, giving 6. Each setter must clear only its own
  // bits.
  EXPECT_EQ(p.m_flags, 2);
  p.SetLineEnding(2);
  EXPECT_EQ(p.m_flags, 10);
  EXPECT_EQ(p.GetLineEnding(), 2);
  EXPECT_TRUE(p.GetBrush());
  p.SetLineEnding(1);
  EXPECT_EQ(p.m_flags, 6);
  p.SetBrush(false);
  EXPECT_EQ(p.m_flags, 4);
  EXPECT_EQ(p.GetLineEnding(), 1);
}

TEST(ObjProps, Equality) {
  const ObjProps base = Full();
  ObjProps q = base;
  // A width difference this small counts as equal, although the writer compares widths exactly.
  q.m_lineWidth = base.m_lineWidth.ToDouble() + 1e-14;  // within the length tolerance
  EXPECT_TRUE(q == base);
  q = base;
  q.m_lin.Init(L"dashed,another picture", L"A,.5,-.25");  // the description does not count
  EXPECT_TRUE(q == base);

  using Change = void (*)(ObjProps&);
  // Each entry alters one property of the full set, so a field left out of the comparison fails
  // under its own index. The line type's name differs only in case in one entry, which must count
  // as a change.
  const Change changes[] = {
      [](ObjProps& p) { p.m_lineWidth = 2.6; },
      [](ObjProps& p) { p.m_lineScale = 1.5000001; },
      [](ObjProps& p) { p.m_lin.Init(L"Dashed", L"A,.5,-.25"); },
      [](ObjProps& p) { p.m_lin.Init(L"dashed", L"A,.5,-.26"); },
      [](ObjProps& p) { p.m_contour = false; },
      [](ObjProps& p) { p.m_contourColor = 1; },
      [](ObjProps& p) { p.m_insulation = false; },
      [](ObjProps& p) { p.m_insulationColor = 1; },
      [](ObjProps& p) { p.SetLineEnding(1); },
      [](ObjProps& p) { p.SetBrush(false); },
      [](ObjProps& p) { p.m_hatchType = 2; },
      [](ObjProps& p) { p.m_hatchPenSize = 1; },
      [](ObjProps& p) { p.m_hatchSpacing = 1; },
      [](ObjProps& p) { p.m_hatchOffsetX = 1; },
      [](ObjProps& p) { p.m_hatchOffsetY = 1; },
      [](ObjProps& p) { p.m_fillColor = 1; },
      [](ObjProps& p) { p.m_fillHatch = 1; },
      [](ObjProps& p) { p.m_fillStyle = 2; },
      [](ObjProps& p) { p.m_arrowType = 5; },
      [](ObjProps& p) { p.m_lineColor = 1; },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    // Every change starts from a fresh copy, so differences cannot add up and hide a field that is
    // not compared. Both operators are checked because they could disagree.
    ObjProps p = base;
    changes[i](p);
    EXPECT_TRUE(p != base) << "change " << i;
    EXPECT_FALSE(p == base) << "change " << i;
  }
}

TEST(ObjProps, CopyStyleCopiesTheLineGroupAndOnRequestTheFillGroup) {
  const ObjProps source = Full();
  ObjProps target;
  // This colour differs from the source's and from the default, so an overwritten or a reset fill
  // colour would both show up.
  target.m_fillColor = 0x445566;
  QUtilsConvert::CopyStyle(target, source, false);
  EXPECT_EQ(target.m_lin, source.m_lin);
  EXPECT_EQ(target.m_lineScale, 1.5);
  EXPECT_EQ(target.m_lineWidth, source.m_lineWidth);
  EXPECT_EQ(target.m_lineColor, source.m_lineColor);
  EXPECT_EQ(target.m_arrowType, 6);
  EXPECT_TRUE(target.m_contour && target.m_insulation);
  EXPECT_EQ(target.m_contourColor, source.m_contourColor);
  EXPECT_EQ(target.GetLineEnding(), 2);
  // The fill group stays.
  EXPECT_FALSE(target.GetBrush());
  EXPECT_EQ(target.m_fillColor, 0x445566u);
  EXPECT_EQ(target.m_hatchType, -1);

  // With true the fill group is copied as well, including the switch and the hatch, which makes
  // the two sets equal.
  QUtilsConvert::CopyStyle(target, source, true);
  EXPECT_TRUE(target == source);
  // Both groups together are every property that counts.
  QUtilsConvert::CopyStyle(target, ObjProps(), true);
  // Copying from a default set clears what was there before: properties that are off in the source
  // are switched off in the target.
  EXPECT_TRUE(target == ObjProps());
}

TEST(ObjColors, Defaults) {
  const ObjColors c;
  // As COLORREF values these are black for the drawing colour and white for the background.
  EXPECT_EQ(c.m_color, 0u);
  EXPECT_EQ(c.m_bkColor, 0xFFFFFFu);
  EXPECT_TRUE(c.m_normalFill);
}

}  // namespace
