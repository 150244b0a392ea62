#include "drawing/QDimStyleManager.h"

#include <vector>

#include "FileSys.h"
#include "Markup.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsIO.h"

const wchar_t* const QDimStyleManager::kLogSource = L"..\\common\\QDimStyleManager";

namespace {

const wchar_t* const kExt = L"xml";

void Log(int line, const CString& text = CString()) {
  QLogger::Log(10, text, QDimStyleManager::kLogSource, line, QLogger::GetProductVersion());
}

bool IsUsableName(const CString& name) { return !name.IsEmpty() && name.FindOneOf(L"\\/:") < 0; }

}  // namespace

CString QDimStyleManager::GetFolder() { return QSettings::GetInstance()->GetPathDimStyles(); }

CString QDimStyleManager::GetPath(const CString& name) {
  const CString folder = GetFolder();
  if (!IsUsableName(name)) return CString();
  return folder + name + L"." + kExt;
}

bool QDimStyleManager::AddOrUpdate(const QDimStyle& style) {
  const CString path = GetPath(style.m_name);
  if (path.IsEmpty()) {
    Log(__LINE__, style.m_name);
    return false;
  }
  // The folder, with the configuration folder itself, when the library has none yet.
  const CString folder = GetFolder();
  if (!QUtilsIO::FolderExists(folder) && !FileSys::CreateFolderRecursive(folder)) {
    Log(__LINE__, folder);
    return false;
  }
  CMarkup xml;
  xml.SetDoc(CString());
  style.SaveToXml(&xml);
  if (!xml.Save(path)) {
    Log(__LINE__, path + L": " + xml.GetError());
    return false;
  }
  return true;
}

namespace {

// The style of the file, named by it; false (logged) when the file does not load.
bool LoadStyleFile(const CString& path, QDimStyle& style) {
  CMarkup xml;
  if (!xml.Load(path)) {
    Log(__LINE__, path + L": " + xml.GetError());
    return false;
  }
  style = QDimStyle();
  xml.FindElem(QDimStyle::TAG_STYLE);
  style.FromXml(&xml);
  style.m_name = QUtilsIO::Path2FilenameWithoutExtension(path);
  return true;
}

}  // namespace

QDimStyle QDimStyleManager::GetDimStyle(const CString& name) {
  const CString folder = GetFolder();
  CString path = GetPath(name);
  if (path.IsEmpty() || !QUtilsIO::FileExists(path)) {
    path = QUtilsIO::GetFirstFileWithExt(folder, kExt);
    if (path.IsEmpty()) return QDimStyle();
    // Another style stands in for the one asked for; its name comes with it, so a
    // later save goes to its own file and not over the one asked for. Without a name
    // the library's first style is what was asked for.
    if (!name.IsEmpty())
      Log(__LINE__, L"dimension style \"" + name + L"\" not found, \"" +
                        QUtilsIO::Path2FilenameWithoutExtension(path) + L"\" used instead");
  }
  QDimStyle style;
  if (!LoadStyleFile(path, style)) return QDimStyle();
  return style;
}

bool QDimStyleManager::FindDimStyle(const CString& name, QDimStyle& style) {
  const CString path = GetPath(name);
  if (path.IsEmpty() || !QUtilsIO::FileExists(path)) return false;
  return LoadStyleFile(path, style);
}

bool QDimStyleManager::Delete(const CString& name) {
  const CString path = GetPath(name);
  if (path.IsEmpty()) {
    Log(__LINE__, name);
    return false;
  }
  if (!QUtilsIO::FileExists(path)) return true;
  if (!FileSys::DeleteFile(path)) {
    Log(__LINE__, path);
    return false;
  }
  return true;
}

void QDimStyleManager::GetDimStyleNames(CStringArray& names) {
  std::vector<QUtilsIO::FileNameTime> files;
  QUtilsIO::AddJustFiles2ListWithMask(GetFolder(), &files, kExt);
  for (const auto& file : files) names.Add(QUtilsIO::Path2FilenameWithoutExtension(file.m_name));
}
