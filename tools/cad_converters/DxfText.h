#pragma once
// Texts and names inside DXF files: the bytes of a file of code page ANSI_1252 (with
// "\U+XXXX" for the characters that page lacks), other code pages and the UTF-8 of newer
// files when reading, the formatting codes of MTEXT and the names the tables accept.
#include <string>
#include <string_view>

namespace cad {

// The text in code page 1252; characters outside it become "\U+XXXX" (those beyond
// U+FFFF as two UTF-16 halves), control characters a blank.
std::string EncodeDxfText(const std::wstring& text);

// How the texts of a file are stored: UTF-8 (AutoCAD 2007 files and later), or the
// code page named by $DWGCODEPAGE ("ANSI_1252", "ANSI_1250", "ANSI_932", …).
class DxfTextDecoder {
 public:
  // version: $ACADVER ("AC1015"); codePage: $DWGCODEPAGE (either may be empty).
  DxfTextDecoder(const std::string& version, const std::string& codePage);
  // Both texts hold characters only: a control character (in the bytes or escaped) and a
  // byte that code page 1252 leaves free read as a blank, a lone half of a character
  // beyond U+FFFF as U+FFFD. Written again they read back the same.
  //
  // The text of a TEXT entity: bytes decoded, "\U+XXXX" and the "%%" codes resolved.
  std::wstring Text(std::string_view bytes) const;
  // The text of an MTEXT entity as plain lines separated by '\n' (formatting dropped).
  std::wstring MText(std::string_view bytes) const;

 private:
  std::wstring Decode(std::string_view bytes) const;
  bool m_utf8 = false;
  std::string m_charset;  // for iconv; empty = code page 1252
};

// A name the LAYER table accepts: the characters < > / \ " : ; ? * | = ` and those
// outside code page 1252 become "_", an empty name "0".
std::string DxfLayerName(const std::wstring& name);

}  // namespace cad
