#pragma once
// The recovery files of the timed save. A changed document is written at each interval
// to a file of its own in the recovery folder ($XDG_STATE_HOME/kestrova/recovery, by
// default ~/.local/state/kestrova/recovery), never to the user's file: the document
// stays changed, and its own file changes only on Save. A recovery entry is three files
// with one base name "<name>.<ext>" (a number added when the name is taken: "plan-2.sxe"):
// the drawing itself, "<base>.info" (the document's own file, empty for a document
// never saved, and its title) and "<base>.lock", which the program that owns the entry
// holds locked (flock) for as long as the document is open. A Save or a close removes
// the entry; an entry whose lock nobody holds was left by a copy of the program that
// ended without either (killed, crashed, the machine stopped), and is offered back.
#include <cstdint>
#include <functional>
#include <vector>

#include "CString.h"

namespace Recovery {

// The recovery folder (stored form).
CString GetFolder();

// A recovery entry left by a copy of the program that no longer runs.
struct Entry {
  CString drawing;  // the recovered drawing (stored path)
  CString origin;   // the document's own file; empty for a document never saved
  CString title;    // the document's title when it was written
  std::int64_t written = 0;  // when the drawing was written (ns since 1970)
};

// The entries no running copy of the program owns, oldest first. On the way, what is
// no use is removed: a description without its drawing, and a drawing that is not
// newer than its document's file (that file was saved since).
std::vector<Entry> FindOrphans();
// The orphan of the document's file, if any (the newest when there are several).
bool FindOrphanFor(const CString& documentPath, Entry& entry);
// Removes the files of an orphan; false when it is no longer an orphan (a running
// copy took it over) or could not be removed.
bool Discard(const Entry& entry);

// Remembers, for this run of the program, that the user put off the question about
// an orphan: it is not asked again when its document is opened.
void PutOff(const Entry& entry);
bool IsPutOff(const Entry& entry);

// The program ends after a failure it cannot go on from: from now on a document that
// closes lets its entry go without removing it, so the entry is offered at the next
// start. (False goes back to removing them.)
void KeepEntriesAtExit(bool keep);

// The recovery entry of one open document: claimed at its first write, kept locked
// while the document is open, removed on Remove (the document was saved or closed).
class CRecoveryFile {
 public:
  CRecoveryFile() = default;
  ~CRecoveryFile();
  CRecoveryFile(const CRecoveryFile&) = delete;
  CRecoveryFile& operator=(const CRecoveryFile&) = delete;

  // Writes the document through write (which writes it to the path it is given),
  // claiming an entry for the document's file (origin), title and extension first when
  // it has none, or a new one when the document's file has changed since. False (errno
  // says why) when the folder, the entry or the drawing could not be written; the
  // drawing written before, if any, stays.
  bool Write(const CString& origin, const CString& title, const CString& extension,
             const std::function<bool(const CString&)>& write);
  // Takes an orphan over as this document's entry (the document was opened from it);
  // false when another copy of the program took it first.
  bool Adopt(const Entry& entry);
  // Removes the entry's files and lets it go (only lets it go once KeepEntriesAtExit).
  void Remove();

  bool IsHeld() const { return m_lock >= 0; }
  // The drawing's path; empty while no entry is held.
  const CString& GetDrawingPath() const { return m_drawing; }

 private:
  bool Claim(const CString& origin, const CString& title, const CString& extension);
  void Release();

  int m_lock = -1;
  CString m_base;  // folder + base name, stored form
  CString m_drawing;
  CString m_origin;
};

}  // namespace Recovery
