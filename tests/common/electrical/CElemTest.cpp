// Placed symbols: the "elem" element read and written back, the part found by its GUID,
// pins and drawing through the symbol's placement for every turn and flip.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "electrical/CElem.h"
#include "drawing/CText.h"
#include "DC.h"
#include "Markup.h"
#include "electrical/QAttribute.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsMath.h"
#include "RecordingDC.h"
#include "electrical/Spoj.h"

namespace {

// A piece of a part's drawing: a rectangle, or an outlet when shape is 15. Drawing
// remembers the world transform and the scales it was drawn with.
class Piece : public CDrawObj {
 public:
  Piece(const CRect& r, Shape shape) : CDrawObj(r) { SetShape(shape); }
  void Draw(CDC* dc, const ObjColors& colors, double sx, double sy, double, int) const override {
    ++draws;
    dc->GetWorldTransform(&xf);
    scaleX = sx;
    scaleY = sy;
    color = colors.m_color;
  }
  bool IsZeroSize() override { return false; }
  void SaveToXml(CMarkup*) const override {}

  mutable int draws = 0;
  mutable XFORM xf{};
  mutable double scaleX = 0, scaleY = 0;
  mutable COLORREF color = 0;
};

CPoint Apply(const XFORM& xf, double x, double y) {
  return CPoint(static_cast<int>(std::lround(xf.eM11 * x + xf.eM21 * y + xf.eDx)),
                static_cast<int>(std::lround(xf.eM12 * x + xf.eM22 * y + xf.eDy)));
}

// A diagram page whose repository holds a two-pin part: a body of half size 100 × 50
// and outlets at (-100, 0) and (100, 0) from its centre, with one parameter name.
class CElemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CMarkup repo{CString(L"<repo><zdg name=\"Relays\\K2.zdg\" lG=\"G-TWO\"/></repo>")};
    ASSERT_TRUE(repo.FindElem(L"repo"));
    page.GetRepository()->LoadFromXml(&repo, false);
    pd = page.GetRepository()->GetPdVolatile(L"G-TWO");
    ASSERT_NE(pd, nullptr);
    if (pd->GetLayers().GetCount() == 0) pd->OnNewDocument();
    body = new Piece(CRect(-100, -50, 100, 50), CDrawObj::shapeRectangle);
    pd->Add(body);
    pd->Add(new Piece(CRect(-101, -1, -99, 1), CDrawObj::shapeOutlet));
    pd->Add(new Piece(CRect(99, -1, 101, 1), CDrawObj::shapeOutlet));
    pd->CalculateSize();
  }

  std::unique_ptr<CElem> Read(const wchar_t* xml) {
    CMarkup reader{CString(xml)};
    EXPECT_TRUE(reader.FindElem(L"elem"));
    auto e = std::make_unique<CElem>(&reader, &page);
    e->UpdateSize();
    return e;
  }

  static CString Write(const CElem& e) {
    CMarkup writer;
    e.SaveToXml(&writer);
    return writer.GetDoc();
  }

  QDocSxe page{nullptr};
  QDocZdg* pd = nullptr;
  Piece* body = nullptr;
};

TEST_F(CElemTest, ElementRoundTripKeepsPlacementAttributesParametersAndTablePlace) {
  const wchar_t* xml =
      L"<elem lGuid=\"G-TWO\" sbm=\"1\" x=\"1000\" y=\"500\" h=\"0\" t=\"2\" a=\"450\" c=\"FF0000\" op-fd=\"1\" "
      L"op-fc=\"255\" sX=\"2.5\">"
      L"<type x=\"990\" y=\"470\" v=\"1\">K1</type>"
      L"<attributes><attribute name=\"_ref\" value=\"IGNORED\"/><attribute name=\"note\" value=\"spare\"/></attributes>"
      L"<parameters><parameter name=\"U\" value=\"24V\"/><parameter name=\"\" value=\"x\"/></parameters>"
      L"<refTable left=\"40\" right=\"140\" top=\"-30\"/>"
      L"</elem>";
  auto e = Read(xml);
  EXPECT_EQ(e->GetLastGuid(), L"G-TWO");
  EXPECT_EQ(e->GetAxis(), CPoint(1000, 500));
  EXPECT_EQ(e->GetFlipHor(), 1);  // any non-empty value sets the flip
  EXPECT_EQ(e->GetFlipVer(), 0);
  EXPECT_EQ(e->GetAngle(), 900);  // turns win over the angle
  EXPECT_EQ(e->GetSkipBillMaterial(), 1);
  EXPECT_DOUBLE_EQ(e->Get_Scale_x(), 2.5);
  EXPECT_DOUBLE_EQ(e->Get_Scale_y(), 1.0);
  EXPECT_EQ(e->GetRefText(), L"K1");  // the legacy label wins
  CString note;
  e->Get_Attribute_Value_By_Name(L"note", note);
  EXPECT_EQ(note, L"spare");
  ASSERT_EQ(e->GetParameters().size(), 1u);
  EXPECT_EQ(e->GetParameters()[0].second, L"24V");
  ASSERT_NE(e->GetStoredTablePlace(), nullptr);
  EXPECT_FALSE(e->GetStoredTablePlace()->relative);

  const CString out = Write(*e);
  for (const wchar_t* part : {L"lG=\"G-TWO\"", L"sbm=\"1\"", L"h=\"1\"", L"a=\"900\"", L"c=\"FF0000\"", L"op-fd=\"1\"",
                              L"op-fc=\"255\"", L"sX=\"2.5000\"", L"name=\"U\" value=\"24V\""})
    EXPECT_NE(out.Find(part), -1) << ToUtf8(out.GetString());
  const CString tag = out.Left(out.Find(L">"));
  for (const wchar_t* absent : {L"lGuid", L"sY=", L" v=", L"rel="}) EXPECT_EQ(tag.Find(absent), -1) << absent;
  EXPECT_EQ(out.Find(L"rel="), -1);

  // Read back, the same symbol: an absolute table place stays absolute.
  CMarkup again{out};
  ASSERT_TRUE(again.FindElem(L"elem"));
  CElem copy(&again, &page);
  copy.UpdateSize();
  EXPECT_EQ(copy.GetAxis(), e->GetAxis());
  EXPECT_EQ(copy.GetAngle(), 900);
  EXPECT_EQ(copy.GetRefText(), L"K1");
  ASSERT_NE(copy.GetStoredTablePlace(), nullptr);
  EXPECT_EQ(copy.GetStoredTablePlace()->left, 40);
  EXPECT_EQ(copy.GetStoredTablePlace()->top, -30);
  EXPECT_FALSE(copy.GetStoredTablePlace()->relative);
  EXPECT_EQ(Write(copy), out);
}

TEST_F(CElemTest, PlainSymbolWritesOnlyWhatIsSetAndRelativeTablePlaceStaysRelative) {
  auto e = Read(L"<elem lG=\"G-TWO\" x=\"10\" y=\"20\"><refTable left=\"1\" right=\"2\" top=\"3\" rel=\"1\"/></elem>");
  const CString out = Write(*e);
  for (const wchar_t* absent : {L"sbm", L"sX", L"sY", L" a=", L" h=", L" c=", L"op-fd", L"<parameters"})
    EXPECT_EQ(out.Find(absent), -1) << absent;
  EXPECT_NE(out.Find(L"rel=\"1\""), -1);
}

TEST_F(CElemTest, ReadingWithoutDocumentKeepsDefaultsAndMissingPartHasNoPins) {
  CMarkup reader{CString(L"<elem lG=\"G-TWO\" x=\"10\" y=\"20\" a=\"900\"/>")};
  ASSERT_TRUE(reader.FindElem(L"elem"));
  CElem orphan(&reader, nullptr);
  EXPECT_EQ(orphan.GetAngle(), 0);
  EXPECT_TRUE(orphan.GetLastGuid().IsEmpty());

  auto missing = Read(L"<elem lG=\"NOPE\" x=\"0\" y=\"0\"/>");
  std::vector<CPoint> pins{CPoint(1, 1)};
  EXPECT_EQ(missing->GetVyvody(pins), 0);
  EXPECT_EQ(pins.size(), 1u);
  EXPECT_EQ(missing->GetPosition(), CRect(-100, -100, 100, 100));
  CRecordingDC dc;
  missing->Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
  ASSERT_EQ(dc.Count("DrawText"), 1u);
  EXPECT_NE(dc.Calls("DrawText")[0].text.find(L"missing zdg with lG NOPE"), std::wstring::npos);
}

// The eight turns, with and without a flip: the pins are the outlets placed by the
// symbol, and the drawing of the part lands on them through the world transform.
TEST_F(CElemTest, PinsAndDrawingFollowTurnsFlipsAndScales) {
  struct Case {
    int turns;
    int flipHor, flipVer;
    double scale;
    CPoint pin1, pin2;
  };
  const int d = 71;  // 100 × cos 45°
  const Case cases[] = {
      {0, 0, 0, 1.0, {900, 500}, {1100, 500}},
      {1, 0, 0, 1.0, {1000 - d, 500 + d}, {1000 + d, 500 - d}},
      {2, 0, 0, 1.0, {1000, 600}, {1000, 400}},
      {3, 0, 0, 1.0, {1000 + d, 500 + d}, {1000 - d, 500 - d}},
      {4, 0, 0, 1.0, {1100, 500}, {900, 500}},
      {5, 0, 0, 1.0, {1000 + d, 500 - d}, {1000 - d, 500 + d}},
      {6, 0, 0, 1.0, {1000, 400}, {1000, 600}},
      {7, 0, 0, 1.0, {1000 - d, 500 - d}, {1000 + d, 500 + d}},
      {0, 0, 1, 1.0, {1100, 500}, {900, 500}},  // mirrored in x
      {2, 0, 1, 1.0, {1000, 400}, {1000, 600}},  // mirrored first, then turned
      {0, 0, 0, 2.0, {800, 500}, {1200, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "turns " << c.turns << " flips " << c.flipHor << c.flipVer << " scale "
                                    << c.scale);
    CElem e(CRect(900, 450, 1100, 550), L"G-TWO", &page, c.scale);
    e.SetTurns(c.turns);
    e.SetHorizontal(c.flipHor);
    e.SetVertical(c.flipVer);
    e.UpdateSize();
    std::vector<CPoint> pins;
    ASSERT_EQ(e.GetVyvody(pins), 1);
    ASSERT_EQ(pins.size(), 2u);
    EXPECT_EQ(pins[0], c.pin1);
    EXPECT_EQ(pins[1], c.pin2);

    CRecordingDC dc;
    body->draws = 0;
    e.Draw(&dc, ObjColors(), 1.0, 1.0, 1.0, 0);
    ASSERT_EQ(body->draws, 1);
    EXPECT_DOUBLE_EQ(body->scaleX, c.scale);
    // The part's outlets, drawn at their scaled coordinates, land on the pins.
    const CPoint drawn1 = Apply(body->xf, -100 * body->scaleX, 0);
    const CPoint drawn2 = Apply(body->xf, 100 * body->scaleX, 0);
    EXPECT_LE(std::abs(drawn1.x - c.pin1.x) + std::abs(drawn1.y - c.pin1.y), 1);
    EXPECT_LE(std::abs(drawn2.x - c.pin2.x) + std::abs(drawn2.y - c.pin2.y), 1);
    // The device context is left as it was found.
    XFORM after;
    dc.GetWorldTransform(&after);
    EXPECT_EQ(Apply(after, 7, 9), CPoint(7, 9));
  }
}

// A mirrored symbol's pins trade places; each pin designation goes with its pin, mirrored
// as the pin is, whatever the turn, while the reference only moves with the symbol.
TEST_F(CElemTest, PinDesignationsMirrorWithTheirPins) {
  struct Case {
    int turns;
    bool horizontal;
    int line;  // the mirror line's distance from the symbol's axis
  };
  const Case cases[] = {{0, true, 0},  {0, false, 0},  {2, true, 0},  {2, false, 0}, {1, true, 0},
                        {3, false, 0}, {0, true, 150}, {2, false, -90}, {1, false, 40}};
  auto centre = [](const CElem& e, const wchar_t* name) {
    return e.GetAttributeByName(name)->GetLabel()->GetPosition().CenterPoint();
  };
  auto near = [](CPoint a, CPoint b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "turns " << c.turns << (c.horizontal ? " horizontal" : " vertical") << " line "
                                    << c.line);
    CElem e(CRect(900, 450, 1100, 550), L"G-TWO", &page, 1.0);
    e.SetTurns(c.turns);
    e.UpdateSize();
    e.AddDefaultRefAndType(L"-F1", L"10A", -40, CText::ALIGN_RIGHT);
    e.SetAttribValue(L"_o1", L"1");
    e.SetAttribValue(L"_o2", L"2");
    // Designations a little off their pins, on one side of the symbol's axis line.
    for (const wchar_t* name : {L"_o1", L"_o2"}) e.GetAttributeByName(name)->GetLabel()->MoveBy(CSize(-7, 23));
    std::vector<CPoint> pins;
    ASSERT_EQ(e.GetVyvody(pins), 1);
    const CPoint label1 = centre(e, L"_o1"), label2 = centre(e, L"_o2"), ref = centre(e, L"_ref");

    const CPoint axis = e.GetAxis();
    if (c.horizontal)
      e.ToggleHorizontal(axis.y + c.line);
    else
      e.ToggleVertical(axis.x + c.line);
    std::vector<CPoint> mirrored;
    ASSERT_EQ(e.GetVyvody(mirrored), 1);
    // The mirror the pins went through, a point of the page at a time: it takes the
    // pins to their new places and is its own inverse.
    const double phi = 2 * QUtilsConvert::Angle2Radians(e.GetAngle()) + (c.horizontal ? 0 : std::acos(-1.0));
    const CSize move = c.horizontal ? CSize(0, 2 * c.line) : CSize(2 * c.line, 0);
    auto mirror = [&](CPoint p) {
      const double dx = p.x - axis.x, dy = p.y - axis.y;
      return CPoint(QUtilsMath::Round(axis.x + move.cx + std::cos(phi) * dx + std::sin(phi) * dy),
                    QUtilsMath::Round(axis.y + move.cy + std::sin(phi) * dx - std::cos(phi) * dy));
    };
    ASSERT_TRUE(near(mirror(pins[0]), mirrored[0])) << mirrored[0].x << "," << mirrored[0].y;
    ASSERT_TRUE(near(mirror(pins[1]), mirrored[1]));
    EXPECT_TRUE(near(centre(e, L"_o1"), mirror(label1))) << centre(e, L"_o1").x << "," << centre(e, L"_o1").y;
    EXPECT_TRUE(near(centre(e, L"_o2"), mirror(label2)));
    EXPECT_EQ(centre(e, L"_ref"), ref + move) << "the reference keeps its place by the symbol";

    // Mirrored back, everything is where it was.
    if (c.horizontal)
      e.ToggleHorizontal(axis.y + c.line);
    else
      e.ToggleVertical(axis.x + c.line);
    EXPECT_TRUE(near(centre(e, L"_o1"), label1));
    EXPECT_TRUE(near(centre(e, L"_o2"), label2));
    EXPECT_EQ(centre(e, L"_ref"), ref);
  }
}

TEST_F(CElemTest, DrawingColoursAndTheSizeOfTheSymbol) {
  CElem e(CRect(0, 0, 0, 0), L"G-TWO", &page, 0.333);
  e.UpdateSize();
  EXPECT_EQ(e.GetPosition(), CRect(-33, -16, 33, 16));

  CRecordingDC dc;
  e.SetEmphasized(1);
  e.Draw(&dc, ObjColors(0x123456, 0xFFFFFF, true), 1.0, 1.0, 1.0, 0);
  EXPECT_EQ(body->color, RGB(255, 0, 0));
  e.SetEmphasized(0);
  e.Draw(&dc, ObjColors(0x123456, 0xFFFFFF, true), 1.0, 1.0, 1.0, 0);
  EXPECT_EQ(body->color, 0x123456u);
}

TEST_F(CElemTest, PinLabelPlacesAndTerminalNumbering) {
  CElem e(CRect(900, 450, 1100, 550), L"G-TWO", &page, 1.0);
  e.UpdateSize();
  CRect r(1, 2, 3, 4);
  for (const wchar_t* bad : {L"_o", L"_o0", L"_o3"}) {
    EXPECT_FALSE(e.GetPositionOfValue(r, bad)) << bad;
    EXPECT_EQ(r, CRect(1, 2, 3, 4));
  }
  ASSERT_TRUE(e.GetPositionOfValue(r, L"_o2"));
  EXPECT_EQ(r, CRect(1089, 500, 1090, 501));

  ASSERT_EQ(e.GetParameters().size(), 0u);
  e.SetAttribValue(L"_o1", L"1");
  e.SetAttribValue(L"_o2", L"2");
  e.SetAttribValue(L"_o3", L"3");
  e.SetAttribValue(L"_o4", L"12");
  e.SetAttribValue(L"_o5", L"PE");
  EXPECT_EQ(e.Get_Highest_Terminal(), 12);
  e.Set_Terminal_Seed(10);
  EXPECT_EQ(e.GetOutletLabel(0), L"10");
  EXPECT_EQ(e.GetOutletLabel(1), L"10");
  EXPECT_EQ(e.GetOutletLabel(2), L"11");
  EXPECT_EQ(e.GetOutletLabel(3), L"11");
  EXPECT_EQ(e.GetOutletLabel(4), L"PE");
  EXPECT_EQ(e.GetOutletLabel(5), L"6");
  CString seed;
  ASSERT_TRUE(e.Find_Param(L"_terminal_seed", seed));
  EXPECT_EQ(seed, L"10");
  for (const wchar_t* ignored : {L"0", L"1001", L"x7"}) {
    e.Set_Terminal_Seed(CString(ignored));
    EXPECT_EQ(e.GetOutletLabel(0), L"10") << ignored;
  }
  e.Set_Terminal_Seed(CString(L"07"));
  EXPECT_EQ(e.GetOutletLabel(2), L"8");
}

TEST_F(CElemTest, PartTextsSearchAndParameters) {
  CElem e(CRect(0, 0, 0, 0), L"G-TWO", &page, 1.0);
  EXPECT_EQ(e.GetGroupName(), L"Relays");
  EXPECT_EQ(e.GetElemPartName(), L"Relays\\K2.zdg");
  e.AddDefaultRefAndType(L"K12", L"", 0, 0);
  auto ref = e.GetAttributeByName(L"_ref");
  ASSERT_TRUE(ref);
  EXPECT_FALSE(ref->GetVisible());
  CString found;
  EXPECT_TRUE(e.Search(L"k1", found));
  EXPECT_EQ(found, L"K12");
  EXPECT_FALSE(e.Search(L"Q", found));

  CElem::Params p{{L"U", L"24V"}};
  EXPECT_TRUE(e.SetParameters(p));
  EXPECT_FALSE(e.SetParameters(p));
  e.Set_Param(L"I", L"2A");
  CString v;
  EXPECT_TRUE(e.Find_Param(L"I", v));
  EXPECT_EQ(v, L"2A");
  EXPECT_FALSE(e.Find_Param(L"u", v));
}

// The table a symbol shows lies in the document until the symbol is deleted; then the
// symbol takes it out (the layer keeps and deletes it) and forgets its place, so that no
// "refTable" element is written for a table that no longer exists.
TEST_F(CElemTest, ReferenceTableHasOneOwnerAndGoesWithItsPlace) {
  struct Table : Piece {
    explicit Table(bool* gone) : Piece(CRect(1040, 470, 1140, 520), CDrawObj::shapeRectangle), gone(gone) {}
    ~Table() override { *gone = true; }
    bool* gone;
  };
  page.AddLayer(L"0");
  static bool gone;  // outlives the test: the page deletes the table at teardown
  gone = false;
  auto* table = new Table(&gone);
  page.Add(table);
  auto e = Read(L"<elem lG=\"G-TWO\" x=\"1000\" y=\"500\"><refTable left=\"1\" right=\"2\" top=\"3\"/></elem>");
  e->SetRefTable(table);
  const CString live = Write(*e);
  EXPECT_NE(live.Find(L"<refTable left=\"40\" right=\"140\" top=\"-30\" rel=\"1\""), -1) << ToUtf8(live.GetString());

  e->OnDelete();
  EXPECT_FALSE(gone);
  EXPECT_EQ(page.Remove(table), 0);
  EXPECT_EQ(e->GetRefTable(), nullptr);
  EXPECT_EQ(e->GetStoredTablePlace(), nullptr);
  EXPECT_EQ(Write(*e).Find(L"refTable"), -1) << ToUtf8(Write(*e).GetString());
}

// A wire end on a pin stays on it when the scale is changed in the property pane.
TEST_F(CElemTest, WireEndOnAPinFollowsAScaleChange) {
  page.AddLayer(L"0");
  auto* wire = new CSpoj();
  wire->AddPoint(CPoint(1100, 500));
  wire->AddPoint(CPoint(1300, 500));
  page.Add(wire);
  CElem e(CRect(900, 450, 1100, 550), L"G-TWO", &page, 1.0);
  e.UpdateSize();
  bool changed = false;
  e.ChangeProperty(PROP_SCALE_X, L"2", changed, 0);
  EXPECT_DOUBLE_EQ(e.Get_Scale_x(), 2.0);
  ASSERT_EQ(wire->GetPointsCount(), 2);
  EXPECT_EQ(static_cast<int>(wire->GetPoints().front().x), 1200);
  EXPECT_EQ(static_cast<int>(wire->GetPoints().back().x), 1300);
  e.ChangeProperty(PROP_SCALE_X, L"300", changed, 0);  // out of range: ignored
  EXPECT_DOUBLE_EQ(e.Get_Scale_x(), 2.0);
}

}  // namespace
