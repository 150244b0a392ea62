// The diagram file: what opening gives for every kind of file, a diagram written and read
// back, the older single-page form, and saves that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

#include "DiagramGenerator.h"
#include "FileSys.h"
#include "LogProbe.h"
#include "Markup.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "documents/QRefTable.h"
#include "drawing/CText.h"
#include "electrical/QAttribute.h"
#include "foundation/QTranslator.h"
#include "reports/QBillColumn.h"
#include "reports/QConfRepCols.h"

namespace {

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

CString Stored(const std::filesystem::path& file) { return FileSys::ToStoredPath(file); }

// The names of the root's children, in order.
std::vector<CString> RootChildren(const std::filesystem::path& file) {
  CMarkup xml;
  EXPECT_TRUE(xml.Load(Stored(file)));
  std::vector<CString> names;
  if (!xml.FindElem(L"document")) return names;
  while (xml.FindChildElem()) names.push_back(xml.GetChildTagName());
  return names;
}

std::vector<CString> PageNames(const QCollectionPages& pages) {
  std::vector<CString> names;
  for (int i = 0; i < pages.GetCount(); ++i) names.push_back(pages.GetAt(i).GetName());
  return names;
}

class DiagramFile : public testutil::FreshSettingsTest {
 protected:
  // Writes the text as a file of that name and opens it into pages.
  Load_Document_Result Open(const std::string& name, const std::string& text) {
    WriteBytes(tmp / name, text);
    return pages.LoadFromPath(Stored(tmp / name));
  }

  testutil::TempDir tmp;
  QCollectionPages pages;
};

constexpr const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

std::string Diagram(const std::string& version, const std::string& body) {
  return "<document type=\"Kestrova sxe\" version=\"" + version + "\">\n" + body + "</document>\n";
}

TEST_F(DiagramFile, EveryLoadResultWithItsReason) {
  const std::string twoPages = "<pages current=\"1\"><page name=\"A\"/><page name=\"B\"/></pages>\n";
  struct Case {
    const char* name;
    std::string text;
    Load_Document_Result result;
    int pageCount;
  } cases[] = {
      {"current.sxe", Diagram("12", twoPages), LDR_LOADED, 2},
      {"declared.sxe", kHeader + Diagram("12.0", twoPages), LDR_LOADED, 2},
      {"seven.sxe", Diagram("7", twoPages), LDR_LOADED, 2},
      // Nothing but white space opens nothing: the file may still be being copied, and
      // a save would write an empty diagram over it.
      {"empty.sxe", "", LDR_EMPTY, 0},
      {"blank.sxe", "\n  \n", LDR_EMPTY, 0},
      // Blanks on the first line too: still nothing but white space.
      {"blanks.sxe", "  \t\r\n  \n", LDR_EMPTY, 0},
      // The version before the type: the first line is not recognised.
      {"swapped.sxe", "<document version=\"12\" type=\"Kestrova sxe\">" + twoPages + "</document>", LDR_NOT_DIAGRAM, 0},
      // Only a head naming the old text format is one.
      {"text.sxe", "Kestrova sxe version 5.2\nold text format\n", LDR_NOT_XML, 0},
      {"other.sxe", "hello\n", LDR_NOT_DIAGRAM, 0},
      {"image.sxe", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20), LDR_NOT_DIAGRAM, 0},
      {"bytes.sxe", std::string("\x07\xff\0\x13\xfe\x80\n\x01", 8), LDR_NOT_DIAGRAM, 0},
      // An empty first line before a diagram is no empty file: nothing may replace it.
      {"gap.sxe", "\n" + Diagram("12", twoPages), LDR_NOT_DIAGRAM, 0},
      {"symbol.sxe", "<document type=\"Kestrova zdg\" version=\"12\"/>\n", LDR_NOT_DIAGRAM, 0},
      {"newer.sxe", Diagram("12.1", twoPages), LDR_NEWER, 0},
      {"future.sxe", Diagram("13", twoPages), LDR_NEWER, 0},
      {"broken.sxe", "<document type=\"Kestrova sxe\" version=\"12\">\n<pages><page name=\"A\">", LDR_UNREADABLE, 0},
      // A diagram without a version, or version 0, is not a new document: the next save
      // would overwrite it with nothing.
      {"noversion.sxe", "<document type=\"Kestrova sxe\">\n" + twoPages + "</document>\n", LDR_UNREADABLE, 0},
      {"zero.sxe", Diagram("0", twoPages), LDR_UNREADABLE, 0},
      {"nonsense.sxe", Diagram("abc", twoPages), LDR_UNREADABLE, 0},
      // A whole diagram on one line, longer than any header: only its start is the header.
      {"one-line.sxe", "<document type=\"Kestrova sxe\" version=\"12\"><pages><page name=\"" +
                           std::string(20000, 'P') + "\"/></pages></document>", LDR_LOADED, 1},
      {"declared-one-line.sxe", kHeader + std::string("<document type=\"Kestrova sxe\" version=\"12\">") +
                                    "<pages><page name=\"" + std::string(20000, 'P') + "\"/></pages></document>",
       LDR_LOADED, 1},
      // Blanks far beyond the header's length before a diagram: no empty file either.
      {"far-gap.sxe", std::string(10000, ' ') + Diagram("12", twoPages), LDR_NOT_DIAGRAM, 0},
      // A byte-order mark is something: refused as before, whatever the blanks after it.
      {"bom-blanks.sxe", "\xEF\xBB\xBF  \n \n", LDR_NOT_DIAGRAM, 0},
      {"bom-gap.sxe", "\xEF\xBB\xBF" + std::string(10000, ' ') + "x\n", LDR_NOT_DIAGRAM, 0},
  };
  for (const Case& c : cases) {
    QCollectionPages fresh;
    WriteBytes(tmp / c.name, c.text);
    const int logged = testutil::LogRecordsFrom("..\\common\\QCollectionPages");
    EXPECT_EQ(fresh.LoadFromPath(Stored(tmp / c.name)), c.result) << c.name;
    EXPECT_EQ(fresh.GetCount(), c.pageCount) << c.name;
    // A refusal is logged with the path and why.
    if (c.result != LDR_LOADED) EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QCollectionPages"), logged + 1) << c.name;
    if (c.result == LDR_LOADED) {
      EXPECT_EQ(fresh.GetVersion(), 120) << c.name;
      EXPECT_GE(fresh.GetCurrentPageIndex(), 0) << c.name;
    }
  }
  EXPECT_EQ(pages.LoadFromPath(Stored(tmp / "missing.sxe")), LDR_NOT_FOUND);
  EXPECT_EQ(pages.GetCount(), 0);

  // The extension of the path counts in lower case.
  WriteBytes(tmp / "upper.SXE", Diagram("12", twoPages));
  QCollectionPages upper;
  EXPECT_EQ(upper.LoadFromPath(Stored(tmp / "upper.SXE")), LDR_LOADED);
  EXPECT_EQ(PageNames(upper), (std::vector<CString>{L"A", L"B"}));

  // A diagram without pages opens with its page "1".
  WriteBytes(tmp / "no-pages.sxe", Diagram("12", ""));
  QCollectionPages noPages;
  ASSERT_EQ(noPages.LoadFromPath(Stored(tmp / "no-pages.sxe")), LDR_LOADED);
  EXPECT_EQ(PageNames(noPages), std::vector<CString>{L"1"});
}

TEST_F(DiagramFile, CurrentPageAndRepeatedPageNames) {
  // Report pages show translated titles: the translator comes from this test's fresh
  // settings, not from whatever an earlier test of the process left.
  QTranslator::DeleteTranslator();
  struct Case {
    const char* current;
    int expected;
  } cases[] = {{"current=\"0\"", 0}, {"current=\"2\"", 2}, {"current=\"-1\"", 2}, {"", 2}, {"current=\"9\"", 0}};
  for (const Case& c : cases) {
    QCollectionPages fresh;
    const std::string body = std::string("<pages ") + c.current +
                             "><page name=\"A\"/><page name=\"B\"/><other/><page name=\"C\"/></pages>\n";
    WriteBytes(tmp / "current.sxe", Diagram("12", body));
    ASSERT_EQ(fresh.LoadFromPath(Stored(tmp / "current.sxe")), LDR_LOADED) << c.current;
    EXPECT_EQ(fresh.GetCount(), 3);
    EXPECT_EQ(fresh.GetCurrentPageIndex(), c.expected) << c.current;
  }

  // Past the last page with a report page first: the first drawing page, as the
  // file saved again would open.
  for (const char* current : {"1", "2", "7"}) {
    QCollectionPages fresh;
    const std::string body = std::string("<pages current=\"") + current +
                             "\"><pageReport type=\"5\"/><page name=\"B\"/></pages>\n";
    WriteBytes(tmp / "report-first.sxe", Diagram("12", body));
    ASSERT_EQ(fresh.LoadFromPath(Stored(tmp / "report-first.sxe")), LDR_LOADED) << current;
    ASSERT_EQ(fresh.GetCount(), 2);
    EXPECT_EQ(fresh.GetCurrentPageIndex(), 1) << current;
  }

  // Pages of a name already read are kept as pages of their own under a new name, and
  // the file saved again holds them all.
  const std::string thrice =
      "<pages><page name=\"A\"><layers><layer name=\"0\" v=\"1\"><line pts=\"0,0,10,10\"/></layer></layers></page>"
      "<page name=\"A (2)\"/><pageReport type=\"3\"><summary><field name=\"_pa\" value=\"ids_rozpis\"/>"
      "</summary></pageReport><pageReport type=\"3\"><summary><field name=\"_pa\" value=\"\"/></summary></pageReport>"
      "<page name=\"A\"><layers><layer name=\"0\" v=\"1\"><line pts=\"5,5,20,20\"/>"
      "<line pts=\"6,6,20,20\"/></layer></layers></page></pages>\n";
  ASSERT_EQ(Open("twice.sxe", Diagram("12", thrice)), LDR_LOADED);
  ASSERT_EQ(pages.GetCount(), 5);
  EXPECT_EQ(PageNames(pages)[0], L"A");
  EXPECT_EQ(PageNames(pages)[1], L"A (2)");
  EXPECT_EQ(PageNames(pages)[4], L"A (3)");
  EXPECT_EQ(PageNames(pages)[2], L"Bill of materials") << "a title saved as its untranslated key";
  EXPECT_EQ(PageNames(pages)[3], L"Bill of materials") << "a report page without a title shows its kind's";
  EXPECT_EQ(pages.GetPagesRenamedOnLoad(), std::vector<CString>{L"A (3)"});
  ASSERT_NE(pages[0], nullptr);
  ASSERT_NE(pages[4], nullptr);
  EXPECT_EQ(pages[0]->GetObjectsFromCurrentLayer()->GetCount(), 1);
  EXPECT_EQ(pages[4]->GetObjectsFromCurrentLayer()->GetCount(), 2);
  ASSERT_TRUE(pages.WriteToFile(Stored(tmp / "twice-saved.sxe")));
  QCollectionPages again;
  ASSERT_EQ(again.LoadFromPath(Stored(tmp / "twice-saved.sxe")), LDR_LOADED);
  EXPECT_EQ(PageNames(again), PageNames(pages));
  EXPECT_TRUE(again.GetPagesRenamedOnLoad().empty());
  CSoucastky objects;
  again.GetAllElems(objects);
  EXPECT_EQ(objects.GetCount(), 3);
}

// The page list's name of a page is read once into the page; the copy of it in the page's
// summary gives way to it. Long names, also of characters beyond ASCII, read back whole.
TEST_F(DiagramFile, PageNamesOfTheListAgainstTheirSummaries) {
  const std::string longName = [] {
    std::string name;
    for (int i = 0; i < 5000; ++i) name += "Ж€\xF0\x9D\x84\x9E-";  // Ж € 𝄞
    return name;
  }();
  struct Case {
    const char* what;
    std::string listName;
    std::string summary;  // the page's summary element, or nothing
    bool logged;          // a summary naming the page otherwise is noted in the log
  } cases[] = {
      {"no summary", longName, "", false},
      {"the same name", longName, "<summary><field name=\"_pa\" value=\"" + longName + "\"/></summary>", false},
      {"another name", longName, "<summary><field name=\"_pa\" value=\"" + longName + "x\"/></summary>", true},
      {"a shorter name", longName, "<summary><field name=\"_pa\" value=\"\xD0\x96\"/></summary>", true},
      {"an empty name", "", "<summary><field name=\"_pa\" value=\"B\"/></summary>", true},
      {"the older form", "A", "<summary _pa=\"B\"/>", true},
      {"the older form, same", "A", "<summary _pa=\"A\"/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string body = "<pages><page name=\"" + c.listName + "\">" + c.summary +
                             "<layers><layer name=\"0\" v=\"1\"/></layers></page></pages>\n";
    QCollectionPages fresh;
    WriteBytes(tmp / "names.sxe", Diagram("12", body));
    const int logged = testutil::LogRecordsFrom("..\\common\\QCollectionPages");
    ASSERT_EQ(fresh.LoadFromPath(Stored(tmp / "names.sxe")), LDR_LOADED);
    EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QCollectionPages") - logged, c.logged ? 1 : 0);
    ASSERT_NE(fresh[0], nullptr);
    EXPECT_TRUE(fresh[0]->GetName() == FromUtf8(c.listName));
    EXPECT_TRUE(fresh[0]->GetProps()->GetSummInfo()->GetPageAbbr() == FromUtf8(c.listName));
    ASSERT_TRUE(fresh.WriteToFile(Stored(tmp / "names-saved.sxe")));
    QCollectionPages again;
    ASSERT_EQ(again.LoadFromPath(Stored(tmp / "names-saved.sxe")), LDR_LOADED);
    ASSERT_NE(again[0], nullptr);
    EXPECT_TRUE(again[0]->GetName() == FromUtf8(c.listName));
  }

  // A second page of the long name is kept as a page of its own, also when its summary
  // repeats the name it shares with the first.
  const std::string page = "<page name=\"" + longName + "\"><summary><field name=\"_pa\" value=\"" + longName +
                           "\"/></summary></page>";
  ASSERT_EQ(Open("twice-long.sxe", Diagram("12", "<pages>" + page + page + "</pages>\n")), LDR_LOADED);
  ASSERT_EQ(pages.GetCount(), 2);
  EXPECT_TRUE(PageNames(pages)[0] == FromUtf8(longName));
  EXPECT_TRUE(PageNames(pages)[1] == FromUtf8(longName) + L" (2)");
  ASSERT_EQ(pages.GetPagesRenamedOnLoad().size(), 1u);
  EXPECT_TRUE(pages.GetPagesRenamedOnLoad()[0] == PageNames(pages)[1]);
}

// A diagram saved by an earlier program, a coil's cross-reference table at one of its
// places where this program would not put it now: opened
// and saved with no edit, and opened again with its pages shown one after the other,
// every table stays where the file placed it.
TEST_F(DiagramFile, TablesStayWhereTheFilePlacedThemThroughOpenAndSave) {
  testutil::DiagramShape shape;
  shape.pages = 2;
  shape.symbolsPerPage = 10;
  shape.kinds = 3;
  shape.wiresPerPage = 12;
  shape.textsPerPage = 1;
  CMarkup generated(testutil::DiagramXml(shape));
  ASSERT_TRUE(generated.Save(Stored(tmp / "generated.sxe")));
  ASSERT_EQ(pages.LoadFromPath(Stored(tmp / "generated.sxe")), LDR_LOADED);
  // A coil on page 1 and its contacts on both pages.
  std::vector<CElem*> symbols;
  pages.GetAllCElems(symbols);
  ASSERT_EQ(symbols.size(), 20u);
  symbols[0]->SetRefText(L"K7");
  symbols[1]->SetRefText(L"K7.1");
  symbols[12]->SetRefText(L"K7.2");
  pages.SetupSymbolsLinks();
  auto* table = dynamic_cast<QRefTable*>(symbols[0]->GetRefTable());
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetRowCount(), 2);
  CRect at = table->GetPosition();
  at.NormalizeRect();
  const std::vector<CRect> places = symbols[0]->GetRefTablePlaces(at.Size());
  ASSERT_EQ(places.size(), 2u);
  // Where this program would not put it now: another of its places.
  const CRect other = at == places[0] ? places[1] : places[0];
  table->MoveBy(CSize(other.left - at.left, other.top - at.top));
  ASSERT_TRUE(pages.WriteToFile(Stored(tmp / "earlier.sxe")));

  auto tables = [](const std::string& bytes) {
    std::vector<std::string> found;
    for (size_t at = bytes.find("<refTable"); at != std::string::npos; at = bytes.find("<refTable", at + 1))
      found.push_back(bytes.substr(at, bytes.find('>', at) - at));
    return found;
  };
  const std::vector<std::string> placed = tables(ReadBytes(tmp / "earlier.sxe"));
  ASSERT_GE(placed.size(), 3u);
  QCollectionPages opened;
  ASSERT_EQ(opened.LoadFromPath(Stored(tmp / "earlier.sxe")), LDR_LOADED);
  ASSERT_TRUE(opened.WriteToFile(Stored(tmp / "saved.sxe")));
  EXPECT_EQ(tables(ReadBytes(tmp / "saved.sxe")), placed);
  // The links are set up again as each page is shown.
  for (int page : {1, 0}) {
    ASSERT_TRUE(opened.SetCurrentPage(page));
    opened.SetupSymbolsLinks();
  }
  ASSERT_TRUE(opened.WriteToFile(Stored(tmp / "shown.sxe")));
  EXPECT_EQ(tables(ReadBytes(tmp / "shown.sxe")), placed);
}

// A coil's table that the file placed above the coil's reference, saved with two rows
// while the diagram names three contacts of the coil (a contact renamed since the links
// were last set up, or the rows set in a taller font on this machine): filled on opening,
// it would reach down over the reference. It takes the clear place nearest instead, clear
// of its coil's body and labels; every other table stays where the file placed it.
TEST_F(DiagramFile, ATableTheFilePlacedThatGrowsOverItsSymbolStandsClearOfIt) {
  testutil::DiagramShape shape;
  shape.pages = 2;
  shape.symbolsPerPage = 10;
  shape.kinds = 3;
  shape.wiresPerPage = 12;
  shape.textsPerPage = 1;
  CMarkup generated(testutil::DiagramXml(shape));
  ASSERT_TRUE(generated.Save(Stored(tmp / "generated.sxe")));
  ASSERT_EQ(pages.LoadFromPath(Stored(tmp / "generated.sxe")), LDR_LOADED);
  std::vector<CElem*> symbols;
  pages.GetAllCElems(symbols);
  ASSERT_EQ(symbols.size(), 20u);
  symbols[0]->SetRefText(L"K7");
  symbols[1]->SetRefText(L"K7.1");
  symbols[12]->SetRefText(L"K7.2");
  pages.SetupSymbolsLinks();
  auto* table = dynamic_cast<QRefTable*>(symbols[0]->GetRefTable());
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->GetRowCount(), 2);
  CRect at = table->GetPosition();
  at.NormalizeRect();
  const std::vector<CRect> places = symbols[0]->GetRefTablePlaces(at.Size());
  ASSERT_EQ(places.size(), 2u);
  // Above the reference, its bottom just over the reference's top.
  table->MoveBy(CSize(places[1].left - at.left, places[1].top - at.top));
  symbols[13]->SetRefText(L"K7.3");
  ASSERT_EQ(table->GetRowCount(), 2) << "the links not set up again before saving";
  ASSERT_TRUE(pages.WriteToFile(Stored(tmp / "earlier.sxe")));

  QCollectionPages opened;
  ASSERT_EQ(opened.LoadFromPath(Stored(tmp / "earlier.sxe")), LDR_LOADED);
  for (int page : {1, 0}) {
    ASSERT_TRUE(opened.SetCurrentPage(page));
    opened.SetupSymbolsLinks();
  }
  std::vector<CElem*> read;
  opened.GetAllCElems(read);
  ASSERT_EQ(read.size(), 20u);
  const CElem& coil = *read[0];
  auto* filled = dynamic_cast<QRefTable*>(coil.GetRefTable());
  ASSERT_NE(filled, nullptr);
  ASSERT_EQ(filled->GetRowCount(), 3);
  CRect now = filled->GetPosition();
  now.NormalizeRect();
  auto overlap = [](const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  for (const auto& attribute : coil.GetAttributesInCustody()) {
    const CText* label = attribute->GetLabel().get();
    if (label && label->Is_Visible_And_Not_Empty())
      EXPECT_FALSE(overlap(now, QDocSxe::TurnedBox(label->GetPosition(), label->GetAngle(), label->GetPivot())))
          << ToUtf8(attribute->GetName());
  }
  // Beside its coil, not far from where the file placed it.
  EXPECT_LE(std::abs(now.top - places[1].top), 3 * now.Height());
  // The other symbols' tables stay where the file placed them.
  std::vector<CElem*> saved;
  pages.GetAllCElems(saved);
  for (size_t i = 1; i < read.size(); ++i) {
    if (!read[i]->GetRefTable() || !saved[i]->GetRefTable()) continue;
    EXPECT_EQ(CRect(read[i]->GetRefTable()->GetPosition()).TopLeft(),
              CRect(saved[i]->GetRefTable()->GetPosition()).TopLeft())
        << ToUtf8(read[i]->GetRefText());
  }
}

// Opening lays the wire numbers out once the pages, the links across pages and the
// tables are all in: every number stands where a layout of the whole diagram now puts it
// (the same place, text, turn and state), on a diagram of links and tables.
TEST_F(DiagramFile, OpenedWireNumbersStandWhereALayoutOfTheWholeDiagramPutsThem) {
  testutil::DiagramShape shape;
  shape.pages = 3;
  shape.symbolsPerPage = 40;
  shape.kinds = 5;
  shape.wiresPerPage = 80;
  shape.textsPerPage = 4;
  CMarkup generated(testutil::DiagramXml(shape));
  ASSERT_TRUE(generated.Save(Stored(tmp / "generated.sxe")));
  ASSERT_EQ(pages.LoadFromPath(Stored(tmp / "generated.sxe")), LDR_LOADED);
  auto numbers = [this] {
    std::vector<CSpoj*> wires;
    pages.GetAllWires(wires);
    std::vector<std::string> out;
    for (CSpoj* wire : wires)
      for (CSpoj::Wire_Label* l : {&wire->GetLabelFirst(), &wire->GetLabelMiddle(), &wire->GetLabelLast()}) {
        const CRect r = l->GetPosition();
        char state[160];
        std::snprintf(state, sizeof state, " %d,%d,%d,%d a%d f%d p%d c%d,%d", static_cast<int>(r.left),
                      static_cast<int>(r.top), static_cast<int>(r.right), static_cast<int>(r.bottom), l->GetAngle(),
                      l->fixed ? 1 : 0, l->placed ? 1 : 0, static_cast<int>(l->autoCentre.x),
                      static_cast<int>(l->autoCentre.y));
        out.push_back(ToUtf8(l->GetText().str()) + state);
      }
    return out;
  };
  const std::vector<std::string> opened = numbers();
  ASSERT_EQ(opened.size(), 3u * 3u * 80u);
  EXPECT_GT(std::count_if(opened.begin(), opened.end(), [](const std::string& n) { return n[0] != ' '; }), 100)
      << "numbers shown";
  ASSERT_TRUE(pages.WriteToFile(Stored(tmp / "opened.sxe")));
  pages.Setup_Wire_Labels_All_Pages(CSpoj::Update);
  EXPECT_EQ(numbers(), opened);
  ASSERT_TRUE(pages.WriteToFile(Stored(tmp / "laid-out.sxe")));
  EXPECT_TRUE(ReadBytes(tmp / "laid-out.sxe") == ReadBytes(tmp / "opened.sxe"));
}

TEST_F(DiagramFile, WrittenAndReadBackGivesTheSameBytes) {
  testutil::DiagramShape shape;
  shape.pages = 3;
  shape.symbolsPerPage = 30;
  shape.kinds = 4;
  shape.wiresPerPage = 45;
  shape.textsPerPage = 3;
  CMarkup generated(testutil::DiagramXml(shape));
  ASSERT_TRUE(generated.Save(Stored(tmp / "generated.sxe")));
  ASSERT_EQ(pages.LoadFromPath(Stored(tmp / "generated.sxe")), LDR_LOADED);
  ASSERT_TRUE(pages.SetCurrentPage(1));
  // A report page between the drawing pages, and a column set of every report kind.
  pages.AddPage(QOnePage(PAGE_TYPE_BOM));
  pages.Move_Page(3, 2);
  pages.ResetTbCache();  // as adding a report page through the page list does
  ASSERT_TRUE(pages.SetCurrentPage(1));
  for (const TypesOfPages type : {PAGE_TYPE_BOM, PAGE_TYPE_LOW, PAGE_TYPE_LOT, PAGE_TYPE_LOP, PAGE_TYPE_LOC})
    pages.GetConfColumns(type)->Add(std::make_shared<QBillColumn>(L"_ref", FormatString(L"Ref %d", type), 1));
  ASSERT_TRUE(pages.WriteToFile(Stored(tmp / "first.sxe")));

  QCollectionPages again;
  ASSERT_EQ(again.LoadFromPath(Stored(tmp / "first.sxe")), LDR_LOADED);
  ASSERT_TRUE(again.WriteToFile(Stored(tmp / "second.sxe")));
  const std::string first = ReadBytes(tmp / "first.sxe");
  EXPECT_EQ(first, ReadBytes(tmp / "second.sxe"));

  // The root's start tag is the first line, its children stand in their fixed order.
  EXPECT_EQ(first.rfind("<document type=\"Kestrova sxe\" version=\"12\">\n", 0), 0u);
  EXPECT_EQ(RootChildren(tmp / "first.sxe"),
            (std::vector<CString>{L"fonts", L"PrintSettings", L"PrintReportSettings", L"PrinterSettings", L"tb",
                                  L"PageSettings", L"RefGridSettings", L"NumberingWire", L"summary", L"BillColumns",
                                  L"LowColumns", L"LotColumns", L"LopColumns", L"LocColumns", L"repo", L"pages"}));

  // Pages, current page, column sets (the list of cables too), repository and objects
  // came back whole.
  ASSERT_EQ(again.GetCount(), 4);
  EXPECT_EQ(again.GetPageType(2), PAGE_TYPE_BOM);
  EXPECT_EQ(again.GetAt(1).GetName(), L"2");
  EXPECT_EQ(again.GetAt(3).GetName(), L"3");
  EXPECT_EQ(again.GetCurrentPageIndex(), 1);
  for (const TypesOfPages type : {PAGE_TYPE_BOM, PAGE_TYPE_LOW, PAGE_TYPE_LOT, PAGE_TYPE_LOP, PAGE_TYPE_LOC}) {
    const auto& columns = again.GetConfColumns(type)->GetColumns();
    ASSERT_EQ(columns.size(), 1u) << type;
    EXPECT_EQ(columns[0]->GetNameExt(), FormatString(L"Ref %d", type));
  }
  EXPECT_EQ(again.GetRepository()->GetZdgsCount(), 4);
  EXPECT_TRUE(again[0]->GetShowTb());
  EXPECT_NE(again.GetRepository()->GetKbx(again.GetKbxPosition()->GetName()), nullptr);
  std::vector<CElem*> symbols;
  again.GetAllCElems(symbols);
  ASSERT_EQ(symbols.size(), 90u);
  for (const CElem* symbol : symbols) ASSERT_NE(symbol->GetPartDescription(), nullptr);
  std::vector<CSpoj*> wires;
  again.GetAllWires(wires);
  EXPECT_EQ(wires.size(), 135u);
}

TEST_F(DiagramFile, PageListAloneGoesOutAndComesBackAsAnUndoStepDoes) {
  testutil::DiagramShape shape;
  shape.pages = 2;
  shape.symbolsPerPage = 10;
  shape.kinds = 2;
  shape.wiresPerPage = 12;
  shape.textsPerPage = 1;
  CMarkup generated(testutil::DiagramXml(shape));
  ASSERT_TRUE(generated.Save(Stored(tmp / "generated.sxe")));
  ASSERT_EQ(pages.LoadFromPath(Stored(tmp / "generated.sxe")), LDR_LOADED);
  ASSERT_TRUE(pages.SetCurrentPage(1));

  CMarkup snapshot;
  snapshot.AddElem(L"undohandler");
  snapshot.IntoElem();
  ASSERT_EQ(pages.SaveToXmlPages(&snapshot), 1);
  const CString before = snapshot.GetDoc();
  EXPECT_EQ(before.Find(L"<repo"), -1);  // the page list only

  pages.DeleteAllPages();
  CMarkup reader(before);
  ASSERT_TRUE(reader.FindElem(L"undohandler"));
  pages.LoadPagesFromXml(&reader);
  pages.SetCurrentVersionToEachPage();
  pages.Init();
  EXPECT_EQ(PageNames(pages), (std::vector<CString>{L"1", L"2"}));
  EXPECT_EQ(pages.GetCurrentPageIndex(), 1);
  CMarkup again;
  again.AddElem(L"undohandler");
  again.IntoElem();
  pages.SaveToXmlPages(&again);
  EXPECT_EQ(again.GetDoc(), before);
}

TEST_F(DiagramFile, OlderColumnsOfTheListOfPagesAsText) {
  const std::string body =
      "<LopColumns>Page _pa 0 \"Page title\" _title 2 Sheets _pc</LopColumns>\n"
      "<BillColumns><Coll name_ext=\"Part\" name_int=\"_name\" align=\"0\"/></BillColumns>\n"
      "<pages><page name=\"A\"/></pages>\n";
  ASSERT_EQ(Open("columns.sxe", Diagram("12", body)), LDR_LOADED);
  const auto& columns = pages.GetConfColumns(PAGE_TYPE_LOP)->GetColumns();
  ASSERT_EQ(columns.size(), 2u);  // an unfinished triple is no column
  EXPECT_EQ(columns[0]->GetNameInt(), L"_pa");
  // The translated caption, as the column elements read it: the written diagram reads
  // back the same.
  EXPECT_EQ(columns[0]->GetNameExt(), QTranslator::GetTranslator()->TranslateDialogString(L"ids_dlg_short_name"));
  EXPECT_EQ(columns[1]->GetNameExt(), L"Page title");
  EXPECT_EQ(columns[1]->GetNameInt(), L"_title");
  EXPECT_EQ(columns[1]->GetAlign(), 2);
  EXPECT_EQ(pages.GetCollsLop(), L"Page _pa 0 \"Page title\" _title 2 Sheets _pc");
  EXPECT_EQ(pages.GetConfColumns(PAGE_TYPE_BOM)->GetColumns().size(), 1u);
  EXPECT_TRUE(pages.GetConfColumns(PAGE_TYPE_LOW)->GetColumns().empty());
}

TEST_F(DiagramFile, OlderSinglePageFileKeepsItsSymbolsWithoutColourOrSheets) {
  // No "bgColor", "pgsHor" or "pgsVer": logged, the defaults stay, and the repository and
  // the page's objects are still read.
  CMarkup repo(testutil::PartsRepoXml(2, false));
  const std::string repoText = ToUtf8(repo.GetDoc());
  const std::string text = "<document type=\"Kestrova sxe\" version=\"6.9\" zoom=\"9999\" pgsOri=\"LANDSCAPE\">\n" +
                           repoText +
                           "<layers><layer name=\"0\" v=\"1\"><elem lG=\"guid-1\" x=\"100\" y=\"100\"/>"
                           "<line pts=\"0,0,50,50\"/></layer></layers></document>\n";
  const int logged = testutil::LogRecordsFrom("..\\common\\QCollectionPages");
  ASSERT_EQ(Open("old.sxe", text), LDR_LOADED);
  EXPECT_EQ(testutil::LogRecordsFrom("..\\common\\QCollectionPages"), logged + 2);
  EXPECT_EQ(PageNames(pages), std::vector<CString>{L"1"});
  EXPECT_EQ(pages.GetCurrentPageIndex(), 0);
  EXPECT_EQ(pages.GetSettingsPage()->GetZoomView(), 100);
  std::vector<CElem*> symbols;
  pages.GetAllCElems(symbols);
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_NE(symbols[0]->GetPartDescription(), nullptr);
  CSoucastky objects;
  pages.GetAllElems(objects);
  EXPECT_GE(objects.GetCount(), 2);

  // Written again, it is a diagram of the current form.
  ASSERT_TRUE(pages.WriteToFile(Stored(tmp / "old.sxe")));
  QCollectionPages again;
  ASSERT_EQ(again.LoadFromPath(Stored(tmp / "old.sxe")), LDR_LOADED);
  std::vector<CElem*> read;
  again.GetAllCElems(read);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_NE(read[0]->GetPartDescription(), nullptr);
}

TEST_F(DiagramFile, FailedSaveLeavesTheOldFile) {
  const std::string body = "<pages><page name=\"A\"/></pages>\n";
  ASSERT_EQ(Open("diagram.sxe", Diagram("12", body)), LDR_LOADED);
  const std::filesystem::path folder = tmp / "locked";
  std::filesystem::create_directories(folder);
  WriteBytes(folder / "old.sxe", "<old/>");

  // A read-only folder (root is not stopped by it; the size limit below stops everyone).
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool folderRefuses = !std::ofstream(folder / "probe");
  if (folderRefuses) {
    EXPECT_EQ(pages.WriteToFile(Stored(folder / "old.sxe")), 0);
    EXPECT_EQ(ReadBytes(folder / "old.sxe"), "<old/>");
  }
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  std::filesystem::remove(folder / "probe");

  // The disk runs full half-way through the write.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int written = pages.WriteToFile(Stored(folder / "old.sxe"));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(written, 0);
  EXPECT_EQ(ReadBytes(folder / "old.sxe"), "<old/>");
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1);  // no temporary file left behind

  // A folder that is a file.
  EXPECT_EQ(pages.WriteToFile(Stored(folder / "old.sxe" / "inner.sxe")), 0);
}

}  // namespace
