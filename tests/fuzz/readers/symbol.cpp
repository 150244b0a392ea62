// A part symbol file (".zdg"), read as the symbol editor and the repository read it.
#include "FuzzReader.h"
#include "Markup.h"
#include "documents/QDocZdg.h"

namespace {

std::wstring Save(const QDocZdg& symbol) {
  CMarkup writer;
  writer.AddElem(L"document");
  writer.SetAttrib(L"type", L"Kestrova zdg");
  writer.SetAttrib(L"version", L"12");
  symbol.SaveToXml(&writer);
  return writer.GetDoc().str();
}

fuzz::Outcome Read(const std::uint8_t* data, std::size_t size) {
  const CString path = fuzz::WriteScratch("symbol.zdg", data, size);
  QDocZdg first;
  if (first.LoadFromPath(path) != 0) return {};
  // The file keeps no current layer (a repeated layer name makes an earlier one
  // current while reading): compare with the last layer current.
  first.SetCurrentLayer(first.GetLayers().GetUpperBound());
  const std::wstring saved = Save(first);
  CMarkup reader{CString(saved)};
  QDocZdg second;
  if (reader.FindElem(L"document")) second.LoadFromXmlFile(&reader);
  second.SetCurrentLayer(second.GetLayers().GetUpperBound());
  return {true, fuzz::Difference("symbol", saved, Save(second))};
}

std::vector<fuzz::Seed> Seeds() {
  return {
      {"resistor.zdg",
       fuzz::ToBytes("<document type=\"Kestrova zdg\" version=\"12\" t=\"R\" v=\"10k\" n=\"IEC\" m=\"memo\" fG=\"F1\" "
                     "lG=\"L1\" function=\"1\">\n"
                     "<layers current=\"0\"><layer name=\"0\" v=\"1\"><line pts=\"-100,-20,100,-20\"/>"
                     "<polygon pts=\"-50,-60,50,-60,50,60\" op-lw=\"2.5\" op-line-scale=\"1.25\"/>"
                     "<outlet x=\"-100\" y=\"0\"/><outlet x=\"100\" y=\"0\"/></layer></layers>\n"
                     "<defaults><attributes>"
                     "<attribute name=\"_ref\" value=\"R?\" v=\"1\" x=\"10\" y=\"-20\"/>"
                     "<attribute name=\"_type\" value=\"\" al=\"2\" t=\"2\" x=\"5\" y=\"20\" custom=\"c\"/>"
                     "</attributes></defaults>\n"
                     "</document>\n")},
      {"shapes.zdg",
       fuzz::ToBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<document type=\"Kestrova zdg\" version=\"11.5\" t=\"K\">\n"
                     "<layers><layer name=\"0\" v=\"1\">"
                     "<rect left=\"0\" top=\"0\" right=\"200\" bottom=\"100\" op-lw=\"5\" op-fd=\"1\" op-fc=\"255\" "
                     "a=\"300\"/>"
                     "<roundRect left=\"100\" top=\"200\" right=\"400\" bottom=\"300\" rX=\"40\" rY=\"40\"/>"
                     "<ellipse left=\"-50\" top=\"-25.5\" right=\"50\" bottom=\"25.5\" op-lc=\"255\" a=\"-900\" h=\"1\"/>"
                     "<chord left=\"0\" top=\"0\" right=\"100\" bottom=\"100\" bX=\"-40\" bY=\"40\" eX=\"40\" eY=\"40\"/>"
                     "<pie left=\"0\" top=\"0\" right=\"100\" bottom=\"100\" bX=\"50\" bY=\"0\" eX=\"0\" eY=\"-50\" "
                     "v=\"1\"/>"
                     "<arc left=\"0\" top=\"0\" right=\"100\" bottom=\"100\" bX=\"50\" bY=\"0\" eX=\"0\" eY=\"-50\" "
                     "af=\"1\" op-at=\"6\"/>"
                     "<arc_3p p_1x=\"0\" p_1y=\"0\" p_2x=\"100.5\" p_2y=\"100\" p_3x=\"200\" p_3y=\"0\" op-lw=\"5\"/>"
                     "<circle centerx=\"10.4\" centery=\"0\" tangentx=\"10.4\" tangenty=\"25.6\"/>"
                     "<polybezier pts=\"0,0,10,20,30,20,40,0\"/>"
                     "<polyline pts=\"-10.5,0,10.25,0,10.25,20.75\" op-lw=\"1.5\"/>"
                     "<text x=\"10\" y=\"20\" font=\"70,0,0,0,Tahoma,000000\" turns=\"2\">K{n}</text>"
                     "</layer><layer name=\"hidden\" v=\"0\"><line pts=\"0,0,5,5\"/></layer></layers>\n"
                     "</document>\n")},
      {"nested.zdg",
       fuzz::ToBytes("<document type=\"Kestrova zdg\" version=\"12\" t=\"X\" fG=\"F2\" lG=\"L2\">\n"
                     "<repo><zdg name=\"Inner.zdg\" t=\"R\" fG=\"F1\" lG=\"L1\"><layers><layer name=\"0\" v=\"1\">"
                     "<line pts=\"-10,0,10,0\"/><outlet x=\"-10\" y=\"0\"/></layer></layers></zdg></repo>\n"
                     "<layers><layer name=\"0\" v=\"1\">"
                     "<elem lG=\"L1\" x=\"100\" y=\"50\" a=\"900\" sX=\"1.5\" sY=\"0.75\">"
                     "<attributes><attribute name=\"note\" value=\"spare\"/></attributes>"
                     "<parameters><parameter name=\"U\" value=\"24V\"/></parameters></elem>"
                     "</layer></layers>\n</document>\n")},
  };
}

}  // namespace

KESTROVA_FUZZ_READER("symbol", Read, Seeds)
