/*
 * Keeps the column sets of one file in memory and writes the whole file again on every change.
 * Load must come first, as it sets the path that Save needs; without a path Save fails. Load also
 * sets m_damaged, which makes the next Save back up the unreadable file before writing over it.
 */
#include "reports/QConfRepColsList.h"

#include "FileSys.h"
#include "Markup.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"

namespace {
constexpr const wchar_t* kLogSource = L"dlg\\QConfRepColsList";
constexpr const wchar_t* kElemRoot = L"ConfsRepCols";
constexpr const wchar_t* kElemConf = L"Conf";
constexpr const wchar_t* kAttrName = L"name";

void Log(const CString& text, int line) { QLogger::Log(10, text, kLogSource, line, QLogger::GetProductVersion()); }
}  // namespace

CString QConfRepColsList::PathOf(const CString& configName) {
  return QSettings::GetInstance()->GetPathConfsRepCols(configName);
}

bool QConfRepColsList::Load(const CString& path) {
  m_path = path;
  m_sets.clear();
  m_damaged = false;
  // A missing file is the normal first use, not damage: the list is empty and the call succeeds.
  if (!FileSys::IsFile(path)) return true;
  CMarkup reader;
  if (!reader.Load(path) || !reader.FindElem(kElemRoot)) {
    Log(path + L": " + reader.GetError(), __LINE__);
    m_damaged = true;
    return false;
  }
  reader.IntoElem();
  while (reader.FindElem(kElemConf)) {
    const CString name = reader.GetAttrib(kAttrName);
    // Sets are found by name, so one without a name is passed over and will be absent from the
    // next save.
    if (name.IsEmpty()) continue;
    auto set = std::make_shared<QConfRepCols>();
    set->SetName(name);
    set->LoadFromXml(&reader);
    m_sets.push_back(set);
  }
  return true;
}

bool QConfRepColsList::Save() {
  if (m_path.IsEmpty()) return false;
  const CString folder = FileSys::ToStoredPath(FileSys::ToFsPath(m_path).parent_path());
  // A path without a folder part gives an empty folder here, and nothing is created.
  if (!folder.IsEmpty() && !FileSys::IsFolder(folder) && !FileSys::CreateFolderRecursive(folder)) {
    Log(folder, __LINE__);
    return false;
  }
  if (m_damaged && FileSys::IsFile(m_path)) {
    // If the copy fails, the save stops here, because writing on would destroy the only copy of
    // the unreadable file.
    if (!FileSys::CopyFile(m_path, GetBackupPath(), false)) {
      Log(GetBackupPath(), __LINE__);
      return false;
    }
  }
  CMarkup writer;
  writer.AddElem(kElemRoot);
  writer.IntoElem();
  for (const auto& set : m_sets) {
    writer.AddElem(kElemConf);
    writer.SetAttrib(kAttrName, set->GetName());
    writer.IntoElem();
    set->SaveToXmlInner(&writer);
    writer.OutOfElem();
  }
  writer.OutOfElem();
  if (!writer.Save(m_path)) {
    Log(m_path + L": " + writer.GetError(), __LINE__);
    return false;
  }
  // The flag falls only after a successful write. From then on the file is readable, and later
  // saves leave the backup alone.
  m_damaged = false;
  return true;
}

int QConfRepColsList::IndexOf(const CString& name) const {
  for (size_t i = 0; i < m_sets.size(); ++i)
    if (m_sets[i]->GetName().CompareNoCase(name) == 0) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<QConfRepCols> QConfRepColsList::Find(const CString& name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : m_sets[i];
}

std::vector<CString> QConfRepColsList::Names() const {
  std::vector<CString> names;
  for (const auto& set : m_sets) names.push_back(set->GetName());
  return names;
}

// The file is written even when no set has the name. If the write fails, the set stays removed in
// memory.
bool QConfRepColsList::Delete(const CString& name) {
  const int i = IndexOf(name);
  if (i >= 0) m_sets.erase(m_sets.begin() + i);
  return Save();
}

bool QConfRepColsList::AddOrReplace(const std::shared_ptr<QConfRepCols>& set) {
  if (!set) return false;
  const int i = IndexOf(set->GetName());
  // A replaced set moves to the end: with A, B, C stored, saving "a" gives B, C, a.
  if (i >= 0) m_sets.erase(m_sets.begin() + i);
  m_sets.push_back(set);
  return Save();
}
