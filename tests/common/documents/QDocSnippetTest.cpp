// Snippet files: read into the preview document, and inserted into a diagram page with
// the repository entries their symbols need.
#include <gtest/gtest.h>

#include <vector>

#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "documents/QDocSnippet.h"
#include "documents/QDocSxe.h"
#include "documents/QDocZdg.h"
#include "electrical/CElem.h"

namespace {

// A saved selection from a hidden layer: one symbol with its part in "repo", a wire, a
// wire of zero length, a transformer and a junction.
const wchar_t* const kSnippet =
    L"<document>"
    L"<repo><zdg name=\"Relays\\K.zdg\" lG=\"G-K\"/></repo>"
    L"<currentLayer><layer name=\"wiring\">"
    L"<elem lG=\"G-K\" x=\"500\" y=\"400\"/>"
    L"<wire pts=\"100,100,300,100,\"/>"
    L"<wire pts=\"50,50,50,50,\"/>"
    L"<trafo core=\"1\" x=\"900\" y=\"400\"><pri w1=\"3\"/><sec w1=\"2\"/></trafo>"
    L"<junction x=\"300\" y=\"100\"/>"
    L"</layer></currentLayer>"
    L"</document>";

TEST(QDocSnippet, PreviewReadsRepoAndLayer) {
  CMarkup file{CString(kSnippet)};
  ASSERT_TRUE(file.FindElem(L"document"));
  QDocSnippet snippet;
  snippet.LoadFromXmlFile(&file);
  EXPECT_NE(snippet.GetRepositoryConst()->GetPd(L"G-K"), nullptr);
  ASSERT_EQ(snippet.GetLayers().GetCount(), 1);
  const QLayer* layer = snippet.GetLayers().GetAt(0);
  EXPECT_EQ(layer->GetName(), L"wiring");
  EXPECT_FALSE(layer->GetVisible());  // no "v": hidden
  // The zero-length wire is dropped; a junction is no object of a preview.
  ASSERT_EQ(layer->GetObjects()->GetCount(), 3);
  std::vector<CElem*> symbols;
  snippet.GetAllCElems(symbols);
  ASSERT_EQ(symbols.size(), 2u);
  EXPECT_FALSE(symbols[1]->GetPosition().IsRectEmpty());  // the transformer is sized
  EXPECT_EQ(symbols[0]->GetPartDescription(), snippet.GetRepositoryConst()->GetPd(L"G-K"));
  EXPECT_FALSE(symbols[0]->GetSelected());
  EXPECT_EQ(snippet.GetExtension(), L"snippet");
  EXPECT_TRUE(snippet.IsCurrentLayerVisible());
  EXPECT_FALSE(snippet.GetRect().IsRectEmpty());

  // A snippet without "repo" reads its layer; one without "currentLayer" its repository.
  CMarkup bare{CString(L"<document><currentLayer><layer name=\"x\" v=\"1\"/></currentLayer></document>")};
  ASSERT_TRUE(bare.FindElem());
  QDocSnippet b;
  b.LoadFromXmlFile(&bare);
  ASSERT_EQ(b.GetLayers().GetCount(), 1);
  EXPECT_TRUE(b.GetLayers().GetAt(0)->GetVisible());
}

// Inserted into a page: the part goes into the diagram's repository, the objects onto the
// page's current layer, selected; the saved layer's name is not used. A part the diagram
// holds already keeps the diagram's copy.
TEST(QDocSnippet, InsertedIntoAPageWithItsRepositoryEntries) {
  QCollectionPages pages;
  QDocSxe page(&pages);
  page.AddLayer(L"0");
  page.AddLayer(L"main");
  for (int round = 0; round < 2; ++round) {
    CMarkup file{CString(kSnippet)};
    ASSERT_TRUE(file.FindElem(L"document"));
    const QDocZdg* before = pages.GetRepositoryConst()->GetPd(L"G-K");
    page.LoadFromXmlFileCurrentLayer(&file);
    const QDocZdg* part = pages.GetRepositoryConst()->GetPd(L"G-K");
    ASSERT_NE(part, nullptr);
    if (round == 1) EXPECT_EQ(part, before);
    EXPECT_EQ(pages.GetRepositoryConst()->GetZdgsCount(), 1);
  }
  ASSERT_EQ(page.GetLayers().GetCount(), 2);
  EXPECT_EQ(page.GetLayers().GetAt(0)->GetObjects()->GetCount(), 0);
  const CSoucastky* objects = page.GetLayers().GetAt(1)->GetObjects();
  EXPECT_GE(objects->GetCount(), 4);  // two symbols and their wires
  std::vector<CElem*> symbols;
  page.GetAllCElems(symbols);
  ASSERT_EQ(symbols.size(), 4u);  // two symbols, two transformers
  for (CElem* e : symbols) EXPECT_TRUE(e->GetSelected());
  EXPECT_NE(symbols[0]->GetPartDescription(), nullptr);
  // Junctions are diagram objects: the page takes them.
  int junctions = 0;
  for (int i = 0; i < objects->GetCount(); ++i) junctions += objects->GetAt(i)->GetObjType() == CDrawObj::objJunction;
  EXPECT_EQ(junctions, 2);
}

// What a page writes of its selection reads back as a snippet: the selected objects of
// the current layer and only the parts they use.
TEST(QDocSnippet, SelectionSavedFromAPageReadsBack) {
  QCollectionPages pages;
  CMarkup repo{CString(L"<repo><zdg name=\"A.zdg\" lG=\"G-A\"/><zdg name=\"B.zdg\" lG=\"G-B\"/></repo>")};
  ASSERT_TRUE(repo.FindElem(L"repo"));
  pages.GetRepository()->LoadFromXml(&repo, false);
  QDocSxe page(&pages);
  page.AddLayer(L"main");
  auto* kept = new CElem(CRect(0, 0, 200, 100), L"G-A", &page, 1.0);
  page.AddSimply(kept, 1);
  page.AddSimply(new CElem(CRect(400, 0, 600, 100), L"G-B", &page, 1.0), 0);  // not selected

  CMarkup file;
  file.AddElem(L"document");
  file.IntoElem();
  page.SaveToXmlRepoAndSelectedElems(&file, {L"G-A"});
  file.OutOfElem();
  const CString xml = file.GetDoc();
  EXPECT_EQ(xml.Find(L"type="), -1) << xml.GetString();

  CMarkup reader(xml);
  ASSERT_TRUE(reader.FindElem(L"document"));
  QDocSnippet snippet;
  snippet.LoadFromXmlFile(&reader);
  EXPECT_NE(snippet.GetRepositoryConst()->GetPd(L"G-A"), nullptr);
  EXPECT_EQ(snippet.GetRepositoryConst()->GetPd(L"G-B"), nullptr);
  ASSERT_EQ(snippet.GetLayers().GetCount(), 1);
  EXPECT_EQ(snippet.GetLayers().GetAt(0)->GetName(), L"main");
  EXPECT_TRUE(snippet.GetLayers().GetAt(0)->GetVisible());
  std::vector<CElem*> symbols;
  snippet.GetAllCElems(symbols);
  ASSERT_EQ(symbols.size(), 1u);
  EXPECT_EQ(symbols[0]->GetLastGuid(), L"G-A");
}

}  // namespace
