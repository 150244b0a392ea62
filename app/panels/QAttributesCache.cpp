/*
 * Keeps one process-wide store of merged attribute definitions, keyed by folder. A symbol path is
 * cut down to its folder, which is looked up in the map and built from the files only on a miss.
 * Clear empties the map, but a caller still holding a shared pointer keeps the old definitions.
 */
#include "panels/QAttributesCache.h"

#include <algorithm>
#include <vector>

#include "Markup.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsIO.h"

namespace {

const wchar_t kDefinitionsFile[] = L"attribs.xml";
const wchar_t kDefinitionsRoot[] = L"attributes";

// After a reset, the next GetInstance makes a new object; raw pointers handed out earlier are then
// dangling.
std::unique_ptr<QAttributesCache>& Holder() {
  static std::unique_ptr<QAttributesCache> holder;
  return holder;
}

int LastSep(const CString& path) { return std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/')); }

CString DefinitionsIn(const CString& folder) { return QUtilsIO::GetConfFolder(folder) + L"\\" + kDefinitionsFile; }

}  // namespace

QAttributesCache::QAttributesCache() : m_root(QSettings::GetInstance()->GetLibPath()) {}

QAttributesCache* QAttributesCache::GetInstance() {
  auto& holder = Holder();
  if (!holder) holder.reset(new QAttributesCache());
  return holder.get();
}

void QAttributesCache::DestroyInstance() { Holder().reset(); }

void QAttributesCache::Clear() {
  m_folders.clear();
  m_root = QSettings::GetInstance()->GetLibPath();
}

std::shared_ptr<QAttributes> QAttributesCache::GetAttributes(const CString& symbolPath) {
  const CString folder = QUtilsIO::RemoveFileNameFromPath(QUtilsIO::WithoutDotFolders(symbolPath));
  // operator[] inserts a null entry for a new folder. Build never returns null, so a folder
  // without definitions is also read only once.
  auto& kept = m_folders[folder];
  if (!kept) kept = Build(folder);
  return kept;
}

std::shared_ptr<QAttributes> QAttributesCache::Build(const CString& folder) const {
  auto result = std::make_shared<QAttributes>();
  // From the symbol's folder up; then read from the root down.
  std::vector<CString> files;
  // For A\B this collects the files of A\B, then A, then the root; the reverse walk below lets A\B
  // replace the others.
  for (CString g = folder; !g.IsEmpty();) {
    files.push_back(DefinitionsIn(m_root + L"\\" + g));
    const int sep = LastSep(g);
    if (sep < 0) break;
    g = g.Left(sep);
  }
  files.push_back(DefinitionsIn(m_root));
  for (auto it = files.rbegin(); it != files.rend(); ++it) {
    if (!QUtilsIO::FileExists(*it)) continue;
    CMarkup xml;
    // A file that does not parse or has another root contributes nothing.
    if (!xml.Load(*it) || !xml.FindElem(kDefinitionsRoot)) continue;
    QAttributes read;
    read.FromXml(&xml);
    for (const QAttributes::Ptr& a : read) result->ReplaceOrAdd(a);
  }
  return result;
}
