#pragma once
// Files and folders on std::filesystem and POSIX.
//
// Paths inside the program are texts with "\" as the separator (the form stored
// in documents, "Group\file.zdg"); they become real paths only here, at the
// file-system boundary, through ToFsPath. Paths handed back to the program are
// in that same form (ToStoredPath). Every function below takes and returns the
// stored form; on failure errno tells why.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "CString.h"

namespace FileSys {

// "Group\file.zdg" -> Group/file.zdg (UTF-8 on disk).
std::filesystem::path ToFsPath(const CString& stored);
// The reverse: "/" -> "\".
CString ToStoredPath(const std::filesystem::path& path);
// A stored path as the file system writes it ("/tmp/plan.sxe"): what the user reads
// (titles, menus, messages) and what the profile keeps.
CString ToSystemText(const CString& stored);
// Such a text back in the stored form; a text already in the stored form stays as it is.
CString FromSystemText(const CString& text);

// Times in nanoseconds since 1970-01-01 UTC.
struct FolderEntry {
  CString name;  // bare name
  bool isFolder = false;
  bool isLink = false;  // a symbolic link (isFolder tells what it points to)
  std::uint64_t size = 0;
  std::int64_t lastAccess = 0;
  std::int64_t lastWrite = 0;
};

// The entries of one folder, without "." and "..", in the order the file system
// gives them. False when the folder cannot be read (out is then unchanged).
bool ListFolder(const CString& folder, std::vector<FolderEntry>& out);

bool Exists(const CString& path);
bool IsFile(const CString& path);      // exists and is not a folder
bool IsFolder(const CString& path);    // a trailing separator is allowed
bool GetFileSize(const CString& path, std::uint64_t& size);
bool GetEntry(const CString& path, FolderEntry& entry);  // the entry of one path

// The folder nothing is written into: the program's own, which is read-only wherever the
// program is installed (a program in a folder of its user's is treated alike). Set once
// by the program as it starts; empty (the default) protects nothing. Every function
// here that makes, changes or removes a file or folder inside it fails with EROFS, and
// so does every whole-file write (AtomicFile), whatever the folder's rights.
void SetProtectedFolder(const CString& folder);
// Whether writing the path (or making it) would write into the protected folder: the
// path as the file system resolves it (through links; a path not there yet by the
// folder it would be made in).
bool IsInProtectedFolder(const CString& path);
bool IsInProtectedFolder(const std::filesystem::path& path);

// One level; false when it exists already or cannot be made.
bool CreateFolder(const CString& path);
// The folder and every missing parent; true when the folder exists afterwards.
// False (errno EEXIST) when a file stands in the way.
bool CreateFolderRecursive(const CString& path);
// Renames a file or folder; never replaces an existing target (false, EEXIST).
bool Rename(const CString& from, const CString& to);
// Copies a file. With failIfExists an existing target is an error (EEXIST) and
// is left alone; otherwise it is replaced whole (through a temporary file).
bool CopyFile(const CString& from, const CString& to, bool failIfExists);
// Removes a file (not a folder).
bool DeleteFile(const CString& path);
// Removes an empty folder.
bool RemoveFolder(const CString& path);

// The user's temporary folder ($TMPDIR, else /tmp), without a trailing separator.
CString GetTempFolder();
// Makes a new, empty, unique file in the temporary folder whose name starts with
// prefix; its path, or empty when it cannot be made.
CString MakeTempFile(const CString& prefix);

// The folder of the running executable.
CString GetProgramFolder();
// $XDG_CONFIG_HOME, else ~/.config.
CString GetAppDataFolder();
// $XDG_DATA_HOME, else ~/.local/share.
CString GetDataFolder();
// $XDG_STATE_HOME, else ~/.local/state: what the program keeps of its own between runs.
CString GetStateFolder();
// The documents folder the desktop names (XDG_DOCUMENTS_DIR in user-dirs.dirs of the
// configuration folder, such as ~/Dokumente), else $XDG_DOCUMENTS_DIR, else ~/Documents.
CString GetDocumentsFolder();
// $HOME (else the password database's home folder).
CString GetHomeFolder();

}  // namespace FileSys
