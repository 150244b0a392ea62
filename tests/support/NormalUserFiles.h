#pragma once
// The file rights of a normal user for the life of the object (tests only). A test run as
// root may write into any folder, read-only or not, so a missing write right never bites;
// meanwhile this thread takes the file-system identity of "nobody" (setfsuid, which ends
// root's override of file rights and changes nothing else of the process), so that file
// operations are checked as for a user. Run as a normal user, nothing changes: the
// rights bite already. Folders and files the test makes for the code under test must be
// open to that user (MakeOpen).
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testutil {

class NormalUserFiles {
 public:
  static constexpr uid_t kNobody = 65534;
  static constexpr gid_t kNogroup = 65534;

  NormalUserFiles() {
    if (::geteuid() != 0) return;
    ::setfsgid(kNogroup);
    ::setfsuid(kNobody);
    m_switched = true;
  }
  ~NormalUserFiles() {
    if (!m_switched) return;
    ::setfsuid(0);
    ::setfsgid(0);
  }
  NormalUserFiles(const NormalUserFiles&) = delete;
  NormalUserFiles& operator=(const NormalUserFiles&) = delete;

  // True when a folder without write rights refuses this thread a new file: the
  // identity was taken, or the test runs as a normal user.
  static bool RightsBite(const std::filesystem::path& scratch) {
    std::error_code ec;
    const std::filesystem::path closed = scratch / "closed";
    std::filesystem::create_directories(closed, ec);
    std::filesystem::permissions(closed, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                             std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 ec);
    const std::string probe = (closed / "probe").string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      ::close(fd);
      ::unlink(probe.c_str());
    }
    std::filesystem::permissions(closed, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove(closed, ec);
    return fd < 0;
  }

  // Gives the user every right on the folder (the test's own scratch folders), so that
  // what the code under test makes there is its own to make.
  static void MakeOpen(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::permissions(folder, std::filesystem::perms::all, ec);
  }

 private:
  bool m_switched = false;
};

}  // namespace testutil
