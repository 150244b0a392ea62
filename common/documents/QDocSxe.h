#pragma once
// One drawing page of a multi-page diagram, owned by its page collection. The page has no
// repository, fonts or settings of its own: it uses those of its collection. A page made
// without a collection (a stand-alone model) falls back on its own repository.
#include <vector>

#include "documents/QDocShared.h"
#include "electrical/QSpojSegment.h"
#include "documents/QOnePageProps.h"
#include "drawing/QDimStyle.h"
#include "foundation/QPagePrintSettings.h"
#include "foundation/QPageSizeSettings.h"

class CSpoj;
class QCableSymbol;
class QCollectionPages;
class QFontCollection;
class QSettingsNumberingWire;

class QDocSxe : public QDocShared {
 public:
  explicit QDocSxe(QCollectionPages* pages);
  ~QDocSxe() override;

  // The diagram's object elements; everything else through the base.
  CDrawObj* ProcessXmlElement(const CString& element, CMarkup* reader, int select) override;
  // Null for an empty GUID, else the part description of the diagram's repository.
  const QDocZdg* GetPdFromGuid(const CString& guid) const override;
  // The same part description of the diagram's repository, writable; null when absent.
  QDocZdg* GetPdFromGuidVolatile(const CString& guid);
  Repository* GetRepository() override;
  const Repository* GetRepositoryConst() const override;
  // The page name ("_pa" of the page summary).
  CString GetName() const override;
  void SetName(const CString& name);
  CString GetExtension() const override;
  // Pasted content (a snippet or the clipboard, reader on its root): "repo" into the
  // diagram's repository (title blocks admitted, entries it holds already dropped), then
  // the objects of "currentLayer" into the current layer, selected.
  void LoadFromXmlFileCurrentLayer(CMarkup* reader) override;
  // Pages are read through their diagram: 0, nothing read.
  int LoadFromPath(const CString& path) override;
  // (0, 0, page width, page height).
  CRect GetRect() const override { return CRect(0, 0, m_pageWidth, m_pageHeight); }
  bool IsCurrentLayerVisible() const override;

  bool IsDiagramPage() const override { return true; }
  // The diagram's fonts, shared by all pages; null where there is none.
  QFontCollection* GetFontCollection() override;
  QCollectionPages* GetCollectionPages() const { return m_pages; }
  // The diagram's wire-numbering settings; null means that no wire-name label is added.
  QSettingsNumberingWire* GetSettingsNumberingWire() const override;
  // "/page.zone": the page name and the reference-grid zone of the point.
  CString GetPageAndZone(const CPoint& pt) override;

  // The format version in tenths (the collection gives every page its own).
  void SetVersion(int version) { m_version = version; }
  // Files older than version 6: how many of the objects read belong to the first layer.
  void SetLayerStop(int stop) { m_layerStop = stop; }

  // Scale code: N > 0 means 1:N, -N means N:1, 0 none. Setting it refreshes "_sc".
  int GetScale() const { return m_scale; }
  void SetScale(int scale);

  // ---- dimensions
  // The page's dimension style: the repository's style of the page's style name, else
  // the style file of that name (or the one standing in for it); the page's style name
  // then becomes the name of what was found ("standard" when nothing was), and that
  // style is stored in the repository. Always a style.
  QDimStyle GetDimStyle();
  const CString& GetDimStyleName() const { return m_dimStyleName; }
  // Names the page's style and keeps its unit in the page summary ("_du").
  void SetDimStyleName(const CString& name);
  // The unit of the page's style as text ("mm" ...).
  CString GetDimUnitAsText();

  // ---- page size and sheets
  QPageSizeSettings Get_Page_Size_Settings() const { return m_pageSizeSettings; }
  QPagePrintSettings Get_Page_Print_Settings() const { return m_pagePrintSettings; }
  // Replace the page's settings and store them in the profile as the defaults of new pages.
  void Set_Page_Size_Settings(const QPageSizeSettings& settings);
  void Set_Page_Print_Settings(const QPagePrintSettings& settings);
  // The drawable size of the page in document units from its paper size settings; a side
  // below 100 is logged and the page becomes 1000 by 1000.
  void RecalculatePageSize();
  // Sheets across times sheets down.
  int GetNumberOfSectors() const;
  // The page's share of one sheet (integer division).
  CSize GetSizePerOneSheet() const;

  // ---- wires of the page
  // Appends every wire of the current layer.
  void GetAllWiresFromCurrentLayer(std::vector<CSpoj*>& wires) override;
  // Renews the link labels of every wire of the page from the same-named wires of the
  // other pages: the labels are emptied here and filled by the diagram's link search.
  void Setup_Wire_Links_All_Wires_In_This_Page();

  // ---- wires crossed by a line, and cables
  // Appends the segment of each wire of the current layer that the axis-parallel line a-b
  // crosses.
  void GetCrossedSpojSegments(std::vector<QSpojSegment>& segments, const CPoint& a, const CPoint& b);
  // The same, then the whole list sorted by the crossing point: y, then x, ascending.
  void Get_Crossed_Spoj_Points(std::vector<QSpojSegment>& segments, const CPoint& a, const CPoint& b);
  // Appends the cable symbols of all layers in order.
  void GetAllCableSymbols(std::vector<QCableSymbol*>& symbols) const;
  // Every wire of the page (all layers) that carried the deleted symbol's cable loses it.
  void OnDeleteCableSymbol(QCableSymbol* symbol) override;
  // The cable symbols named old take the new name, and the wires of cable old move to it.
  void RenameCable(const CString& oldName, const CString& newName);

  QOnePageProps* GetProps() { return &m_props; }
  const QOnePageProps* GetProps() const { return &m_props; }

 private:
  QPageSizeSettings m_pageSizeSettings;
  QPagePrintSettings m_pagePrintSettings;
  QCollectionPages* m_pages;  // the owning collection, not owned
  int m_pageWidth = 0;
  int m_pageHeight = 0;
  int m_scale = 0;
  CString m_dimStyleName;
  QOnePageProps m_props;
};
