// A whole diagram file (".sxe"): its settings, summary, report columns, repository and
// pages, drawing and report pages both, opened as the program opens a diagram.
#include <memory>

#include "DiagramGenerator.h"
#include "FuzzReader.h"
#include "Markup.h"
#include "documents/QCollectionPages.h"
#include "reports/QBillColumn.h"
#include "reports/QConfRepCols.h"

namespace {

// The diagram as the program writes it, in memory.
std::wstring Save(const QCollectionPages& pages) {
  CMarkup writer;
  writer.AddElem(L"document");
  writer.SetAttrib(L"type", L"Kestrova sxe");
  writer.SetAttrib(L"version", L"12");
  pages.SaveToXml(&writer);
  return writer.GetDoc().str();
}

fuzz::Outcome Read(const std::uint8_t* data, std::size_t size) {
  // The same path both times: the summary knows the diagram's file name.
  const CString path = fuzz::WriteScratch("diagram.sxe", data, size);
  QCollectionPages first;
  if (first.LoadFromPath(path) != LDR_LOADED) return {};
  const std::wstring saved = Save(first);
  fuzz::WriteScratch("diagram.sxe", ToUtf8(CString(saved)));
  QCollectionPages second;
  if (second.LoadFromPath(path) != LDR_LOADED) return {true, "diagram: the saved diagram does not open again"};
  return {true, fuzz::Difference("diagram", saved, Save(second))};
}

fuzz::Bytes Utf8(const CString& text) { return fuzz::ToBytes(ToUtf8(text)); }

// A small generated diagram: two pages of symbols, wires, junctions and texts under a
// title block.
testutil::DiagramShape SmallShape() {
  testutil::DiagramShape shape;
  shape.pages = 2;
  shape.symbolsPerPage = 4;
  shape.kinds = 2;
  shape.wiresPerPage = 5;
  shape.textsPerPage = 1;
  return shape;
}

// The small diagram opened and written back in full, with a report page between its
// drawing pages and a column set of every report kind.
fuzz::Bytes SavedSmallDiagram() {
  const CString path = fuzz::WriteScratch("seed.sxe", ToUtf8(testutil::DiagramXml(SmallShape())));
  QCollectionPages pages;
  if (pages.LoadFromPath(path) != LDR_LOADED) return {};
  pages.AddPage(QOnePage(PAGE_TYPE_BOM));
  pages.Move_Page(2, 1);
  pages.ResetTbCache();
  pages.SetCurrentPage(2);
  for (const TypesOfPages type : {PAGE_TYPE_BOM, PAGE_TYPE_LOW, PAGE_TYPE_LOT, PAGE_TYPE_LOP, PAGE_TYPE_LOC})
    pages.GetConfColumns(type)->Add(std::make_shared<QBillColumn>(L"_ref", L"Reference", 1));
  return Utf8(Save(pages));
}

std::vector<fuzz::Seed> Seeds() {
  CMarkup parts(testutil::PartsRepoXml(2, true));
  return {
      {"generated.sxe", Utf8(testutil::DiagramXml(SmallShape()))},
      {"saved.sxe", SavedSmallDiagram()},
      {"columns.sxe",
       fuzz::ToBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document type=\"Kestrova sxe\" version=\"12\">\n"
                     "<LopColumns>Page _pa 0 \"Page title\" _title 2 Sheets _pc</LopColumns>\n"
                     "<BillColumns><Coll name_ext=\"Part\" name_int=\"_name\" align=\"0\"/></BillColumns>\n"
                     "<pages current=\"1\"><page name=\"A\"/><pageReport type=\"5\"/><page name=\"B\"/></pages>\n"
                     "</document>\n")},
      {"single-page.sxe",
       fuzz::ToBytes("<document type=\"Kestrova sxe\" version=\"6.9\" zoom=\"150\" pgsOri=\"LANDSCAPE\" "
                     "bgColor=\"FFFFFF\" pgsHor=\"2\" pgsVer=\"1\">\n" +
                     ToUtf8(parts.GetDoc()) +
                     "<layers><layer name=\"0\" v=\"1\"><elem lG=\"guid-1\" x=\"100\" y=\"100\"/>"
                     "<line pts=\"0,0,50,50\"/></layer></layers></document>\n")},
  };
}

}  // namespace

KESTROVA_FUZZ_READER("diagram", Read, Seeds)
