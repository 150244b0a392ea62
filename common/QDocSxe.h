#pragma once
// One drawing page of a multi-page diagram, owned by its page collection. The page has no
// repository, fonts or settings of its own: it uses those of its collection.
#include <vector>

#include "QDocShared.h"

class QCollectionPages;
class QDimStyle;
class QFontCollection;
class QPagePrintSettings;
class QPageSizeSettings;
class QPoly;
class QSettingsNumberingWire;
class QSpojSegment;

class QDocSxe : public QDocShared {
 public:
  explicit QDocSxe(QCollectionPages* pages);
  ~QDocSxe() override;

  // The diagram's object elements (dimensions, wires, junctions, cable symbols, gates,
  // transformers); everything else through the base.
  CDrawObj* ProcessXmlElement(const CString& element, CMarkup* reader, int select) override;
  void GetAllWiresFromCurrentLayer(std::vector<CSpoj*>& wires) override;
  void OnDeleteCableSymbol(QCableSymbol* symbol) override;
  const QDocZdg* GetPdFromGuid(const CString& guid) const override;
  // The same part description of the diagram's repository, writable; null when absent.
  QDocZdg* GetPdFromGuidVolatile(const CString& guid);
  Repository* GetRepository() override;
  CString GetName() const override;
  int LoadFromPath(const CString& path) override;

  // The diagram's fonts, shared by all pages; null where there is none.
  QFontCollection* GetFontCollection();
  QCollectionPages* GetCollectionPages() const { return m_pages; }
  // The diagram's wire-numbering settings; null means that no wire-name label is added.
  QSettingsNumberingWire* GetSettingsNumberingWire() const;

  // "/page.zone" of the first (or last) vertex of the polyline; empty when the polyline's
  // document is not a diagram page.
  static CString GetPageAndZone(const QPoly* poly, bool first);
  CString GetPageAndZone(const CPoint& pt);
  // The crossings of the segment a-b with the wires of the current layer, sorted along it.
  void Get_Crossed_Spoj_Points(std::vector<QSpojSegment>& crossings, CPoint a, CPoint b);
  // Renews the link labels of every wire of the page from the same-named wires elsewhere.
  void Setup_Wire_Links_All_Wires_In_This_Page();
  // The wire cross-reference format with {po}, {pa}, {zone} and {ref} filled in.
  CString GetFormatedCrossReference(const CSpoj* wire, int pageIndex);

  // The page's dimension style (always a style; added to the repository when missing).
  QDimStyle GetDimStyle();
  // Scale code: N > 0 means 1:N, -N means N:1, 0 none.
  int GetScale() const { return m_scale; }
  CString GetDimUnitAsText();

  // The drawable size of the page in document units from its paper size settings.
  void RecalculatePageSize();
  // Replace the page's settings and store them in the profile as the defaults of new pages.
  void Set_Page_Size_Settings(const QPageSizeSettings& settings);
  void Set_Page_Print_Settings(const QPagePrintSettings& settings);

 private:
  QCollectionPages* m_pages;  // the owning collection, not owned
  int m_pageWidth = 0;
  int m_pageHeight = 0;
  int m_scale = 0;
  CString m_dimStyleName;
};
