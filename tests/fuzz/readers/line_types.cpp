// A line-type file of the library ("_LIN/*.lin"), read into the list of line types.
#include <filesystem>

#include "FuzzReader.h"
#include "drawing/QLins.h"

namespace {

fuzz::Outcome Read(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteScratch("lib/_LIN/fuzz.lin", data, size);
  QLins lins;
  lins.Init();
  // A document keeps a line type as its header and pattern and makes it again from them.
  for (const auto& lin : lins.GetLins()) {
    QLin again;
    again.Init(lin->GetHead(), lin->GetBody());
    if (again != *lin)
      return {true, "line types: \"" + ToUtf8(lin->GetHead()) + "\" made again from its header and pattern differs"};
    if (lin->GetStyleArray(1.0) != again.GetStyleArray(1.0))
      return {true, "line types: the dashes of \"" + ToUtf8(lin->GetName()) + "\" differ"};
  }
  return {true, {}};
}

std::vector<fuzz::Seed> Seeds() {
  return {
      {"chain.lin", fuzz::ToBytes("; mine\r\n*chain,__ . __\r\nA,1.25,-.5,0,-.5\r\n*fine,..\r\nA,.75,-0.25\r\n")},
      {"utf16.lin", fuzz::Raw("\xFF\xFE*\0d\0,\0_\0 \0_\0\n\0A\0,\0.\0\x35\0,\0-\0.\0\x32\0\x35\0\n\0")},
      {"bad.lin", fuzz::ToBytes("*nocomma\nA,1\n*x,y\nB,1\n*z,w\nA,1,zz\n*last,one\n")},
  };
}

}  // namespace

KESTROVA_FUZZ_READER("line_types", Read, Seeds)
