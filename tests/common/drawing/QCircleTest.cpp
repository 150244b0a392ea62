// Circles: radius, bounding square and area, the radius typed in, handles, hit tests,
// drawing with a turned text and the element read and written back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Markup.h"
#include "RecordingDC.h"
#include "RecordingPropertyChanger.h"
#include "documents/QDocZdg.h"
#include "documents/QLayer.h"
#include "drawing/ObjColors.h"
#include "drawing/QCircle.h"

namespace {

// EXPECT is used instead of ASSERT because ASSERT only compiles in functions that return void. The
// markup is local and gone on return, so the tests see only what the constructor took from the
// element.
std::unique_ptr<QCircle> Read(const CString& xml) {
  CMarkup m;
  EXPECT_TRUE(m.SetDoc(xml));
  EXPECT_TRUE(m.FindElem());
  return std::make_unique<QCircle>(&m);
}

// Trailing line breaks are cut so that expected strings can end at the last tag. Breaks between
// child elements stay and do count in a comparison.
std::string Save(const CDrawObj& obj) {
  CMarkup m;
  obj.SaveToXml(&m);
  std::string doc = m.GetDocUtf8();
  while (!doc.empty() && (doc.back() == '\n' || doc.back() == '\r')) doc.pop_back();
  return doc;
}

}  // namespace

TEST(QCircle, RadiusSquareAndAreaFromRoundedPoints) {
  // A 30 by 40 offset gives radius 50, and pi * 2500 = 7853.98 is reported as 7854.
  auto a = Read(L"<circle centerx=\"0\" centery=\"0\" tangentx=\"30\" tangenty=\"40\"/>");
  EXPECT_EQ(a->GetRadius(), 50);
  EXPECT_EQ(a->GetInvalidateRect(), CRect(-50, -50, 50, 50));
  EXPECT_EQ(a->GetArea(), 7854);
  auto b = Read(L"<circle centerx=\"10.4\" centery=\"0\" tangentx=\"10.4\" tangenty=\"25.6\"/>");
  // The points are rounded before measuring: centre x 10.4 becomes 10 and tangent y 25.6 becomes
  // 26. The square then runs from 10 - 26 = -16 to 10 + 26 = 36.
  EXPECT_EQ(b->GetRadius(), 26);
  EXPECT_EQ(b->GetInvalidateRect(), CRect(-16, -26, 36, 26));
  // The size matches the right and bottom edges of that square, not its width of 52.
  EXPECT_EQ(b->GetSize(), CSize(36, 26));
}

TEST(QCircle, RadiusTypedInIsKeptInEveryDirection) {
  const struct {
    CPoint tangent;
    int radius;
    CPoint expected;
  } cases[] = {
      {{30, 0}, 100, {100, 0}},      // straight right
      {{0, -30}, 100, {0, -100}},    // straight above: 100, not 99
      {{-30, 30}, 100, {-71, 71}},
      {{30, 40}, 0, {30, 40}},       // nothing for 0 and below
      {{30, 40}, -5, {30, 40}},
  };
  for (const auto& c : cases) {
    QCircle circle(CPoint(0, 0));
    circle.SetTangent(c.tangent);
    // The tangent point slides along its direction from the centre until it is the new radius
    // away. On the diagonal that is 100 / sqrt(2) = 70.7 on each axis, rounded to 71.
    circle.SetRadius(c.radius);
    EXPECT_EQ(circle.GetTangent().ToCPoint(), c.expected) << c.tangent.x << "," << c.tangent.y;
  }
}

TEST(QCircle, HandlesAndCentre) {
  QCircle c(CPoint(0, 0));
  c.SetTangent(CPoint(30, 40));
  int n = 1;
  c.MoveHandleTo(n, CPoint(10, 5), 0);
  EXPECT_EQ(c.GetCenter().ToCPoint(), CPoint(10, 5));
  // Moving the centre carries the tangent point along by the same (10, 5), so the radius stays 50
  // and the square becomes 10 - 50 to 60 by 5 - 50 to 55.
  EXPECT_EQ(c.GetTangent().ToCPoint(), CPoint(40, 45));
  EXPECT_EQ(c.GetPosition(), CRect(-40, -45, 60, 55));
  c.SetCenterX(QNumber(110));
  EXPECT_EQ(c.GetTangent().ToCPoint(), CPoint(140, 45));
  EXPECT_EQ(c.GetRadius(), 50);
  // Handle 3 does not exist and answers (0, 0), which at this stage is neither the centre (110, 5)
  // nor the tangent point (140, 45).
  EXPECT_EQ(c.GetHandle(3), CPoint(0, 0));
  RecordingPropertyChanger pc;
  c.RegisterProps(&pc);
  ASSERT_TRUE(pc.Row(PROP_RADIUS));
  EXPECT_EQ(pc.Row(PROP_RADIUS)->number, 50);
  EXPECT_EQ(pc.Row(PROP_AREA)->text, L"7854");
}

TEST(QCircle, HitTests) {
  auto c = Read(L"<circle centerx=\"0\" centery=\"0\" tangentx=\"100\" tangenty=\"0\"/>");
  EXPECT_EQ(c->Intersects(CPoint(0, 0), 5), 0);     // empty inside
  EXPECT_EQ(c->Intersects(CPoint(0, 100), 5), 1);   // on the circumference
  EXPECT_EQ(c->Intersects(CPoint(71, 71), 5), 1);
  EXPECT_EQ(c->Intersects(CPoint(200, 0), 5), 0);
  // The nearest diagonal point of the circle is about (71, 71), so this band misses the curve. It
  // counts because bands are compared with the bounding square, whose corner is (100, 100).
  EXPECT_EQ(c->Intersects(CRect(95, 95, 150, 150)), 1);  // touches a corner of the square only
  EXPECT_EQ(c->Intersects(CRect(101, 101, 150, 150)), 0);
  auto filled = Read(L"<circle centerx=\"0\" centery=\"0\" tangentx=\"100\" tangenty=\"0\" op-fd=\"1\"/>");
  EXPECT_EQ(filled->Intersects(CPoint(0, 0), 5), 1);
}

TEST(QCircle, TextTurnsOfOlderFilesSurviveASave) {
  const char* xml = "<circle centerx=\"0\" centery=\"0\" tangentx=\"100\" tangenty=\"0\" op-fd=\"1\" op-fc=\"255\">\n"
                    "<text font=\"70,0,0,0,Tahoma,000000\" turns=\"2\">L1</text>\n</circle>";
  auto c = Read(FromUtf8(xml));
  EXPECT_EQ(c->GetLegacyTurns(), 2);
  EXPECT_EQ(c->GetText(), L"L1");
  // The comparison covers the whole text, so attribute order, the font string and the line breaks
  // around the child are fixed too.
  EXPECT_EQ(Save(*c), xml);
  EXPECT_EQ(Read(FromUtf8(Save(*c).c_str()))->GetLegacyTurns(), 2);

  // A text without turns is written without them; a circle without text has no child.
  auto plain = Read(L"<circle centerx=\"1.5\" centery=\"2\" tangentx=\"10\" tangenty=\"2\"><text>x</text></circle>");
  EXPECT_EQ(Save(*plain).find("turns"), std::string::npos);
  EXPECT_EQ(Save(*Read(L"<circle centerx=\"1\" centery=\"2\" tangentx=\"3\" tangenty=\"4\"/>")),
            R"(<circle centerx="1" centery="2" tangentx="3" tangenty="4" />)");
}

TEST(QCircle, DrawsItsSquareScaled) {
  auto c = Read(L"<circle centerx=\"10\" centery=\"20\" tangentx=\"10\" tangenty=\"70\"/>");
  CRecordingDC dc;
  c->Draw(&dc, ObjColors(), 2.0, 1.0, 1.0, 0);
  ASSERT_EQ(dc.Count("Ellipse"), 1u);
  // The radius is 50 and the square (-40, -30, 60, 70). Only x is doubled, which gives -80 and
  // 120.
  EXPECT_EQ(dc.Calls("Ellipse")[0].args, (std::vector<double>{-80, -30, 120, 70}));
}

TEST(QCircle, DocumentDropsCirclesWithoutRadius) {
  QDocZdg doc;
  doc.OnNewDocument();
  CMarkup layer{CString(L"<layer><circle centerx=\"0\" centery=\"0\"/>"
                        L"<circle centerx=\"0\" centery=\"0\" tangentx=\"5\" tangenty=\"0\"/></layer>")};
  ASSERT_TRUE(layer.FindElem(L"layer"));
  doc.LoadFromXmlElements(&layer, 0);
  // ASSERT stops the test here, since the next line reads index 0.
  ASSERT_EQ(doc.Get_Current_Layer()->GetObjects()->GetCount(), 1);
  EXPECT_TRUE(doc.Get_Current_Layer()->GetObjects()->GetAt(0)->IsCircle());
}
