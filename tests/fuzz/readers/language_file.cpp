// A language file ("lang/<language>.ini") as the translator reads it, and written back
// as the settings' ini files are.
#include "FuzzReader.h"
#include "foundation/CConfig.h"
#include "foundation/QTranslator.h"

namespace {

fuzz::Outcome Read(const std::uint8_t* data, std::size_t size) {
  const CString path = fuzz::WriteScratch("lang/fuzz.ini", data, size);
  std::wstring first;
  {
    QTranslator translator(L"fuzz", path);
    for (const wchar_t* key : {L"ids_ok", L"", L"ids_cancel", L"[strings]"}) {
      translator.TranslateString(key);
      translator.TranslateDialogString(key);
      translator.TranslateMenuString(key);
    }
    translator.GetLangAbbr();
  }
  // Written back through a change and read again, the lines are the lines in memory.
  {
    CConfig config;
    if (!config.Init(path)) return {};
    config.Set(L"strings", L"ids_fuzz", L"value=with = signs");
    for (int i = 0; i < config.GetLines().GetSize(); ++i) first += config.GetLines()[i].str() + L"\n";
  }
  CConfig again;
  if (!again.Init(path)) return {true, "language file: the written file does not read"};
  std::wstring second;
  for (int i = 0; i < again.GetLines().GetSize(); ++i) second += again.GetLines()[i].str() + L"\n";
  return {true, fuzz::Difference("language file", first, second)};
}

std::vector<fuzz::Seed> Seeds() {
  return {
      {"english.ini", fuzz::ToBytes("[strings]\r\nids_ok=OK\r\nids_cancel=Cancel\r\nids_empty=\r\n"
                                    "[dialog]\r\nids_ok=&OK\r\n[menu]\r\nids_file=&File\tCtrl+F\r\n")},
      {"bom.ini", fuzz::ToBytes("\xEF\xBB\xBF[strings]\nids_ok=Gr\xC3\xBC\xC3\x9F" "e\n")},
      {"utf16be.ini", fuzz::Raw("\xFE\xFF\0[\0s\0]\0\n\0a\0=\0b\0\n")},
  };
}

}  // namespace

KESTROVA_FUZZ_READER("language_file", Read, Seeds)
