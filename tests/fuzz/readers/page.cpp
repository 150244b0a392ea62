// One page of a diagram with the repository of what its objects refer to: every kind of
// drawing object, placed symbols, wires and junctions, read as the diagram reads a page.
#include "FuzzReader.h"
#include "Markup.h"
#include "documents/QDocSxe.h"
#include "foundation/QUtilsConvert.h"

namespace {

constexpr int kCurrentVersion = 120;

class Page : public QDocSxe {
 public:
  Page() : QDocSxe(nullptr) {}

  // False when the bytes are no page this program reads.
  bool Load(CMarkup& reader) {
    if (!reader.FindElem(L"document")) return false;
    const int version = Get_Version_Tenths(&reader);
    if (version > kCurrentVersion) return false;
    SetVersion(version);
    if (!reader.IntoElem()) return false;
    if (reader.FindElem(L"repo")) GetRepository()->LoadFromXml(&reader, true);
    if (reader.FindElem(L"layers")) {
      // The diagram applies the saved current layer once its layers are read.
      const CString current = reader.GetAttrib(L"current");
      LoadLayersFromXml(&reader, false);
      if (!current.IsEmpty()) SetCurrentLayer(QUtilsConvert::String2Int(current));
    }
    reader.OutOfElem();
    return true;
  }

  std::wstring Save() const {
    CMarkup writer;
    writer.AddElem(L"document");
    writer.SetAttrib(L"type", L"Kestrova sxe");
    writer.SetAttrib(L"version", L"12");
    writer.IntoElem();
    GetRepositoryConst()->SaveToXml(&writer, nullptr, true);
    SaveToXmlInner(&writer, 0);
    writer.OutOfElem();
    return writer.GetDoc().str();
  }
};

fuzz::Outcome Read(const std::uint8_t* data, std::size_t size) {
  CMarkup input;
  if (!input.SetDocUtf8(std::string_view(reinterpret_cast<const char*>(data), size))) return {};
  Page first;
  if (!first.Load(input)) return {};
  const std::wstring saved = first.Save();
  CMarkup again{CString(saved)};
  Page second;
  second.Load(again);
  return {true, fuzz::Difference("page", saved, second.Save())};
}

std::vector<fuzz::Seed> Seeds() {
  return {
      {"wires.sxe",
       fuzz::ToBytes("<document type=\"Kestrova sxe\" version=\"12\">"
                     "<repo><zdg name=\"Relays\\K2.zdg\" t=\"K\" fG=\"F2\" lG=\"G-TWO\"><layers><layer name=\"0\" "
                     "v=\"1\"><rect left=\"-20\" top=\"-40\" right=\"20\" bottom=\"40\"/><outlet x=\"0\" y=\"-40\"/>"
                     "<outlet x=\"0\" y=\"40\"/></layer></layers><defaults><attributes>"
                     "<attribute name=\"_ref\" value=\"K?\" v=\"1\" x=\"30\" y=\"0\"/></attributes></defaults></zdg>"
                     "</repo><layers current=\"0\"><layer name=\"0\" v=\"1\">"
                     "<elem lGuid=\"G-TWO\" sbm=\"1\" x=\"1000\" y=\"500\" h=\"0\" t=\"2\" a=\"450\" c=\"FF0000\" "
                     "op-fd=\"1\" op-fc=\"255\" sX=\"2.5\"><type x=\"990\" y=\"470\" v=\"1\">K1</type>"
                     "<attributes><attribute name=\"note\" value=\"spare\"/></attributes>"
                     "<parameters><parameter name=\"U\" value=\"24V\"/></parameters>"
                     "<refTable left=\"40\" right=\"140\" top=\"-30\"/></elem>"
                     "<wire name=\"W12\" op-lw=\"3\" op-lc=\"0000FF\" op-at=\"2\" arrow_scale_x=\"1.5000\" "
                     "pts=\"0,0,100,0,100,50.5,\" drop1=\"1\" drop2=\"1\" show_label=\"0\" show_link=\"0\" "
                     "sloping=\"1\"><attributes><attribute name=\"colour\" value=\"brown\"/></attributes>"
                     "<fixed-labels><beg x=\"40\" y=\"-10\"/><end x=\"0\" y=\"0\"/></fixed-labels></wire>"
                     "<wire pts=\"100,0,100,-200,\"><linkLast left=\"10\" right=\"60\" top=\"-8\"/></wire>"
                     "<junction x=\"100\" y=\"0\"/>"
                     "</layer></layers></document>")},
      {"drawing.sxe",
       fuzz::ToBytes("<document type=\"Kestrova sxe\" version=\"11.5\"><layers>"
                     "<layer name=\"0\" v=\"1\">"
                     "<polygon pts=\"0,0,100.5,0,100.5,50.25\" op-lw=\"2.5\" op-line-scale=\"1.25\"/>"
                     "<line pts=\"10.75,20,30,40.5\"/>"
                     "<rect left=\"0\" top=\"0\" right=\"200\" bottom=\"100\" op-lw=\"5\" op-fd=\"1\" op-fc=\"255\"/>"
                     "<arc left=\"0\" top=\"0\" right=\"100\" bottom=\"100\" bX=\"50\" bY=\"0\" eX=\"0\" eY=\"-50\"/>"
                     "<circle centerx=\"0\" centery=\"0\" tangentx=\"30\" tangenty=\"40\"/>"
                     "<text x=\"5\" y=\"6\" a=\"300\">hello</text>"
                     "</layer><layer name=\"notes\" v=\"0\"><text l=\"1\" tws=\"1\">x</text></layer></layers>"
                     "</document>")},
      {"symbols.sxe",
       fuzz::ToBytes("<document type=\"Kestrova sxe\" version=\"12\"><repo>"
                     "<imgDesc lG=\"img-1\" imgType=\"4\">iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+"
                     "M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==</imgDesc></repo><layers><layer name=\"0\" v=\"1\">"
                     "<img lG=\"img-1\" preserveAspect=\"1\" left=\"0\" top=\"0\" right=\"100\" bottom=\"100\"/>"
                     "<gate inv=\"5\" ser=\"1\" inpCount=\"2\" gType=\"3\" x=\"200\" y=\"100\"/>"
                     "<trafo core=\"5\" x=\"400\" y=\"0\"><pri w1=\"3\"/></trafo>"
                     "<ic name=\"logic\\7400.vnqd\" x=\"1000\" y=\"500\"><vnqd outlets_hor=\"1\" outlets_ver=\"2\">"
                     "<out_n>A,B,Y</out_n><desc>NAND</desc></vnqd></ic>"
                     "<CableSymbol min=\"100\" com=\"50\" max=\"300\" hor=\"1\"/>"
                     "</layer></layers></document>")},
      {"old.sxe",
       fuzz::ToBytes("<document type=\"Kestrova sxe\" version=\"5\"><layers>"
                     "<layer name=\"0\" v=\"1\"><line pts=\"0,0,10,10\"/><junction x=\"10\" y=\"10\"/></layer>"
                     "<layer name=\"1\" v=\"1\"><wire pts=\"0,0,10,0,\"/></layer></layers></document>")},
  };
}

}  // namespace

KESTROVA_FUZZ_READER("page", Read, Seeds)
