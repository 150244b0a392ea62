// A motor control circuit drawn on two pages of a new diagram from the starter library
// alone, as a new user draws it, printed to PDF: every page shows its filled title block,
// its reference grid and the numbers of its wires; the contactor is one row of the bill
// of materials; no two texts of a printed page overlap, no wire or cable runs across a
// text, and no cross-reference table runs across a wire, also when it grows. Copied into
// a new diagram, cabled and renumbered, it prints as clear, the cores' labels apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Clipboard.h"
#include "FakeDialogs.h"
#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "LogProbe.h"
#include "PdfWords.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "documents/QLayer.h"
#include "documents/QRefTable.h"
#include "documents/QSummInfo.h"
#include "drawing/CText.h"
#include "electrical/CElem.h"
#include "electrical/QAttribute.h"
#include "electrical/QCableSymbol.h"
#include "electrical/QLink.h"
#include "electrical/QSpojSegment.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsRefGrid.h"
#include "foundation/QSettingsSymbol.h"
#include "reports/QReportGridBom.h"
#include "reports/WireWithElemsRecord.h"
#include "shell/CAppCore.h"
#include "tools/CDrawTool.h"
#include "tools/PlaceTools.h"
#include "views/MissingTitleBlocks.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "../../common/reports/MemoryGrid.h"

namespace {

namespace fs = std::filesystem;
using testutil::ExpectNoTextsOverlap;
using testutil::Has;
using testutil::Page;
using testutil::PdfWords;
using testutil::Word;

// Tools > Cable.
constexpr UINT kCableCommand = 33086;

class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};


// Whether a page of the PDF (from 1) has ink within the band along its edges, the page
// drawn at 36 dots an inch: a frame or title block cut by the paper's edge runs into it.
bool InkAtTheEdges(const fs::path& pdf, int page, int band) {
  const fs::path out = pdf.string() + "-edge";
  const std::string command = "pdftoppm -r 36 -gray -singlefile -f " + std::to_string(page) + " -l " +
                              std::to_string(page) + " '" + pdf.string() + "' '" + out.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out.string() + ".pgm", std::ios::binary);
  std::string magic;
  int width = 0, height = 0, top = 0;
  in >> magic >> width >> height >> top;
  in.get();
  EXPECT_EQ(magic, "P5");
  std::vector<unsigned char> grey(static_cast<size_t>(width) * height);
  in.read(reinterpret_cast<char*>(grey.data()), static_cast<std::streamsize>(grey.size()));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((x < band || y < band || x >= width - band || y >= height - band) && grey[y * width + x] < 160) return true;
  return false;
}

// Whether the segment crosses the rectangle's inside.
bool Crosses(CPoint p, CPoint q, const CRect& r) {
  for (int i = 0; i <= 64; ++i) {
    const CPoint s(p.x + (q.x - p.x) * i / 64, p.y + (q.y - p.y) * i / 64);
    if (s.x > r.left && s.x < r.right && s.y > r.top && s.y < r.bottom) return true;
  }
  return false;
}

// No cross-reference table of a page runs across a wire of its page.
void ExpectNoTableAcrossAWire(QCollectionPages& pages) {
  for (int p = 0; p < pages.GetCount(); ++p) {
    std::vector<CSpoj*> wires;
    pages[p]->GetAllWires(wires);
    std::vector<CElem*> symbols;
    pages[p]->GetAllCElems(symbols);
    for (const CElem* symbol : symbols) {
      const auto* table = dynamic_cast<const QRefTable*>(symbol->GetRefTable());
      if (!table) continue;
      CRect r = const_cast<QRefTable*>(table)->GetPosition();
      r.NormalizeRect();
      for (CSpoj* wire : wires)
        for (int k = 1; k < wire->GetPointsCount(); ++k)
          EXPECT_FALSE(Crosses(wire->GetPoint(k - 1).ToCPoint(), wire->GetPoint(k).ToCPoint(), r))
              << ToUtf8(symbol->GetRefText()) << "'s table across wire " << ToUtf8(wire->GetWireName());
    }
  }
}

// Where a page's document point lands on the printed page, in points: a scale and an
// offset per axis, fitted to the symbols' references that the page prints once each.
struct PdfMapping {
  double sx = 0, ox = 0, sy = 0, oy = 0;
  double X(double x) const { return sx * x + ox; }
  double Y(double y) const { return sy * y + oy; }
};

PdfMapping MappingOf(const Page& page, QDocSxe& model) {
  std::vector<CElem*> symbols;
  model.GetAllCElems(symbols);
  std::vector<std::pair<CPoint, std::pair<double, double>>> pairs;
  for (const CElem* symbol : symbols) {
    const auto ref = symbol->GetAttributeByName(L"_ref");
    if (!ref || !ref->GetLabel() || !ref->GetLabel()->Is_Visible_And_Not_Empty() || ref->GetLabel()->GetAngle())
      continue;
    const std::string text = ToUtf8(ref->GetLabel()->GetText());
    const auto count = std::count_if(page.words.begin(), page.words.end(), [&](const Word& w) { return w.text == text; });
    if (count != 1) continue;
    const Word& w = *std::find_if(page.words.begin(), page.words.end(), [&](const Word& x) { return x.text == text; });
    CRect r = ref->GetLabel()->GetPosition();
    r.NormalizeRect();
    pairs.push_back({r.CenterPoint(), {(w.xMin + w.xMax) / 2, (w.yMin + w.yMax) / 2}});
  }
  PdfMapping m;
  EXPECT_GE(pairs.size(), 3u) << "references to fit the mapping to";
  if (pairs.size() < 2) return m;
  // Least squares, one axis at a time.
  auto fit = [&](bool x, double& scale, double& offset) {
    double n = 0, sm = 0, sp = 0, smm = 0, smp = 0;
    for (const auto& [model, printed] : pairs) {
      const double a = x ? model.x : model.y, b = x ? printed.first : printed.second;
      n += 1, sm += a, sp += b, smm += a * a, smp += a * b;
    }
    scale = (n * smp - sm * sp) / (n * smm - sm * sm);
    offset = (sp - scale * sm) / n;
  };
  fit(true, m.sx, m.ox);
  fit(false, m.sy, m.oy);
  // Every reference lies where the mapping says, within a point.
  for (const auto& [model, printed] : pairs) {
    EXPECT_NEAR(m.X(model.x), printed.first, 1.0);
    EXPECT_NEAR(m.Y(model.y), printed.second, 1.0);
  }
  return m;
}

// Whether the segment from (x1, y1) to (x2, y2) passes through the inside of the box.
bool SegmentCrossesBox(double x1, double y1, double x2, double y2, double left, double top, double right,
                       double bottom) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  for (const auto& [p, q] : {std::pair{-dx, x1 - left}, {dx, right - x1}, {-dy, y1 - top}, {dy, bottom - y1}}) {
    if (p == 0) {
      if (q <= 0) return false;
      continue;
    }
    const double r = q / p;
    if (p < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 >= t1) return false;
  }
  return true;
}

// No wire and no cable stroke of the page runs through a printed text: the box of each
// word less a point at either end (the glyphs' bearings and the fit's slack) and a
// third of one at the top and the bottom (a stroke between the rows of a table runs
// through it). A wire's own number stands over it, on a blank that breaks the stroke.
void ExpectNoStrokeAcrossAText(const Page& page, QDocSxe& model) {
  const PdfMapping m = MappingOf(page, model);
  struct Stroke {
    CPoint from, to;
    std::string name, number;
  };
  std::vector<Stroke> strokes;
  std::vector<CSpoj*> wires;
  model.GetAllWires(wires);
  for (CSpoj* wire : wires)
    for (int k = 1; k < wire->GetPointsCount(); ++k)
      strokes.push_back({wire->GetPoint(k - 1).ToCPoint(), wire->GetPoint(k).ToCPoint(),
                         "wire " + ToUtf8(wire->GetWireName()), ToUtf8(wire->GetWireName())});
  std::vector<QCableSymbol*> cables;
  model.GetAllCableSymbols(cables);
  for (QCableSymbol* cable : cables) {
    CPoint a, b;
    cable->Position2EndPoints(a, b);
    strokes.push_back({a, b, "cable " + ToUtf8(cable->GetName()), std::string()});
  }
  ASSERT_FALSE(strokes.empty());
  for (const Word& w : page.words)
    for (const Stroke& s : strokes)
      if (s.number.empty() || w.text != s.number) EXPECT_FALSE(SegmentCrossesBox(m.X(s.from.x), m.Y(s.from.y), m.X(s.to.x), m.Y(s.to.y), w.xMin + 1,
                                                                w.yMin + 0.3, w.xMax - 1, w.yMax - 0.3))
          << s.name << " across \"" << w.text << "\" (" << w.xMin << "," << w.yMin << " to " << w.xMax << ","
          << w.yMax << ")";
}

class StarterDiagramPrintTest : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    FreshSettingsTest::SetUp();
    QSettings::GetInstance()->SetLibPath(FileSys::ToStoredPath(testutil::SourceDir() / "library"));
    ASSERT_TRUE(doc.OnNewDocument());
    doc.AddView(&view);
    view.SetWindow(&window);
    view.OnInitialUpdate();
  }
  void TearDown() override {
    CAppCore::SetSymbolPath(CString());
    view.SetWindow(nullptr);
    doc.RemoveView(&view);
    FreshSettingsTest::TearDown();
  }
  // Places the library symbol with its centre at the point.
  CElem* Place(const wchar_t* relative, CPoint at) {
    CAppCore::SetSymbolPath(CString(L"IEC\\") + relative);
    auto* symbol = dynamic_cast<CElem*>(doc.InsertElem(0, CRect(at, at)));
    EXPECT_NE(symbol, nullptr) << ToUtf8(CString(relative));
    return symbol;
  }
  // A wire through the points, as the wire tool adds it.
  void Wire(std::initializer_list<CPoint> points) {
    auto* wire = new CSpoj();
    for (const CPoint& p : points) wire->AddPoint(p);
    doc.AddWire(wire);
  }
  // The n-th pin of the symbol (from 1).
  static CPoint Pin(CElem* symbol, int n) {
    std::vector<CPoint> pins;
    symbol->GetVyvody(pins);
    return n >= 1 && n <= static_cast<int>(pins.size()) ? pins[n - 1] : CPoint(0, 0);
  }
  // A vertical wire from pin a down to pin b, turning at the height given (the middle
  // when none is) when they are not one above the other.
  void Connect(CPoint a, CPoint b, int turnAt = 0) {
    if (a.x == b.x) {
      Wire({a, b});
    } else {
      const int y = turnAt ? turnAt : (a.y + b.y) / 2 / 20 * 20;
      Wire({a, CPoint(a.x, y), CPoint(b.x, y), b});
    }
  }

  // The motor control circuit on two pages of the diagram, as a new user draws it.
  void DrawMotorCircuit() {
    // Page 2, drawn first: the control circuit with the stop and start buttons and the
    // coil, lamps behind the auxiliary contacts.
    ASSERT_EQ(doc.AddPageByName(L"2"), 1);
    doc.SetCurrentPage(1, false);
    in = Place(L"Terminals\\Terminal.zdg", CPoint(600, 420));
    stop = Place(L"Contacts\\Push buttons\\Push button NC.zdg", CPoint(600, 640));
    start = Place(L"Contacts\\Push buttons\\Push button NO.zdg", CPoint(600, 880));
    coil = Place(L"Coils and relays\\Contactor coil.zdg", CPoint(600, 1160));
    running = Place(L"Contacts\\NO contact.zdg", CPoint(1100, 640));
    stopped = Place(L"Contacts\\NC contact.zdg", CPoint(1600, 640));
    lampOn = Place(L"Signalling\\Indicator lamp.zdg", CPoint(1100, 1160));
    lampOff = Place(L"Signalling\\Indicator lamp.zdg", CPoint(1600, 1160));
    ASSERT_TRUE(in && stop && start && coil && running && stopped && lampOn && lampOff);
    Wire({CPoint(600, 260), Pin(in, 1)});
    Connect(Pin(in, 2), Pin(stop, 1));
    Connect(Pin(stop, 2), Pin(start, 1));
    Connect(Pin(start, 2), Pin(coil, 1));
    // The coil's return runs left just below it, under the column of its labels, and up
    // the left side.
    Wire({Pin(coil, 2), CPoint(600, 1240), CPoint(300, 1240), CPoint(300, 260)});
    for (CElem* contact : {running, stopped}) Wire({CPoint(Pin(contact, 1).x, 260), Pin(contact, 1)});
    Connect(Pin(running, 2), Pin(lampOn, 1));
    Connect(Pin(stopped, 2), Pin(lampOff, 1));
    for (CElem* lamp : {lampOn, lampOff}) Wire({Pin(lamp, 2), CPoint(Pin(lamp, 2).x, 1400)});

    // Page 1: the power circuit with the breaker, the main contacts, terminals and the motor.
    doc.SetCurrentPage(0, false);
    breaker = Place(L"Protection\\Circuit breaker 3-pole.zdg", CPoint(800, 500));
    main = Place(L"Main contacts\\Main contact 3-pole.zdg", CPoint(800, 800));
    strip = Place(L"Terminals\\Terminal strip 4.zdg", CPoint(820, 1080));
    motor = Place(L"Motors\\Motor 3-phase.zdg", CPoint(820, 1400));
    ASSERT_TRUE(breaker && main && strip && motor);
    for (int p = 1; p <= 3; ++p) {
      const CPoint top = Pin(breaker, 2 * p - 1);
      Wire({CPoint(top.x, 300), top});
      Connect(Pin(breaker, 2 * p), Pin(main, 2 * p - 1));
      Connect(Pin(main, 2 * p), Pin(strip, 2 * p - 1));
      // The phases spread out to the motor's wider terminals halfway down.
      Connect(Pin(strip, 2 * p), Pin(motor, p));
    }
    Connect(Pin(strip, 8), Pin(motor, 4));
  }

  // A cable across page 1's four wires just below the terminal strip.
  void CableBelowTheStrip() {
    doc.SetCurrentPage(0, false);
    const int below = Pin(strip, 2).y + 40;
    const CPoint from(Pin(strip, 2).x - 60, below), to(Pin(strip, 8).x + 60, below);
    std::vector<QSpojSegment> crossed;
    doc.GetCrossedSpojSegments(crossed, from, to);
    ASSERT_EQ(crossed.size(), 4u);
    ASSERT_NE(doc.AddCableSymbol(from.x, below, to.x, true, crossed), nullptr);
  }
  // The lines of the netlist, each a node of the diagram.
  std::set<std::string> Nets() const {
    const std::string text = ToUtf8(doc.GetCollectionPages()->GetNetList(L"missing", L"duplicate", L"fix"));
    std::set<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) lines.insert(line);
    return lines;
  }
  // The references a netlist line names ("-Q1 2 -K1.3 1": -Q1 and -K1.3).
  static std::vector<std::string> Refs(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> refs;
    for (std::string ref, pin; in >> ref >> pin;) refs.push_back(ref);
    return refs;
  }
  // The references of the page's symbols, in drawing order.
  std::vector<CString> References(int page) const {
    std::vector<CElem*> symbols;
    (*doc.GetCollectionPages())[page]->GetAllCElems(symbols);
    std::vector<CString> refs;
    for (const CElem* symbol : symbols) refs.push_back(symbol->GetRefText());
    return refs;
  }

  // Pages pane > Add a report page, behind the two drawing pages: the bill of materials and
  // the lists of wires, terminals, cables and pages.
  void AddReportPages() {
    int after = 1;
    for (TypesOfPages type : {PAGE_TYPE_BOM, PAGE_TYPE_LOW, PAGE_TYPE_LOT, PAGE_TYPE_LOC, PAGE_TYPE_LOP})
      ASSERT_GE(after = doc.AddSpecialPage(type, after), 0);
  }

  // Tools > Cable dragged across the four wires just below the terminal strip (below
  // its lower pins by that much), the cores named by colour in the cable's dialog.
  static void CableBelow(QSxeView& onView, CElem* terminals, FakeDialogs& dialogs, int belowPins = 40) {
    dialogs.cableSymbol = [](CableSymbolDialog& d) {
      const wchar_t* colours[] = {L"BN", L"BK", L"GY", L"BU"};
      for (size_t i = 0; i < d.crossed.size() && i < 4; ++i)
        d.attributes->ReplaceOrAdd(std::make_shared<QAttribute>(FormatString(L"_c%d", static_cast<int>(i + 1)),
                                                                colours[i], true, CString()));
      return true;
    };
    auto client = [&](CPoint p) {
      onView.DocToClient(p);
      return p;
    };
    std::vector<CPoint> stripPins;
    terminals->GetVyvody(stripPins);
    ASSERT_EQ(stripPins.size(), 8u);
    const int below = stripPins[1].y + belowPins;
    onView.ExecuteCommand(kCableCommand);
    const CPoint from(stripPins[1].x - 60, below), to(stripPins[7].x + 60, below + 2);
    onView.OnMouseMove(0, client(from));
    onView.OnLButtonDown(MK_LBUTTON, client(from));
    onView.OnMouseMove(MK_LBUTTON, client(CPoint((from.x + to.x) / 2, below)));
    onView.OnMouseMove(MK_LBUTTON, client(to));
    onView.OnLButtonUp(0, client(to));
    onView.ExecuteCommand(Tools::kCmdEscape);
  }

  testutil::TempDir dir;
  FakeShellUi ui;
  FakeViewWindow window{800, 600};
  Diagram doc;
  QSxeView view;
  CElem *in = nullptr, *stop = nullptr, *start = nullptr, *coil = nullptr, *running = nullptr, *stopped = nullptr,
        *lampOn = nullptr, *lampOff = nullptr, *breaker = nullptr, *main = nullptr, *strip = nullptr,
        *motor = nullptr;
};

TEST_F(StarterDiagramPrintTest, AMotorControlCircuitPrintsAsAWorkshopDocument) {
  QCollectionPages* pages = doc.GetCollectionPages();
  // File > Properties offers the title block's fields; what the user types there.
  QSummInfo* summary = pages->GetSummInfo();
  for (const wchar_t* field : {L"project", L"drawing", L"drawing no", L"company", L"checked by", L"revision"})
    EXPECT_EQ(summary->GetFields().count(field), 1u) << ToUtf8(CString(field));
  summary->SetElement(L"project", L"Conveyor");
  summary->SetElement(L"drawing", L"Motor control");
  summary->SetElement(L"drawing no", L"E-100");
  summary->SetElement(L"company", L"Hall");
  summary->SetElement(L"author", L"Novak");
  summary->SetElement(L"checked by", L"Dvorak");
  summary->SetElement(L"date", L"2026-12-15");
  summary->SetElement(L"revision", L"B");
  EXPECT_TRUE(MissingTitleBlocks(*pages).empty());

  DrawMotorCircuit();
  ASSERT_FALSE(HasFatalFailure());

  EXPECT_EQ(coil->GetRefText(), L"-K1");
  EXPECT_EQ(running->GetRefText(), L"-K1.1");
  EXPECT_EQ(stopped->GetRefText(), L"-K1.2");
  EXPECT_EQ(main->GetRefText(), L"-K1.3");

  // Edit > Renumber Wires with three digits, so the wire numbers read apart from the rest.
  doc.RenumberWires(0, true, 3);
  pages->SetupSymbolsLinks();

  ExpectNoTableAcrossAWire(*pages);

  // One row of the bill of materials per device, with its default settings.
  QReportGridBom bom;
  testutil::MemoryGrid grid;
  bom.ReloadFromDoc(pages, false);
  bom.RefreshGrid(pages, &grid, false);
  std::map<std::wstring, int> rows;
  const auto texts = grid.Texts();
  for (size_t r = 1; r < texts.size(); ++r)
    for (const CString& cell : texts[r])
      if (cell.Left(1) == L"-") ++rows[cell.str()];
  for (const wchar_t* device : {L"-Q1", L"-K1", L"-M1", L"-S1", L"-S2", L"-P1", L"-P2"})
    EXPECT_EQ(rows[device], 1) << ToUtf8(CString(device));
  EXPECT_EQ(rows.count(L"-K1.1") + rows.count(L"-K1.2") + rows.count(L"-K1.3"), 0u);

  const fs::path pdf = dir / "motor.pdf";
  CString error;
  ASSERT_TRUE(view.PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
  const std::vector<Page> printed = PdfWords(pdf);
  ASSERT_EQ(printed.size(), 2u);
  for (size_t p = 0; p < printed.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Page& page = printed[p];
    // The title block, filled.
    for (const char* value : {"Conveyor", "Motor", "control", "E-100", "Hall", "Novak", "Dvorak", "2026-12-15"})
      EXPECT_TRUE(Has(page, value)) << value;
    std::string all = " ";
    for (const Word& w : page.words) all += w.text + " ";
    EXPECT_NE(all.find(" " + std::to_string(p + 1) + " / 2 "), std::string::npos) << "page number";
    // The reference grid: row letters down the left edge, column numbers along the top.
    for (const char* label : {"A", "B", "C"}) {
      const auto at = std::find_if(page.words.begin(), page.words.end(),
                                   [&](const Word& w) { return w.text == label && w.xMax < 50; });
      EXPECT_NE(at, page.words.end()) << "row " << label;
    }
    EXPECT_TRUE(std::any_of(page.words.begin(), page.words.end(),
                            [](const Word& w) { return w.text == "2" && w.yMax < 50; }))
        << "column 2";
    // Wire numbers.
    EXPECT_TRUE(std::any_of(page.words.begin(), page.words.end(),
                            [](const Word& w) { return std::regex_match(w.text, std::regex(R"(0\d\d)")); }));
    // Texts that run into each other on one line read as one word: no word is two
    // numbers run together.
    for (const Word& w : page.words) EXPECT_FALSE(std::regex_match(w.text, std::regex(R"(\d{4,})"))) << w.text;
    ExpectNoTextsOverlap(page);
    ExpectNoStrokeAcrossAText(page, *(*pages)[static_cast<int>(p)]);
  }
  // The coil's table names the main contacts on page 1 with their zone, which the grid
  // shows; the main contacts point back to the coil on page 2.
  auto names = [](const Page& page, const char* pattern) {
    return std::any_of(page.words.begin(), page.words.end(),
                       [&](const Word& w) { return std::regex_match(w.text, std::regex(pattern)); });
  };
  EXPECT_TRUE(names(printed[1], R"(-K1\.3/1\.[A-Z]\d+)"));
  EXPECT_TRUE(names(printed[0], R"(-K1/2\.[A-Z]\d+)"));
}

// The circuit copied page by page into a new diagram (select all, copy, paste, a click to
// drop it), a cable drawn across the wires just below the terminal strip and the wires
// renumbered: the pasted symbols keep their tables where they stood beside them, and the
// print shows no texts over each other and no wire number across the cable.
TEST_F(StarterDiagramPrintTest, TheCircuitCopiedIntoANewDiagramCabledAndRenumberedPrintsClear) {
  MemoryClipboard clipboard;
  IClipboard::Install(&clipboard);
  FakeDialogs dialogs;
  DrawMotorCircuit();
  ASSERT_FALSE(HasFatalFailure());
  doc.GetCollectionPages()->SetupSymbolsLinks();
  // Where each table stood beside its symbol on the original pages.
  auto tableOffset = [](const CElem* symbol) {
    const CRect t = symbol->GetRefTable() ? symbol->GetRefTable()->GetPosition() : CRect(0, 0, 0, 0);
    const CPoint c = symbol->GetPosition().CenterPoint();
    return CPoint(t.left - c.x, t.top - c.y);
  };
  for (const CElem* symbol : {coil, running, stopped, main})
    ASSERT_NE(symbol->GetRefTable(), nullptr) << ToUtf8(symbol->GetRefText());

  Diagram copy;
  ASSERT_TRUE(copy.OnNewDocument());
  ASSERT_EQ(copy.AddPageByName(L"2"), 1);
  QSxeView copyView;
  FakeViewWindow copyWindow{800, 600};
  copy.AddView(&copyView);
  copyView.SetWindow(&copyWindow);
  copyView.OnInitialUpdate();
  copyView.m_bViewActive = 1;
  auto client = [&](CPoint p) {
    copyView.DocToClient(p);
    return p;
  };
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    doc.SetCurrentPage(p, false);
    view.ExecuteCommand(QCommonView::kCmdSelectAll);
    int count = 0;
    const CRect copied = view.GetSelectionRect(&count);
    ASSERT_GT(count, 0);
    view.ExecuteCommand(QCommonView::kCmdCopy);
    copy.SetCurrentPage(p, false);
    // Pasted under the pointer, carried a little up and to the left, dropped by a click.
    const CPoint at = copied.CenterPoint() + CSize(-40, -60);
    copyWindow.pointer = client(copied.CenterPoint());
    copyView.ExecuteCommand(QCommonView::kCmdPaste);
    ASSERT_TRUE(Tools::QPasteTool::m_bPasting);
    copyView.OnMouseMove(0, client(at));
    copyView.OnLButtonDown(MK_LBUTTON, client(at));
    copyView.OnLButtonUp(0, client(at));
    ASSERT_FALSE(Tools::QPasteTool::m_bPasting);
  }
  // Each pasted symbol (in the order of the originals on their page) has its table, when
  // it has one, where the original has it.
  QCollectionPages* pages = copy.GetCollectionPages();
  CElem* pastedStrip = nullptr;
  int tables = 0;
  for (int p = 0; p < 2; ++p) {
    std::vector<CElem*> originals, copies;
    (*doc.GetCollectionPages())[p]->GetAllCElems(originals);
    (*pages)[p]->GetAllCElems(copies);
    ASSERT_EQ(originals.size(), copies.size());
    for (size_t i = 0; i < copies.size(); ++i) {
      if (originals[i] == strip) pastedStrip = copies[i];
      if (!originals[i]->GetRefTable() || !copies[i]->GetRefTable()) continue;
      ++tables;
      EXPECT_EQ(tableOffset(copies[i]), tableOffset(originals[i])) << ToUtf8(copies[i]->GetRefText()) << "'s table";
    }
  }
  EXPECT_GE(tables, 3) << "the coil and its two contacts";

  // A cable across the four wires just below the terminal strip, its cores named by colour.
  ASSERT_NE(pastedStrip, nullptr);
  copy.SetCurrentPage(0, false);
  CableBelow(copyView, pastedStrip, dialogs);
  ASSERT_FALSE(HasFatalFailure());
  std::vector<QCableSymbol*> cables;
  pages->GetAllCableSymbols(cables);
  ASSERT_EQ(cables.size(), 1u);

  // Edit > Renumber Wires.
  dialogs.renumberWires = [](QSxeDoc& d) { d.RenumberWires(0, true, 2); };
  copyView.ExecuteCommand(QSxeDoc::kCmdRenumberWires);

  ExpectNoTableAcrossAWire(*pages);
  // No wire number runs across the cable's stroke.
  CPoint a, b;
  cables[0]->Position2EndPoints(a, b);
  std::vector<CSpoj*> wires;
  (*pages)[0]->GetAllWires(wires);
  int numbers = 0;
  for (CSpoj* wire : wires) {
    for (CSpoj::Wire_Label* label : {&wire->GetLabelFirst(), &wire->GetLabelMiddle(), &wire->GetLabelLast()}) {
      if (label->IsEmpty()) continue;
      ++numbers;
      // The box turned about its centre.
      CRect r = label->GetPosition();
      r.NormalizeRect();
      if (label->GetAngle() % 1800 != 0) {
        const CPoint c = r.CenterPoint();
        r = CRect(c.x - r.Height() / 2, c.y - r.Width() / 2, c.x + r.Height() / 2, c.y + r.Width() / 2);
      }
      r.InflateRect(2, 2);
      EXPECT_FALSE(Crosses(a, b, r)) << "wire number " << ToUtf8(wire->GetWireName()) << " across the cable";
    }
  }
  EXPECT_GT(numbers, 0);

  const fs::path pdf = dir / "copied.pdf";
  CString error;
  ASSERT_TRUE(copyView.PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
  const std::vector<Page> printed = PdfWords(pdf);
  ASSERT_EQ(printed.size(), 2u);
  for (size_t p = 0; p < printed.size(); ++p) {
    SCOPED_TRACE("printed page " + std::to_string(p + 1));
    std::string all;
    for (const Word& w : printed[p].words) all += w.text;
    for (const char* core : {"BN", "BK", "GY", "BU"}) EXPECT_EQ(p == 0, all.find(core) != std::string::npos) << core;
    // Each core's label a word of its own: labels run together read as one word.
    if (p == 0)
      for (const char* core : {"BN", "BK", "GY", "BU"}) EXPECT_TRUE(Has(printed[p], core)) << core;
    ExpectNoTextsOverlap(printed[p]);
    ExpectNoStrokeAcrossAText(printed[p], *(*pages)[static_cast<int>(p)]);
  }
  copyView.SetWindow(nullptr);
  copy.RemoveView(&copyView);
  IClipboard::Install(nullptr);
}

// A title block whose file is not found is said, in the status bar and the log, once when
// the diagram is made and once when it prints; the pages print without it.
TEST_F(StarterDiagramPrintTest, AMissingTitleBlockIsSaidWhenTheDiagramIsMadeAndWhenItPrints) {
  const CString missing = QSettings::GetInstance()->GetTbPath() + L"\\gone.kbx";
  QSettings::GetInstance()->SetDefaultTb(L"gone.kbx");
  const std::string source = ToUtf8(CString(QSxeDoc::kLogSource));
  auto said = [&] {
    return std::count_if(ui.statuses.begin(), ui.statuses.end(),
                         [](const FakeShellUi::Status& s) { return s.text.Find(L"gone.kbx") >= 0; });
  };
  const int logged = testutil::LogRecordsFrom(source);
  Diagram other;
  ASSERT_TRUE(other.OnNewDocument());
  EXPECT_EQ(MissingTitleBlocks(*other.GetCollectionPages()), std::vector<CString>{missing});
  other.AddPageByName(L"2");
  EXPECT_EQ(said(), 1);
  EXPECT_EQ(testutil::LogRecordsFrom(source), logged + 1);

  QSxeView otherView;
  FakeViewWindow otherWindow{800, 600};
  other.AddView(&otherView);
  otherView.SetWindow(&otherWindow);
  otherView.OnInitialUpdate();
  // Its window opens with a clear status bar and names the block again, unlogged.
  EXPECT_EQ(said(), 2);
  EXPECT_EQ(testutil::LogRecordsFrom(source), logged + 1);
  const fs::path pdf = dir / "without.pdf";
  CString error;
  EXPECT_TRUE(otherView.PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
  EXPECT_EQ(PdfWords(pdf).size(), 2u);
  // Once for the print, not once a page.
  EXPECT_EQ(said(), 3);
  EXPECT_EQ(testutil::LogRecordsFrom(source), logged + 2);
  otherView.SetWindow(nullptr);
  other.RemoveView(&otherView);
}

// The circuit's five report pages print with the diagram's title block whole, inside
// the paper and as far from its right and bottom edges as on the drawing pages: a report
// page takes the orientation its title block fits (standard9, drawn for landscape, turns
// the A4 reports; the portrait block leaves them upright), and a block too large for the
// report paper either way (A3 on A4) is drawn smaller to fit.
TEST_F(StarterDiagramPrintTest, ReportPagesPrintTheirWholeTitleBlockInsideThePaper) {
  DrawMotorCircuit();
  ASSERT_FALSE(HasFatalFailure());
  doc.RenumberWires(0, true, 3);
  AddReportPages();
  ASSERT_FALSE(HasFatalFailure());
  QCollectionPages* pages = doc.GetCollectionPages();
  struct Case {
    const wchar_t* block;
    bool landscape;
    bool asDrawn;  // the block's place as on the drawing pages
  };
  for (const Case& c : {Case{L"standard9.kbx", true, true}, Case{L"A4 portrait.kbx", false, true},
                        Case{L"A3.kbx", true, false}}) {
    SCOPED_TRACE(ToUtf8(CString(c.block)));
    pages->GetKbxPosition()->ReloadFromPath(QSettings::GetInstance()->GetTbPath() + L"\\" + c.block,
                                            pages->GetRepository());
    pages->ResetTbCache();
    const fs::path pdf = dir / "reports.pdf";
    CString error;
    ASSERT_TRUE(view.PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
    // A report as long as the bill of materials may take two pages above the A3 block.
    const std::vector<Page> printed = PdfWords(pdf);
    ASSERT_GE(printed.size(), 7u);
    auto company = [](const Page& page) {
      return std::find_if(page.words.begin(), page.words.end(), [](const Word& w) { return w.text == "Company"; });
    };
    // On the A4 drawing pages the A3 block does not fit: its place there is no measure.
    ASSERT_TRUE(!c.asDrawn || company(printed[0]) != printed[0].words.end());
    const Word drawn = c.asDrawn ? *company(printed[0]) : Word{};
    for (size_t p = 2; p < printed.size(); ++p) {
      SCOPED_TRACE("report page " + std::to_string(p + 1));
      const Page& page = printed[p];
      EXPECT_EQ(page.width > page.height, c.landscape);
      // The frame's lines too: a block cut by the paper leaves its lines at the edge.
      EXPECT_FALSE(InkAtTheEdges(pdf, static_cast<int>(p) + 1, 3));
      const auto block = company(page);
      ASSERT_NE(block, page.words.end()) << "the title block";
      for (const Word& w : page.words) {
        EXPECT_GE(w.xMin, 0.0) << w.text;
        EXPECT_GE(w.yMin, 0.0) << w.text;
        EXPECT_LE(w.xMax, page.width) << w.text;
        EXPECT_LE(w.yMax, page.height) << w.text;
      }
      if (!c.asDrawn) continue;
      EXPECT_NEAR(page.width - block->xMin, printed[0].width - drawn.xMin, 1.0);
      EXPECT_NEAR(page.height - block->yMin, printed[0].height - drawn.yMin, 1.0);
    }
  }
}

// The motor circuit, cabled and numbered, with its five report pages, printed as the
// workshop gets it: every page shows its frame and title block whole on the paper, no
// two texts of a page overlap, and no wire or cable runs through a text.
TEST_F(StarterDiagramPrintTest, TheCircuitWithItsReportPagesPrintsWholeAndClear) {
  FakeDialogs dialogs;
  DrawMotorCircuit();
  ASSERT_FALSE(HasFatalFailure());
  view.m_bViewActive = 1;
  doc.SetCurrentPage(0, false);
  CableBelow(view, strip, dialogs);
  ASSERT_FALSE(HasFatalFailure());
  QCollectionPages* pages = doc.GetCollectionPages();
  std::vector<QCableSymbol*> cables;
  pages->GetAllCableSymbols(cables);
  ASSERT_EQ(cables.size(), 1u);
  doc.RenumberWires(0, true, 3);
  pages->SetupSymbolsLinks();
  AddReportPages();
  ASSERT_FALSE(HasFatalFailure());

  const fs::path pdf = dir / "workshop.pdf";
  CString error;
  ASSERT_TRUE(view.PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
  const std::vector<Page> printed = PdfWords(pdf);
  ASSERT_GE(printed.size(), 7u);
  for (size_t p = 0; p < printed.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Page& page = printed[p];
    EXPECT_TRUE(Has(page, "Company")) << "the title block";
    EXPECT_FALSE(InkAtTheEdges(pdf, static_cast<int>(p) + 1, 3)) << "a frame or block cut by the paper";
    for (const Word& w : page.words)
      EXPECT_TRUE(w.xMin >= 0 && w.yMin >= 0 && w.xMax <= page.width && w.yMax <= page.height) << w.text;
    ExpectNoTextsOverlap(page);
    if (p < 2) ExpectNoStrokeAcrossAText(page, *(*pages)[static_cast<int>(p)]);
  }
}

// The circuit's two pages, numbered and cabled, each copied and pasted as a new page: a
// pasted page is a circuit of its own. Every net of the diagram stays as it was, and each
// net added names only the pasted symbols: the wires took new numbers, the cable a new
// name, the devices new references; the main contact pasted without its coil stays that
// coil's, with a number of its own.
TEST_F(StarterDiagramPrintTest, APastedPageAddsACircuitOfItsOwnToTheNetlist) {
  MemoryClipboard clipboard;
  IClipboard::Install(&clipboard);
  struct Uninstall {
    ~Uninstall() { IClipboard::Install(nullptr); }
  } uninstall;
  DrawMotorCircuit();
  ASSERT_FALSE(HasFatalFailure());
  doc.RenumberWires(0, true, 3);
  CableBelowTheStrip();
  ASSERT_FALSE(HasFatalFailure());
  QCollectionPages* pages = doc.GetCollectionPages();
  const std::set<std::string> before = Nets();
  ASSERT_GE(before.size(), 10u);
  std::set<std::string> original;
  for (int p = 0; p < 2; ++p)
    for (const CString& ref : References(p)) original.insert(ToUtf8(ref));
  std::set<CString> originalWires;
  for (int p = 0; p < 2; ++p) {
    std::vector<CSpoj*> wires;
    (*pages)[p]->GetAllWires(wires);
    for (CSpoj* wire : wires) originalWires.insert(wire->GetWireName());
  }

  for (int source : {0, 1}) {
    ASSERT_TRUE(doc.CopyPage(source));
    doc.SetCurrentPage(doc.GetPageCount() - 1, false);
    ASSERT_EQ(doc.PasteAsNewPage(FormatString(L"%d", doc.GetPageCount() + 1)), source + 2);
  }
  ASSERT_EQ(doc.GetPageCount(), 4);
  // The power circuit's devices are new ones; its main contact is -K1's fourth.
  EXPECT_EQ(References(2), (std::vector<CString>{L"-Q2", L"-K1.4", L"-X3", L"-M2"}));
  // The control circuit's coil is another contactor, with its own contacts.
  const std::vector<CString> control = References(3);
  for (const wchar_t* ref : {L"-K2", L"-K2.1", L"-K2.2"})
    EXPECT_NE(std::find(control.begin(), control.end(), CString(ref)), control.end()) << ToUtf8(CString(ref));

  const std::set<std::string> after = Nets();
  for (const std::string& net : before) EXPECT_EQ(after.count(net), 1u) << "changed: " << net;
  EXPECT_EQ(after.size(), 2 * before.size());
  for (const std::string& net : after) {
    if (before.count(net)) continue;
    for (const std::string& ref : Refs(net)) EXPECT_EQ(original.count(ref), 0u) << "joined: " << net;
  }
  // No pasted wire bears a number of the circuit it was copied from; the pasted cable is
  // another one, and the pasted wires under it are its cores.
  for (int p = 2; p < 4; ++p) {
    std::vector<CSpoj*> wires;
    (*pages)[p]->GetAllWires(wires);
    for (CSpoj* wire : wires) {
      EXPECT_FALSE(wire->GetWireName().IsEmpty());
      EXPECT_EQ(originalWires.count(wire->GetWireName()), 0u) << ToUtf8(wire->GetWireName());
    }
  }
  std::vector<QCableSymbol*> cables;
  pages->GetAllCableSymbols(cables);
  ASSERT_EQ(cables.size(), 2u);
  EXPECT_EQ(cables[0]->GetName(), L"w1");
  EXPECT_EQ(cables[1]->GetName(), L"w2");
  // Each cable's cores are the wires of its own page.
  for (int p : {0, 2}) {
    std::vector<CSpoj*> wires;
    (*pages)[p]->GetAllWires(wires);
    std::vector<WireWithElemsRecord> cores;
    CString page, zone;
    pages->Get_Wires_With_Elems_Crossed_by_Cable(cores, p == 0 ? L"w1" : L"w2", page, zone);
    EXPECT_EQ(cores.size(), 4u);
    for (const WireWithElemsRecord& core : cores)
      EXPECT_NE(std::find(wires.begin(), wires.end(), core.GetSpoj()), wires.end()) << "a core of page " << p + 1;
  }
}

// The control page pasted into a diagram that holds only the power page, whose main
// contact -K1.3 has no coil there: the pasted coil is that contact's, and keeps -K1.
TEST_F(StarterDiagramPrintTest, ACoilPastedBesideItsContactKeepsItsName) {
  MemoryClipboard clipboard;
  IClipboard::Install(&clipboard);
  struct Uninstall {
    ~Uninstall() { IClipboard::Install(nullptr); }
  } uninstall;
  DrawMotorCircuit();
  ASSERT_FALSE(HasFatalFailure());
  Diagram other;
  ASSERT_TRUE(other.OnNewDocument());
  ASSERT_TRUE(doc.CopyPage(0));
  ASSERT_TRUE(other.PastePage(0));
  ASSERT_TRUE(doc.CopyPage(1));
  ASSERT_EQ(other.PasteAsNewPage(L"2"), 1);
  std::vector<CElem*> symbols;
  other.GetCollectionPages()->GetAllCElems(symbols);
  std::vector<CString> refs;
  for (const CElem* symbol : symbols) refs.push_back(symbol->GetRefText());
  for (const wchar_t* ref : {L"-K1.3", L"-K1", L"-K1.1", L"-K1.2", L"-Q1", L"-M1"})
    EXPECT_EQ(std::count(refs.begin(), refs.end(), CString(ref)), 1) << ToUtf8(CString(ref));
}

}  // namespace


// The motor circuit numbered as it comes (1 to 14), the coil's maker shown under it: no
// wire number prints over a pin's designation, a reference, a type or the maker, and none
// across another wire.
TEST_F(StarterDiagramPrintTest, WireNumbersPrintClearOfEveryTextAndOfOtherWires) {
  DrawMotorCircuit();
  ASSERT_FALSE(HasFatalFailure());
  coil->Get_Attributes_Holder()->AddAttribute(std::make_shared<QAttribute>(L"maker", L"ACME", true, CString()),
                                              QSettings::GetInstance()->GetSettingsSymbols()->GetLabelsLeft());
  doc.RenumberWires(0, false, 1);
  QCollectionPages* pages = doc.GetCollectionPages();
  const fs::path pdf = dir / "numbered.pdf";
  CString error;
  ASSERT_TRUE(view.PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
  const std::vector<Page> printed = PdfWords(pdf);
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_TRUE(Has(printed[1], "ACME"));
  for (size_t p = 0; p < printed.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    ExpectNoTextsOverlap(printed[p]);
    ExpectNoStrokeAcrossAText(printed[p], *(*pages)[static_cast<int>(p)]);
  }
}

namespace {

// Each shown core's label of the cable stands beside the crossing of its own core: its box
// grown by its height reaches the crossing.
void ExpectCoresBesideTheirWires(QCableSymbol& cable, QDocSxe& page) {
  CPoint a, b;
  cable.Position2EndPoints(a, b);
  std::vector<QSpojSegment> crossed;
  page.Get_Crossed_Spoj_Points(crossed, a, b);
  int cores = 0;
  for (const auto& attribute : cable.GetAttributesInCustody()) {
    if (attribute->GetName().Left(2) != L"_c" || !attribute->GetLabel()) continue;
    const size_t n = static_cast<size_t>(std::stoi(ToUtf8(attribute->GetName().Mid(2))));
    ASSERT_GE(n, 1u);
    ASSERT_LE(n, crossed.size());
    ++cores;
    const CText& label = *attribute->GetLabel();
    CRect r = QDocSxe::TurnedBox(label.GetPosition(), label.GetAngle(), label.GetPivot());
    r.InflateRect(r.Height(), r.Height());
    EXPECT_TRUE(r.PtInRect(crossed[n - 1].crossing))
        << ToUtf8(attribute->GetValue()) << " away from its core at " << crossed[n - 1].crossing.x << ","
        << crossed[n - 1].crossing.y;
  }
  EXPECT_EQ(cores, 4);
}

// Whether the word's box, less the glyphs' bearings, lies within the stroke of the cable
// grown by a point, as printed.
bool TouchesStroke(const Word& w, const PdfMapping& m, CPoint a, CPoint b) {
  return SegmentCrossesBox(m.X(a.x), m.Y(a.y), m.X(b.x), m.Y(b.y), w.xMin - 0.5, w.yMin - 0.5, w.xMax + 0.5,
                           w.yMax + 0.5);
}

// No printed word of the page, whatever it is (a wire's number, a pin's designation, a
// label of the cable), touches the stroke of a cable of the page.
void ExpectNoWordOnACable(const Page& page, QDocSxe& model) {
  const PdfMapping m = MappingOf(page, model);
  std::vector<QCableSymbol*> cables;
  model.GetAllCableSymbols(cables);
  ASSERT_FALSE(cables.empty());
  for (QCableSymbol* cable : cables) {
    CPoint a, b;
    cable->Position2EndPoints(a, b);
    for (const Word& w : page.words)
      EXPECT_FALSE(TouchesStroke(w, m, a, b))
          << "\"" << w.text << "\" (" << w.xMin << "," << w.yMin << ") on cable " << ToUtf8(cable->GetName());
  }
}

}  // namespace

// A cable drawn across the four wires (4 mm apart) below the terminal strip before they
// have numbers names each core beside its own wire, not in a row past the stroke's end;
// Edit > Renumber Wires lays the cores' labels and the new numbers out again, each beside
// its own core, none over another text or across a wire or the cable's stroke.
TEST_F(StarterDiagramPrintTest, ACableAcrossUnnumberedWiresPrintsClearAfterRenumbering) {
  FakeDialogs dialogs;
  DrawMotorCircuit();
  ASSERT_FALSE(HasFatalFailure());
  QCollectionPages* pages = doc.GetCollectionPages();
  std::vector<CSpoj*> wires;
  (*pages)[0]->GetAllWires(wires);
  for (CSpoj* wire : wires) ASSERT_TRUE(wire->GetWireName().IsEmpty()) << "a wire numbered as it was drawn";
  view.m_bViewActive = 1;
  doc.SetCurrentPage(0, false);
  CableBelow(view, strip, dialogs);
  ASSERT_FALSE(HasFatalFailure());
  std::vector<QCableSymbol*> cables;
  pages->GetAllCableSymbols(cables);
  ASSERT_EQ(cables.size(), 1u);
  {
    SCOPED_TRACE("drawn across unnumbered wires");
    ExpectCoresBesideTheirWires(*cables[0], *(*pages)[0]);
  }
  dialogs.renumberWires = [](QSxeDoc& d) { d.RenumberWires(0, false, 1); };
  view.ExecuteCommand(QSxeDoc::kCmdRenumberWires);
  {
    SCOPED_TRACE("renumbered");
    ExpectCoresBesideTheirWires(*cables[0], *(*pages)[0]);
  }
  const fs::path pdf = dir / "cabled.pdf";
  CString error;
  ASSERT_TRUE(view.PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
  const std::vector<Page> printed = PdfWords(pdf);
  ASSERT_EQ(printed.size(), 2u);
  for (const char* core : {"BN", "BK", "GY", "BU"}) EXPECT_TRUE(Has(printed[0], core)) << core;
  ExpectNoTextsOverlap(printed[0]);
  ExpectNoStrokeAcrossAText(printed[0], *(*pages)[0]);
  ExpectNoWordOnACable(printed[0], *(*pages)[0]);
}

// The cable drawn across the four wires just above where they turn to spread out to the
// motor's terminals, before they have numbers: below the stroke the wires turn too soon
// for the cores' labels, which stand beside their wires above it, not in a row past the
// stroke's end; Edit > Renumber Wires leaves them there. Nothing prints over another text
// or across a stroke.
TEST_F(StarterDiagramPrintTest, ACableJustAboveWhereTheWiresTurnNamesItsCoresBesideThem) {
  FakeDialogs dialogs;
  DrawMotorCircuit();
  ASSERT_FALSE(HasFatalFailure());
  QCollectionPages* pages = doc.GetCollectionPages();
  view.m_bViewActive = 1;
  doc.SetCurrentPage(0, false);
  // The wires turn halfway between the strip's lower pins and the motor's.
  const int turn = (Pin(strip, 2).y + Pin(motor, 1).y) / 2 / 20 * 20;
  CableBelow(view, strip, dialogs, turn - Pin(strip, 2).y - 30);
  ASSERT_FALSE(HasFatalFailure());
  std::vector<QCableSymbol*> cables;
  pages->GetAllCableSymbols(cables);
  ASSERT_EQ(cables.size(), 1u);
  {
    SCOPED_TRACE("drawn");
    ExpectCoresBesideTheirWires(*cables[0], *(*pages)[0]);
  }
  dialogs.renumberWires = [](QSxeDoc& d) { d.RenumberWires(0, false, 1); };
  view.ExecuteCommand(QSxeDoc::kCmdRenumberWires);
  {
    SCOPED_TRACE("renumbered");
    ExpectCoresBesideTheirWires(*cables[0], *(*pages)[0]);
  }
  const fs::path pdf = dir / "turning.pdf";
  CString error;
  ASSERT_TRUE(view.PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
  const std::vector<Page> printed = PdfWords(pdf);
  ASSERT_EQ(printed.size(), 2u);
  for (const char* core : {"BN", "BK", "GY", "BU"}) EXPECT_TRUE(Has(printed[0], core)) << core;
  ExpectNoTextsOverlap(printed[0]);
  ExpectNoStrokeAcrossAText(printed[0], *(*pages)[0]);
}

// A column of fuse, stop and start with their pins 2 mm apart, wired down from a supply
// wire and on to a contactor's coil, a cable drawn across the wires below the column,
// numbered with Edit > Renumber Wires: no two printed words overlap (wire numbers, the
// designations of pins 2 mm apart, the cable's labels), no wire runs across a word and no
// word touches the cable's stroke. Each short wire's number stands beside its wire, a
// little farther off where the pins' designations take the place beside it.
TEST_F(StarterDiagramPrintTest, ATightColumnPrintsItsNumbersClearOfPinsAndCable) {
  FakeDialogs dialogs;
  CElem* fuse = Place(L"Protection\\Fuse.zdg", CPoint(600, 400));
  CElem* stopButton = Place(L"Contacts\\Push buttons\\Push button NC.zdg", CPoint(600, 540));
  CElem* startButton = Place(L"Contacts\\Push buttons\\Push button NO.zdg", CPoint(600, 680));
  CElem* lamp = Place(L"Signalling\\Indicator lamp.zdg", CPoint(1000, 1100));
  coil = Place(L"Coils and relays\\Contactor coil.zdg", CPoint(600, 1100));
  ASSERT_TRUE(fuse && stopButton && startButton && lamp && coil);
  ASSERT_EQ(Pin(stopButton, 1).y - Pin(fuse, 2).y, 20) << "pins 2 mm apart";
  Wire({CPoint(600, 200), Pin(fuse, 1)});
  Connect(Pin(fuse, 2), Pin(stopButton, 1));
  Connect(Pin(stopButton, 2), Pin(startButton, 1));
  Connect(Pin(startButton, 2), Pin(coil, 1));
  Wire({CPoint(1000, 200), Pin(lamp, 1)});
  Wire({Pin(coil, 2), CPoint(600, 1300)});
  Wire({Pin(lamp, 2), CPoint(1000, 1300)});
  // The cable across the wires to the coil and the lamp, halfway down.
  view.m_bViewActive = 1;
  dialogs.cableSymbol = [](CableSymbolDialog&) { return true; };
  const int y = 900;
  std::vector<QSpojSegment> crossed;
  doc.GetCrossedSpojSegments(crossed, CPoint(500, y), CPoint(1100, y));
  ASSERT_EQ(crossed.size(), 2u);
  QCableSymbol* cable = doc.AddCableSymbol(500, y, 1100, true, crossed);
  ASSERT_NE(cable, nullptr);
  QDocSxe& page = *(*doc.GetCollectionPages())[0];
  // Numbered as they come (a number may read like a pin's designation beside it), then
  // with three digits.
  for (const int digits : {1, 3}) {
    SCOPED_TRACE(digits);
    dialogs.renumberWires = [digits](QSxeDoc& d) { d.RenumberWires(0, digits > 1, digits); };
    view.ExecuteCommand(QSxeDoc::kCmdRenumberWires);
    const fs::path pdf = dir / ("column" + std::to_string(digits) + ".pdf");
    CString error;
    ASSERT_TRUE(view.PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
    const std::vector<Page> printed = PdfWords(pdf);
    ASSERT_EQ(printed.size(), 1u);
    ExpectNoTextsOverlap(printed[0]);
    ExpectNoStrokeAcrossAText(printed[0], page);
    ExpectNoWordOnACable(printed[0], page);
    std::vector<CSpoj*> wires;
    page.GetAllWires(wires);
    for (CSpoj* wire : wires) {
      const std::string number = ToUtf8(wire->GetWireName());
      ASSERT_FALSE(number.empty());
      EXPECT_TRUE(Has(printed[0], number)) << "wire " << number;
    }
  }
}

// A wire leaving page 1 at its right edge goes on on page "MOTOR CTRL": its link label
// names that page and the zone there, and prints whole, inside the frame and its grid,
// however long the page's name.
TEST_F(StarterDiagramPrintTest, ALinkLabelWithALongPageNameStaysInsideTheFrame) {
  // The reference grid on all four sides of the frame.
  QSettingsRefGrid* grid = doc.GetCollectionPages()->GetSettingsRefGrid();
  grid->SetGridLeft(true);
  grid->SetGridTop(true);
  grid->SetGridRight(true);
  grid->SetGridBottom(true);
  ASSERT_EQ(doc.AddPageByName(L"MOTOR CTRL"), 1);
  doc.SetCurrentPage(1, false);
  CElem* lamp = Place(L"Signalling\\Indicator lamp.zdg", CPoint(1000, 800));
  ASSERT_NE(lamp, nullptr);
  Wire({CPoint(200, Pin(lamp, 1).y - 100), CPoint(Pin(lamp, 1).x, Pin(lamp, 1).y - 100), Pin(lamp, 1)});
  doc.SetCurrentPage(0, false);
  CElem* fuse = Place(L"Protection\\Fuse.zdg", CPoint(1000, 800));
  ASSERT_NE(fuse, nullptr);
  QDocSxe& page = *(*doc.GetCollectionPages())[0];
  const CRect area = page.GetDrawingArea();
  ASSERT_LT(area.right, page.GetRect().right) << "the grid's strip inside the frame";
  Wire({Pin(fuse, 2), CPoint(Pin(fuse, 2).x, Pin(fuse, 2).y + 100), CPoint(area.right - 20, Pin(fuse, 2).y + 100)});
  std::vector<CSpoj*> wires;
  page.GetAllWires(wires);
  ASSERT_EQ(wires.size(), 1u);
  wires[0]->SetWireName_From_Properties(L"L7");
  std::vector<CSpoj*> there;
  (*doc.GetCollectionPages())[1]->GetAllWires(there);
  ASSERT_EQ(there.size(), 1u);
  there[0]->SetWireName_From_Properties(L"L7");
  doc.GetCollectionPages()->Setup_Wire_Links();
  QLinkWire* link = wires[0]->GetLink(false);
  ASSERT_NE(link, nullptr);
  ASSERT_NE(link->GetLinkText().Find(L"MOTOR CTRL"), -1) << ToUtf8(link->GetLinkText());
  CRect r = link->GetPosition();
  r.NormalizeRect();
  EXPECT_LE(r.right, area.right);
  EXPECT_GE(r.left, area.left);

  const fs::path pdf = dir / "link.pdf";
  CString error;
  ASSERT_TRUE(view.PrintToFile(FileSys::ToStoredPath(pdf), &error)) << error.GetString();
  const std::vector<Page> printed = PdfWords(pdf);
  ASSERT_GE(printed.size(), 1u);
  const Page& sheet = printed[0];
  const auto word = std::find_if(sheet.words.begin(), sheet.words.end(),
                                 [](const Word& w) { return w.text.find("CTRL") != std::string::npos; });
  ASSERT_NE(word, sheet.words.end());
  // Inside the frame's grid strip on the right: the frame's column numbers stand there.
  double strip = sheet.width;
  for (const Word& w : sheet.words)
    if (std::regex_match(w.text, std::regex(R"([A-Z])")) && w.xMin > sheet.width / 2) strip = std::min(strip, w.xMin);
  ASSERT_LT(strip, sheet.width);
  EXPECT_LT(word->xMax, strip) << word->text;
  ExpectNoTextsOverlap(sheet);
}
