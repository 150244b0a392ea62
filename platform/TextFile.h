#pragma once
// Text files: read in UTF-16 (either byte order), UTF-8 or Windows-1252, written
// in UTF-8 with a byte-order mark. Paths are in the stored form (see FileSys.h).
#include <string_view>
#include <vector>

#include "AtomicFile.h"
#include "CString.h"

namespace TextFile {

enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Cp1252 };

// The encoding comes from the byte-order mark; without one the bytes are UTF-8
// when they are valid UTF-8, else Windows-1252. The mark is not part of the text.
CString Decode(std::string_view bytes, Encoding* found = nullptr);

// Lines end at "\n" or "\r\n" (a lone "\r" stays in its line); a line end at the
// very end of the text does not start another, empty line.
std::vector<CString> SplitLines(const CString& text);

// The whole file as text, line ends as they are in the file. False when the file
// cannot be read (errno says why); text is then unchanged.
bool ReadText(const CString& path, CString& text, Encoding* found = nullptr);
// The whole file as lines (see SplitLines).
bool ReadLines(const CString& path, std::vector<CString>& lines, Encoding* found = nullptr);

// Replaces the file with the text in UTF-8 with a byte-order mark (unless bom is
// false); with crlf every "\n" that has no "\r" before it is written as "\r\n".
// The file is written whole or not at all.
bool Write(const CString& path, const CString& text, bool crlf = false, bool bom = true);

// UTF-8 bytes of the text, with the line-end rule of Write.
std::string EncodeUtf8(const CString& text, bool crlf);

}  // namespace TextFile

// A text file written piece by piece, in UTF-8 with a byte-order mark. The
// target is replaced when the writer is closed (or destroyed); until then any
// old file stays as it was.
class CTextFileWriter {
 public:
  CTextFileWriter() = default;
  ~CTextFileWriter() { Close(); }
  CTextFileWriter(const CTextFileWriter&) = delete;
  CTextFileWriter& operator=(const CTextFileWriter&) = delete;

  // 0 on success, else the error number (a folder that is missing or not
  // writable). crlf: "\n" is written as "\r\n", as a text-mode file does.
  int Open(const CString& path, bool crlf = true, bool bom = true);
  bool IsOpen() const { return m_file.IsOpen(); }
  // Nothing when the file is not open.
  void WriteString(const CString& text);
  // Puts the file in place; false when any write failed (the old file then stays).
  bool Close();

 private:
  CAtomicFileWriter m_file;
  bool m_crlf = true;
  bool m_pendingCr = false;  // the last piece ended with "\r"
};
