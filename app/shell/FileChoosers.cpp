#include "FileChoosers.h"

#include <algorithm>

#include "CDocument.h"
#include "FileSys.h"
#include "IShellUi.h"
#include "ShellHelpers.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// The folder of the last file chosen in this session.
CString g_lastFolder;

bool HasFolder(const CString& path) { return path.Find(L'\\') >= 0 || path.Find(L'/') >= 0; }

// The extension of the last part of a path as written, without the dot; empty when none.
CString ExtensionOf(const CString& path) {
  const int dot = path.ReverseFind(L'.');
  const int sep = std::max(path.ReverseFind(L'/'), path.ReverseFind(L'\\'));
  return dot > sep + 1 ? path.Mid(dot + 1) : CString();
}

void RememberFolder(const CString& path) {
  const CString folder = FileSys::ToStoredPath(FileSys::ToFsPath(path).parent_path());
  if (!folder.IsEmpty()) g_lastFolder = folder;
}

}  // namespace

CString ProposeFilePath(const CString& proposed, const CString& ext) {
  CString path = proposed;
  if (!HasFolder(proposed)) {
    CDocument* doc = GetActiveDocument();
    const CString docPath = doc ? doc->GetPathName() : CString();
    CString folder;
    if (!docPath.IsEmpty()) folder = FileSys::ToStoredPath(FileSys::ToFsPath(docPath).parent_path());
    if (folder.IsEmpty() || !FileSys::IsFolder(folder)) folder = g_lastFolder;
    if (folder.IsEmpty() || !FileSys::IsFolder(folder)) folder = FileSys::GetDocumentsFolder();
    if (!FileSys::IsFolder(folder)) folder = FileSys::GetHomeFolder();
    CString name = proposed;
    if (name.IsEmpty() && doc)
      name = docPath.IsEmpty() ? QUtilsIO::RemoveFileExtension(doc->GetTitle())
                               : QUtilsIO::Path2FilenameWithoutExtension(docPath);
    // Only the folder when there is no name: the chooser then shows an empty name.
    path = name.IsEmpty() ? folder + L"\\" : FileSys::ToStoredPath(FileSys::ToFsPath(folder) / FileSys::ToFsPath(name));
  }
  const CString name = QUtilsIO::Path2Filename(path);
  if (!ext.IsEmpty() && !name.IsEmpty() && ExtensionOf(path).IsEmpty()) path += L"." + ext;
  return path;
}

bool ChooseSavePath(const CString& filter, const CString& ext, const CString& proposed, CString& chosen,
                    const CString& title) {
  CString start = ProposeFilePath(proposed, ext);
  for (;;) {
    CString typed;
    if (!ShellUi().ChooseFile(true, filter, ext, start, typed, title) || typed.IsEmpty()) return false;
    CString path = typed;
    if (!ext.IsEmpty() && ExtensionOf(typed).IsEmpty()) path += L"." + ext;
    // The chooser asked about the name as typed; a name completed here may name another
    // file that exists.
    if (path != typed && FileSys::Exists(path)) {
      CString question;
      question.Format(Tr(L"ids_export_replace").GetString(), FileSys::ToSystemText(path).GetString());
      const int answer = ShellUi().MessageBox(question, MB_YESNOCANCEL | MB_ICONQUESTION);
      if (answer == IDNO) {
        start = path;
        continue;
      }
      if (answer != IDYES) return false;
    }
    RememberFolder(path);
    chosen = path;
    return true;
  }
}

bool ChooseOpenPath(const CString& filter, const CString& proposed, CString& chosen, const CString& title) {
  CString start = ProposeFilePath(proposed, CString());
  // Without a name given, only the folder: the document's own name would select nothing.
  if (proposed.IsEmpty()) start = FileSys::ToStoredPath(FileSys::ToFsPath(start).parent_path()) + L"\\";
  CString picked;
  if (!ShellUi().ChooseFile(false, filter, CString(), start, picked, title) ||
      picked.IsEmpty())
    return false;
  RememberFolder(picked);
  chosen = picked;
  return true;
}

void ForgetLastChosenFolder() { g_lastFolder.Empty(); }
