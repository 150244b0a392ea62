// A whole page through the clipboard: copied with the repository of its diagram, pasted into
// a page of another diagram or of the same one, with the names of one paste kept together.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Clipboard.h"
#include "DiagramGenerator.h"
#include "FileSys.h"
#include "Markup.h"
#include "SettingsTestUtil.h"
#include "TestUtil.h"
#include "documents/CSoucastky.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSxe.h"
#include "documents/QLayer.h"
#include "electrical/CElem.h"
#include "electrical/Spoj.h"
#include "foundation/QSettings.h"

namespace {

// Each layer of the page by name, with the XML of each of its stored objects in order.
std::vector<std::pair<CString, std::vector<CString>>> PageObjects(const QDocSxe* page) {
  std::vector<std::pair<CString, std::vector<CString>>> out;
  const QLayersCollection& layers = page->GetLayers();
  for (int l = 0; l < layers.GetCount(); ++l) {
    const QLayer* layer = layers.GetAt(l);
    std::vector<CString> objects;
    for (int i = 0; i < layer->GetObjects()->GetCount(); ++i) {
      CMarkup xml;
      layer->GetObjects()->GetAt(i)->SaveToXml(&xml);
      // Cross-reference tables and link marks are made anew from the diagram, not stored.
      if (!xml.GetDoc().IsEmpty()) objects.push_back(xml.GetDoc());
    }
    out.emplace_back(layer->GetName(), objects);
  }
  return out;
}

CString RepositoryXml(const QCollectionPages& pages) {
  CMarkup xml;
  pages.GetRepositoryConst()->SaveToXml(&xml, nullptr, true);
  return xml.GetDoc();
}

class PageClipboard : public testutil::FreshSettingsTest {
 protected:
  void SetUp() override {
    testutil::FreshSettingsTest::SetUp();
    IClipboard::Install(&clipboard);
  }
  void TearDown() override {
    IClipboard::Install(nullptr);
    testutil::FreshSettingsTest::TearDown();
  }
  // Loads the diagram text into the collection through a file, as the program opens one.
  void Load(QCollectionPages& pages, const CString& text, const char* file) {
    std::ofstream(tmp / file, std::ios::binary) << ToUtf8(text);
    ASSERT_EQ(pages.LoadFromPath(FileSys::ToStoredPath(tmp / file)), LDR_LOADED);
  }

  MemoryClipboard clipboard;
  testutil::TempDir tmp;
};

TEST_F(PageClipboard, APageGoesIntoAnotherDiagramWithTheRepositoryEntriesItNeeds) {
  testutil::DiagramShape shape;
  shape.pages = 2;
  shape.symbolsPerPage = 8;
  shape.kinds = 3;
  shape.wiresPerPage = 10;
  shape.textsPerPage = 2;
  QCollectionPages source;
  Load(source, testutil::DiagramXml(shape), "source.sxe");
  ASSERT_TRUE(source.CopyPage(0));

  // The clipboard holds the page in the archived wide string of the page format, the
  // repository first inside the envelope.
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(clipboard.GetData("Kestrova_copy_of_page", bytes));
  CString text;
  ASSERT_TRUE(UnarchiveWideString(bytes, text));
  CMarkup envelope(text);
  ASSERT_TRUE(envelope.FindElem(L"envelope"));
  ASSERT_TRUE(envelope.FindChildElem());
  EXPECT_EQ(envelope.GetChildTagName(), L"repo");

  QCollectionPages target;
  target.AddPageByName(L"A", true, true);
  target.AddPageByName(L"B", true, true);
  ASSERT_TRUE(target.PastePage(0));

  QDocSxe* pasted = target[0];
  EXPECT_EQ(PageObjects(pasted), PageObjects(source[0]));
  EXPECT_EQ(RepositoryXml(target), RepositoryXml(source));
  // The target page keeps its own name; the other page is untouched.
  EXPECT_EQ(pasted->GetName(), L"A");
  EXPECT_TRUE(target[1]->IsEmpty());
  // Every symbol finds its part description in the target's repository.
  std::vector<CElem*> symbols;
  pasted->GetAllCElems(symbols);
  ASSERT_EQ(symbols.size(), 8u);
  for (const CElem* symbol : symbols) EXPECT_NE(target.GetPd(symbol->GetLastGuid()), nullptr);
}

TEST_F(PageClipboard, ReportPagesAndAnEmptyClipboard) {
  QCollectionPages pages;
  pages.AddPageByName(L"1", true, true);
  const int report = pages.AddSpecialPage(PAGE_TYPE_BOM, 0);
  ASSERT_EQ(report, 1);
  pages[0]->Add(new CSpoj());

  // Nothing to paste: nothing happens.
  EXPECT_FALSE(QCollectionPages::CanPastePage());
  EXPECT_FALSE(pages.PastePage(0));
  // A report page is not copied; the clipboard keeps what it held.
  clipboard.SetData("other", {1, 2, 3});
  EXPECT_FALSE(pages.CopyPage(report));
  EXPECT_FALSE(pages.CopyPage(5));
  EXPECT_TRUE(clipboard.IsFormatAvailable("other"));

  // Pasting into a report page takes the repository but adds no objects.
  QCollectionPages source;
  Load(source, CString(L"<document type=\"Kestrova sxe\" version=\"12\">") + testutil::PartsRepoXml(1, false) +
                   L"<pages current=\"0\"><page name=\"1\"><layers current=\"0\"><layer name=\"0\" v=\"1\">"
                   L"<elem lG=\"guid-0\" x=\"100\" y=\"100\"/></layer></layers></page></pages></document>",
       "one.sxe");
  ASSERT_TRUE(source.CopyPage(0));
  EXPECT_TRUE(QCollectionPages::CanPastePage());
  EXPECT_FALSE(pages.PastePage(report));
  EXPECT_NE(pages.GetPd(L"guid-0"), nullptr);
  EXPECT_EQ(pages.GetCount(), 2);

  // Data that is not an archived page adds nothing and is no failure of the program.
  clipboard.SetData("Kestrova_copy_of_page", {0xFF, 0xFE, 0xFF, 9, 'x'});
  EXPECT_FALSE(pages.PastePage(0));
  clipboard.SetData("Kestrova_copy_of_page", ArchiveWideString(L"<envelope><layers"));
  EXPECT_FALSE(pages.PastePage(0));
}

TEST_F(PageClipboard, PastingKeepsTheDimensionStylesTheTargetHas) {
  QCollectionPages source;
  source.AddPageByName(L"1", true, true);
  QDimStyle theirs(L"house");
  theirs.m_offsetFromOrigin = 33;
  source.GetRepository()->AddDimStyle(theirs);
  QDimStyle only(L"theirs only");
  source.GetRepository()->AddDimStyle(only);
  ASSERT_TRUE(source.CopyPage(0));

  QCollectionPages target;
  target.AddPageByName(L"1", true, true);
  QDimStyle ours(L"house");
  ours.m_offsetFromOrigin = 77;
  target.GetRepository()->AddDimStyle(ours);
  ASSERT_TRUE(target.PastePage(0));
  ASSERT_NE(target.GetRepository()->GetDimStyle(L"house"), nullptr);
  EXPECT_EQ(target.GetRepository()->GetDimStyle(L"house")->m_offsetFromOrigin, 77);
  EXPECT_NE(target.GetRepository()->GetDimStyle(L"theirs only"), nullptr);
}

// The objects of a page with two wires of one name, a wire of its own name and two parts
// of a component.
const wchar_t* const kNamedObjects =
    L"<elem lG=\"guid-0\" x=\"100\" y=\"100\"><attributes><attribute name=\"_ref\" value=\"-K1\" v=\"1\"/>"
    L"</attributes></elem>"
    L"<elem lG=\"guid-0\" x=\"300\" y=\"100\"><attributes><attribute name=\"_ref\" value=\"-K1.1\" v=\"1\"/>"
    L"</attributes></elem>"
    L"<wire name=\"7\" pts=\"100,140,100,400,\"/><wire name=\"L3\" pts=\"300,140,300,400,\"/>"
    L"<wire name=\"7\" pts=\"600,140,600,400,\"/>";

// A diagram whose first page holds those objects, and an empty second page.
class PasteNames : public PageClipboard {
 protected:
  void SetUp() override {
    PageClipboard::SetUp();
    Load(pages,
         CString(L"<document type=\"Kestrova sxe\" version=\"12\">") + testutil::PartsRepoXml(1, false) +
             L"<pages current=\"0\"><page name=\"1\"><layers current=\"0\"><layer name=\"0\" v=\"1\">" +
             kNamedObjects +
             L"</layer></layers></page><page name=\"2\"><layers current=\"0\"><layer name=\"0\" v=\"1\"/>"
             L"</layers></page></pages></document>",
         "names.sxe");
    QSettings::GetInstance()->SetCopyingRenumberingOption(Renumber_First_Free);
    pages.GetSettingsNumberingWire()->SetEnabled(true);
    pages.GetSettingsNumberingWire()->SetPrefill(false);
  }
  // References and wire names of the page's objects in order.
  std::vector<CString> Names(int page) const {
    std::vector<CString> out;
    std::vector<CDrawObj*> objects;
    pages[page]->GetAllElems(objects);
    for (CDrawObj* obj : objects) {
      if (auto* symbol = dynamic_cast<CElem*>(obj)) out.push_back(symbol->GetRefText());
      if (auto* wire = dynamic_cast<CSpoj*>(obj)) out.push_back(wire->GetWireName());
    }
    return out;
  }

  QCollectionPages pages;
};

TEST_F(PasteNames, OnePageRenamesWhatBelongsTogetherAlike) {
  ASSERT_TRUE(pages.CopyPage(0));
  ASSERT_TRUE(pages.PastePage(1));
  // The wires named 7 share the next number, L3 (taken) the one after; the parts of -K1
  // become the parts of the first free component.
  EXPECT_EQ(Names(1), (std::vector<CString>{L"-K2", L"-K2.1", L"8", L"9", L"8"}));
  // A second paste starts a map of its own.
  ASSERT_TRUE(pages.PastePage(1));
  EXPECT_EQ(Names(1), (std::vector<CString>{L"-K2", L"-K2.1", L"8", L"9", L"8", L"-K3", L"-K3.1", L"10", L"11",
                                            L"10"}));
  // The source page is unchanged.
  EXPECT_EQ(Names(0), (std::vector<CString>{L"-K1", L"-K1.1", L"7", L"L3", L"7"}));
}

TEST_F(PasteNames, PastedObjectsAreOnePasteToo) {
  CMarkup reader(CString(L"<document><currentLayer><layer name=\"0\" v=\"1\">") + kNamedObjects +
                 L"</layer></currentLayer></document>");
  ASSERT_TRUE(reader.FindElem(L"document"));
  pages[1]->LoadFromXmlFileCurrentLayer(&reader);
  EXPECT_EQ(Names(1), (std::vector<CString>{L"-K2", L"-K2.1", L"8", L"9", L"8"}));
}

}  // namespace
