// A motor control circuit drawn on two pages of a new diagram from the starter library
// alone, as a new user draws it, printed to PDF: every page shows its filled title block,
// its reference grid and the numbers of its wires; the contactor is one row of the bill
// of materials; no two texts of a printed page overlap, and no cross-reference table
// runs across a wire.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "FakeShellUi.h"
#include "FakeViewWindow.h"
#include "FileSys.h"
#include "LogProbe.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/CSoucastky.h"
#include "documents/QDocSxe.h"
#include "documents/QLayer.h"
#include "documents/QRefTable.h"
#include "documents/QSummInfo.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"
#include "reports/QReportGridBom.h"
#include "shell/CAppCore.h"
#include "views/MissingTitleBlocks.h"
#include "views/QSxeDoc.h"
#include "views/QSxeView.h"
#include "../../common/reports/MemoryGrid.h"

namespace {

namespace fs = std::filesystem;

class Diagram : public QSxeDoc {
 public:
  Diagram() { m_bAutoDelete = false; }
};

// One word of a PDF page as pdftotext -bbox reads it, in points.
struct Word {
  double xMin, yMin, xMax, yMax;
  std::string text;
};
struct Page {
  double width = 0, height = 0;
  std::vector<Word> words;
};

std::string Decode(std::string s) {
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
                                 {"&quot;", "\""}, {"&apos;", "'"}}) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
      s.replace(at, from.size(), to);
  }
  return s;
}

std::vector<Page> PdfWords(const fs::path& pdf) {
  const fs::path out = pdf.string() + ".html";
  const std::string command = "pdftotext -bbox '" + pdf.string() + "' '" + out.string() + "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(out);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  std::vector<Page> pages;
  const std::regex page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  const std::regex word(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, page)) {
      pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    } else if (std::regex_search(line, m, word) && !pages.empty()) {
      pages.back().words.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Decode(m[5])});
    }
  }
  return pages;
}

bool Has(const Page& page, const std::string& text) {
  return std::any_of(page.words.begin(), page.words.end(), [&](const Word& w) { return w.text == text; });
}

// Whether the segment crosses the rectangle's inside.
bool Crosses(CPoint p, CPoint q, const CRect& r) {
  for (int i = 0; i <= 64; ++i) {
    const CPoint s(p.x + (q.x - p.x) * i / 64, p.y + (q.y - p.y) * i / 64);
    if (s.x > r.left && s.x < r.right && s.y > r.top && s.y < r.bottom) return true;
  }
  return false;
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

  testutil::TempDir dir;
  FakeShellUi ui;
  FakeViewWindow window{800, 600};
  Diagram doc;
  QSxeView view;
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

  // Page 2, drawn first: the control circuit with the stop and start buttons and the
  // coil, lamps behind the auxiliary contacts.
  ASSERT_EQ(doc.AddPageByName(L"2"), 1);
  doc.SetCurrentPage(1, false);
  CElem* in = Place(L"Terminals\\Terminal.zdg", CPoint(600, 420));
  CElem* stop = Place(L"Contacts\\Push buttons\\Push button NC.zdg", CPoint(600, 640));
  CElem* start = Place(L"Contacts\\Push buttons\\Push button NO.zdg", CPoint(600, 880));
  CElem* coil = Place(L"Coils and relays\\Contactor coil.zdg", CPoint(600, 1160));
  CElem* running = Place(L"Contacts\\NO contact.zdg", CPoint(1100, 640));
  CElem* stopped = Place(L"Contacts\\NC contact.zdg", CPoint(1600, 640));
  CElem* lampOn = Place(L"Signalling\\Indicator lamp.zdg", CPoint(1100, 1160));
  CElem* lampOff = Place(L"Signalling\\Indicator lamp.zdg", CPoint(1600, 1160));
  ASSERT_TRUE(in && stop && start && coil && running && stopped && lampOn && lampOff);
  Wire({CPoint(600, 260), Pin(in, 1)});
  Connect(Pin(in, 2), Pin(stop, 1));
  Connect(Pin(stop, 2), Pin(start, 1));
  Connect(Pin(start, 2), Pin(coil, 1));
  Wire({Pin(coil, 2), CPoint(600, 1400)});
  for (CElem* contact : {running, stopped}) Wire({CPoint(Pin(contact, 1).x, 260), Pin(contact, 1)});
  Connect(Pin(running, 2), Pin(lampOn, 1));
  Connect(Pin(stopped, 2), Pin(lampOff, 1));
  for (CElem* lamp : {lampOn, lampOff}) Wire({Pin(lamp, 2), CPoint(Pin(lamp, 2).x, 1400)});

  // Page 1: the power circuit with the breaker, the main contacts, terminals and the motor.
  doc.SetCurrentPage(0, false);
  CElem* breaker = Place(L"Protection\\Circuit breaker 3-pole.zdg", CPoint(800, 500));
  CElem* main = Place(L"Main contacts\\Main contact 3-pole.zdg", CPoint(800, 800));
  CElem* strip = Place(L"Terminals\\Terminal strip 4.zdg", CPoint(820, 1080));
  CElem* motor = Place(L"Motors\\Motor 3-phase.zdg", CPoint(820, 1400));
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

  EXPECT_EQ(coil->GetRefText(), L"-K1");
  EXPECT_EQ(running->GetRefText(), L"-K1.1");
  EXPECT_EQ(stopped->GetRefText(), L"-K1.2");
  EXPECT_EQ(main->GetRefText(), L"-K1.3");

  // Edit > Renumber Wires with three digits, so the wire numbers read apart from the rest.
  doc.RenumberWires(0, true, 3);
  pages->SetupSymbolsLinks();

  // No cross-reference table runs across a wire of its page.
  for (int p = 0; p < 2; ++p) {
    std::vector<CSpoj*> wires;
    (*pages)[p]->GetAllWires(wires);
    std::vector<CElem*> symbols;
    (*pages)[p]->GetAllCElems(symbols);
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
    // No two texts overlap (a quarter point of touching allowed).
    for (size_t i = 0; i < page.words.size(); ++i) {
      const Word& a = page.words[i];
      for (size_t j = i + 1; j < page.words.size(); ++j) {
        const Word& b = page.words[j];
        const double dx = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
        const double dy = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
        EXPECT_FALSE(dx > 0.25 && dy > 0.25) << "\"" << a.text << "\" (" << a.xMin << "," << a.yMin << ") over \""
                                             << b.text << "\" (" << b.xMin << "," << b.yMin << ")";
      }
    }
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

}  // namespace
