#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FileSys.h"
#include "Markup.h"
#include "foundation/QLogger.h"
#include "foundation/QSettingsNumberingWire.h"
#include "foundation/QSettingsPage.h"
#include "foundation/QSettingsRefGrid.h"
#include "SettingsTestUtil.h"

namespace {

// A reader positioned on the root element of the text.
CMarkup ReaderOn(const wchar_t* doc) {
  CMarkup xml;
  EXPECT_TRUE(xml.SetDoc(doc)) << ToUtf8(doc);
  EXPECT_TRUE(xml.FindElem());
  return xml;
}

QSettingsNumberingWire NumberingFrom(const wchar_t* element) {
  CMarkup xml = ReaderOn((CString(L"<document>") + element + L"</document>").GetString());
  QSettingsNumberingWire n;
  n.FromXml(&xml);
  return n;
}

// The attributes of the one child element as written, in order.
CString ChildElementText(const CMarkup& writer) {
  CString doc = writer.GetDoc();
  const int start = doc.Find(L"<", 1 + doc.Find(L"<document"));
  const int end = doc.Find(L"/>", start);
  CString element = doc.Mid(start, end + 2 - start);
  element.Replace(L" />", L"/>");
  return element;
}

class SettingsXml : public testutil::FreshSettingsTest {};

TEST_F(SettingsXml, RecordsRoundTripInsideTheRootAndKeepTheReaderPosition) {
  QSettingsPage page;
  page.SetPaperColor(RGB(0x0C, 0x0B, 0x0A));
  page.SetZoomView(250);
  page.SetOramovani(0);
  page.SetShow_values(0);
  page.SetIncludeMargins(false);
  QSettingsRefGrid grid;
  grid.SetGridLeft(true);
  grid.SetGridBottom(true);
  grid.SetCenteringMarks(1);
  grid.SetFieldSize(120);
  grid.Set_Start_with_0(true);
  QSettingsNumberingWire numbering;
  numbering.SetEnabled(true);
  numbering.SetPrefill(false);
  numbering.SetOver(false);
  numbering.SetDigits(4);
  numbering.SetTypeRenumbering(2);
  numbering.SetShowWireNumbers(QSettingsNumberingWire::Show_Both_Ends);
  numbering.SetWireLabelDist_a(9);
  numbering.SetWireLabelDist_b(10);
  numbering.SetWireLabelDist_c(7);
  numbering.SetVertically(true);
  numbering.Set_Long_Wire_Len(75);

  CMarkup writer;
  writer.AddElem(L"document");
  writer.IntoElem();
  writer.AddElem(L"first");
  page.SaveToXml(&writer);
  grid.SaveToXml(&writer);
  numbering.SaveToXml(&writer);
  writer.AddElem(L"last");
  writer.OutOfElem();

  CMarkup reader = ReaderOn(writer.GetDoc());
  ASSERT_TRUE(reader.FindChildElem(L"first"));
  // Read in another order than written: each finds its own element.
  QSettingsNumberingWire n;
  QSettingsRefGrid g;
  QSettingsPage p;
  n.FromXml(&reader);
  EXPECT_EQ(g.LoadFromXml(&reader), 1);
  p.FromXml(&reader);
  EXPECT_EQ(n, numbering);
  EXPECT_EQ(g, grid);
  EXPECT_EQ(p.GetPaperColor(), page.GetPaperColor());
  EXPECT_EQ(p.GetZoomView(), 250);
  EXPECT_EQ(p.GetOramovani(), 0);
  EXPECT_EQ(p.GetShow_types(), 1);
  EXPECT_EQ(p.GetShow_values(), 0);
  EXPECT_FALSE(p.GetIncludeMargins());
  // Sheets and margins of older versions are not written: they read as 0.
  EXPECT_EQ(p.GetPagesHor(), 0);
  EXPECT_EQ(p.GetPagesVer(), 0);
  EXPECT_EQ(p.GetPageMargins(), CRect(0, 0, 0, 0));

  // The reader is where it was: on the root, its child position on "first".
  EXPECT_EQ(reader.GetTagName(), L"document");
  EXPECT_EQ(reader.GetChildTagName(), L"first");
  EXPECT_TRUE(reader.FindChildElem());
  EXPECT_EQ(reader.GetChildTagName(), L"PageSettings");
}

TEST_F(SettingsXml, MissingElementsLeaveTheRecordsUnchanged) {
  QSettingsPage page;
  page.SetPaperColor(RGB(1, 2, 3));
  page.SetPagesHor(3);
  page.SetZoomView(300);
  QSettingsRefGrid grid;
  grid.SetFieldSize(33);
  grid.SetGridTop(true);
  QSettingsNumberingWire numbering;
  numbering.SetDigits(9);
  numbering.SetWireLabelDist_c(1);
  const QSettingsPage pageBefore = page;
  const QSettingsRefGrid gridBefore = grid;
  const QSettingsNumberingWire numberingBefore = numbering;

  // The elements exist, but deeper down: only children of the current element count.
  CMarkup xml = ReaderOn(
      L"<document><pages><PageSettings bgColor=\"FFFFFF\"/><RefGridSettings FieldSize=\"60\"/>"
      L"<NumberingWire Digits=\"3\"/></pages></document>");
  page.FromXml(&xml);
  EXPECT_EQ(grid.LoadFromXml(&xml), 0);
  numbering.FromXml(&xml);
  EXPECT_TRUE(page == pageBefore);
  EXPECT_EQ(page.GetPagesHor(), 3);
  EXPECT_EQ(page.GetZoomView(), 300);
  EXPECT_EQ(grid, gridBefore);
  EXPECT_EQ(numbering, numberingBefore);
  EXPECT_EQ(xml.GetTagName(), L"document");
}

TEST_F(SettingsXml, NumberingAttributesAbsentTakeTheirReadingDefaults) {
  const QSettingsNumberingWire n = NumberingFrom(L"<NumberingWire Digits=\"7\"/>");
  EXPECT_EQ(n.GetDigits(), 5);
  EXPECT_EQ(n.GetWireLabelDist_a(), 7);
  EXPECT_EQ(n.GetWireLabelDist_b(), 3);
  EXPECT_EQ(n.GetWireLabelDist_c(), 6);
  EXPECT_EQ(n.Get_Long_Wire_Len(), 50);
  EXPECT_EQ(n.GetShowWireNumbers(), QSettingsNumberingWire::Show_Loose_Ends);
  EXPECT_EQ(n.GetTypeRenumbering(), 0);
  EXPECT_FALSE(n.GetEnabled());
  EXPECT_FALSE(n.GetPrefill());
  EXPECT_FALSE(n.GetOver());
  EXPECT_FALSE(n.GetVertically());

  const struct {
    const wchar_t* element;
    int digits;
  } digits[] = {
      {L"<NumberingWire Digits=\"1\"/>", 2}, {L"<NumberingWire/>", 2}, {L"<NumberingWire Digits=\"2\"/>", 2},
      {L"<NumberingWire Digits=\"5\"/>", 5}, {L"<NumberingWire Digits=\"-4\"/>", 2},
  };
  for (const auto& c : digits) EXPECT_EQ(NumberingFrom(c.element).GetDigits(), c.digits) << ToUtf8(c.element);

  // A flag counts only when it is exactly "1".
  EXPECT_FALSE(NumberingFrom(L"<NumberingWire Enabled=\"yes\" Over=\"2\"/>").GetEnabled());
  EXPECT_TRUE(NumberingFrom(L"<NumberingWire Over=\"1\"/>").GetOver());
}

TEST_F(SettingsXml, FieldSizeOutsideItsRangeReadsTheDefault) {
  const struct {
    const wchar_t* attribute;
    int expected;
  } cases[] = {
      {L"FieldSize=\"19\"", 50}, {L"FieldSize=\"20\"", 20}, {L"FieldSize=\"200\"", 200},
      {L"FieldSize=\"201\"", 50}, {L"", 50}, {L"FieldSize=\"abc\"", 50},
  };
  for (const auto& c : cases) {
    CMarkup xml = ReaderOn((CString(L"<d><RefGridSettings ") + c.attribute + L"/></d>").GetString());
    QSettingsRefGrid grid;
    grid.SetFieldSize(77);
    EXPECT_EQ(grid.LoadFromXml(&xml), 1);
    EXPECT_EQ(grid.GetFieldSize(), c.expected) << ToUtf8(c.attribute);
  }
}

TEST_F(SettingsXml, PageZoomsAndFlagsAsRead) {
  const struct {
    const wchar_t* attributes;
    int zoom;
    int zoomPrint;
    int frame;
  } cases[] = {
      {L"bgColor=\"FFFFFF\" zoom=\"4\" frame=\"True\"", 100, 100, 1},
      {L"bgColor=\"FFFFFF\" zoom=\"5000\" zoomPrint=\"5\" frame=\"YES\"", 5000, 5, 1},
      {L"bgColor=\"FFFFFF\" zoom=\"5001\" zoomPrint=\"0\" frame=\"yes\"", 100, 100, 0},
      {L"bgColor=\"FFFFFF\" frame=\"NO\"", 100, 100, 0},
  };
  for (const auto& c : cases) {
    CMarkup xml = ReaderOn((CString(L"<d><PageSettings ") + c.attributes + L"/></d>").GetString());
    QSettingsPage page;
    page.FromXml(&xml);
    EXPECT_EQ(page.GetZoomView(), c.zoom) << ToUtf8(c.attributes);
    EXPECT_EQ(page.GetRatioTisk(), c.zoomPrint) << ToUtf8(c.attributes);
    EXPECT_EQ(page.GetOramovani(), c.frame) << ToUtf8(c.attributes);
  }

  // Drawings of older versions carry sheets and margins.
  CMarkup old = ReaderOn(L"<d><PageSettings bgColor=\"0C0B0A\" pgsHor=\"2\" pgsVer=\"3\" pageMargins=\"5, 6, 7, 8\"/></d>");
  QSettingsPage page;
  page.FromXml(&old);
  EXPECT_EQ(page.GetPaperColor(), 0x000A0B0Cu);
  EXPECT_EQ(page.GetPagesHor(), 2);
  EXPECT_EQ(page.GetPagesVer(), 3);
  EXPECT_EQ(page.GetPageMargins(), CRect(5, 6, 7, 8));
}

TEST_F(SettingsXml, PageWithoutPaperColourIsLoggedAndReadBlack) {
  CMarkup xml = ReaderOn(L"<d><PageSettings zoom=\"150\"/></d>");
  QSettingsPage page;
  page.FromXml(&xml);
  EXPECT_EQ(page.GetPaperColor(), 0u);
  EXPECT_EQ(page.GetZoomView(), 150);
  std::ifstream log(FileSys::ToFsPath(QLogger::GetPath()));
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find("..\\common\\QSettingsPage("), std::string::npos);
}

TEST_F(SettingsXml, WrittenAttributesInOrderAndOnlyWhenNeeded) {
  auto written = [](auto&& save) {
    CMarkup w;
    w.AddElem(L"document");
    w.IntoElem();
    save(&w);
    return ChildElementText(w);
  };
  QSettingsNumberingWire n;
  n.SetPrefill(false);
  EXPECT_EQ(written([&](CMarkup* w) { n.SaveToXml(w); }),
            L"<NumberingWire Over=\"1\" Digits=\"3\" TypeRenumbering=\"0\" ShowWireName=\"1\" "
            L"WireLabelDist_a=\"7\" WireLabelDist_b=\"10\" WireLabelDist_c=\"7\" Vertically=\"1\"/>");
  QSettingsRefGrid g;
  g.SetGridTop(true);
  EXPECT_EQ(written([&](CMarkup* w) { g.SaveToXml(w); }), L"<RefGridSettings GridTop=\"1\" FieldSize=\"50\"/>");
  QSettingsPage p;
  EXPECT_EQ(written([&](CMarkup* w) { p.SaveToXml(w); }),
            L"<PageSettings bgColor=\"FFFFFF\" zoom=\"100\" frame=\"YES\" showT=\"YES\" showV=\"YES\" "
            L"includeMargins=\"YES\"/>");
}

TEST(SettingsPage, ComparisonAndChangeReports) {
  QSettingsPage a;
  QSettingsPage b;
  b.SetZoomView(400);
  EXPECT_EQ(b.SetPageOriLegacy(1), 1);
  EXPECT_TRUE(a == b);  // view zoom and legacy orientation do not count
  b.SetPageMargins(CRect(10, 10, 10, 11));
  EXPECT_TRUE(a != b);

  EXPECT_EQ(a.SetShow_types(1), 0);
  EXPECT_EQ(a.SetShow_types(0), 1);
  EXPECT_EQ(a.GetShow_types(), 0);
  a.SetZoomView(4);
  EXPECT_EQ(a.GetZoomView(), 100);
  a.SetZoomView(5);
  EXPECT_EQ(a.GetZoomView(), 5);
}

}  // namespace
