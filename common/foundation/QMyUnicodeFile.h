#pragma once
// A UTF-8 text file read or written line by line. Copies share one open file,
// which closes with its last owner.
#include <memory>

#include "CString.h"

class QMyUnicodeFile {
 public:
  QMyUnicodeFile() = default;

  // Opens the file for reading (read != 0) or for writing (read == 0). Returns 0,
  // or the error number (errno) and then holds no file.
  //
  // Reading: a byte-order mark decides the encoding (UTF-8, UTF-16 LE or BE);
  // without one the text is UTF-8. Line ends may be LF or CR LF.
  // Writing: the text is UTF-8 with a byte-order mark, "\n" written as CR LF.
  // The file is replaced whole when it is closed (by Close or by its last owner),
  // so a failed write never leaves a half file behind.
  int Open(const CString& path, int read);

  // The next line without its line end; 0 at the end of the file, on a read error
  // or without a file.
  int ReadString(CString& line);
  // Writes the text unchanged (each "\n" becomes CR LF). Nothing without a file.
  void WriteString(const CString& text);
  // Closes the file; a file opened for writing is written now. Returns false when
  // that write failed.
  bool Close();

  bool IsOpen() const;
  // True once reading met an error of the file (not its end).
  bool HasReadError() const;

 private:
  struct Stream;
  std::shared_ptr<Stream> m_stream;
};
