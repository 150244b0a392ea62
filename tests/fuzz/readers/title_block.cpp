// A title-block file (".kbx"), read as the title-block editor and the repository read it.
#include "FuzzReader.h"
#include "Markup.h"
#include "documents/QDocKbx.h"

namespace {

std::wstring Save(const QDocKbx& block) {
  CMarkup writer;
  writer.AddElem(L"document");
  writer.SetAttrib(L"type", L"Kestrova kbx");
  writer.SetAttrib(L"version", L"12");
  block.SaveToXml(&writer);
  return writer.GetDoc().str();
}

fuzz::Outcome Read(const std::uint8_t* data, std::size_t size) {
  const CString path = fuzz::WriteScratch("block.kbx", data, size);
  QDocKbx first;
  if (first.LoadFromPath(path) != 0) return {};
  // The file keeps no current layer (a repeated layer name makes an earlier one
  // current while reading): compare with the last layer current.
  first.SetCurrentLayer(first.GetLayers().GetUpperBound());
  const std::wstring saved = Save(first);
  CMarkup reader{CString(saved)};
  QDocKbx second;
  second.SetVersion(first.GetVersion());
  if (reader.FindElem(L"document")) second.LoadFromXmlFile(&reader);
  second.SetCurrentLayer(second.GetLayers().GetUpperBound());
  return {true, fuzz::Difference("title block", saved, Save(second))};
}

std::vector<fuzz::Seed> Seeds() {
  return {
      {"frame.kbx",
       fuzz::ToBytes("<document type=\"Kestrova kbx\" version=\"12\">\n"
                     "<layers><layer name=\"frame\" v=\"1\"><polygon pts=\"0,0,1800,0,1800,500,0,500\"/>"
                     "<line pts=\"0,250,1800,250\" op-lw=\"3\"/>"
                     "<text x=\"10\" y=\"20\" font=\"70,0,0,0,Tahoma,000000\">{author} / {date}</text>"
                     "<text x=\"900\" y=\"300\" t=\"1\">Sheet {_pa}</text></layer>"
                     "<layer name=\"logo\" v=\"0\"><rect left=\"0\" top=\"0\" right=\"200\" bottom=\"100\"/>"
                     "</layer></layers>\n</document>\n")},
      {"with-repo.kbx",
       fuzz::ToBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<document type=\"Kestrova kbx\" version=\"11.5\">\n"
                     "<repo><zdg name=\"Logo.zdg\" fG=\"F1\" lG=\"L1\"><layers><layer name=\"0\" v=\"1\">"
                     "<ellipse left=\"-50\" top=\"-25\" right=\"50\" bottom=\"25\"/></layer></layers></zdg>"
                     "<DimStyle name=\"A\" arrow=\"0\" flel=\"0\" off_ori=\"10\" lbl_pos=\"0\" align_text=\"1\">"
                     "<DimLine op-lw=\"1\" op-lc=\"0\"/><ExtLine op-lw=\"1\" op-lc=\"0\"/></DimStyle></repo>\n"
                     "<elements><line pts=\"0,0,100,0\"/><elem lG=\"L1\" x=\"100\" y=\"100\"/></elements>\n"
                     "</document>\n")},
  };
}

}  // namespace

KESTROVA_FUZZ_READER("title_block", Read, Seeds)
