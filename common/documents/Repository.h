#pragma once
// The store of what the drawing objects of a document refer to by key: the part
// descriptions of placed symbols (by the symbol's last GUID), title blocks (by name),
// image data records (by GUID) and dimension styles (by name). It owns the documents and
// records it holds; a dimension style held here is an independent copy of what the style
// files hold.
//
// The "repo" element: one "zdg" per part description (in key order), then "imgDesc",
// "tb" (named by "path") and "DimStyle" children. Nothing is written for an empty store.
#include <map>
#include <unordered_map>
#include <vector>

#include "CString.h"
#include "drawing/QDimStyle.h"

class CElem;
class CMarkup;
class QImage;
class QDocKbx;
class QDocZdg;
class QImageDescription;

class Repository {
 public:
  // The source name under which the repository logs.
  static const wchar_t* const kLogSource;

  Repository();
  virtual ~Repository();
  Repository(const Repository&) = delete;
  Repository& operator=(const Repository&) = delete;

  // ---- part descriptions
  // Loads the part description at the library folder plus the relative path and returns
  // its last GUID, with its default reference and type; an empty text (the out-parameters
  // unchanged) when it did not load. A GUID already stored keeps the stored copy.
  CString AddZdg(const CString& relativePath, CString& defRef, CString& defType);
  // The same for a file anywhere; the stored description is named by the full path.
  CString AddZdg_Not_From_Library(const CString& fullPath);
  // The part description stored under the GUID, or null.
  const QDocZdg* GetPd(const CString& guid) const;
  QDocZdg* GetPdVolatile(const CString& guid);
  // True when a part description or an image record has the GUID.
  bool ContainsLastGuid(const CString& guid) const;
  int GetZdgsCount() const { return static_cast<int>(m_zdgs.size()); }
  // The stored description of the GUID takes the new name (its library path).
  void RenameSymbols(const CString& guid, const CString& newName);
  // Destroys every part description that none of the placed symbols uses.
  void DeleteMissingZdgs(const std::vector<CElem*>& symbols);
  // Inside every stored part description, drops the descriptions of its own repository
  // that none of the symbols placed in it uses (one level deep); how many it dropped.
  int PurgeZdgs();
  // Destroys every part description.
  void ClearZdgs();

  // ---- title blocks (by name, normally the title block's path)
  // Stores the title block under the name, replacing the entry of that name; the store
  // owns it from then on (one without a name is logged and destroyed).
  void AddKbx(const CString& name, QDocKbx* kbx);
  QDocKbx* GetKbx(const CString& name) const;
  // Loads the title-block file and stores it under its path, replacing the entry of that
  // name; null (nothing changed) for an empty path or a file that does not load.
  QDocKbx* ReloadKbx(const CString& path);
  int GetKbxCount() const { return static_cast<int>(m_kbxs.size()); }
  // Destroys every title block.
  void ClearKbxs();

  // ---- image data records (by GUID)
  // Stores the record and owns it from then on. When the same image is stored already,
  // the record is destroyed and the stored one's GUID returned: one image file is kept
  // once however often it is placed. A record without a GUID gets a new one.
  CString AddImage(QImageDescription* description);
  // Reads an image file into a new record and stores it (see AddImage); an empty text
  // when the file cannot be read or decoded.
  CString AddImageFromFile(const CString& path);
  // The record of the GUID, or null.
  QImageDescription* GetImageDesc(const CString& guid) const;
  // The same, logging the GUID when there is no such record.
  QImageDescription* GetImage(const CString& guid) const;
  // Removes and destroys the record of the GUID; logged when there is none.
  void RemoveImage(const CString& guid);
  // Removes and destroys every record whose GUID none of the image objects uses.
  void DeleteMissingImages(const std::vector<QImage*>& images);
  int GetImagesCount() const { return static_cast<int>(m_images.size()); }
  // Destroys every image record.
  void ClearImages();

  // ---- dimension styles (by name, letter case counting)
  // Stores a copy of the style, replacing the one of the same name; a style without a
  // name is logged and not stored.
  void AddDimStyle(const QDimStyle& style);
  // The stored style of that name, or null.
  const QDimStyle* GetDimStyle(const CString& name) const;
  int GetDimStylesCount() const { return static_cast<int>(m_dimStyles.size()); }
  const std::vector<QDimStyle>& GetDimStyles() const { return m_dimStyles; }

  // ---- the whole store
  // Writes the "repo" element at the writer's level; with a GUID list only the listed
  // symbols and images; withTitleBlocks adds the title blocks and dimension styles.
  void SaveToXml(CMarkup* writer, const std::vector<CString>* guids, bool withTitleBlocks) const;
  // Reads the children of the "repo" element the reader stands on; withTitleBlocks admits
  // "tb" children. Duplicates are dropped: the first copy wins.
  void LoadFromXml(CMarkup* reader, bool withTitleBlocks);
  // Empties symbols, images and title blocks; the dimension styles stay.
  void Clear();
  // True when nothing at all is stored.
  bool IsEmpty() const;

 private:
  // Stores a part description under its last GUID and owns it; refused (false, and the
  // caller keeps it) for a null description or a GUID already stored.
  bool AddPd(QDocZdg* pd);
  // Stores a description that LoadFromPath has read; destroys it and returns an empty
  // text when it did not load, or the GUID (keeping the stored copy) when it is there.
  CString StoreLoaded(QDocZdg* pd, int loadResult, const CString& name);

  std::map<CString, QDocZdg*> m_zdgs;             // by last GUID, owned
  std::unordered_map<CString, QDocKbx*> m_kbxs;  // by name, owned
  std::map<CString, QImageDescription*> m_images;  // by GUID, owned
  std::vector<QDimStyle> m_dimStyles;            // in the order stored
};
