/*
 * Keeps four keyed collections for a document and fills them from files, from callers or from the
 * "repo" element, which it can also write. Part descriptions and images sit in separate maps but
 * share one set of GUIDs: ContainsLastGuid looks in both before either takes a new entry. A record
 * handed to AddImage or AddKbx is either kept or deleted, so the caller's pointer may be dead on
 * return. Pointers given out by the lookups last until their entry is replaced or removed.
 */
#include "documents/Repository.h"

#include <algorithm>
#include <unordered_set>

#include "Markup.h"
#include "electrical/CElem.h"
#include "documents/QDocKbx.h"
#include "documents/QDocZdg.h"
#include "drawing/QImage.h"
#include "drawing/QImageDescription.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"

const wchar_t* const Repository::kLogSource = L"..\\common\\Repository";

namespace {

const wchar_t* const kElemRepo = L"repo";
const wchar_t* const kElemZdg = L"zdg";
const wchar_t* const kElemTb = L"tb";
const wchar_t* const kAttrPath = L"path";

constexpr int kCurrentVersion = 120;

void Log(int line, const CString& text = CString()) {
  QLogger::Log(10, text, Repository::kLogSource, line, QLogger::GetProductVersion());
}

}  // namespace

Repository::Repository() = default;

Repository::~Repository() {
  ClearZdgs();
  ClearImages();
  ClearKbxs();
}

CString Repository::AddZdg(const CString& relativePath, CString& defRef, CString& defType) {
  const CString full = QSettings::GetInstance()->GetLibPath() + L"\\" + relativePath;
  auto* pd = new QDocZdg();
  const int result = pd->LoadFromPath(full);
  // The defaults are read before StoreLoaded, which deletes pd when its GUID is stored already;
  // the caller then still gets the reference and type of the file just read, while the store keeps
  // its older copy.
  if (result == 0) {
    defRef = pd->GetDefRef();
    defType = pd->GetDefType();
  }
  return StoreLoaded(pd, result, relativePath);
}

CString Repository::AddZdg_Not_From_Library(const CString& fullPath) {
  auto* pd = new QDocZdg();
  return StoreLoaded(pd, pd->LoadFromPath(fullPath), fullPath);
}

CString Repository::StoreLoaded(QDocZdg* pd, int loadResult, const CString& name) {
  if (loadResult != 0) {
    delete pd;
    return CString();
  }
  const CString guid = pd->GetLastGuid();
  if (ContainsLastGuid(guid)) {
    delete pd;  // the stored copy stays in use, unchanged
    return guid;
  }
  pd->SetName(name);
  pd->Purge();
  AddPd(pd);
  return guid;
}

// The key is taken from pd once, here: a later change of its last GUID would not move the entry. A
// GUID that belongs to an image is refused too.
bool Repository::AddPd(QDocZdg* pd) {
  if (!pd || ContainsLastGuid(pd->GetLastGuid())) return false;
  m_zdgs[pd->GetLastGuid()] = pd;
  return true;
}

const QDocZdg* Repository::GetPd(const CString& guid) const {
  auto it = m_zdgs.find(guid);
  return it == m_zdgs.end() ? nullptr : it->second;
}

QDocZdg* Repository::GetPdVolatile(const CString& guid) {
  auto it = m_zdgs.find(guid);
  return it == m_zdgs.end() ? nullptr : it->second;
}

bool Repository::ContainsLastGuid(const CString& guid) const {
  return m_zdgs.count(guid) != 0 || m_images.count(guid) != 0;
}

void Repository::RenameSymbols(const CString& guid, const CString& newName) {
  if (QDocZdg* pd = GetPdVolatile(guid)) pd->SetName(newName);
}

void Repository::DeleteMissingZdgs(const std::vector<CElem*>& symbols) {
  std::unordered_set<CString> used;
  used.reserve(symbols.size());
  for (const CElem* symbol : symbols) {
    if (symbol) used.insert(symbol->GetLastGuid());
  }
  // The GUIDs to drop are collected first, then removed one by one.
  std::vector<CString> unused;
  for (const auto& entry : m_zdgs) {
    if (!used.count(entry.first)) unused.push_back(entry.first);
  }
  for (const CString& guid : unused) {
    auto it = m_zdgs.find(guid);
    delete it->second;
    m_zdgs.erase(it);
  }
}

// Works on the nested repositories and leaves the entries of this one in place. Each nested store
// is counted before and after its own DeleteMissingZdgs; going from 5 descriptions to 3 adds 2 to
// the result.
int Repository::PurgeZdgs() {
  int dropped = 0;
  for (auto& entry : m_zdgs) {
    QDocZdg* pd = entry.second;
    if (!pd) continue;
    std::vector<CElem*> placed;
    pd->GetAllCElems(placed);
    Repository* own = pd->GetRepository();
    const int before = own->GetZdgsCount();
    own->DeleteMissingZdgs(placed);
    dropped += before - own->GetZdgsCount();
  }
  return dropped;
}

void Repository::ClearZdgs() {
  for (auto& entry : m_zdgs) delete entry.second;
  m_zdgs.clear();
}

void Repository::AddKbx(const CString& name, QDocKbx* kbx) {
  if (name.IsEmpty()) {
    Log(__LINE__);
    delete kbx;
    return;
  }
  QDocKbx*& entry = m_kbxs[name];
  // Storing the same object again under its name must not delete it, or the map would hold a dead
  // pointer. For a new name the entry starts as null, and deleting null does nothing.
  if (entry != kbx) delete entry;
  entry = kbx;
}

QDocKbx* Repository::GetKbx(const CString& name) const {
  auto it = m_kbxs.find(name);
  return it == m_kbxs.end() ? nullptr : it->second;
}

QDocKbx* Repository::ReloadKbx(const CString& path) {
  if (path.IsEmpty()) return nullptr;
  auto* kbx = new QDocKbx();
  if (kbx->LoadFromPath(path) != 0) {
    delete kbx;
    return nullptr;
  }
  // The block stored earlier under this path is deleted here, so pointers to it got from GetKbx
  // are dead afterwards.
  AddKbx(path, kbx);
  return kbx;
}

void Repository::ClearKbxs() {
  for (auto& entry : m_kbxs) delete entry.second;
  m_kbxs.clear();
}

CString Repository::AddImage(QImageDescription* description) {
  if (!description) return CString();
  // Content is compared before GUIDs, so the GUID returned can differ from the one the record came
  // with; callers must refer to the image by the returned one.
  for (const auto& [guid, stored] : m_images) {
    if (stored && stored->IsSameImage(*description)) {
      delete description;
      return guid;
    }
  }
  CString guid = description->GetLastGuid();
  // A new GUID is drawn when the record has none or when its GUID already names a different image
  // or a part description, with at most 8 draws. If the last one is still taken, the record is
  // deleted and the result is empty.
  for (int tries = 0; tries < 8 && (guid.IsEmpty() || ContainsLastGuid(guid)); ++tries) guid = GenerateGuid();
  if (guid.IsEmpty() || ContainsLastGuid(guid)) {
    Log(__LINE__);
    delete description;
    return CString();
  }
  // The record must carry the same GUID as its key, because SaveToXml writes the record and
  // LoadFromXml files it under the GUID read back from it.
  description->SetLastGuid(guid);
  m_images[guid] = description;
  return guid;
}

CString Repository::AddImageFromFile(const CString& path) {
  auto* description = new QImageDescription();
  if (!description->LoadFromFile(path)) {
    delete description;
    return CString();
  }
  return AddImage(description);
}

QImageDescription* Repository::GetImageDesc(const CString& guid) const {
  auto it = m_images.find(guid);
  return it == m_images.end() ? nullptr : it->second;
}

QImageDescription* Repository::GetImage(const CString& guid) const {
  QImageDescription* image = GetImageDesc(guid);
  if (!image) Log(__LINE__, guid);
  return image;
}

void Repository::RemoveImage(const CString& guid) {
  if (!GetImage(guid)) {
    Log(__LINE__);
    return;
  }
  auto it = m_images.find(guid);
  delete it->second;
  m_images.erase(it);
}

void Repository::DeleteMissingImages(const std::vector<QImage*>& images) {
  std::unordered_set<CString> used;
  used.reserve(images.size());
  for (const QImage* image : images) {
    if (image) used.insert(image->GetLastGuid());
  }
  for (auto it = m_images.begin(); it != m_images.end();) {
    if (used.count(it->first)) {
      ++it;
    } else {
      delete it->second;
      it = m_images.erase(it);
    }
  }
}

void Repository::ClearImages() {
  for (auto& entry : m_images) delete entry.second;
  m_images.clear();
}

void Repository::AddDimStyle(const QDimStyle& style) {
  if (style.m_name.IsEmpty()) {
    Log(__LINE__);
    return;
  }
  // A replaced style keeps its place in the list. A new one is appended, which may move the
  // vector's storage and so end the life of pointers from GetDimStyle.
  for (QDimStyle& stored : m_dimStyles) {
    if (stored.m_name == style.m_name) {
      stored = style;
      return;
    }
  }
  m_dimStyles.push_back(style);
}

const QDimStyle* Repository::GetDimStyle(const CString& name) const {
  for (const QDimStyle& stored : m_dimStyles)
    if (stored.m_name == name) return &stored;
  return nullptr;
}

bool Repository::IsEmpty() const {
  return m_zdgs.empty() && m_kbxs.empty() && m_images.empty() && m_dimStyles.empty();
}

void Repository::SaveToXml(CMarkup* writer, const std::vector<CString>* guids, bool withTitleBlocks) const {
  if (!writer || IsEmpty()) return;
  writer->AddElem(kElemRepo);
  writer->IntoElem();
  std::unordered_set<CString> listed;
  // A null list means no filter, while an empty list lets no symbol or image through. Title blocks
  // and styles are not filtered by it.
  if (guids) listed.insert(guids->begin(), guids->end());
  for (const auto& [guid, pd] : m_zdgs) {
    if (!pd) continue;
    if (guids && !listed.count(guid)) continue;
    pd->SaveToXmlRepo(writer);
  }
  for (const auto& [guid, image] : m_images) {
    if (!image) continue;
    if (guids && !listed.count(guid)) continue;
    image->SaveToXml(writer);
  }
  if (withTitleBlocks) {
    for (const auto& [name, kbx] : m_kbxs) {
      if (name.IsEmpty()) continue;
      writer->AddElem(kElemTb);
      writer->SetAttrib(kAttrPath, name);
      if (kbx) {
        kbx->SaveToXml(writer);
      } else {
        Log(__LINE__);
      }
    }
    for (const QDimStyle& style : m_dimStyles) style.SaveToXml(writer);
  }
  writer->OutOfElem();
}

void Repository::LoadFromXml(CMarkup* reader, bool withTitleBlocks) {
  if (!reader || !reader->IntoElem()) return;
  while (reader->FindElem()) {
    const CString tag = reader->GetTagName();
    if (tag == kElemZdg) {
      auto* pd = new QDocZdg();
      pd->LoadFromXmlRepo(reader);
      if (!AddPd(pd)) delete pd;  // the first copy of a GUID wins
    } else if (tag == kElemTb) {
      if (!withTitleBlocks) continue;
      const CString name = reader->GetAttrib(kAttrPath);
      if (name.IsEmpty() || m_kbxs.count(name)) continue;  // the first copy of a name wins
      auto* kbx = new QDocKbx();
      kbx->SetVersion(kCurrentVersion);
      kbx->LoadFromXmlFile(reader);
      m_kbxs[name] = kbx;
    } else if (tag == QDimStyle::TAG_STYLE) {
      QDimStyle style;
      style.FromXml(reader);
      // Appended directly and not through AddDimStyle, which would let a later copy of a name
      // replace the first. Styles are read whatever withTitleBlocks says, although SaveToXml
      // writes them only when it is set.
      if (!style.m_name.IsEmpty() && !GetDimStyle(style.m_name)) m_dimStyles.push_back(style);
    } else if (tag == QImageDescription::kElemImgDesc) {
      auto* image = new QImageDescription();
      image->FromXml(reader);
      // The first copy of a GUID wins; a record without one cannot be referred to.
      if (image->GetLastGuid().IsEmpty() || ContainsLastGuid(image->GetLastGuid())) {
        delete image;
      } else {
        // Unlike AddImage, the load does not compare contents: two equal images under different
        // GUIDs both stay, so objects that refer to either GUID find theirs.
        m_images[image->GetLastGuid()] = image;
      }
    }
  }
  reader->OutOfElem();
}

// IsEmpty can still return false afterwards, because the dimension styles are kept.
void Repository::Clear() {
  try {
    ClearZdgs();
    ClearKbxs();
    ClearImages();
  } catch (...) {
    Log(__LINE__);
  }
}
