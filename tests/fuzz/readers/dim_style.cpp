// A dimension-style file of the library ("_CONF/dimstyles/<name>.xml").
#include "FuzzReader.h"
#include "Markup.h"
#include "drawing/QDimStyleManager.h"

namespace {

std::wstring Save(const QDimStyle& style) {
  CMarkup writer;
  style.SaveToXml(&writer);
  return writer.GetDoc().str();
}

fuzz::Outcome Read(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteScratch("lib/_CONF/dimstyles/fuzz.xml", data, size);
  const QDimStyle first = QDimStyleManager::GetDimStyle(L"fuzz");
  if (first.m_name.IsEmpty()) return {};
  const std::wstring saved = Save(first);
  CMarkup reader{CString(saved)};
  QDimStyle second;
  if (reader.FindElem(QDimStyle::TAG_STYLE)) second.FromXml(&reader);
  std::string fault = fuzz::Difference("dimension style", saved, Save(second));
  if (fault.empty() && !(second == first)) fault = "dimension style: the second load differs in a field not written";
  return {true, fault};
}

std::vector<fuzz::Seed> Seeds() {
  return {
      {"full.xml",
       fuzz::ToBytes("<DimStyle name=\"A\" arrow=\"1\" flel=\"1\" off_ori=\"15\" lbl_pos=\"2\" align_text=\"0\" "
                     "f=\"70,0,0,0,Arial,000000\" unit=\"4\" num-digits=\"3\" suppress-zeros=\"0\">\n"
                     "<DimLine op-lw=\"4\" op-lc=\"255\" />\n<ExtLine op-lw=\"2\" op-lc=\"16711680\" />\n"
                     "</DimStyle>\n")},
      {"short.xml", fuzz::ToBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DimStyle name=\"C\" num-digits=\"3\"/>")},
  };
}

}  // namespace

KESTROVA_FUZZ_READER("dim_style", Read, Seeds)
