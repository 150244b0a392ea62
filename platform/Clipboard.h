#pragma once
// The system clipboard as the shared library sees it: data in formats named by text,
// put and taken as bytes. The program installs one on its window toolkit at start; tests
// and a program without windows use the one kept in memory. Putting data replaces all
// that the clipboard held; several formats of the same content go in one put.
//
// Besides the program's own formats, four formats every desktop program knows have
// fixed names here; each clipboard maps them to the system's own.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CString.h"

class IClipboard {
 public:
  // Text, as UTF-8 bytes without a terminator.
  static const char* const kText;
  // A list of files: one absolute path a line, as UTF-8.
  static const char* const kFiles;
  // A picture as PNG bytes, and as an SVG document.
  static const char* const kPng;
  static const char* const kSvg;

  // Format name to bytes.
  using Content = std::map<std::string, std::vector<std::uint8_t>>;

  virtual ~IClipboard() = default;
  virtual bool IsFormatAvailable(const std::string& format) const = 0;
  // Replaces the clipboard's content with these formats at once; false on failure.
  virtual bool SetContent(const Content& content) = 0;
  // The bytes of that format; false when the clipboard has none or cannot give them.
  virtual bool GetData(const std::string& format, std::vector<std::uint8_t>& bytes) const = 0;

  // Replaces the clipboard's content with these bytes in that one format.
  bool SetData(const std::string& format, const std::vector<std::uint8_t>& bytes) {
    return SetContent({{format, bytes}});
  }
  // The text format: false when there is none.
  bool GetText(CString& text) const;
  // The file list (empty lines skipped): false when there is none.
  bool GetFiles(std::vector<CString>& files) const;
  static std::vector<std::uint8_t> TextBytes(const CString& text);

  // The clipboard in use: the one installed, else a process-wide one in memory.
  static IClipboard* Get();
  // Installs a clipboard (not owned); null returns to the one in memory.
  static void Install(IClipboard* clipboard);
};

class MemoryClipboard : public IClipboard {
 public:
  bool IsFormatAvailable(const std::string& format) const override { return m_data.count(format) != 0; }
  bool SetContent(const Content& content) override;
  bool GetData(const std::string& format, std::vector<std::uint8_t>& bytes) const override;
  void Clear() { m_data.clear(); }

 private:
  Content m_data;
};

// A wide string in the archive layout that other instances read: 0xFF, FE FF, the length
// in characters (one byte below 255; else 0xFF and 16 bits below 0xFFFE; else 0xFF, FF FF
// and 32 bits, all little-endian), then the characters as UTF-16LE without terminator.
std::vector<std::uint8_t> ArchiveWideString(const CString& text);
// Reads that layout; false (text untouched) for bytes that do not hold a whole string.
bool UnarchiveWideString(const std::vector<std::uint8_t>& bytes, CString& text);
