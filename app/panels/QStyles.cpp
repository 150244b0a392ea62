/*
 * Keeps two style lists in memory and mirrors each in an XML file. The QStyles constructor loads
 * both; Add and Remove raise a list's modified flag, and SaveAll writes just the lists whose flag
 * is set. A load failure is remembered in m_damaged, which makes the next SaveToFile copy the
 * unreadable file before writing over it. GetInstance creates the shared store, while HasInstance
 * and SaveInstance look at it without creating it.
 */
#include "panels/QStyles.h"

#include <algorithm>

#include "FileSys.h"
#include "Markup.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"

const wchar_t* const QStyles::kLogSource = L"QStyles";

namespace {

const wchar_t* const kElemRoot = L"Styles";
const wchar_t* const kElemStyle = L"Style";

std::unique_ptr<QStyles>& Instance() {
  static std::unique_ptr<QStyles> instance;
  return instance;
}

void Log(const CString& text, int line) {
  QLogger::Log(10, text, QStyles::kLogSource, line, QLogger::GetProductVersion());
}

}  // namespace

// ---- QStylesList

bool QStylesList::Add(const QStyle& style) {
  // Equality ignores the name, so a style differing only in name is refused and the stored name
  // stays.
  if (std::find(m_styles.begin(), m_styles.end(), style) != m_styles.end()) return false;
  m_styles.push_back(style);
  m_modified = true;
  return true;
}

bool QStylesList::Remove(const QStyle& style) {
  const auto it = std::find(m_styles.begin(), m_styles.end(), style);
  if (it == m_styles.end()) {
    Log(CString(), __LINE__);
    return false;
  }
  m_styles.erase(it);
  m_modified = true;
  return true;
}

// The pointer leads into the vector, so it is good only until the list next changes.
const QStyle* QStylesList::FindByName(const CString& name) const {
  for (const QStyle& style : m_styles)
    if (style.m_name == name) return &style;
  return nullptr;
}

void QStylesList::LoadFromFile(const CString& path) {
  if (!FileSys::IsFile(path)) return;
  CMarkup reader;
  // Well-formed XML without the expected root counts as unreadable too.
  if (!reader.Load(path) || !reader.FindElem(kElemRoot)) {
    Log(path + L": " + reader.GetError(), __LINE__);
    m_damaged = true;
    return;
  }
  reader.IntoElem();
  while (reader.FindElem(kElemStyle)) {
    QStyle style;
    style.LoadFromXml(&reader);
    // Pushed directly, not through Add, so loading does not mark the list as modified.
    m_styles.push_back(style);
  }
}

bool QStylesList::SaveToFile(const CString& path, int keep) {
  const CString folder = FileSys::ToStoredPath(FileSys::ToFsPath(path).parent_path());
  if (!folder.IsEmpty() && !FileSys::IsFolder(folder) && !FileSys::CreateFolderRecursive(folder)) {
    Log(folder, __LINE__);
    return false;
  }
  // What could not be read is kept, not silently replaced.
  if (m_damaged && FileSys::IsFile(path)) {
    // Without a backup the save stops here, leaving the unreadable file in place.
    if (!FileSys::CopyFile(path, BackupPath(path), false)) {
      Log(BackupPath(path), __LINE__);
      return false;
    }
  }
  const int count = GetCount();
  // With 30 styles and keep 25, first is 5 and styles 5 to 29 are written; keep 0 writes all. The
  // list in memory is not shortened.
  const int first = keep > 0 && keep < count ? count - keep : 0;
  CMarkup writer;
  writer.AddElem(kElemRoot);
  writer.IntoElem();
  for (int i = first; i < count; ++i) m_styles[i].SaveToXml(&writer);
  writer.OutOfElem();
  if (!writer.Save(path)) {
    Log(path + L": " + writer.GetError(), __LINE__);
    return false;
  }
  m_damaged = false;
  m_modified = false;
  return true;
}

bool QStylesList::SaveIfModified(const CString& path, int keep) { return !m_modified || SaveToFile(path, keep); }

// ---- QStyles

QStyles::QStyles(const CString& tempPath, const CString& permPath) : m_tempPath(tempPath), m_permPath(permPath) {
  m_temp.LoadFromFile(m_tempPath);
  m_perm.LoadFromFile(m_permPath);
}

QStyles* QStyles::GetInstance() {
  std::unique_ptr<QStyles>& instance = Instance();
  if (!instance) {
    QSettings* settings = QSettings::GetInstance();
    instance = std::make_unique<QStyles>(settings->GetPathConfsStyleTemp(), settings->GetPathConfsStylePerm());
  }
  return instance.get();
}

bool QStyles::HasInstance() { return Instance() != nullptr; }

bool QStyles::SaveInstance() { return !HasInstance() || Instance()->SaveAll(); }

void QStyles::DeleteInstance() { Instance().reset(); }

bool QStyles::SaveAll() {
  // Both saves run before the results are combined, so a failure of the first does not skip the
  // second.
  const bool temp = m_temp.SaveIfModified(m_tempPath, kKeepTemporary);
  const bool perm = m_perm.SaveIfModified(m_permPath, 0);
  return temp && perm;
}

bool QStyles::AddCopied(const QStyle& style) {
  m_temp.Add(style);
  return SaveAll();
}

void QStyles::MoveStyle(const QStyle& style, bool toPermanent) {
  // The style may live in the list it leaves: keep a copy across the removal.
  const QStyle moved = style;
  QStylesList& from = toPermanent ? m_temp : m_perm;
  QStylesList& to = toPermanent ? m_perm : m_temp;
  // Nothing is saved here; the changes wait in the modified flags for SaveAll.
  from.Remove(moved);
  to.Add(moved);
}
