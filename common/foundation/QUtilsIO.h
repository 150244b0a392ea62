#pragma once
// Paths and files: taking paths apart and putting them together, existence tests,
// creating, renaming and deleting, the program's folder and the programs beside it,
// the user's special folders, temporary and backup names, folder listings.
//
// Paths are texts in the program's stored form with "\" as separator (FileSys.h);
// every operation that takes a path apart accepts "/" as well, and paths built here
// use "\". They become real paths at the file-system boundary (FileSys::ToFsPath).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "CString.h"
#include "Collections.h"

class CMarkup;

class QUtilsIO {
 public:
  QUtilsIO() = delete;

  // One entry of a file list: its name or path and a file time (nanoseconds since
  // 1970; later is larger).
  struct FileNameTime {
    CString m_name;
    std::int64_t m_time = 0;
    FileNameTime() = default;
    FileNameTime(const CString& name, std::int64_t time) : m_name(name), m_time(time) {}
  };

  // Order of a listing: by name (plain character codes), by file time latest first, or
  // (any other value) as the file system returned the entries.
  enum Sorting { Sort_None = 0, Sort_By_Name = 1, Sort_By_Time = 2 };

  // Codes of the special folders.
  static constexpr DWORD kFolderPersonal = 0x0005;  // the user's documents
  static constexpr DWORD kFolderAppData = 0x001a;   // the user's application data

  // XML helpers: set the attribute of the current element unless the value is empty / 0.
  static void AddAttrib(CMarkup* xml, const CString& name, const CString& value);
  static void AddAttrib(CMarkup* xml, const CString& name, const int& value);
  // Reads a settings element found at the reader's current level or, failing that,
  // among the children of its current element; the reader's position is kept in the
  // second case. Returns 1 when the element was found and read, 0 otherwise.
  static int ReadElemHereOrChild(CMarkup* xml, const wchar_t* elem,
                                 const std::function<void(CMarkup*)>& read);
  // A record kept in the profile as XML text: write it, or read it back (false when
  // the value is missing or is no XML; the latter is logged under logSource).
  static void SaveXmlToProfile(const wchar_t* section, const wchar_t* entry,
                               const std::function<void(CMarkup*)>& write);
  static bool LoadXmlFromProfile(const wchar_t* section, const wchar_t* entry, const wchar_t* logSource,
                                 const std::function<void(CMarkup*)>& read);

  // Path texts.
  static CString RemoveFileExtension(CString path);
  static CString GetFileExtension(const CString& path);
  static CString ReplaceFileExtension(const CString& path, const CString& ext);
  static CString Path2Filename(CString path);
  static CString Path2FilenameWithoutExtension(CString path);
  static CString RemoveFileNameFromPath(CString path);
  static CString GetParentPath(const CString& path);
  // The path without its "." folders ("IEC\Coils\.\Coil.zdg", ".\Coil.zdg" and "IEC\."
  // become "IEC\Coils\Coil.zdg", "Coil.zdg" and "IEC"): one spelling for paths that are
  // compared as texts. Either separator; ".." and names that merely hold dots stay.
  static CString WithoutDotFolders(const CString& path);
  static CString ReplaceFileName(const CString& path, const CString& name);
  // "_" and the page name before the extension; separators and ".." in the page name
  // become "_", so the result stays in the folder of the path.
  static CString InsertPageNameIntoPath(CString path, const CString& page);
  static CString Combine_Paths(const std::vector<CString>& pieces);
  static bool IsValidFileName(CString name);
  static bool IsPathInsertableImage(const CString& path);

  // Files and folders.
  static bool FileExists(const CString& path);
  static bool FolderExists(const CString& path);
  static int GetFileSize(const CString& path);
  static CString GetFileContents(const CString& path);
  // Removes an existing file; throws std::filesystem::filesystem_error when that fails.
  static void Delete_File(CString path);
  static void MakeFolder(CString parent, CString name);
  // Creates the folder and its missing parents; throws std::runtime_error on failure.
  static void Create_Directory_Recursively(const std::wstring& path);
  static bool RenameFolder(CString from, CString to);
  static CString GetFirstFileWithExt(const CString& folder, const CString& ext);
  // The configuration folder inside a folder (the library root, a symbol set, a group):
  // the existing folder whose name is "_CONF" in any case ("_conf", "_Conf"…; "_CONF"
  // itself first, else the first by name), or folder + "\_CONF" when there is none.
  // Nothing is created; the result has no trailing separator. Every configuration
  // file of the library is found through it.
  static CString GetConfFolder(const CString& folder);
  static CString GetTempFilePath();
  static CString Get_Backup_Path(CString path);
  static CString GetCurrentPath();
  static CString GetPathToKestrovaAux();
  static CString GetPathToImvex();
  static CString Get_Path_To_Dravex();
  // The DXF exporter: "Tovex" in the program's "lib" folder.
  static CString Get_Path_To_Tovex();
  static CString GetSpecialFolderPath(DWORD csidl);
  static CString GetPathDocuments();
  static CString Get_File_Version_Info(CString path);
  static CString Get_File_Version_Kestrova();

  // Listings.
  static void AddFolders2List(CString folder, CStringArray* out, CString prefix, int recurse, Sorting order);
  static void AddFiles2List(CString folder, CStringArray* out, CString prefix, int recurse, Sorting order);
  static void SortVectorAndAddToArray(Sorting order, std::vector<FileNameTime>& list, CStringArray* out);
  static void AddFolders2List_Just_Children(CString folder, std::vector<CString>& out);
  static void AddJustFiles2ListWithMask(CString folder, std::vector<FileNameTime>* out, CString mask);
  static void AddFiles2ListWithMask(CString folder, std::vector<FileNameTime>* out, int recurse, Sorting order,
                                    CString mask);
  static bool DoesFolderContainZdgOrVnqd(CString folder);
  static void Get_Symbol_Paths_Library(std::set<CString>& out);
  static void GetFixedDrives(CStringArray& drives);
  // Appends the diagram files found in the subfolders of root, walked within root's
  // own file system without entering linked folders; unsorted.
  static void GetSupportedFilesUnder(const CString& root, std::vector<FileNameTime>* out);
  static void GetAllSupportedFiles(std::vector<FileNameTime>* out);
};
