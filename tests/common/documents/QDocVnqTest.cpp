#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LogProbe.h"
#include "Markup.h"
#include "RecordingDC.h"
#include "TestUtil.h"
#include "documents/QDocVnq.h"
#include "documents/QFontCollection.h"
#include "drawing/ObjColors.h"
#include "electrical/QICD.h"
#include "foundation/QUtilsCElem.h"

namespace {

using Pins = std::vector<CPoint>;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

QICD Icd(int ver, int hor) {
  QICD icd;
  icd.m_outletsVer = ver;
  icd.m_outletsHor = hor;
  return icd;
}

TEST(QDocVnq, BodyAndPinsFromThePinCounts) {
  struct Case {
    int v, h;
    CSize half;
  } cases[] = {
      {7, 0, {120, 200}},  // the default: 400 high, 240 wide
      {7, 5, {120, 200}},
      {7, 6, {140, 200}},  // (6 + 1) × 20 × 2 = 280 wide
      {1, 0, {120, 80}},
      {-3, -2, {120, 60}},  // negative counts draw no pins
  };
  QFontCollection fonts;
  for (const Case& c : cases) {
    QDocVnq doc(&fonts);
    doc.SetIcd(Icd(c.v, c.h));
    EXPECT_EQ(doc.GetBodyHalfSize(), c.half) << c.v << " " << c.h;
  }

  // Pins counter-clockwise from the top of the left side, on the body's edge.
  QDocVnq doc(&fonts);
  Pins pins;
  ASSERT_EQ(doc.GetVyvody(pins), 1);
  ASSERT_EQ(pins.size(), 14u);
  EXPECT_EQ(pins[0], CPoint(-120, -120));  // T + 80
  EXPECT_EQ(pins[6], CPoint(-120, 120));   // T + 320
  EXPECT_EQ(pins[7], CPoint(120, 120));    // the right side from the bottom
  EXPECT_EQ(pins[13], CPoint(120, -120));

  doc.SetIcd(Icd(2, 2));
  pins.clear();
  doc.GetVyvody(pins);
  EXPECT_EQ(pins, (Pins{{-120, -20}, {-120, 20},    // left, down
                        {-80, 100}, {-40, 100},     // bottom, left to right
                        {120, 20}, {120, -20},      // right, up
                        {-40, -100}, {-80, -100}}));  // top, right to left
}

TEST(QDocVnq, LabelsOfACommaSeparatedList) {
  struct Case {
    const wchar_t* list;
    int n;
    const wchar_t* label;
  } cases[] = {
      {L"A, B,C", 1, L"A"}, {L"A, B,C", 2, L" B"}, {L"A, B,C", 3, L"C"}, {L"A, B,C", 4, L""},
      {L"A  ,B", 1, L"A"},  {L"A,B  ", 2, L"B  "}, {L"", 1, L""},      {L"A", 0, L""},
      {L",,x", 3, L"x"},
  };
  for (const Case& c : cases) EXPECT_EQ(QDocVnq::GetLabel(c.list, c.n), CString(c.label)) << c.list << " " << c.n;
}

TEST(QDocVnq, DescriptionsCompareByEveryField) {
  QICD a;
  a.m_outletsNames = L"VCC,GND";
  QICD copy = a;
  EXPECT_TRUE(copy == a);
  copy.m_desc = L"timer";
  EXPECT_TRUE(copy != a);
  QFontCollection fonts;
  QDocVnq doc(&fonts);
  EXPECT_FALSE(doc.SetIcd(QICD()));  // the default description: no change
  EXPECT_TRUE(doc.SetIcd(copy));
  EXPECT_FALSE(doc.SetIcd(copy));
  EXPECT_EQ(doc.GetQicd(), copy);
}

TEST(QDocVnq, FileRoundTripAndRejectedFiles) {
  testutil::TempDir dir;
  QFontCollection fonts;
  QDocVnq doc(&fonts);
  QICD icd = Icd(4, 2);
  icd.m_mark = true;
  icd.m_verRight = true;
  icd.m_desc = L"<b>555</b> & \"timer\" 'x'";
  icd.m_outletsNames = L"GND,TRIG,OUT,RST";
  icd.m_outletsInverted = L"4";
  icd.m_outletsDesc = L"1,2";
  icd.m_posHor = L"2";
  doc.SetIcd(icd);
  doc.SetName(L"timers\\NE555.vnqd");
  const CString path = (dir / "ne555.vnqd").wstring().c_str();
  ASSERT_TRUE(doc.WriteToFile(path));

  CMarkup written;
  ASSERT_TRUE(written.Load(path));
  const CString text = written.GetDoc();
  EXPECT_NE(text.Find(L"<document type=\"Kestrova vnqd\""), -1) << text;
  EXPECT_NE(text.Find(L"&lt;b&gt;555&lt;/b&gt; &amp;"), -1) << text;
  EXPECT_NE(text.Find(L"ver_right=\"1\" mark=\"1\" outlets_hor=\"2\" outlets_ver=\"4\" name=\"timers\\NE555.vnqd\""), -1)
      << text;
  EXPECT_EQ(text.Find(L"ver_left"), -1);

  QDocVnq back(&fonts);
  EXPECT_EQ(back.LoadFromPath(path), 0);
  EXPECT_EQ(back.GetQicd(), icd);
  EXPECT_EQ(back.GetName(), L"timers\\NE555.vnqd");
  // Written again, the file is the same to the byte.
  const CString again = (dir / "again.vnqd").wstring().c_str();
  ASSERT_TRUE(back.WriteToFile(again));
  EXPECT_EQ(ReadBytes(dir / "again.vnqd"), ReadBytes(dir / "ne555.vnqd"));

  struct Bad {
    const char* name;
    const char* content;
    int result;
  } bad[] = {
      {"declared.vnqd", "<?xml version=\"1.0\"?>\n<document type=\"Kestrova vnqd\" version=\"12\"><vnqd/></document>", -1},
      {"other.vnqd", "<document type=\"Kestrova zdg\" version=\"12\"><vnqd/></document>", -1},
      {"broken.vnqd", "<document type=\"Kestrova vnqd\" version=\"12\"><vnqd>", -1},
  };
  for (const Bad& b : bad) {
    std::ofstream(dir / b.name) << b.content;
    QDocVnq target(&fonts);
    target.SetIcd(icd);
    EXPECT_EQ(target.LoadFromPath((dir / b.name).wstring().c_str()), b.result) << b.name;
    EXPECT_EQ(target.GetQicd(), icd) << b.name;  // nothing read
  }
  EXPECT_EQ(back.LoadFromPath((dir / "missing.vnqd").wstring().c_str()), -9);
}

// A "vnqd" element that lacks children keeps those fields; the flags follow their attributes.
TEST(QDocVnq, ReadingKeepsWhatTheElementLacks) {
  QFontCollection fonts;
  QDocVnq doc(&fonts);
  QICD icd;
  icd.m_outletsNames = L"A,B";
  icd.m_verLeft = true;
  doc.SetIcd(icd);
  doc.SetName(L"kept");
  CMarkup xml(L"<vnqd outlets_ver=\"x\" outlets_hor=\"3\" name=\"\"><desc>d</desc><pos_hor>1</pos_hor></vnqd>");
  ASSERT_TRUE(xml.FindElem(L"vnqd"));
  doc.LoadFromXmlFile(&xml);
  const QICD read = doc.GetQicd();
  EXPECT_EQ(read.m_outletsNames, L"A,B");
  EXPECT_EQ(read.m_desc, L"d");
  EXPECT_EQ(read.m_posHor, L"1");
  EXPECT_FALSE(read.m_verLeft);
  EXPECT_EQ(read.m_outletsVer, 0);
  EXPECT_EQ(read.m_outletsHor, 3);
  EXPECT_EQ(doc.GetName(), L"kept");
}

// Pin counts no symbol can have are brought into range as they are read, and logged:
// a damaged file neither loops nor allocates without bound.
TEST(QDocVnq, ImpossiblePinCountsAreClampedOnRead) {
  QFontCollection fonts;
  struct Case {
    const wchar_t* ver;
    const wchar_t* hor;
    int v, h, logged;
  } cases[] = {
      {L"2000000000", L"3", QDocVnq::kMaxPinsPerSide, 3, 1},
      {L"-7", L"99999", 0, QDocVnq::kMaxPinsPerSide, 2},
      {L"500", L"0", 500, 0, 0},
  };
  for (const Case& c : cases) {
    const int before = testutil::LogRecordsFrom("..\\common\\QDocVnq");
    CString text;
    text.Format(L"<vnqd outlets_ver=\"%s\" outlets_hor=\"%s\"/>", c.ver, c.hor);
    CMarkup xml(text);
    ASSERT_TRUE(xml.FindElem(L"vnqd"));
    QDocVnq doc(&fonts);
    doc.LoadFromXmlFile(&xml);
    EXPECT_EQ(doc.GetQicd().m_outletsVer, c.v) << c.ver;
    EXPECT_EQ(doc.GetQicd().m_outletsHor, c.h) << c.hor;
    // Five missing children are logged as well.
    EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QDocVnq") - before, 5 + c.logged) << c.ver;
    Pins pins;
    doc.GetVyvody(pins);
    EXPECT_EQ(pins.size(), static_cast<size_t>(2 * c.v + 2 * c.h));
  }
}

// Into an image: the symbol with its outside texts fills the target at a round scale, its
// centre at the target's centre, clipped to it; a fixed scale draws two units a pixel.
TEST(QDocVnq, ToImage) {
  QFontCollection fonts;
  QDocVnq doc(&fonts);  // 7 pins a side: half extents 120 by 200
  CRecordingDC dc;
  auto last = [&dc](const char* op) {
    const auto calls = dc.Calls(op);
    return calls.empty() ? std::vector<double>{} : calls.back().args;
  };
  struct Case {
    int width, height, fixed;
    std::vector<double> window;
  } cases[] = {
      {100, 300, 0, {600, 1800}},    // 200 / 100 = 2: the next step is 3, six units a pixel
      {300, 100, 0, {600, 200}},     // 200 / 300 = 0: step 1
      {100, 300, 1, {200, 600}},
  };
  for (const Case& c : cases) {
    dc.ClearRecords();
    doc.ToImage(&dc, c.width, c.height, CSize(10, 20), c.fixed, false);
    EXPECT_EQ(last("SetWindowExt"), c.window) << c.width << " " << c.fixed;
    EXPECT_EQ(last("SetViewportExt"), (std::vector<double>{double(c.width), double(c.height)}));
    EXPECT_EQ(last("SetViewportOrg"), (std::vector<double>{10 + c.width / 2.0, 20 + c.height / 2.0}));
    EXPECT_EQ(last("IntersectClipRect"), (std::vector<double>{10, 20, 10.0 + c.width, 20.0 + c.height}));
    EXPECT_EQ(dc.Count("Polygon"), 1u);  // the body, neither highlighted nor with pin dots
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
  }
  testutil::TempDir dir;
  EXPECT_EQ(QDocVnq::Path2Image((dir / "missing.vnqd").wstring().c_str(), &dc, 100, 100, CSize(), 0, false), -9);
}

TEST(QDocVnq, DrawsBodyPinsMarksAndLabels) {
  QFontCollection fonts;
  QDocVnq doc(&fonts);
  QICD icd = Icd(3, 1);
  icd.m_outletsNames = L"IN,,OUT";
  icd.m_outletsInverted = L"2,9,x";
  icd.m_posHor = L"1,3,6";
  icd.m_mark = true;
  icd.m_verLeft = true;
  doc.SetIcd(icd);
  PositionAspect pa;
  pa.m_x = 500;
  pa.m_y = 500;
  CRecordingDC dc;
  doc.Draw(&dc, 1, pa, 1, ObjColors());
  // The body: half width 120, half height 20 × 2 + 80.
  const auto polygons = dc.Calls("Polygon");
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].args, (std::vector<double>{380, 380, 620, 380, 620, 620, 380, 620}));
  // Highlighted: the body's pen is red.
  const auto pens = dc.Calls("SelectPen");
  ASSERT_FALSE(pens.empty());
  EXPECT_EQ(pens[0].args[2], static_cast<double>(RGB(255, 0, 0)));
  // One inversion circle, at left pin 2 (pin 9 and "x" draw nothing).
  const auto circles = dc.Calls("Ellipse");
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0].args, (std::vector<double>{370, 495, 380, 505}));
  // The outside labels, one per named pin; empty items draw nothing.
  std::vector<std::wstring> texts;
  for (const DCRecord& r : dc.Calls("DrawText")) texts.push_back(r.text);
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"IN", L"OUT"}));
  // The left divider, the mark, and the separators half a pitch below left pin 1 and
  // below right pin 6 (the second from the bottom); pin 3 = V draws none.
  const auto segments = dc.Segments();
  for (const CRecordingDC::Segment& s : {CRecordingDC::Segment{424, 380, 424, 620}, CRecordingDC::Segment{380, 480, 424, 480},
                                         CRecordingDC::Segment{576, 520, 620, 520}})
    EXPECT_NE(std::find(segments.begin(), segments.end(), s), segments.end()) << s.x1 << " " << s.y1;
  EXPECT_EQ(std::count_if(segments.begin(), segments.end(), [](const auto& s) { return s.y1 == 560 && s.y2 == 560; }), 0);
  EXPECT_EQ(dc.Count("PolyBezier"), 1u);
}

// An outside label stands level with its own pin, outside the body next to it: short
// upright numbers and turned names alike, and with a turned symbol.
TEST(QDocVnq, OutsideLabelsStandLevelWithTheirPins) {
  QFontCollection fonts;
  QDocVnq doc(&fonts);
  QICD icd = Icd(2, 2);  // pins 1-2 left, 3-4 bottom, 5-6 right, 7-8 top
  icd.m_outletsNames = L"1,2,OUT3,4,5,6,7,TOP8";
  doc.SetIcd(icd);
  std::vector<CPoint> pins;
  doc.GetVyvody(pins);
  for (int angle : {0, 900}) {
    PositionAspect pa;
    pa.m_x = 1000;
    pa.m_y = 2000;
    pa.m_angle = angle;
    CRecordingDC dc;
    doc.Draw(&dc, 0, pa, 0, ObjColors());
    const auto texts = dc.Calls("DrawText");
    ASSERT_EQ(texts.size(), 8u);
    for (size_t n = 0; n < texts.size(); ++n) {
      const auto& a = texts[n].args;
      CRect box{int(a[0]), int(a[1]), int(a[2]), int(a[3])};
      if (texts[n].text.size() > 2 && angle == 0 && (n == 2 || n == 7)) {
        // A turned name is drawn level and turned about its middle.
        const CPoint c = box.CenterPoint();
        box = CRect(c.x - box.Height() / 2, c.y - box.Width() / 2, c.x + box.Height() / 2, c.y + box.Width() / 2);
      }
      const CPoint pin = QUtilsCElem::PrevodBoduPublic(CPoint(pa.m_x + pins[n].x, pa.m_y + pins[n].y), pa);
      const bool sideways = n < 2 || (n >= 4 && n < 6);  // left and right pins
      // Unturned, the side pins lead away along x, so their labels are centred on the
      // pin's y; a quarter turn swaps the axes.
      const bool lineAlongX = sideways == (angle == 0);
      SCOPED_TRACE(testing::Message() << "angle " << angle << " pin " << n + 1 << " box " << box.left << ","
                                      << box.top << "," << box.right << "," << box.bottom);
      EXPECT_NEAR(lineAlongX ? box.CenterPoint().y : box.CenterPoint().x, lineAlongX ? pin.y : pin.x, 1);
      // Outside the body, a small gap from the pin.
      EXPECT_FALSE(box.PtInRect(pin));
      const int gap = lineAlongX ? std::min(std::abs(box.left - pin.x), std::abs(box.right - pin.x))
                                 : std::min(std::abs(box.top - pin.y), std::abs(box.bottom - pin.y));
      EXPECT_LE(gap, 10);
    }
  }
}

}  // namespace
