#pragma once
// The store of what the drawing objects of a document refer to by key: the part
// descriptions of placed symbols (by the symbol's last GUID), title blocks (by name),
// image data records (by GUID) and dimension styles (by name). It owns the documents and
// records it holds; a dimension style held here is an independent copy of what the style
// files hold.
#include <map>
#include <unordered_map>
#include <vector>

#include "CString.h"

class CMarkup;
class QDimStyle;
class QDocKbx;
class QDocZdg;
class QImageDescription;

class Repository {
 public:
  Repository();
  virtual ~Repository();
  Repository(const Repository&) = delete;
  Repository& operator=(const Repository&) = delete;

  // The part description stored under the GUID, or null.
  const QDocZdg* GetPd(const CString& guid) const;
  QDocZdg* GetPdVolatile(const CString& guid);
  // True when a part description or an image record has the GUID.
  bool ContainsLastGuid(const CString& guid) const;
  // The image record of the GUID, or null (logged).
  QImageDescription* GetImage(const CString& guid);
  QDocKbx* GetKbx(const CString& name);
  // A copy of the stored style of that name, or a default style with an empty name.
  QDimStyle GetDimStyle(const CString& name) const;
  // Stores a copy, replacing the style of the same name.
  void AddDimStyle(const QDimStyle& style);

  // Writes the "repo" element; with a GUID list only the listed symbols and images.
  void SaveToXml(CMarkup* writer, const std::vector<CString>* guids, bool withTitleBlocks) const;
  // Reads the children of the "repo" element the reader stands on.
  void LoadFromXml(CMarkup* reader, bool withTitleBlocks);
  // Empties symbols, images and title blocks; the dimension styles stay.
  void Clear();

 private:
  std::map<CString, QDocZdg*> m_zdgs;                 // by last GUID, owned
  std::vector<QImageDescription*> m_images;           // insertion order, owned
  std::unordered_map<CString, QDocKbx*> m_kbxs;       // by name, owned
  std::vector<QDimStyle> m_dimStyles;                 // insertion order
};
