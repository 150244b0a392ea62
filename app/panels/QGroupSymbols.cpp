#include "panels/QGroupSymbols.h"

#include <algorithm>

#include "FileSys.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QUtilsIO.h"

namespace Slon {

namespace {

bool Hidden(const CString& name) { return name.GetLength() > 0 && name[0] == L'_'; }

// The entries of one folder in name order (the file system's own order is arbitrary),
// or, for the drawings folder, files latest accessed first.
std::vector<FileSys::FolderEntry> Entries(const CString& folder, bool byTime) {
  std::vector<FileSys::FolderEntry> entries;
  FileSys::ListFolder(folder, entries);
  std::stable_sort(entries.begin(), entries.end(), [byTime](const auto& a, const auto& b) {
    if (byTime && !a.isFolder && !b.isFolder) return a.lastAccess > b.lastAccess;
    return a.name.str() < b.name.str();
  });
  return entries;
}

// Files below a folder as paths relative to the group folder: for each folder, the
// listings of its sub-folders as they come, then its own files.
void ListFiles(const CString& folder, const CString& prefix, bool recurse, bool byTime, CStringArray& out) {
  std::vector<CString> own;
  for (const FileSys::FolderEntry& e : Entries(folder, byTime)) {
    if (Hidden(e.name)) continue;
    if (e.isFolder) {
      if (recurse && !e.isLink) ListFiles(folder + e.name + L"\\", prefix + e.name + L"\\", true, byTime, out);
    } else {
      own.push_back(prefix + e.name);
    }
  }
  for (const CString& f : own) out.Add(f);
}

}  // namespace

QGroupSymbols::QGroupSymbols(const CString& root, const CString& set, const CString& name, COLORREF color,
                             bool drawings)
    : m_color(color), m_name(name), m_drawings(drawings) {
  m_path = root + L"\\";
  if (!set.IsEmpty()) m_path += set + L"\\";
  m_path += name + L"\\";
  // The root group "." lists the set's own folder: its path has no "." part.
  m_path = QUtilsIO::WithoutDotFolders(m_path);
  ReadPreviews();
  ReadSubGroups();
}

QSymbolsSubGroup* QGroupSymbols::GetSubGroup(int index) const {
  if (index < 0 || index >= GetSubGroupsCount()) return nullptr;
  return m_subGroups[static_cast<size_t>(index)].get();
}

bool QGroupSymbols::IsListedFile(const CString& path, bool drawings) {
  return drawings ? IsPathDrawing(path) : IsSupportedFile(path);
}

void QGroupSymbols::ReadPreviews() {
  // The group folder first, then its direct sub-folders; an equal share of the four
  // previews from each, until four are found.
  std::vector<CString> folders{m_path};
  for (const FileSys::FolderEntry& e : Entries(m_path, false)) {
    if (e.isFolder) folders.push_back(m_path + e.name + L"\\");
  }
  const int n = static_cast<int>(folders.size());
  const int per = (kMaxPreviews + n - 1) / n;
  for (const CString& folder : folders) {
    if (m_previews.GetSize() >= kMaxPreviews) break;
    int taken = 0;
    for (const FileSys::FolderEntry& e : Entries(folder, m_drawings)) {
      if (taken >= per) break;
      if (e.isFolder || !IsListedFile(e.name, m_drawings)) continue;
      m_previews.Add(folder + e.name);
      ++taken;
    }
  }
}

void QGroupSymbols::ReadSubGroups() {
  CStringArray files;
  ListFiles(m_path, CString(), m_name != L".", m_drawings, files);
  for (int i = 0; i < files.GetSize(); ++i) {
    const CString& file = files.GetAt(i);
    if (!IsListedFile(file, m_drawings)) continue;
    const int slash = file.ReverseFind(L'\\');
    const CString sub = slash < 0 ? CString(L".") : file.Left(slash);
    QSymbolsSubGroup* target = nullptr;
    for (auto& g : m_subGroups) {
      if (g->GetName() == sub) {
        target = g.get();
        break;
      }
    }
    if (!target) {
      m_subGroups.push_back(std::make_unique<QSymbolsSubGroup>(sub));
      target = m_subGroups.back().get();
    }
    target->AddFile(file);
  }
}

}  // namespace Slon
