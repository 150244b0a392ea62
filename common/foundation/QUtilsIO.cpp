#include "foundation/QUtilsIO.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "FileSys.h"
#include "Markup.h"
#include "Profile.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsText.h"
#include "foundation/QUtilsTime.h"

namespace fs = std::filesystem;

#ifndef KESTROVA_VERSION_TEXT
// Used when the build sets no version text. It must be UTF-8, as Get_File_Version_Kestrova
// converts it from that.
#define KESTROVA_VERSION_TEXT "12.2.7"
#endif

namespace {

bool IsSep(wchar_t c) { return c == L'\\' || c == L'/'; }

// Gives -1 without a separator, which callers must test before they cut at the result.
int LastSep(const CString& path) {
  for (int i = path.GetLength() - 1; i >= 0; --i) {
    if (IsSep(path[i])) return i;
  }
  return -1;
}

bool EndsWithSep(const CString& path) { return !path.IsEmpty() && IsSep(path[path.GetLength() - 1]); }

// A separator already there is kept as it is, so "a/" stays "a/" while "a" becomes "a\".
CString WithSep(const CString& folder) { return EndsWithSep(folder) ? folder : folder + L"\\"; }

// The entries of a folder in the order the file system gives them, without "." and "..".
std::vector<FileSys::FolderEntry> ReadFolder(const CString& folder) {
  std::vector<FileSys::FolderEntry> entries;
  FileSys::ListFolder(folder, entries);
  return entries;
}

// Follows links, since stat does, so a link reports the device of its target. On failure device is
// left unchanged.
bool DeviceOf(const CString& path, dev_t& device) {
  struct stat st {};
  if (::stat(FileSys::ToFsPath(path).c_str(), &st) != 0) return false;
  device = st.st_dev;
  return true;
}

// The extensions of a mask such as ".zdg .vnqd" or "zdg vnqd", lower case, without ".".
std::vector<CString> MaskExtensions(const CString& mask) {
  // Only leading dots are stripped and wildcards have no meaning: ".ZDG;vnqd" gives "zdg" and
  // "vnqd", but "*.zdg" stays whole and matches nothing, because GetFileExtension returns no text
  // with a dot. The lower case is needed for the same comparison.
  std::vector<CString> result;
  int pos = 0;
  for (CString word = mask.Tokenize(L" ,;\t", pos); pos >= 0; word = mask.Tokenize(L" ,;\t", pos)) {
    word.TrimLeft(L'.');
    if (!word.IsEmpty()) result.push_back(word.MakeLower());
  }
  return result;
}

// Takes the files directly in folder and appends them with their full path and last write time;
// what out already holds stays.
void AppendFilesWithMask(const CString& folder, std::vector<QUtilsIO::FileNameTime>* out,
                         const std::vector<CString>& extensions) {
  const CString base = WithSep(folder);
  for (const FileSys::FolderEntry& e : ReadFolder(base)) {
    if (e.isFolder) continue;
    const CString ext = QUtilsIO::GetFileExtension(e.name);
    if (ext.IsEmpty() || std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
    out->emplace_back(base + e.name, e.lastWrite);
  }
}

// The files of the subfolders of a folder whose extension is one of the given ones.
// deviceOnly, when set, keeps the search on the file system of that device.
void CollectWithMask(const CString& folder, std::vector<QUtilsIO::FileNameTime>* out, int recurse,
                     const std::vector<CString>& extensions, const dev_t* deviceOnly) {
  // Files directly in folder itself are not taken. With a.zdg, s\b.zdg and s\t\c.zdg below it,
  // recurse 0 finds only s\b.zdg and recurse 1 adds s\t\c.zdg.
  const CString base = WithSep(folder);
  for (const FileSys::FolderEntry& e : ReadFolder(base)) {
    // Links are not entered, as one pointing back up the tree would make the recursion run in
    // circles.
    if (!e.isFolder || e.isLink) continue;
    dev_t device = 0;
    // A folder whose device can't be read is skipped too when the search is bound to one device.
    if (deviceOnly && (!DeviceOf(base + e.name, device) || device != *deviceOnly)) continue;
    AppendFilesWithMask(base + e.name, out, extensions);
    if (recurse) CollectWithMask(base + e.name, out, 1, extensions, deviceOnly);
  }
}

// Names sort ascending by character code, so "B" comes before "a"; times sort newest first.
// Another order leaves the list as it is, and equal entries keep their sequence.
void SortList(QUtilsIO::Sorting order, std::vector<QUtilsIO::FileNameTime>& list) {
  if (order == QUtilsIO::Sort_By_Name) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.m_name.str() < b.m_name.str(); });
  } else if (order == QUtilsIO::Sort_By_Time) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.m_time > b.m_time; });
  }
}

}  // namespace

// --- XML helpers ------------------------------------------------------------

void QUtilsIO::AddAttrib(CMarkup* xml, const CString& name, const CString& value) {
  // An empty value writes no attribute, so a reader must take a missing one as empty.
  if (xml && !value.IsEmpty()) xml->SetAttrib(name, value);
}

void QUtilsIO::AddAttrib(CMarkup* xml, const CString& name, const int& value) {
  // Zero is left out likewise; a default other than zero on reading would change a stored zero.
  if (xml && value != 0) xml->SetAttrib(name, value);
}

// Looks first among the elements following the current position, then among the children of the
// current element. Found at the same level, the element stays the current one, so a further call
// searches on after it; found as a child, the former position is restored.
int QUtilsIO::ReadElemHereOrChild(CMarkup* xml, const wchar_t* elem, const std::function<void(CMarkup*)>& read) {
  if (!xml) return 0;
  if (xml->FindElem(elem)) {
    read(xml);
    return 1;
  }
  static constexpr const wchar_t* kReaderPos = L"QUtilsIO::ReadElemHereOrChild";
  xml->SavePos(kReaderPos);
  // Makes the child search start at the first child, not after the one visited last.
  xml->ResetChildPos();
  int found = 0;
  if (xml->FindChildElem(elem) && xml->IntoElem()) {
    read(xml);
    xml->OutOfElem();
    found = 1;
  }
  xml->RestorePos(kReaderPos);
  return found;
}

void QUtilsIO::SaveXmlToProfile(const wchar_t* section, const wchar_t* entry,
                                const std::function<void(CMarkup*)>& write) {
  CMarkup doc;
  write(&doc);
  WriteProfileString(section, entry, doc.GetDoc());
}

// A missing entry and an empty one both give false without a log entry; a text that can't be
// parsed is logged. In these cases read is not called, so the caller's values stay as they were.
bool QUtilsIO::LoadXmlFromProfile(const wchar_t* section, const wchar_t* entry, const wchar_t* logSource,
                                  const std::function<void(CMarkup*)>& read) {
  const CString text = GetProfileString(section, entry, L"");
  if (text.IsEmpty()) return false;
  CMarkup doc;
  if (!doc.SetDoc(text)) {
    QLogger::Log(10, L"", logSource, __LINE__, QLogger::GetProductVersion());
    return false;
  }
  read(&doc);
  return true;
}

// --- path texts -------------------------------------------------------------

CString QUtilsIO::RemoveFileExtension(CString path) {
  // Only the last dot counts: "plan.v2.zdg" becomes "plan.v2".
  const int dot = path.ReverseFind(L'.');
  return dot < 0 ? path : path.Left(dot);
}

// The result is lower case and has no dot, so "plan.ZDG" gives "zdg". Callers compare it with
// lower-case texts.
CString QUtilsIO::GetFileExtension(const CString& path) {
  const int dot = path.ReverseFind(L'.');
  if (dot < 0) return CString();
  CString ext = path.Mid(dot + 1);
  return ext.MakeLower();
}

CString QUtilsIO::ReplaceFileExtension(const CString& path, const CString& ext) {
  return RemoveFileExtension(path) + L"." + ext;
}

CString QUtilsIO::Path2Filename(CString path) {
  const int sep = LastSep(path);
  return sep < 0 ? path : path.Mid(sep + 1);
}

CString QUtilsIO::Path2FilenameWithoutExtension(CString path) { return RemoveFileExtension(Path2Filename(path)); }

// Without a dot the path is returned unchanged: "a\b\plan.zdg" gives "a\b", and so does "a\b".
// GetParentPath cuts at the last separator in either case.
CString QUtilsIO::RemoveFileNameFromPath(CString path) {
  if (path.IsEmpty() || path.Find(L'.') < 0) return path;  // taken for a folder
  const int sep = LastSep(path);
  return sep < 0 ? path : path.Left(sep);
}

CString QUtilsIO::WithoutDotFolders(const CString& path) {
  auto separator = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  CString out;
  const int n = path.GetLength();
  int start = 0;
  // Running up to and including n handles the empty part after a final separator, so "a\" keeps
  // its ending. "a\.\b" becomes "a\b" and "a\." becomes "a"; ".." parts are kept.
  while (start <= n) {
    int end = start;
    while (end < n && !separator(path[end])) ++end;
    const bool dot = end - start == 1 && path[start] == L'.';
    // A "." part goes with the separator after it, or, when last, with the one before.
    if (!dot) {
      out += path.Mid(start, end - start);
      if (end < n) out += path[end];
    } else if (end >= n && out.GetLength() > 1 && separator(out[out.GetLength() - 1])) {
      out = out.Left(out.GetLength() - 1);
    }
    start = end + 1;
  }
  return out;
}

// Empty when there is no separator or the only one comes first. A separator at the end is the one
// cut at, so "a\b\" gives "a\b".
CString QUtilsIO::GetParentPath(const CString& path) {
  const int sep = LastSep(path);
  return sep < 0 ? CString() : path.Left(sep);
}

// The name comes without extension; the old one is added in lower case, and the path's own
// separator is reused: "docs/plan.ZDG" with "copy" gives "docs/copy.zdg".
CString QUtilsIO::ReplaceFileName(const CString& path, const CString& name) {
  const int sep = LastSep(path);
  const wchar_t separator = sep < 0 ? L'\\' : path[sep];
  return RemoveFileNameFromPath(path) + separator + name + L"." + GetFileExtension(path);
}

// Puts the page before the extension: "plan.pdf" with page "A/1" gives "plan_A_1.pdf". Paths of up
// to four characters or without a dot come back unchanged.
CString QUtilsIO::InsertPageNameIntoPath(CString path, const CString& page) {
  const int dot = path.ReverseFind(L'.');
  if (path.GetLength() <= 4 || dot < 0) return path;
  CString safe = page;
  // A separator left in the page name would make part of it a folder.
  safe.Replace(L'\\', L'_');
  safe.Replace(L'/', L'_');
  while (safe.Find(L"..") >= 0) safe.Replace(L"..", L"_");
  return path.Left(dot) + L"_" + safe + path.Mid(dot);
}

// Empty pieces are skipped so that they leave no doubled separator. The loop copies each piece
// because its ending is changed.
CString QUtilsIO::Combine_Paths(const std::vector<CString>& pieces) {
  CString result;
  for (CString piece : pieces) {
    QUtilsText::Remove_Ending_Backslash(piece);
    if (piece.IsEmpty()) continue;
    if (!result.IsEmpty()) result += L"\\";
    result += piece;
  }
  return result;
}

bool QUtilsIO::IsValidFileName(CString name) {
  CString trimmed = name;
  trimmed.Trim();
  // The leading underscore is looked for after trimming, so blanks in front don't hide it.
  if (trimmed.IsEmpty() || trimmed[0] == L'_') return false;
  // "." and ".." (and dots alone) name the folder itself or its parent.
  if (trimmed.SpanIncluding(L".") == trimmed) return false;
  return name.FindOneOf(L"\\/:*?\"<>|") < 0;
}

bool QUtilsIO::IsPathInsertableImage(const CString& path) {
  const CString ext = GetFileExtension(path);
  for (const wchar_t* e : {L"png", L"jpg", L"bmp", L"gif", L"wmf"}) {
    if (ext == e) return true;
  }
  return false;
}

// --- files and folders ------------------------------------------------------

bool QUtilsIO::FileExists(const CString& path) { return !path.IsEmpty() && FileSys::IsFile(path); }

bool QUtilsIO::FolderExists(const CString& path) {
  CString p = path;
  // A path of one character is left alone, so the root "\" doesn't become empty.
  if (p.GetLength() > 1) QUtilsText::Remove_Ending_Backslash(p);
  return !p.IsEmpty() && FileSys::IsFolder(p);
}

// Zero stands for a missing file and a failed query as well as an empty file. Sizes beyond int are
// capped: 3,000,000,000 bytes give 2147483647.
int QUtilsIO::GetFileSize(const CString& path) {
  std::uint64_t size = 0;
  if (path.IsEmpty() || !FileSys::GetFileSize(path, size)) return 0;
  return size > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

// Line breaks are dropped and the lines joined without a blank: "ab", CR LF, "cd" gives "abcd".
// The encoding is decided once for the whole text, with code page 1252 used when it isn't valid
// UTF-8.
CString QUtilsIO::GetFileContents(const CString& path) {
  if (!FileExists(path)) return CString();
  std::ifstream in(FileSys::ToFsPath(path), std::ios::binary);
  if (!in) return CString();
  std::string all;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    all += line;
  }
  return IsValidUtf8(all) ? FromUtf8(all) : FromCp1252(all);
}

// A file that doesn't exist counts as deleted; only a failed deletion throws.
void QUtilsIO::Delete_File(CString path) {
  if (!FileExists(path)) return;
  if (!FileSys::DeleteFile(path)) {
    throw fs::filesystem_error("Could not delete the file", FileSys::ToFsPath(path),
                               std::error_code(errno, std::generic_category()));
  }
}

void QUtilsIO::MakeFolder(CString parent, CString name) { FileSys::CreateFolder(WithSep(parent) + name); }

// Climbs to the nearest existing ancestor and creates the folders on the way back. With only "a"
// present, "a\b\c" first makes "a\b", then "a\b\c".
void QUtilsIO::Create_Directory_Recursively(const std::wstring& path) {
  CString p(path);
  while (p.GetLength() > 1 && EndsWithSep(p)) p = p.Left(p.GetLength() - 1);  // "a\b\" is "a\b"
  if (p.IsEmpty()) return;
  FileSys::FolderEntry entry;
  if (FileSys::GetEntry(p, entry)) {
    // A link is accepted without looking at its target.
    if (entry.isFolder || entry.isLink) return;
    throw std::runtime_error("Could not create directory because a file with the same name exists");
  }
  const int sep = LastSep(p);
  // A separator at position 0 is the root, which ends the climb.
  if (sep > 0) Create_Directory_Recursively(p.Left(sep).str());
  // Creation may fail because another process made the folder since the check above; then its
  // presence is enough.
  if (!FileSys::CreateFolder(p) && !FileSys::IsFolder(p)) throw std::runtime_error("Could not create directory");
}

bool QUtilsIO::RenameFolder(CString from, CString to) { return FileSys::Exists(from) && FileSys::Rename(from, to); }

// folder must end with a separator, as the name is appended directly, and ext must be lower case
// without a dot. "First" means first in the file system's order.
CString QUtilsIO::GetFirstFileWithExt(const CString& folder, const CString& ext) {
  for (const FileSys::FolderEntry& e : ReadFolder(folder)) {
    if (!e.isFolder && GetFileExtension(e.name) == ext) return folder + e.name;
  }
  return CString();
}

// Prefers the exact spelling, then a folder differing only in letter case, else returns the path
// where the folder would be made.
CString QUtilsIO::GetConfFolder(const CString& folder) {
  static const wchar_t* const kConf = L"_CONF";
  CString base = folder;
  if (base.GetLength() > 1) QUtilsText::Remove_Ending_Backslash(base);
  const CString made = base + L"\\" + kConf;
  if (base.IsEmpty() || FileSys::IsFolder(made)) return made;
  CString found;
  for (const FileSys::FolderEntry& e : ReadFolder(base)) {
    // Taking the least name makes the choice independent of the listing order: of "_conf" and
    // "_Conf" it is "_Conf".
    if (e.isFolder && e.name.CompareNoCase(kConf) == 0 && (found.IsEmpty() || e.name < found)) found = e.name;
  }
  return found.IsEmpty() ? made : base + L"\\" + found;
}

CString QUtilsIO::GetTempFilePath() {
  if (FileSys::GetTempFolder().GetLength() > 1024) return CString();
  return FileSys::MakeTempFile(L"DEMO");
}

CString QUtilsIO::Get_Backup_Path(CString path) {
  return RemoveFileExtension(path) + L"_" + QUtilsTime::GetCurrrentTime_YYYYMMDD_HHMMSS() + L".bak";
}

// The program's folder, not the working directory; the paths of the auxiliary programs build on
// it.
CString QUtilsIO::GetCurrentPath() { return FileSys::GetProgramFolder(); }

// The programs beside the main program carry no ".exe" here.
CString QUtilsIO::GetPathToKestrovaAux() { return GetCurrentPath() + L"\\lib\\KestrovaAux"; }

CString QUtilsIO::GetPathToImvex() { return GetCurrentPath() + L"\\lib\\Imvex"; }

CString QUtilsIO::Get_Path_To_Dravex() { return GetCurrentPath() + L"\\lib\\Dravex"; }

CString QUtilsIO::Get_Path_To_Tovex() { return GetCurrentPath() + L"\\lib\\Tovex"; }

CString QUtilsIO::GetSpecialFolderPath(DWORD csidl) {
  switch (csidl) {
    case kFolderPersonal:
      return FileSys::GetDocumentsFolder();
    case kFolderAppData:
      return FileSys::GetAppDataFolder();
    default:
      return CString();
  }
}

CString QUtilsIO::GetPathDocuments() { return GetSpecialFolderPath(kFolderPersonal); }

CString QUtilsIO::Get_File_Version_Info(CString path) {
  if (!FileExists(path)) return L"missing";
  // Files here carry no version resource.
  return L"Verze:0.0.0.0";
}

CString QUtilsIO::Get_File_Version_Kestrova() {
  std::error_code ec;
  // The error code overload doesn't throw; a failure ends in the "exe name unknown" text instead.
  const fs::path exePath = fs::read_symlink("/proc/self/exe", ec);
  const CString exe = ec ? CString() : FileSys::ToStoredPath(exePath);
  if (exe.IsEmpty()) {
    QLogger::Log(10, L"", L"..\\common\\QUtilsIO", __LINE__, QLogger::GetProductVersion());
    return L"exe name unknown";
  }
  // Linux appends " (deleted)" to the link target once the running program's file is removed, so
  // this also catches a program replaced while it runs.
  if (!FileExists(exe)) {
    QLogger::Log(10, L"", L"..\\common\\QUtilsIO", __LINE__, QLogger::GetProductVersion());
    return L"missing";
  }
  return FromUtf8(KESTROVA_VERSION_TEXT);
}

// --- listings ---------------------------------------------------------------

void QUtilsIO::AddFolders2List(CString folder, CStringArray* out, CString prefix, int recurse, Sorting order) {
  // Each level is sorted by itself and added only after its loop, so deeper folders come before
  // their parents: with a, b and a\x, recursion gives "a\x", "a", "b".
  if (!out) return;
  folder = WithSep(folder);
  std::vector<FileNameTime> here;
  for (const FileSys::FolderEntry& e : ReadFolder(folder)) {
    if (!e.isFolder) continue;
    // Deeper folders carry their path below the starting folder, so they can be told apart.
    here.emplace_back(prefix + e.name, e.lastAccess);
    // Links are listed but not entered.
    if (recurse && !e.isLink) AddFolders2List(folder + e.name, out, prefix + e.name + L"\\", 1, order);
  }
  SortVectorAndAddToArray(order, here, out);
}

void QUtilsIO::AddFiles2List(CString folder, CStringArray* out, CString prefix, int recurse, Sorting order) {
  if (!out) return;
  folder = WithSep(folder);
  std::vector<FileNameTime> here;
  for (const FileSys::FolderEntry& e : ReadFolder(folder)) {
    if (e.isFolder) {
      if (recurse && !e.isLink) AddFiles2List(folder + e.name, out, prefix + e.name + L"\\", 1, order);
    } else {
      here.emplace_back(prefix + e.name, e.lastAccess);
    }
  }
  // As with folders, files of subfolders come before those of this level, and the order holds
  // within one folder only. The time used is the last access.
  SortVectorAndAddToArray(order, here, out);
}

// The list is sorted in place even when out is null.
void QUtilsIO::SortVectorAndAddToArray(Sorting order, std::vector<FileNameTime>& list, CStringArray* out) {
  SortList(order, list);
  if (!out) return;
  for (const FileNameTime& f : list) out->Add(f.m_name);
}

void QUtilsIO::AddFolders2List_Just_Children(CString folder, std::vector<CString>& out) {
  // Leaves out links, which AddFolders2List does list, and keeps the file system's order.
  for (const FileSys::FolderEntry& e : ReadFolder(WithSep(folder))) {
    if (e.isFolder && !e.isLink) out.push_back(e.name);
  }
}

void QUtilsIO::AddJustFiles2ListWithMask(CString folder, std::vector<FileNameTime>* out, CString mask) {
  if (out) AppendFilesWithMask(folder, out, MaskExtensions(mask));
}

void QUtilsIO::AddFiles2ListWithMask(CString folder, std::vector<FileNameTime>* out, int recurse, Sorting,
                                     CString mask) {
  // The sorting argument is ignored, so a caller needing an order sorts the result itself.
  if (out) CollectWithMask(folder, out, recurse, MaskExtensions(mask), nullptr);
}

bool QUtilsIO::DoesFolderContainZdgOrVnqd(CString folder) {
  std::vector<FileNameTime> found;
  AddJustFiles2ListWithMask(folder, &found, L".zdg .vnqd");
  return !found.empty();
}

void QUtilsIO::Get_Symbol_Paths_Library(std::set<CString>& out) {
  const CString root = QSettings::GetInstance()->GetLibPath();
  if (root.IsEmpty()) return;
  std::vector<FileNameTime> files;
  AddFiles2ListWithMask(root, &files, 1, Sort_By_Name, L"zdg vnqd");
  // Matches the separator the collector adds to the root: for "C:\lib" it is 7, and
  // "C:\lib\s\a.zdg" becomes "s\a.zdg".
  const int skip = WithSep(root).GetLength();
  for (const FileNameTime& f : files) out.insert(f.m_name.Mid(skip));
}

void QUtilsIO::GetFixedDrives(CStringArray& drives) {
  // The root first, then the mount points of file systems on real block devices
  // (virtual, loop-mounted, optical and removable-media mounts are left out).
  std::vector<std::string> points;
  std::ifstream mounts("/proc/mounts");
  std::string line;
  while (std::getline(mounts, line)) {
    // device, mount point, file-system type: the first three blank-separated fields
    std::istringstream fields(line);
    std::string device, dir, fsType;
    if (!(fields >> device >> dir >> fsType)) continue;
    std::string point;
    for (size_t i = 0; i < dir.size(); ++i) {  // octal escapes such as \040 for a blank
      if (dir[i] == '\\' && i + 3 < dir.size()) {
        // "/mnt/my\040disk" becomes "/mnt/my disk", as octal 040 is 32, a blank. The step of 3 and
        // the loop's own increment pass over all four characters.
        point += static_cast<char>(std::strtol(dir.substr(i + 1, 3).c_str(), nullptr, 8));
        i += 3;
      } else {
        point += dir[i];
      }
    }
    if (!device.starts_with("/dev/") || device.starts_with("/dev/loop")) continue;
    if (fsType == "squashfs" || fsType == "iso9660" || fsType == "udf") continue;
    // The root is passed over here because it is added separately below.
    if (point == "/" || point.starts_with("/media/") || point.starts_with("/run/")) continue;
    std::error_code ec;
    if (!fs::is_directory(point, ec)) continue;  // bind-mounted single files
    if (std::find(points.begin(), points.end(), point) == points.end()) points.push_back(point);
  }
  // Sorting makes the order independent of the mount table, which matters to GetAllSupportedFiles
  // because it takes only the first entries.
  std::sort(points.begin(), points.end());
  drives.Add(FileSys::ToStoredPath("/"));
  for (const std::string& p : points) drives.Add(FileSys::ToStoredPath(p));
}

void QUtilsIO::GetSupportedFilesUnder(const CString& root, std::vector<FileNameTime>* out) {
  if (!out) return;
  const std::vector<CString> extensions{L"sxe"};
  dev_t device = 0;  // the search stays within the root's own file system
  if (!DeviceOf(root, device)) return;
  // Another drive mounted below root is skipped here, so its files aren't found twice when it is
  // searched as a root of its own.
  CollectWithMask(root, out, 1, extensions, &device);
}

void QUtilsIO::GetAllSupportedFiles(std::vector<FileNameTime>* out) {
  if (!out) return;
  CStringArray drives;
  GetFixedDrives(drives);
  // Covers the root and at most one more drive, the first by mount point.
  for (int i = 0; i < drives.GetSize() && i < 2; ++i) GetSupportedFilesUnder(drives[i], out);
  // Sorts everything in out newest first, including entries the caller had put there.
  SortList(Sort_By_Time, *out);
}
