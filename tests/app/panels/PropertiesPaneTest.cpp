// The property pane's rows without a window: which row each registration makes, the
// saved layouts, multi-selections and where an edit goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "LogProbe.h"
#include "SettingsTestUtil.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/QLin.h"
#include "electrical/Spoj.h"
#include "foundation/QNumber.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "panels/PropertiesPane.h"

namespace {

using K = PropertyRowKind;

// A grid window that only records; it can hold an edit the user has not finished.
class FakeGrid : public IPropertyGridPort {
 public:
  // Answers from a plain flag, so a test can take the window away after the pane was attached to
  // it.
  bool IsGridCreated() const override { return created; }
  // Plays a grid that closes its cell editor when asked. The edit is taken out of pending before
  // it is passed on, so a second commit during OnRowEdited finds nothing and the same text cannot
  // land twice.
  void CommitPendingEdit() override {
    if (!pending) return;
    auto edit = *pending;
    pending.reset();
    pane->OnRowEdited(edit.first, edit.second);
  }
  void Rebuild(const CPropertiesPane&) override { ++rebuilds; }
  // Keeps the ids in call order, so a test can check which rows were refreshed and in what
  // sequence. The value itself is read from the pane's row.
  void ShowRowValue(const PropertyRow& row) override { shown.push_back(row.id); }
  std::string GetScrollState() const override { return scroll; }
  // Stored apart from scroll: scroll is what the grid reports, restoredScroll what the pane put
  // back. With one field a test could not tell a restored state from one that was never touched.
  void SetScrollState(const std::string& s) override { restoredScroll = s; }
  void OpenEditor(int id) override { opened = id; }

  // Not owned. It must be set before a pending edit is committed, because CommitPendingEdit calls
  // straight through it.
  CPropertiesPane* pane = nullptr;
  bool created = true;
  // The row id and the typed text of an unfinished edit; empty when no cell is being edited.
  std::optional<std::pair<int, CString>> pending;
  int rebuilds = 0;
  std::vector<int> shown;
  std::string scroll, restoredScroll;
  int opened = 0;
};

// One call of ChangeProperty as it arrived, with the text still as typed. The object is not owned
// and is compared by address.
struct Change {
  CDrawObj* obj;
  int id;
  CString text;
  int scale;
};

// Stands for the view and the editing layer behind the pane. It answers the pane's questions from
// plain fields and records what the pane asks for, so the tests can check the routing without a
// document.
class FakeContext : public IPropertiesContext {
 public:
  int GetUnitScale() override { return scale; }
  bool IsDiagramView() override { return diagram; }
  bool IsPartSymbolView() override { return partSymbol; }
  // Records first, then applies. While apply is empty the object keeps its old values, so a test
  // that only looks at changes sees where an edit went and not its effect.
  void ChangeProperty(CDrawObj* obj, int id, const CString& value, int unitScale) override {
    changes.push_back({obj, id, value, unitScale});
    if (apply) apply(obj, id, value);
  }
  void HighlightPolyPoint(CDrawObj* obj, int id) override { highlighted = {obj, id}; }
  void RunVerb(CDrawObj* obj, int id) override { verbs.push_back({obj, id}); }
  // An empty chosen plays the cancelled dialog: lin stays untouched and the result is false.
  bool ChooseLineType(QLin& lin) override {
    if (!chosen) return false;
    lin = *chosen;
    return true;
  }
  void CheckPointActive(const CString& caption) override { checkpoints.push_back(caption); }

  // Scale 0 makes length rows plain whole numbers; the tests set 1 or 2 to get formatted texts
  // with units.
  int scale = 0;
  bool diagram = false, partSymbol = false;
  std::vector<Change> changes;
  std::pair<CDrawObj*, int> highlighted{nullptr, 0};
  std::vector<std::pair<CDrawObj*, int>> verbs;
  std::optional<QLin> chosen;
  std::vector<CString> checkpoints;
  // What an edit does to the object, as the editing layer would.
  std::function<void(CDrawObj*, int, const CString&)> apply;
};

// Joins one pane to the two fakes. The pane makes itself known on construction, which is why the
// static ShowObject and OpenDefaultEditorStatic in these tests reach this pane without being given
// it.
class PropertiesPaneTest : public ::testing::Test {
 protected:
  PropertiesPaneTest() : pane(&context) {
    grid.pane = &pane;
    pane.AttachWindow(&grid);
  }
  // Registers rows as an object does.
  void Register(int kind, const std::function<void()>& rows) {
    // The kind goes with the whole registration: a batch has 0 and a rectangle 1, and the tests
    // pass 6 for a symbol's rows. It also decides which saved layout applies.
    pane.BeginRegistration(kind);
    rows();
    pane.EndRegistration();
  }
  // A missing row fails the test but does not stop it: the caller gets an empty static row, so the
  // checks that follow read defaults and do not go through a null pointer.
  const PropertyRow& Row(int id) {
    const PropertyRow* r = pane.FindRow(id);
    EXPECT_NE(r, nullptr) << id;
    static PropertyRow none;
    return r ? *r : none;
  }
  // A caption's text as the pane translates it.
  static CString Tr(const wchar_t* key) {
    // Falls back to the key when there is no translator, so the expected captions do not depend on
    // a loaded language.
    QTranslator* t = QTranslator::GetTranslator();
    return t ? t->TranslateString(key) : CString(key);
  }
  // A row holds the number of its category, which depends on the order of registration. The key is
  // the same in each language and order, so the tests compare that.
  CString CategoryOf(int id) {
    const PropertyCategory* c = pane.FindCategory(Row(id).category);
    return c ? c->key : CString();
  }
  // Starts from an empty rectangle and gets its shape from the points, in the order given; that
  // order decides the numbers in the point captions.
  static std::unique_ptr<QPoly> Polyline(std::initializer_list<CPoint> points, CDrawObj::Shape shape) {
    auto p = std::make_unique<QPoly>(CRect(0, 0, 0, 0), shape);
    for (const CPoint& pt : points) p->AddPoint(pt);
    return p;
  }

  // The order of these three matters: the pane takes the address of the context and is attached to
  // the grid, so both are built before it and destroyed after it.
  FakeContext context;
  FakeGrid grid;
  CPropertiesPane pane;
};

// ---- rows made by the registration operations

TEST_F(PropertiesPaneTest, TextRowsTakeCategoryKindAndLimitsFromTheirId) {
  // One text registration and the row expected from it. The limits count for Number rows alone;
  // the zeros given with the other kinds are not compared.
  struct Case {
    int id;
    const wchar_t* value;
    const wchar_t* category;
    K kind;
    const wchar_t* shownValue;  // ValueText
    int minimum, maximum;
  };
  // The rows cover the conversions between the registered text and the shown one: "2,500" is read
  // with a decimal comma and shown as "2.5", the size 2048 becomes "2KB", and a fill of "YES"
  // leaves the transparent box at "False".
  const Case cases[] = {
      {PROP_ANGLE_START, L"-900", L"ids_props_position", K::Number, L"-900", -1800, 1799},
      {PROP_ROTATION_ANGLE, L"450", L"ids_props_position", K::Number, L"450", -1800, 1799},
      {PROP_HATCH_PEN, L"3", L"ids_htching", K::Number, L"3", 0, 100},
      {PROP_HATCH_SPACING, L"20", L"ids_htching", K::Number, L"20", PropertyRow::kSpinMin, PropertyRow::kSpinMax},
      // The transparent box of a fill shows the inverse of "filled".
      {PROP_FILL, L"YES", L"ids_props_fill", K::Check, L"False", 0, 0},
      {PROP_FILL, L"NO", L"ids_props_fill", K::Check, L"True", 0, 0},
      // The insulation's box shows its own flag.
      {PROP_INSULATION, L"YES", L"ids_props_insulation", K::Check, L"True", 0, 0},
      {PROP_LINE_COLOR, L"FF0080", L"ids_props_contour", K::Colour, L"FF0080", 0, 0},
      {PROP_CONTOUR_COLOR, L"00FF00", L"ids_props_contour2", K::Colour, L"00FF00", 0, 0},
      {PROP_LINE_TYPE, L"dash", L"ids_props_contour", K::LineType, L"dash", 0, 0},
      {PROP_LINE_END, L"2", L"ids_props_contour", K::LineEnding, L"2", 0, 0},
      {PROP_WIRE_SHAPE, L"3", L"ids_props_contour", K::WireShape, L"3", 0, 0},
      {PROP_HATCH_TYPE, L"-1", L"ids_htching", K::Hatch, L"-1", 0, 0},
      {PROP_ARROW_SCALE_X, L"1,5", L"ids_arrow", K::Real, L"1.5", 0, 0},
      {PROP_CABLE_LENGTH, L"12.2503", L"ids_len", K::Real, L"12.2503", 0, 0},
      {PROP_LINE_TYPE_SCALE, L"2,500", L"ids_props_contour", K::Real, L"2.5", 0, 0},
      {PROP_WIRE_NAME, L"W1", L"ids_name", K::Text, L"W1", 0, 0},
      {PROP_SCALE_Y, L"2", L"ids_props_scale", K::Real, L"2", 0, 0},
      {PROP_FUNCTION, L"1", L"ids_props_others", K::Choice, L"1", 0, 0},
      {PROP_DATA_SIZE, L"2048", L"ids_props_others", K::Text, L"2KB", 0, 0},
      {PROP_ORIG_WIDTH, L"640", L"ids_orig_size", K::Text, L"640", 0, 0},
  };
  // Each case is a registration of its own that replaces the rows before it, so PROP_FILL can
  // appear twice with different values.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Register(0, [&] { pane.AddText(nullptr, static_cast<PropertyType>(c.id), c.value); });
    const PropertyRow& row = Row(c.id);
    EXPECT_EQ(CategoryOf(c.id), CString(c.category));
    EXPECT_EQ(row.kind, c.kind);
    EXPECT_EQ(row.ValueText(), CString(c.shownValue));
    if (c.kind == K::Number) {
      EXPECT_EQ(row.minimum, c.minimum);
      EXPECT_EQ(row.maximum, c.maximum);
    }
  }
  // Read-only and multi-line flags, the symbol's name row.
  Register(6, [&] { pane.AddText(nullptr, PROP_SYMBOL_NAME, L"K1"); });
  EXPECT_TRUE(Row(PROP_SYMBOL_NAME).readOnly);
  EXPECT_TRUE(Row(PROP_SYMBOL_NAME).multiLine);
  // The function choice shows an empty text for 0.
  Register(6, [&] { pane.AddText(nullptr, PROP_FUNCTION, L"0"); });
  // Stops here if the list has another size, since the next line indexes into it.
  ASSERT_EQ(Row(PROP_FUNCTION).choices.size(), 2u);
  EXPECT_EQ(Row(PROP_FUNCTION).choices[0].text, CString());
}

TEST_F(PropertiesPaneTest, ArrowRowsAndScaleCaptions) {
  // The short arrow list edits back under the full arrow row's id.
  Register(0, [&] { pane.AddText(nullptr, PROP_ARROW, L"10"); });
  // The value arrives under PROP_ARROW, but no row has that id. An edit of the short list
  // therefore comes back as PROP_ARROW_TYPE, the same id the full list uses.
  EXPECT_EQ(pane.FindRow(PROP_ARROW), nullptr);
  ASSERT_EQ(Row(PROP_ARROW_TYPE).choices.size(), 5u);
  EXPECT_EQ(Row(PROP_ARROW_TYPE).number, 10);
  Register(0, [&] {
    pane.AddText(nullptr, PROP_ARROW_TYPE, L"13");
    pane.AddText(nullptr, PROP_ARROW_SCALE_Y, L"2");
  });
  // The same row id with ten choices instead of five: the id used at registration picks the list,
  // not the id of the row.
  EXPECT_EQ(Row(PROP_ARROW_TYPE).choices.size(), 10u);
  // Compares just the last two characters, so the check holds for a caption in any language.
  EXPECT_EQ(Row(PROP_ARROW_SCALE_Y).caption.Right(2), CString(L" Y"));
}

// Five registrations that must make no row, each for its own reason, and then two of the ids again
// where they are valid.
TEST_F(PropertiesPaneTest, UnknownIdsAndRowsOutsideTheirViewAreIgnored) {
  Register(0, [&] {
    pane.AddText(nullptr, static_cast<PropertyType>(10010), L"1");
    pane.AddText(nullptr, PROP_TURN_WITH_SYMBOL, L"YES");  // only in part-symbol views
    pane.AddInt(nullptr, PROP_CENTER_X, 5);                 // only 10092 comes as an int
    pane.AddNumber(nullptr, PROP_FILL, QNumber(3));         // not a length
    pane.AddVerb(nullptr, static_cast<PropertyType>(10069));
  });
  // Not even an empty category may remain, so a category has to come into being with its first row
  // and not when an id is looked up.
  EXPECT_TRUE(pane.GetCategories().empty());
  EXPECT_TRUE(pane.GetVerbs().empty());

  // The view is asked during registration, so the id refused above gets its row now without a new
  // pane.
  context.partSymbol = true;
  Register(0, [&] {
    pane.AddText(nullptr, PROP_TURN_WITH_SYMBOL, L"YES");
    pane.AddInt(nullptr, PROP_NUMBER_FROM, 7);
  });
  EXPECT_TRUE(Row(PROP_TURN_WITH_SYMBOL).checked);
  EXPECT_EQ(Row(PROP_NUMBER_FROM).kind, K::Number);
  EXPECT_EQ(CategoryOf(PROP_NUMBER_FROM), CString(L"ids_props_others"));
}

TEST_F(PropertiesPaneTest, LengthAndAreaRowsFollowTheUnitScale) {
  // Scale 0: plain integers that spin within the general limits.
  Register(1, [&] {
    pane.AddNumber(nullptr, PROP_LEFT, QNumber(12.6));
    pane.AddNumber(nullptr, PROP_LINE_WIDTH, QNumber(5));
    pane.AddText(nullptr, PROP_AREA, L"1200");
  });
  EXPECT_EQ(Row(PROP_LEFT).kind, K::Number);
  // 12.6 is rounded to the nearest whole number, 13, and not cut to 12.
  EXPECT_EQ(Row(PROP_LEFT).number, 13);
  EXPECT_EQ(Row(PROP_LEFT).minimum, -1000000);
  EXPECT_EQ(Row(PROP_LEFT).maximum, 10000000);
  EXPECT_EQ(CategoryOf(PROP_LINE_WIDTH), CString(L"ids_props_contour"));
  EXPECT_EQ(Row(PROP_AREA).kind, K::Number);
  EXPECT_EQ(Row(PROP_AREA).number, 1200);
  // The bare numbers name their units.
  EXPECT_EQ(Row(PROP_LEFT).caption, Tr(L"ids_left") + L" " + Tr(L"ids_unit_tenth_mm"));
  EXPECT_EQ(Row(PROP_AREA).caption, Tr(L"ids_area") + L" " + Tr(L"ids_unit_hundredth_mm2"));

  // Another scale: formatted texts, read at the next registration.
  context.scale = 1;
  // The change of scale does not touch the rows already there; they take their new form when the
  // object registers again.
  Register(1, [&] {
    pane.AddNumber(nullptr, PROP_LEFT, QNumber(125));
    pane.AddText(nullptr, PROP_AREA, L"1200");
  });
  // They show their units in the value: the captions stand alone.
  EXPECT_EQ(Row(PROP_LEFT).caption, Tr(L"ids_left"));
  EXPECT_EQ(Row(PROP_AREA).caption, Tr(L"ids_area"));
  EXPECT_EQ(Row(PROP_LEFT).kind, K::Text);
  // The expected text comes from the converter itself. What is tested is that the pane picks the
  // length converter, and the area one below, with the scale of the view, not how they write a
  // number.
  EXPECT_EQ(Row(PROP_LEFT).text, QUtilsConvert::FormatDimension(1, QNumber(125)));
  EXPECT_EQ(Row(PROP_AREA).kind, K::Text);
  EXPECT_EQ(Row(PROP_AREA).text, QUtilsConvert::FormatArea(1, L"1200"));
  // An update while dragging: the formatted text, shown at once.
  grid.shown.clear();
  // Changes the row in place, outside a registration. The list was emptied just before, so the
  // single id found in it below comes from this call.
  pane.UpdateNumber(PROP_LEFT, QNumber(300));
  EXPECT_EQ(Row(PROP_LEFT).text, QUtilsConvert::FormatDimension(1, QNumber(300)));
  EXPECT_EQ(grid.shown, std::vector<int>{PROP_LEFT});
}

TEST_F(PropertiesPaneTest, PolylinePointRowsAndTheirCaptions) {
  // Three points give ids in blocks of four from PROP_FIRST_DYNAMIC: x, y, the angle to the next
  // point and the distance to it. The offset is 4 * (point - 1) plus 0 to 3, so the y of point 3
  // is 4 * 2 + 1 = 9.
  auto line = Polyline({CPoint(0, 0), CPoint(100, 0), CPoint(100, 50)}, CDrawObj::shapePolyline);
  CPropertiesPane::ShowObject(line.get());
  const PropertyCategory* points = pane.FindCategoryByKey(L"ids_points");
  ASSERT_NE(points, nullptr);
  const int first = PROP_FIRST_DYNAMIC;
  // Without units of the view's own, every bare number names its unit.
  const CString tenthMm = L" " + Tr(L"ids_unit_tenth_mm");
  EXPECT_EQ(Row(first + 0).caption, L"1. x" + tenthMm);
  EXPECT_EQ(Row(first + 1).caption, L"1. y" + tenthMm);
  EXPECT_EQ(Row(first + 2).caption, L"[1 < 2] " + Tr(L"ids_unit_degree"));
  EXPECT_EQ(Row(first + 3).caption, L"[1 d 2]" + tenthMm);
  EXPECT_EQ(Row(first + 3).kind, K::Number);
  // The distance from (0, 0) to (100, 0).
  EXPECT_EQ(Row(first + 3).number, 100);
  EXPECT_TRUE(Row(first + 3).length);
  EXPECT_EQ(Row(first + 2).kind, K::Real);
  EXPECT_EQ(Row(first + 2).decimals, 2);
  EXPECT_EQ(Row(first + 8).caption, L"3. x" + tenthMm);
  EXPECT_EQ(Row(first + 9).number, 50);
  // The last point has only its coordinates.
  EXPECT_EQ(pane.FindRow(first + 10), nullptr);
  EXPECT_EQ(pane.FindRow(first + 11), nullptr);
  // Two full blocks of four and the two coordinates of the last point: 4 + 4 + 2 = 10.
  EXPECT_EQ(points->rows.size(), 10u);
  EXPECT_EQ(pane.GetCurrentObject(), line.get());

  // Updating while a point is dragged: only values, no second row.
  grid.shown.clear();
  // The same calls that add rows during a registration update them outside one. Offset 9 is the y
  // of point 3, offset 6 the angle from point 2 to point 3.
  pane.AddCoordinate(line.get(), static_cast<PropertyType>(first + 9), QNumber(80));
  pane.AddAttribute(line.get(), static_cast<PropertyType>(first + 6), L"90");
  EXPECT_EQ(Row(first + 9).number, 80);
  EXPECT_EQ(Row(first + 6).real, 90.0);
  EXPECT_EQ(pane.FindCategoryByKey(L"ids_points")->rows.size(), 10u);
  EXPECT_EQ(grid.shown, (std::vector<int>{first + 9, first + 6}));
  // Attributes of another object than the one shown change nothing.
  auto other = Polyline({CPoint(0, 0), CPoint(10, 0)}, CDrawObj::shapePolyline);
  // The id exists in the pane, so only the object tells that this value belongs elsewhere. Without
  // that comparison the 45 would replace the 90 of the line on show.
  pane.AddAttribute(other.get(), static_cast<PropertyType>(first + 6), L"45");
  EXPECT_EQ(Row(first + 6).real, 90.0);
}

TEST_F(PropertiesPaneTest, PointRowsThroughTheWrongOperationAreLoggedAndNotAdded) {
  // The count is taken beforehand and the difference compared, so records written earlier do not
  // disturb the result.
  const int logged = testutil::LogRecordsFrom("PropertiesPane");
  Register(0, [&] {
    pane.AddCoordinate(nullptr, PROP_LEFT, QNumber(1));                                      // below the point ids
    pane.AddText(nullptr, static_cast<PropertyType>(PROP_FIRST_DYNAMIC + 1), L"5");          // a y coordinate as text
    pane.AddAttribute(nullptr, static_cast<PropertyType>(PROP_FIRST_DYNAMIC + 3), L"5");    // a length as text
    pane.AddAttribute(nullptr, PROP_WIRE_NAME, L"W");                                        // below the point ids
  });
  // One record for each of the four refused calls; a silent refusal would fail here as well.
  EXPECT_EQ(testutil::LogRecordsFrom("PropertiesPane"), logged + 4);
  EXPECT_TRUE(pane.GetCategories().empty());
}

TEST_F(PropertiesPaneTest, CategoriesAreNumberedInOrderAndRowsKeepTheirOrder) {
  auto rect = std::make_unique<QRect>(CRect(0, 0, 200, 100), CDrawObj::shapeRectangle);
  CPropertiesPane::ShowObject(rect.get());
  const auto& cats = pane.GetCategories();
  ASSERT_GE(cats.size(), 3u);
  // The numbers start at 1 and follow the order in which the categories were first used.
  for (size_t i = 0; i < cats.size(); ++i) EXPECT_EQ(cats[i].id, static_cast<int>(i) + 1);
  EXPECT_EQ(cats[0].key, CString(L"ids_props_position"));
  const auto& position = cats[0].rows;
  ASSERT_GE(position.size(), 4u);
  // A category lists its rows by id. Only the start is compared, as an object may register more
  // rows in the same category.
  EXPECT_EQ(std::vector<int>(position.begin(), position.begin() + 4),
            (std::vector<int>{PROP_LEFT, PROP_TOP, PROP_RIGHT, PROP_BOTTOM}));
  EXPECT_EQ(pane.GetKind(), 1);
  // The whole object costs one rebuild of the grid, at the end of its registration and not per
  // row.
  EXPECT_EQ(grid.rebuilds, 1);
}

// ---- saved layouts

TEST_F(PropertiesPaneTest, SymbolsAndOtherObjectsKeepTheirOwnLayout) {
  auto polygon = Polyline({CPoint(0, 0), CPoint(100, 0), CPoint(100, 100)}, CDrawObj::shapePolygon);
  CPropertiesPane::ShowObject(polygon.get());
  const PropertyCategory* hatching = pane.FindCategoryByKey(L"ids_htching");
  ASSERT_NE(hatching, nullptr);
  // The number is kept and not the pointer, because the symbol registered below replaces the
  // categories.
  const int hatchingId = hatching->id;
  pane.OnCategoryExpanded(hatchingId, false);
  pane.OnRowSelected(PROP_LINE_COLOR);
  // What the grid will report when the pane leaves the polygon. The pane has to ask for it before
  // the next object's rows take over.
  grid.scroll = "polygon scroll";

  // A symbol: nothing collapsed, whatever the polygon had.
  Register(6, [&] {
    for (int i = 0; i < 8; ++i) pane.AddText(nullptr, PROP_REF_TEXT, L"K1");
    pane.AddText(nullptr, PROP_TYPE_TEXT, L"T");
    pane.AddText(nullptr, PROP_WIRE_NAME, L"n");
    pane.AddText(nullptr, PROP_SKIP_BILL_MATERIAL, L"NO");
    pane.AddText(nullptr, PROP_OUTLET_NAME, L"1");
    pane.AddText(nullptr, PROP_HATCH_TYPE, L"1");
  });
  for (const PropertyCategory& c : pane.GetCategories()) EXPECT_TRUE(c.expanded) << c.key.GetString();
  // 0 means that no row is selected; the polygon's selection must not pass to the symbol.
  EXPECT_EQ(pane.GetSelectedRow(), 0);
  // A different text from the polygon's, so the state restored below can only come from what was
  // stored for the polygon.
  grid.scroll = "symbol scroll";

  // The polygon again: its layout returns.
  CPropertiesPane::ShowObject(polygon.get());
  EXPECT_FALSE(pane.FindCategory(hatchingId)->expanded);
  // The same rows in the same order give the same number again, so a collapsed category noted by
  // its number finds the right one.
  EXPECT_EQ(pane.FindCategoryByKey(L"ids_htching")->id, hatchingId);
  EXPECT_EQ(pane.GetSelectedRow(), PROP_LINE_COLOR);
  EXPECT_EQ(grid.restoredScroll, "polygon scroll");
}

// ---- multi-selection

TEST_F(PropertiesPaneTest, ABatchShowsCommonValuesAndEditsEveryObject) {
  auto wire = std::make_unique<CSpoj>();
  wire->AddPoint(CPoint(0, 0));
  wire->AddPoint(CPoint(100, 0));
  wire->SetLineColor(RGB(255, 0, 0));
  auto rect = std::make_unique<QRect>(CRect(0, 0, 200, 100), CDrawObj::shapeRectangle);
  rect->SetLineColor(RGB(0, 0, 255));
  pane.RegisterBatch({wire.get(), rect.get()});

  // A batch has no single object. With a null current object the edit below has to go to the
  // members of the batch.
  EXPECT_EQ(pane.GetKind(), 0);
  EXPECT_EQ(pane.GetCurrentObject(), nullptr);
  ASSERT_NE(pane.FindRow(PROP_LINE_COLOR), nullptr);
  // The row stays although the colours differ, so that a common one can be set. It is marked and
  // shows an empty text, so neither colour passes for the value of both.
  EXPECT_TRUE(Row(PROP_LINE_COLOR).unspecified);
  EXPECT_EQ(Row(PROP_LINE_COLOR).ValueText(), CString());
  // A wire answers no area: the rectangle's alone is not the selection's.
  CString wireArea;
  if (!wire->GetPropertyValue(PROP_AREA, wireArea)) EXPECT_NE(pane.FindRow(PROP_AREA), nullptr);

  pane.OnRowEdited(PROP_LINE_COLOR, L"00FF00");
  // One edit makes one change per object, in the order of the selection.
  ASSERT_EQ(context.changes.size(), 2u);
  EXPECT_EQ(context.changes[0].obj, wire.get());
  EXPECT_EQ(context.changes[1].obj, rect.get());
  EXPECT_EQ(context.changes[1].id, PROP_LINE_COLOR);
  EXPECT_EQ(context.changes[1].text, CString(L"00FF00"));
}

// A small object that answers the batch's questions from a table.
class Answering : public QRect {
 public:
  explicit Answering(std::map<int, CString> answers)
      : QRect(CRect(0, 0, 10, 10), shapeRectangle), m_answers(std::move(answers)) {}
  // False means that the object does not have the property. That is another answer than true with
  // an empty text, and the cases below need both.
  bool GetPropertyValue(PropertyType id, CString& value) const override {
    auto it = m_answers.find(id);
    if (it == m_answers.end()) return false;
    value = it->second;
    return true;
  }

 private:
  std::map<int, CString> m_answers;
};

TEST_F(PropertiesPaneTest, BatchCommonValuesAndAreaSums) {
  // Two objects by their answers and the rows expected for them. An empty optional means that the
  // row must be missing, which is not the same as a row with an empty value.
  struct Case {
    const char* what;
    std::map<int, CString> a, b;
    std::optional<int> widthShown;       // 10028 as a number row
    std::optional<CString> wireName;     // 10055
    std::optional<int> area;             // 10079
  };
  // Values are compared and areas are added. Widths 5 and 7 have no common text, and the empty one
  // reads as 0 in a number row; "w3" and "W3" count as different, so the name row is there but
  // empty; 100 and 250 give 350. An object that does not answer for the name leaves the other's
  // "W3" standing.
  const Case cases[] = {
      {"widths differ: the empty value reads as 0", {{PROP_LINE_WIDTH, L"5"}}, {{PROP_LINE_WIDTH, L"7"}}, 0, {}, {}},
      {"same width", {{PROP_LINE_WIDTH, L"5"}}, {{PROP_LINE_WIDTH, L"5"}}, 5, {}, {}},
      {"only one answers", {{PROP_WIRE_NAME, L"W3"}}, {}, {}, CString(L"W3"), {}},
      {"names differ in case", {{PROP_WIRE_NAME, L"w3"}}, {{PROP_WIRE_NAME, L"W3"}}, {}, CString(), {}},
      {"areas add up", {{PROP_AREA, L"100"}}, {{PROP_AREA, L"250"}}, {}, {}, 350},
      {"an empty area hides the row", {{PROP_AREA, L"100"}}, {{PROP_AREA, L""}}, {}, {}, {}},
      {"nobody answers", {}, {}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answering a(c.a), b(c.b);
    pane.RegisterBatch({&a, &b});
    const PropertyRow* width = pane.FindRow(PROP_LINE_WIDTH);
    EXPECT_EQ(width != nullptr, c.widthShown.has_value());
    // Guarded by both conditions, so a wrong presence is reported above and the loop goes on to
    // the next case.
    if (width && c.widthShown) EXPECT_EQ(width->number, *c.widthShown);
    const PropertyRow* name = pane.FindRow(PROP_WIRE_NAME);
    EXPECT_EQ(name != nullptr, c.wireName.has_value());
    if (name && c.wireName) EXPECT_EQ(name->text, *c.wireName);
    const PropertyRow* area = pane.FindRow(PROP_AREA);
    EXPECT_EQ(area != nullptr, c.area.has_value());
    if (area && c.area) EXPECT_EQ(area->number, *c.area);
  }
}

// ---- edits

TEST_F(PropertiesPaneTest, AnEditGoesToTheObjectShownWithTheUnitScale) {
  context.scale = 2;
  auto rect = std::make_unique<QRect>(CRect(0, 0, 200, 100), CDrawObj::shapeRectangle);
  CPropertiesPane::ShowObject(rect.get());
  // The text must arrive as typed, with the scale beside it: reading "5 mm" as a length is left to
  // the receiver.
  pane.OnRowEdited(PROP_LEFT, L"5 mm");
  ASSERT_EQ(context.changes.size(), 1u);
  EXPECT_EQ(context.changes[0].obj, rect.get());
  EXPECT_EQ(context.changes[0].id, PROP_LEFT);
  EXPECT_EQ(context.changes[0].text, CString(L"5 mm"));
  EXPECT_EQ(context.changes[0].scale, 2);

  // Verbs act on the object shown; a verb it did not register does nothing.
  pane.OnVerbClicked(PROP_VERB_SHOW_ATTRIBUTES);
  EXPECT_TRUE(context.verbs.empty());
}

// After an edit the rows show what the object holds: the edited length in its own form
// again ("30" typed, "30 mm" shown), the rows worked out from it (right edge, area) at
// once; rows that did not change are not shown anew, and nothing is rebuilt.
TEST_F(PropertiesPaneTest, AfterAnEditTheRowsShowWhatTheObjectHolds) {
  context.scale = 1;
  auto rect = std::make_unique<QRect>(CRect(0, 0, 200, 100), CDrawObj::shapeRectangle);
  CPropertiesPane::ShowObject(rect.get());
  ASSERT_EQ(Row(PROP_WIDTH).text, QUtilsConvert::FormatLengthInOneUnit(1, QNumber(200)));
  const CString areaBefore = Row(PROP_AREA).text;
  // Plays the editing layer for the width alone. At scale 1 the text "30" is read as 30 mm, which
  // is 300 tenths, and the rectangle becomes 300 wide with its left edge still at 0.
  context.apply = [](CDrawObj* obj, int id, const CString& value) {
    QNumber width;
    if (id == PROP_WIDTH && QUtilsConvert::String_2_Length_In_One_Unit(value, 1, width))
      obj->MoveTo(CRect(0, 0, width.ToInt_Rounded(), 100));
  };
  const int rebuilds = grid.rebuilds;
  grid.shown.clear();
  // With the left edge at 0, the width of 300 also puts the right edge at 300, and the area
  // becomes 300 * 100 = 30000. Left, top and colour keep their values and must not be shown again.
  pane.OnRowEdited(PROP_WIDTH, L"30");
  EXPECT_EQ(Row(PROP_WIDTH).text, QUtilsConvert::FormatLengthInOneUnit(1, QNumber(300)));
  EXPECT_EQ(Row(PROP_RIGHT).text, QUtilsConvert::FormatLengthInOneUnit(1, QNumber(300)));
  EXPECT_NE(Row(PROP_AREA).text, areaBefore);
  EXPECT_EQ(Row(PROP_AREA).text, QUtilsConvert::FormatArea(1, FormatString(L"%d", 300 * 100)));
  // Asks whether a row was shown at all; the order and the number of refreshes are left open.
  auto shown = [&](int id) { return std::count(grid.shown.begin(), grid.shown.end(), id) > 0; };
  EXPECT_TRUE(shown(PROP_WIDTH) && shown(PROP_RIGHT) && shown(PROP_AREA));
  EXPECT_FALSE(shown(PROP_LEFT) || shown(PROP_TOP) || shown(PROP_LINE_COLOR));
  EXPECT_EQ(grid.rebuilds, rebuilds);
  // Reading the object again must not look like a new selection: object and kind stay, so the next
  // edit still goes to the same place.
  EXPECT_EQ(pane.GetCurrentObject(), rect.get());
  EXPECT_EQ(pane.GetKind(), 1);

  // A multi-selection too: its common values again, whatever was typed (here one of the
  // two objects does not take the colour).
  auto other = std::make_unique<QRect>(CRect(0, 0, 50, 50), CDrawObj::shapeRectangle);
  other->SetLineColor(RGB(0, 0, 255));
  pane.RegisterBatch({rect.get(), other.get()});
  ASSERT_TRUE(Row(PROP_LINE_COLOR).unspecified);
  // The change is sent to both objects, but only the first takes it. After "00FF00" one is green
  // and the other still blue, so the row stays without a common value.
  context.apply = [&rect](CDrawObj* obj, int id, const CString& value) {
    if (id == PROP_LINE_COLOR && obj == rect.get()) obj->SetLineColor(QUtilsConvert::String2Color(value));
  };
  pane.OnRowEdited(PROP_LINE_COLOR, L"00FF00");
  EXPECT_EQ(rect->GetObjProps().m_lineColor, RGB(0, 255, 0));
  EXPECT_TRUE(Row(PROP_LINE_COLOR).unspecified) << "the two objects still differ";
  // The first object turns blue, the colour the second one has had all along, so the row gets a
  // common value although only one object changed.
  pane.OnRowEdited(PROP_LINE_COLOR, L"0000FF");
  EXPECT_FALSE(Row(PROP_LINE_COLOR).unspecified);
  EXPECT_EQ(Row(PROP_LINE_COLOR).colour, RGB(0, 0, 255));
}

// What is typed into a cell becomes the row's value, or is refused with what the row
// takes: it is never read as another number, and a refused text leaves the row as it was.
TEST_F(PropertiesPaneTest, TypedTextIsTheRowsValueOrRefusedWithWhatTheRowTakes) {
  // Five rows, one for each way of reading typed text. Their starting values matter too, since a
  // refused text must leave them as they are.
  PropertyRow angle;
  angle.kind = K::Number;
  angle.minimum = -1800;
  angle.maximum = 1799;
  PropertyRow tenths;
  tenths.kind = K::Number;
  // This flag lets a whole-number row accept a unit; the value is then turned into tenths of a
  // millimetre.
  tenths.length = true;
  PropertyRow decimal;
  decimal.kind = K::Real;
  decimal.real = 12.5;
  PropertyRow length;
  length.kind = K::Text;
  length.length = true;
  length.text = L"20 mm";
  PropertyRow name;
  name.kind = K::Text;
  // The message for a number out of range names the limits of the row, the smaller one first, so
  // it is put together here from the same translated pattern.
  const CString range = [] {
    CString m = Tr(L"ids_dlg_enter_integer_range");
    m.Replace(L"%1", L"-1800");
    m.Replace(L"%2", L"1799");
    return m;
  }();
  struct Case {
    const char* what;
    // Refers to one of the rows above, which many cases share. The loop works on a copy, so no
    // case sees the value typed in another.
    const PropertyRow& row;
    const wchar_t* typed;
    int scale;
    const wchar_t* value;  // ValueText after it, null: refused
    CString message;
  };
  // In the tenths row "2,5cm" is 25 mm and so 250, and "1 inch" is 25.4 mm and so 254. A bare
  // "2,5" there is refused and not rounded. 1800 is one above the limit of 1799, and "1.234,5" is
  // refused because it holds both separators.
  const Case cases[] = {
      {"a whole number", angle, L" 450 ", 0, L"450", {}},
      {"beyond the limits", angle, L"1800", 0, nullptr, range},
      {"a decimal in a whole-number row", angle, L"7,5", 0, nullptr, Tr(L"ids_dlg_enter_integer")},
      {"tenths of a millimetre", tenths, L"25", 0, L"25", {}},
      {"millimetres typed", tenths, L"25mm", 0, L"250", {}},
      {"millimetres with a blank", tenths, L"25 mm", 0, L"250", {}},
      {"centimetres with a comma", tenths, L"2,5cm", 0, L"250", {}},
      {"an inch", tenths, L"1 inch", 0, L"254", {}},
      {"a decimal without its unit", tenths, L"2,5", 0, nullptr, Tr(L"ids_dlg_enter_length_tenths")},
      {"an unknown unit", tenths, L"25 mmm", 0, nullptr, Tr(L"ids_dlg_enter_length_tenths")},
      {"a decimal comma", decimal, L"7,5", 0, L"7.5", {}},
      {"a decimal point", decimal, L"7.5", 0, L"7.5", {}},
      {"more digits than shown", decimal, L"0,1234", 0, L"0.1234", {}},
      {"a thousands point and a comma", decimal, L"1.234,5", 0, nullptr, Tr(L"ids_dlg_enter_number")},
      {"a number with a unit", decimal, L"7,5m", 0, nullptr, Tr(L"ids_dlg_enter_number")},
      {"letters", decimal, L"abc", 0, nullptr, Tr(L"ids_dlg_enter_number")},
      {"nothing", decimal, L"", 0, nullptr, Tr(L"ids_dlg_enter_number")},
      {"a bare number in the unit shown", length, L"30", 1, L"30", {}},
      {"a length with its unit", length, L"2,5cm", 1, L"2,5cm", {}},
      {"no length", length, L"30 apples", 1, nullptr, Tr(L"ids_dlg_enter_length")},
      {"any text in a text row", name, L"7,5 apples", 0, L"7,5 apples", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PropertyRow row = c.row;
    CString message;
    const bool read = row.ReadTyped(c.typed, c.scale, message);
    EXPECT_EQ(read, c.value != nullptr);
    // The message is compared for accepted texts too: it must stay empty then.
    EXPECT_EQ(message, c.message);
    // After a refusal the copy must still show what the row showed before the text was typed.
    EXPECT_EQ(row.ValueText(), c.value ? CString(c.value) : c.row.ValueText());
  }
}

TEST_F(PropertiesPaneTest, APendingEditLandsOnItsOwnObjectNeverOnTheNextSelected) {
  auto first = std::make_unique<QRect>(CRect(0, 0, 200, 100), CDrawObj::shapeRectangle);
  auto second = std::make_unique<QRect>(CRect(0, 0, 50, 50), CDrawObj::shapeEllipse);
  auto third = std::make_unique<QRect>(CRect(0, 0, 60, 60), CDrawObj::shapeEllipse);

  // One way of leaving the first object while an edit is still open in the grid.
  struct Step {
    const char* what;
    std::function<void()> next;
  };
  const Step steps[] = {
      {"another object shown", [&] { CPropertiesPane::ShowObject(second.get()); }},
      {"a multi-selection", [&] { pane.RegisterBatch({second.get(), third.get()}); }},
      {"the pane cleared", [&] { pane.Clear(); }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    CPropertiesPane::ShowObject(first.get());
    context.changes.clear();
    // Set after the first object is shown, so the edit belongs to it. The pane must commit before
    // it changes its object or batch; otherwise the colour would go to the next object, or to none
    // after Clear.
    grid.pending = std::make_pair(static_cast<int>(PROP_LINE_COLOR), CString(L"123456"));
    s.next();
    // Exactly one change: the edit is neither lost nor delivered twice.
    ASSERT_EQ(context.changes.size(), 1u);
    EXPECT_EQ(context.changes[0].obj, first.get());
    EXPECT_EQ(context.changes[0].text, CString(L"123456"));
  }

  // A value typed for a multi-selection goes to that selection, not to the next one.
  pane.RegisterBatch({first.get(), second.get()});
  context.changes.clear();
  grid.pending = std::make_pair(static_cast<int>(PROP_LINE_COLOR), CString(L"654321"));
  CPropertiesPane::ShowObject(third.get());
  // Both members of the old batch get the text and the third object gets nothing.
  ASSERT_EQ(context.changes.size(), 2u);
  EXPECT_EQ(context.changes[0].obj, first.get());
  EXPECT_EQ(context.changes[1].obj, second.get());
}

TEST_F(PropertiesPaneTest, ReusedWireAndLineValuesBecomeTheInitialOnes) {
  testutil::ResetSettingsWithoutProfile();
  // The settings are one shared instance, so the reuse switch is put back to 0 at the end for the
  // tests that follow.
  QSettings* settings = QSettings::GetInstance();
  auto wire = std::make_unique<CSpoj>();
  wire->AddPoint(CPoint(0, 0));
  wire->AddPoint(CPoint(100, 0));
  auto line = Polyline({CPoint(0, 0), CPoint(100, 0)}, CDrawObj::shapePolyline);
  auto rect = std::make_unique<QRect>(CRect(0, 0, 10, 10), CDrawObj::shapeRectangle);

  settings->SetReuseProps(0);
  CPropertiesPane::ShowObject(wire.get());
  // The present width is taken as the reference, so the check does not depend on a particular
  // default.
  const double wireWidth = settings->GetInitWireThickness();
  pane.OnRowEdited(PROP_LINE_WIDTH, L"37");
  EXPECT_EQ(settings->GetInitWireThickness(), wireWidth);

  settings->SetReuseProps(1);
  // The context has no apply here, so the wire itself never takes the 37. The initial width has to
  // come from the edit and not from the object afterwards.
  pane.OnRowEdited(PROP_LINE_WIDTH, L"37");
  pane.OnRowEdited(PROP_LINE_COLOR, L"112233");
  EXPECT_EQ(settings->GetInitWireThickness(), 37);
  EXPECT_EQ(settings->GetInitWireColor(), RGB(0x11, 0x22, 0x33));

  // A polyline has its own pair of initial values. The wire's 37 is checked again at the end to
  // show that the two pairs do not mix.
  CPropertiesPane::ShowObject(line.get());
  pane.OnRowEdited(PROP_LINE_WIDTH, L"12");
  pane.OnRowEdited(PROP_LINE_COLOR, L"445566");
  EXPECT_EQ(settings->GetInitLineThickness(), 12);
  EXPECT_EQ(settings->GetInitLineColor(), RGB(0x44, 0x55, 0x66));
  EXPECT_EQ(settings->GetInitWireThickness(), 37);

  // Other objects leave the initial values alone.
  CPropertiesPane::ShowObject(rect.get());
  pane.OnRowEdited(PROP_LINE_WIDTH, L"99");
  EXPECT_EQ(settings->GetInitLineThickness(), 12);
  settings->SetReuseProps(0);
}

TEST_F(PropertiesPaneTest, LineTypeButtonSetsTheTypeAndRecordsOneStep) {
  auto line = Polyline({CPoint(0, 0), CPoint(100, 0)}, CDrawObj::shapePolyline);
  CPropertiesPane::ShowObject(line.get());
  QLin dashed;
  dashed.Init(L"*dashed,-- -- --", L"A,10,-5");
  // Cancel changes nothing.
  pane.OnLineTypeButton();
  EXPECT_TRUE(context.checkpoints.empty());
  context.chosen = dashed;
  // The pane sets the line type on the object itself and does not send it through ChangeProperty,
  // as the context has no apply here and the object changes all the same. That is why it must also
  // ask for the checkpoint.
  pane.OnLineTypeButton();
  EXPECT_EQ(line->GetQLin().GetName(), dashed.GetName());
  EXPECT_EQ(Row(PROP_LINE_TYPE).text, dashed.GetName());
  ASSERT_EQ(context.checkpoints.size(), 1u);
  EXPECT_EQ(context.checkpoints[0], CString(L"props of an object changed"));
}

TEST_F(PropertiesPaneTest, SelectingAPointRowMarksItAndTheWireNameEditorOpensOnlyWhenThere) {
  auto wire = std::make_unique<CSpoj>();
  wire->AddPoint(CPoint(0, 0));
  wire->AddPoint(CPoint(100, 0));
  CPropertiesPane::ShowObject(wire.get());
  // Offset 3 is the distance from point 1 to point 2. The context is given the row id as it is,
  // not a point number.
  pane.OnRowSelected(PROP_FIRST_DYNAMIC + 3);
  EXPECT_EQ(context.highlighted.first, wire.get());
  EXPECT_EQ(context.highlighted.second, PROP_FIRST_DYNAMIC + 3);

  CPropertiesPane::OpenDefaultEditorStatic();
  // The expectation follows the pane: with a name row its editor opens, without one nothing does
  // and opened stays 0.
  EXPECT_EQ(grid.opened, pane.FindRow(PROP_WIRE_NAME) ? PROP_WIRE_NAME : 0);
  grid.opened = 0;
  auto rect = std::make_unique<QRect>(CRect(0, 0, 10, 10), CDrawObj::shapeRectangle);
  CPropertiesPane::ShowObject(rect.get());
  CPropertiesPane::OpenDefaultEditorStatic();
  EXPECT_EQ(grid.opened, 0);
}

// A wire's two switches (wire numbers, links) are check boxes ticked while they are on.
TEST_F(PropertiesPaneTest, AWiresSwitchesShowAsTickedBoxesWhileOn) {
  CSpoj wire(CRect(0, 0, 100, 0));
  wire.AddPoint(CPoint(0, 0));
  wire.AddPoint(CPoint(100, 0));
  // The wire registers itself with the pane directly, without ShowObject.
  wire.RegisterProps(&pane);
  EXPECT_EQ(Row(PROP_WIRE_SHOW_NUMBER).kind, K::Check);
  EXPECT_TRUE(Row(PROP_WIRE_SHOW_NUMBER).checked);
  EXPECT_TRUE(Row(PROP_WIRE_SHOW_LINKS).checked);
  // Only one of the two switches is turned off, so the checks below show that each box reads its
  // own flag.
  wire.SetWireShowLabel(false);
  wire.RegisterProps(&pane);
  EXPECT_FALSE(Row(PROP_WIRE_SHOW_NUMBER).checked);
  EXPECT_TRUE(Row(PROP_WIRE_SHOW_LINKS).checked);
}

TEST_F(PropertiesPaneTest, WithoutAGridWindowNothingIsRegistered) {
  // Set after the constructor attached the grid, so the pane has to ask whether the window exists
  // at the time of each call.
  grid.created = false;
  auto rect = std::make_unique<QRect>(CRect(0, 0, 10, 10), CDrawObj::shapeRectangle);
  CPropertiesPane::ShowObject(rect.get());
  pane.RegisterBatch({rect.get()});
  pane.Clear();
  EXPECT_TRUE(pane.GetCategories().empty());
  // Nothing shown, and nothing kept either: the objects may be deleted next.
  EXPECT_TRUE(pane.GetBatch().empty());
  EXPECT_EQ(grid.rebuilds, 0);
  EXPECT_FALSE(pane.IsActive());
}

// Uses no fixture, because the fixture's pane would already be registered and the first lines need
// a time when there is none.
TEST(PropertiesPaneStatics, DoNothingWithoutAPaneAndForgetAGonePane) {
  auto rect = std::make_unique<QRect>(CRect(0, 0, 10, 10), CDrawObj::shapeRectangle);
  EXPECT_EQ(CPropertiesPane::GetPropertyChanger(), nullptr);
  CPropertiesPane::ShowObject(rect.get());
  CPropertiesPane::OpenDefaultEditorStatic();
  {
    // The inner block ends the life of the pane, so the last check sees what its destructor leaves
    // behind.
    CPropertiesPane pane;
    EXPECT_EQ(CPropertiesPane::GetPropertyChanger(), &pane);
    FakeContext context;
    pane.SetContext(&context);
    context.diagram = true;
    CPropertiesPane::ShowObject(rect.get());  // no window: only the flag
    // The kind of view is noted even without a window, while the rows are not registered.
    EXPECT_TRUE(pane.IsSchematic());
  }
  // The destructor must take the pane out of the static pointer; otherwise the next static call
  // would go to a destroyed object.
  EXPECT_EQ(CPropertiesPane::GetPropertyChanger(), nullptr);
}

}  // namespace
