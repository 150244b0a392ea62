#include "FilesInUse.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "FileSys.h"
#include "RunningCopy.h"

namespace FilesInUse {
namespace {

struct Held {
  std::unique_ptr<CInstanceLock> lock;
  std::set<const void*> holders;
};

std::string g_folder;                          // empty: locks are not kept
std::map<std::string, Held> g_held;            // by lock file
std::map<const void*, std::string> g_holders;  // the lock file of each holder

// The file's full path, links resolved (a file not there yet: as far as it is).
std::string FullPath(const CString& path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::weakly_canonical(FileSys::ToFsPath(path), error);
  if (error) full = std::filesystem::absolute(FileSys::ToFsPath(path), error).lexically_normal();
  return full.native();
}

std::string LockFileOf(const CString& path) {
  if (g_folder.empty() || path.IsEmpty()) return std::string();
  // FNV-1a, the same number in every copy and every run.
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : FullPath(path)) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.lock", static_cast<unsigned long long>(hash));
  return g_folder + "/" + name;
}

// A folder for the locks of this user alone: a link, another's folder or one others may
// write into is not used.
bool IsOwnFolder(const std::string& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

}  // namespace

bool StartIn(const std::string& folder) {
  Stop();
  ::mkdir(folder.c_str(), 0700);
  if (!IsOwnFolder(folder)) return false;
  g_folder = folder;
  return true;
}

bool Start() {
  // The runtime folder is the user's own, made for such files; without one, a folder of
  // the user's in the temporary folder, so that copies with other homes see each other.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/' && IsOwnFolder(runtime)) return StartIn(std::string(runtime) + "/kestrova-open-files");
  std::error_code error;
  const std::string temp = std::filesystem::temp_directory_path(error).native();
  return StartIn((error ? std::string("/tmp") : temp) + "/kestrova-open-files-" + std::to_string(::getuid()));
}

void Stop() {
  g_holders.clear();
  g_held.clear();  // the locks let go and their files removed
  g_folder.clear();
}

bool IsOpenElsewhere(const CString& path) {
  const std::string file = LockFileOf(path);
  if (file.empty() || g_held.count(file)) return false;
  CInstanceLock probe(file);
  return probe.Take() == CInstanceLock::Result::held;
}

void Release(const void* holder) {
  const auto it = g_holders.find(holder);
  if (it == g_holders.end()) return;
  const auto held = g_held.find(it->second);
  g_holders.erase(it);
  if (held == g_held.end()) return;
  held->second.holders.erase(holder);
  if (held->second.holders.empty()) g_held.erase(held);
}

bool Hold(const void* holder, const CString& path) {
  const std::string file = LockFileOf(path);
  if (const auto it = g_holders.find(holder); it != g_holders.end() && it->second == file) return true;
  Release(holder);
  if (file.empty()) return true;
  auto held = g_held.find(file);
  if (held == g_held.end()) {
    auto lock = std::make_unique<CInstanceLock>(file);
    const CInstanceLock::Result taken = lock->Take();
    if (taken == CInstanceLock::Result::held) return false;
    // A lock that cannot be made stops no open: nobody can tell then.
    if (taken != CInstanceLock::Result::taken) return true;
    held = g_held.emplace(file, Held{std::move(lock), {}}).first;
  }
  held->second.holders.insert(holder);
  g_holders[holder] = file;
  return true;
}

}  // namespace FilesInUse
