// A snippet file (".snippet"): a saved selection, read into its preview and drawn there.
#include "FuzzReader.h"
#include "Markup.h"
#include "Surfaces.h"
#include "documents/QDocSnippet.h"

namespace {

// The snippet as a page writes its selection: the repository, then the layer.
std::wstring Save(const QDocSnippet& snippet) {
  CMarkup writer;
  writer.AddElem(L"document");
  writer.IntoElem();
  snippet.GetRepositoryConst()->SaveToXml(&writer, nullptr, true);
  writer.AddElem(L"currentLayer");
  writer.IntoElem();
  for (int i = 0; i < snippet.GetLayers().GetCount(); ++i) snippet.GetLayers().GetAt(i)->SaveToXml(&writer, false);
  writer.OutOfElem();
  writer.OutOfElem();
  return writer.GetDoc().str();
}

fuzz::Outcome Read(const std::uint8_t* data, std::size_t size) {
  CMarkup input;
  if (!input.SetDocUtf8(std::string_view(reinterpret_cast<const char*>(data), size)) || !input.FindElem(L"document"))
    return {};
  QDocSnippet first;
  first.LoadFromXmlFile(&input);
  {
    CImageSurface preview(64, 64);
    if (preview.IsValid()) first.Draw(&preview.GetDC());
  }
  const std::wstring saved = Save(first);
  CMarkup again{CString(saved)};
  QDocSnippet second;
  if (again.FindElem(L"document")) second.LoadFromXmlFile(&again);
  return {true, fuzz::Difference("snippet", saved, Save(second))};
}

std::vector<fuzz::Seed> Seeds() {
  return {
      {"wiring.snippet",
       fuzz::ToBytes("<document><repo><zdg name=\"Relays\\K.zdg\" t=\"K\" fG=\"F1\" lG=\"G-K\"><layers>"
                     "<layer name=\"0\" v=\"1\"><rect left=\"-20\" top=\"-40\" right=\"20\" bottom=\"40\"/>"
                     "<outlet x=\"0\" y=\"-40\"/><outlet x=\"0\" y=\"40\"/></layer></layers></zdg></repo>"
                     "<currentLayer><layer name=\"wiring\">"
                     "<elem lG=\"G-K\" x=\"500\" y=\"400\"/>"
                     "<wire pts=\"100,100,300,100,\"/>"
                     "<trafo core=\"1\" x=\"900\" y=\"400\"><pri w1=\"3\"/><sec w1=\"2\"/></trafo>"
                     "<gate inv=\"5\" ser=\"1\" inpCount=\"2\" gType=\"3\" x=\"200\" y=\"100\"/>"
                     "<junction x=\"300\" y=\"100\"/>"
                     "</layer></currentLayer></document>")},
      {"drawing.snippet",
       fuzz::ToBytes("<document><currentLayer><layer name=\"x\" v=\"1\">"
                     "<polygon pts=\"0,0,100.5,0,100.5,50.25\" op-lw=\"2.5\" op-line-scale=\"1.25\"/>"
                     "<arc left=\"0\" top=\"0\" right=\"100\" bottom=\"100\" bX=\"50\" bY=\"0\" eX=\"0\" eY=\"-50\"/>"
                     "<arc_3p p_1x=\"0\" p_1y=\"0\" p_2x=\"100.5\" p_2y=\"100\" p_3x=\"200\" p_3y=\"0\"/>"
                     "<circle centerx=\"0\" centery=\"0\" tangentx=\"30\" tangenty=\"40\"/>"
                     "<text x=\"5\" y=\"6\" a=\"300\">hello</text>"
                     "</layer></currentLayer></document>")},
  };
}

}  // namespace

KESTROVA_FUZZ_READER("snippet", Read, Seeds)
