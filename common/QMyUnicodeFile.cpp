/*
 * Reads or writes a text file piece by piece through one Stream held by m_stream. Reading loads
 * the whole file in Open and then hands out its lines; writing passes text to the writer until
 * Close. Reads and writes in the wrong mode or on a closed file do nothing.
 */
#include "QMyUnicodeFile.h"

#include <cerrno>
#include <vector>

#include "FileSys.h"
#include "TextFile.h"

struct QMyUnicodeFile::Stream {
  bool reading = true;
  bool open = true;
  std::vector<CString> lines;  // while reading: the whole file, read at Open
  size_t next = 0;
  CTextFileWriter writer;      // while writing

  // Clearing the flag first makes a second call return true without closing the writer again.
  bool Finish() {
    if (!open) return true;
    open = false;
    lines.clear();
    return reading ? true : writer.Close();
  }
};

// Returns 0 or an errno value; m_stream is set only on success, so a failed Open leaves the object
// closed.
int QMyUnicodeFile::Open(const CString& path, int read) {
  m_stream.reset();
  auto s = std::make_shared<Stream>();
  s->reading = read != 0;
  if (FileSys::IsFolder(path)) return EISDIR;
  if (s->reading) {
    // Cleared so that an old error is not reported; EIO is used when the failed read sets none.
    errno = 0;
    if (!TextFile::ReadLines(path, s->lines)) return errno ? errno : EIO;
  } else {
    const int err = s->writer.Open(path, true, true);
    if (err != 0) return err;
  }
  m_stream = std::move(s);
  return 0;
}

int QMyUnicodeFile::ReadString(CString& line) {
  if (!m_stream || !m_stream->open || !m_stream->reading) return 0;
  if (m_stream->next >= m_stream->lines.size()) return 0;
  line = m_stream->lines[m_stream->next++];
  return 1;
}

void QMyUnicodeFile::WriteString(const CString& text) {
  if (!m_stream || !m_stream->open || m_stream->reading) return;
  m_stream->writer.WriteString(text);
}

bool QMyUnicodeFile::Close() {
  if (!m_stream) return true;
  const bool ok = m_stream->Finish();
  m_stream.reset();
  return ok;
}

bool QMyUnicodeFile::IsOpen() const { return m_stream && m_stream->open; }
