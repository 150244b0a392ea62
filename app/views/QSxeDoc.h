#pragma once
// The program's document of a multi-page diagram (".sxe"). It holds the page
// collection: the pages, the repository, fonts, settings and summary of the diagram.
// Nearly every model operation goes to the collection or to the current page's model.
// Opening tells the user the result of a failed load; an undo snapshot holds the
// pages only.
#include <set>
#include <vector>

#include "Geometry.h"
#include "documents/QCollectionPages.h"
#include "views/MyDoc.h"

class CElem;
class CSpoj;
class QDocSxe;

class QSxeDoc : public MyDoc {
 public:
  static constexpr UINT kCmdPageUp = 1295, kCmdPageDown = 1296, kCmdPaperColour = 32781;
  // Log source of the diagram document.
  static const wchar_t* const kLogSource;

  QSxeDoc();
  ~QSxeDoc() override;

  // ---- framework
  bool OnNewDocument() override;
  // Refuses (quietly) a file whose extension is not "sxe"; a file that cannot be loaded
  // gets its message and opens nothing.
  bool OnOpenDocument(const CString& path) override;
  // Wire labels renewed, the file written, the collection told its path; the result
  // of the write (a failure keeps the modified mark).
  bool OnSaveDocument(const CString& path) override;

  // ---- the document base
  QDocShared* GetDocShared() const override;
  CString GetExtension() const override { return L"sxe"; }
  void Draw(CDC* dc, CView* view, const CRect* clip, bool grid, bool sheetBorders, int frame) override;
  void SetZoomView(int zoom) override;
  int GetZoomView() const override;
  COLORREF GetPaperColor() const override;
  // The symbols, then the images that no page uses leave the repository; checkpoint "purge".
  void Purge(PurgeStats* stats) override;
  void BeforeSave(const CString& path) override;
  void AfterSave(const CString& path) override;
  void DeleteCurrentPage() override;
  bool GetPageLayer(const CDrawObj* obj, int& page, int& layer) const override;
  void GetListOfOtherLayers(CStringArray& names) const override;
  QNumber GetSnap() const override;
  int SetRastr(QNumber step) override;
  void SetLayerVisible(int index, bool visible) override;
  CString GetCurrentLayerName() const override;
  void GetPageAndZone(const CPoint& pt, CString& text) override;
  bool MovePageUp(int index) override;
  bool MovePageDown(int index) override;
  int CanDeleteCurrentPage() const override;
  int GetCurrentLayerIndex() const override;
  void SetCurrentLayer(int index) override;
  void SetCurrentPageByName(const CString& name) override;
  void SetCurrentPage(int index, bool quiet) override;
  int GetCurrentPageIndex() const override;
  bool HasPropertyPages() const override { return true; }
  void MovePage(int from, int to) override;

  // ---- placing symbols (QSxeDoc_Insert.cpp)
  // The library symbol last chosen (kind 0), on the current page: null when the current
  // layer is off (with a message), for another kind, for a path that is no symbol file or
  // that does not load.
  CDrawObj* InsertElem(int kind, const CRect& rect) override;
  // The reference (prefix and the next free number) and type of a new symbol, their
  // labels on the side the settings give (0 left, 2 right).
  void AddRefAndType(CElem* symbol, const CString& prefix, const CString& type, int side);
  // Only with automatic connection on in the settings; an undo step when it changed anything.
  bool AutoConnect(CElem* symbol, bool connect, bool record = true) override;
  // Only with automatic connection and its preview both on in the settings: whether the
  // symbol lies on wires of the current page now; the view shows it when it does.
  bool TryConnectSymbol(CElem* symbol, QCommonView* view) override;
  // The wires the symbol would cut, in red with the cut piece in white, and the symbol
  // over them in its own colours.
  void DrawConnectionPreview(CElem* symbol, CDC* dc) override;

  // ---- the diagram
  QCollectionPages* GetCollectionPages() { return &m_pages; }
  const QCollectionPages* GetCollectionPages() const { return &m_pages; }
  // Loads the file into the collection: true when loaded, else false with the
  // translated message of the load result.
  bool LoadFromPath(const CString& path, CString& message);
  bool WriteToFile(const CString& path);
  // The names of all symbols on all pages (the names the bill of materials filters).
  void GetAllElemNames(std::set<CString>& names) const;
  int AddPageByName(const CString& name);
  // The drawing page at the index to the clipboard; true when it went there.
  bool CopyPage(int index) const { return m_pages.CopyPage(index); }
  // The clipboard's page added to the drawing page at the index, with checkpoint
  // "paste page"; true when something was pasted.
  bool PastePage(int index);
  int GetPageCount() const { return m_pages.GetCount(); }
  // The drawing page at the index; null outside the list or for a report page.
  QDocSxe* GetPageDoc(int index) const;
  int GetPageIndexByName(const CString& name) const { return m_pages.GetPageIndexByName(name); }
  CString GetCurrentPageName() const;
  bool GetShowFrame() const;
  void SetShowFrame(bool show);
  void ShowCurrentPageInStatusBar() const;
  // One page back or forward; true when the page changed.
  bool PageUp();
  bool PageDown();

  // ---- lookups on the current page and links between pages
  // The rectangle of the wire of that name; false when the page has none.
  bool GetWireRect(const CString& name, CRect& rect) const;
  // The symbol with that reference; null when the page has none.
  CElem* GetSymbolByRef(const CString& ref) const;
  // Cross references and links between the pages set up again.
  void RefreshLinks();

  // The message key of a load result (0 has none).
  static const wchar_t* LoadResultKey(int result);

  // ---- what the wire tool and the select tool ask of the diagram
  // Numbers the new wire over the pages and adds it to the current page; null is ignored.
  void AddWire(CSpoj* wire);
  // The pins of the symbols of the current page.
  void PripravVyvody(std::vector<CPoint>& pins);
  // The wires of the current page's current layer.
  void Priprav_Zlomy(std::vector<CSpoj*>& wires);

  // Snap points offered to the dimension tools.
  std::vector<CPoint>& GetDimSnapPoints() { return m_dimSnapPoints; }

 protected:
  // The pages only: the repository, fonts, settings and summary are not part of a step.
  bool LoadFromXml(CMarkup* snapshot) override;
  bool SaveToXml(CMarkup* snapshot) override;

 private:
  void AfterPageChange();

  int m_sheetsAcross = 1;
  int m_sheetsDown = 1;
  int m_pageBeforePrinting = 0;
  int m_cachedPaperFormat = -1;
  int m_cachedOrientation = -1;
  std::vector<CPoint> m_dimSnapPoints;
  mutable QCollectionPages m_pages;
  int m_printRatio = 100;
};
