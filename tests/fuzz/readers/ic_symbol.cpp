// An IC-symbol file (".vnqd"): the description from which the body and pins are drawn.
#include "FuzzReader.h"
#include "Markup.h"
#include "documents/QDocVnq.h"
#include "documents/QFontCollection.h"

namespace {

std::wstring Save(const QDocVnq& symbol) {
  CMarkup writer;
  writer.AddElem(L"document");
  writer.SetAttrib(L"type", L"Kestrova vnqd");
  writer.SetAttrib(L"version", L"12");
  symbol.SaveToXml(&writer);
  return writer.GetDoc().str();
}

fuzz::Outcome Read(const std::uint8_t* data, std::size_t size) {
  const CString path = fuzz::WriteScratch("chip.vnqd", data, size);
  QFontCollection fonts;
  QDocVnq first(&fonts);
  if (first.LoadFromPath(path) != 0) return {};
  // What a placed IC symbol asks of it.
  std::vector<CPoint> pins;
  first.GetVyvody(pins);
  first.GetSize();
  const std::wstring saved = Save(first);
  CMarkup reader{CString(saved)};
  QDocVnq second(&fonts);
  if (reader.FindElem(L"document") && reader.IntoElem() && reader.FindElem()) second.LoadFromXmlFile(&reader);
  std::string fault = fuzz::Difference("IC symbol", saved, Save(second));
  if (fault.empty() && !(second.GetQicd() == first.GetQicd())) fault = "IC symbol: the description differs";
  return {true, fault};
}

std::vector<fuzz::Seed> Seeds() {
  return {
      {"ne555.vnqd",
       fuzz::ToBytes("<document type=\"Kestrova vnqd\" version=\"12\">\n"
                     "<vnqd ver_right=\"1\" mark=\"1\" outlets_hor=\"2\" outlets_ver=\"4\" name=\"timers\\NE555.vnqd\">"
                     "<out_n>GND,TRIG,OUT,RST</out_n><out_n_inv>4</out_n_inv>"
                     "<desc>&lt;b&gt;555&lt;/b&gt; &amp; \"timer\"</desc><out_d>1,2</out_d><pos_hor>2</pos_hor>"
                     "</vnqd>\n</document>\n")},
      {"plain.vnqd",
       fuzz::ToBytes("<document type=\"Kestrova vnqd\" version=\"12\"><vnqd ver_left=\"1\" outlets_hor=\"0\" "
                     "outlets_ver=\"3\"><desc>OR</desc></vnqd></document>\n")},
  };
}

}  // namespace

KESTROVA_FUZZ_READER("ic_symbol", Read, Seeds)
