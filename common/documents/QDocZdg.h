#pragma once
// A part description: the drawing of one kind of component with its pins (outlets), its
// parameter names and the attributes every placed copy starts with. It is a file of its
// own (".zdg": root "document" with "type" and "version") and a copy inside the
// repository of every document that places it (a "zdg" element, named), where placed
// symbols find it by its last GUID. Its own repository holds the symbols nested in it.
#include <memory>
#include <vector>

#include "Collections.h"
#include "documents/QDocShared.h"

class QAttribute_With_Label_Position;

class QDocZdg : public QDocShared {
 public:
  QDocZdg();
  ~QDocZdg() override;

  // A new symbol in the editor: layer "0", the current format, a new first GUID.
  void OnNewDocument();

  // ---- texts; each setter but SetName and SetLastGuid reports whether the value changed
  // The path by which the symbol was loaded into a repository (library-relative or full).
  CString GetName() const override { return m_name; }
  // The library path, kept without "." folders (older diagrams stored "Group\\.\\Name.zdg").
  void SetName(const CString& name);
  const CString& GetDefRef() const { return m_defRef; }
  bool SetDefRef(const CString& text);
  const CString& GetDefType() const { return m_defType; }
  bool SetDefType(const CString& text);
  const CString& GetNorm() const { return m_norm; }
  bool SetNorm(const CString& text);
  const CString& GetMemo() const { return m_memo; }
  bool SetMemo(const CString& text);
  const CString& GetLastGuid() const { return m_lastGuid; }
  void SetLastGuid(const CString& guid) { m_lastGuid = guid; }
  const CString& GetFirstGuid() const { return m_firstGuid; }
  // 1 for a terminal, 0 for an ordinary part.
  int GetFunction() const { return m_function; }
  bool SetFunction(int function);

  // ---- what placed symbols take from their part
  // Half width and half height of the drawing about its centre (the stored size).
  CSize GetZdgSize() const { return m_size; }
  // Recomputes the size: the largest half sizes that the objects report.
  void CalculateSize();
  // Appends the outlet points, relative to the centre, in outlet order.
  void GetOutlets(std::vector<CPoint>& outlets) const;
  // The parameter names in order.
  const CStringArray* GetParams() const { return &m_params; }
  // Appends the default attributes (shared) with label offset from the centre, alignment
  // and turns.
  void GetDefaults(std::vector<std::shared_ptr<QAttribute_With_Label_Position>>& defaults) const;
  // Replaces the default attributes, sharing the caller's objects.
  void SetAttributes(const std::vector<std::shared_ptr<QAttribute_With_Label_Position>>& defaults);

  // Moves the objects of the current layer so that their common rectangle is centred on
  // the origin; false when nothing moved.
  bool Center();
  // Scales every object, nested ones included, by the factor.
  void Resize(double factor);
  // Drops the image data records that no image object of the symbol uses.
  void Purge();
  // Before a save: drops the default attributes "_oN" whose pin number N is beyond the
  // pins the symbol has (the first attribute of the list is never dropped). True when
  // any was dropped.
  bool Delete_Unused_Outlet_Attributes();

  // ---- drawing into an image
  // Draws the symbol into the rectangle (offset, width, height) of the context, centred,
  // at scale 2 when fixedScale is set, else at the first round scale that fits; a symbol
  // of more than 20 objects is drawn without details unless fullDetail is set.
  void ToImage(CDC* dc, int width, int height, CSize offset, int fixedScale, bool fullDetail) override;
  // Loads the symbol file into a temporary document and draws it the same way; the load
  // result (0 when it drew).
  static int Path2Image(const CString& path, CDC* dc, int width, int height, CSize offset, int fixedScale,
                        bool fullDetail);

  // ---- the symbol editor's area (settings, in hundreds of document units)
  static int GetEditorSize();
  static void SetEditorSize(int size);
  static CRect GetEditorRect();
  CRect GetRect() const override { return GetEditorRect(); }
  CString GetExtension() const override;
  EnumPageOri GetPageOri() const override { return PAGE_ORI_PORTRAIT; }
  bool IsCurrentLayerVisible() const override;

  // ---- files
  // A "text" element is a title-block text when its text holds a placeholder ("{name}"),
  // else a free text; every other element as in any document.
  CDrawObj* ProcessXmlElement(const CString& element, CMarkup* reader, int select) override;
  // Loads a symbol file: 0 loaded, -9 missing, a C error number when it did not open, -1
  // not a symbol file of the current XML format or unreadable, -60 written by a newer
  // program.
  int LoadFromPath(const CString& path) override;
  // Reads the symbol from the element the reader stands on (the file's root "document").
  void LoadFromXmlFile(CMarkup* reader) override;
  // Reads pasted content: its "repo" (without title blocks) into the symbol's repository,
  // its objects into the current layer, selected.
  void LoadFromXmlFileCurrentLayer(CMarkup* reader) override;
  // Reads the symbol from a repository's "zdg" element, with its name.
  void LoadFromXmlRepo(CMarkup* reader);
  // Writes the symbol's attributes and children onto the current element; 1.
  int SaveToXml(CMarkup* writer) const override;
  // Adds the "zdg" element of a repository with the name and the content.
  void SaveToXmlRepo(CMarkup* writer) const;

 private:
  void LoadDefaults(CMarkup* reader);

  CString m_name;
  CString m_defType;
  CString m_defRef;
  CString m_norm;
  CString m_memo;
  CString m_lastGuid;
  CString m_firstGuid;
  int m_function = 0;
  CSize m_size;
  CStringArray m_params;
  std::vector<std::shared_ptr<QAttribute_With_Label_Position>> m_defaults;
};
