#pragma once
// Writes a whole file through a temporary file in the same folder that is renamed
// over the target, so a failed write never leaves a half file behind. The temporary
// file is named ".<target's name>.XXXXXX" and is locked (flock) from the moment it is
// made until it has been renamed, so that a temporary file without a lock is known to
// be left over from a write that was cut off (the program was killed or the machine
// stopped) and may go (RemoveStaleAtomicTemps).
#include <filesystem>
#include <string>
#include <string_view>

// The file that a write to target must replace: target itself, or, when target is a
// symbolic link (or a chain of them), the file the link leads to, so that a save through
// a link changes the linked file and keeps the link. A link that leads nowhere gives the
// path it names (the file is made there); a loop gives target as it stands.
std::filesystem::path ResolveWriteTarget(const std::filesystem::path& target);

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);

// The same in steps, for files written piece by piece: Open makes the temporary
// file, Write appends, Commit puts it in place of the target. A writer that is
// destroyed or abandoned before Commit removes its temporary file and leaves the
// target as it was. The target is resolved through links (ResolveWriteTarget).
// Removes the temporary files that writes of target (resolved through links) left
// beside it when they were cut off: only names of the writer's own pattern, only
// regular files, and only those no running writer holds locked. The number removed.
int RemoveStaleAtomicTemps(const std::filesystem::path& target);

class CAtomicFileWriter {
 public:
  CAtomicFileWriter() = default;
  ~CAtomicFileWriter() { Abandon(); }
  CAtomicFileWriter(const CAtomicFileWriter&) = delete;
  CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

  // False (errno and error say why) when no temporary file can be made beside the target.
  bool Open(const std::filesystem::path& target, std::string* error = nullptr);
  bool IsOpen() const { return m_fd >= 0; }
  // False after a failed write; the commit then fails too.
  bool Write(std::string_view bytes);
  bool Commit(std::string* error = nullptr);
  void Abandon();

 private:
  std::filesystem::path m_target;
  std::string m_temp;
  int m_fd = -1;
  int m_writeErrno = 0;
};
