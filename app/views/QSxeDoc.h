#pragma once
// The program's document of a multi-page diagram (".sxe"). It holds the page
// collection: the pages, the repository, fonts, settings and summary of the diagram.
// Nearly every model operation goes to the collection or to the current page's model.
// Opening tells the user the result of a failed load; an undo snapshot holds the
// pages only.
#include <functional>
#include <map>
#include <string>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Geometry.h"
#include "documents/QCollectionPages.h"
#include "views/MyDoc.h"

class CElem;
class CPrintInfo;
class CSpoj;
class IPropertySheet;
class QCableSymbol;
class QDimCircle;
class QDimLine;
class QDocSxe;
class QIObvod;
class QPagePrintSettings;
class QPageSizeSettings;
class QPoly;
class QReportPage;
struct QSpojSegment;

class QSxeDoc : public MyDoc {
 public:
  static constexpr UINT kCmdPageUp = 1295, kCmdPageDown = 1296, kCmdPaperColour = 32781;
  // The diagram's commands; the bill of materials and the netlist are the view's, but
  // enabled here.
  static constexpr UINT kCmdListOfWires = 32971, kCmdListOfTerminals = 33131, kCmdListOfCables = 33085,
                        kCmdExportDxf = 32974, kCmdRenumberWires = 33130, kCmdRenumberTerminals = 33199,
                        kCmdBillOfMaterials = 32840, kCmdNetlist = 32859;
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
  // The summary's path fields show the diagram's own file, not the recovery file.
  void OnRecovered(const CString& origin) override;
  void DeleteCurrentPage() override;
  bool GetPageLayer(const CDrawObj* obj, int& page, int& layer) const override;
  void GetListOfOtherLayers(CStringArray& names) const override;
  QNumber GetSnap() const override;
  int SetRastr(QNumber step) override;
  void SetLayerVisible(int index, bool visible) override;
  CString GetCurrentLayerName() const override;
  // Every page is searched, in page order.
  void Search(const CString& text, std::vector<std::pair<CDrawObj*, CString>>& found) const override;
  void GetPageAndZone(const CPoint& pt, CString& text) override;
  bool MovePageUp(int index) override;
  bool MovePageDown(int index) override;
  int CanDeleteCurrentPage() const override;
  int GetCurrentLayerIndex() const override;
  void SetCurrentLayer(int index) override;
  void SetCurrentPageByName(const CString& name) override;
  void SetCurrentPage(int index, bool quiet) override;
  // Records the change; the symbols' cross references follow it first.
  void CheckPoint(const CString& caption) override;
  void UpdateCrossReferences() override;
  int GetCurrentPageIndex() const override;
  bool HasPropertyPages() const override { return true; }
  void MovePage(int from, int to) override;

  // ---- placing symbols (QSxeDoc_Insert.cpp); none of these records an undo step: the
  // symbol tool records its drop
  // Kind 10330 a gate, 10026 a transformer, else the library symbol last chosen (an
  // integrated circuit for a ".vnqd" file), on the current page: null when the current
  // layer is off (with a message), for a path that is no symbol file or that does not
  // load (with a message naming the file).
  CDrawObj* InsertElem(int kind, const CRect& rect) override;
  // The circuit of the library file (a path relative to the library) on the rectangle;
  // null, with a message, when the file does not load.
  QIObvod* InsertIC(const CRect& rect, double scale, const CString& path);
  // A gate with the options last used, on the rectangle widened by 100 on every side.
  CElem* InsertGate(const CRect& rect, double scale);
  CElem* InsertTrafo(const CRect& rect, double scale);
  // The reference (prefix and the next free number over all pages) and type of a new
  // symbol, their labels on the side given (0 left, 2 right, else right unaligned).
  void AddRefAndType(CElem* symbol, const CString& prefix, const CString& type, int side);
  void AddRefAndTypeToIC(CElem* ic, const CString& prefix, const CString& type);
  // The placed symbol shows the library symbol of the path instead, keeping its
  // attributes; a circuit is replaced by a new symbol in its rectangle, a ".vnqd" path
  // puts a circuit in the symbol's place. One undo step "switch symbol"; the symbol that
  // now stands there, or null (nothing changed, the user told why) when the path does
  // not load.
  CElem* SwitchSymbol(CElem* symbol, const CString& path);
  // A circuit of the library file in the symbol's place (no undo step: the caller records
  // it); null, nothing changed, when the file does not load.
  CElem* ReplaceSymbolByIC(CElem* symbol, const CString& path);
  // A symbol from a file outside the library at the point, scale 1, without reference
  // or undo step; false when it does not load.
  bool InsertSymbolFromFile(int x, int y, const CString& fullPath);
  // The part description of the GUID takes the new name; undo step "symbol renamed".
  void RenameSymbols(const CString& guid, const CString& newName);
  // A placed IC symbol, which holds its description itself, takes the new file name;
  // undo step "symbol renamed".
  void RenameIC(QIObvod* ic, const CString& newName);
  // Only with automatic connection on in the settings; an undo step when it changed anything.
  bool AutoConnect(CElem* symbol, bool connect, bool record = true, bool dropped = false) override;
  // Only with automatic connection on in the settings.
  bool TakeOutOfWires(const std::vector<CElem*>& going) override;
  bool KeepLabelsOnSheet(CElem* symbol) override;
  // Only with automatic connection and its preview both on in the settings: whether the
  // symbol lies on wires of the current page now; the view shows it when it does.
  bool TryConnectSymbol(CElem* symbol, QCommonView* view, bool dropped = false) override;
  // The wires the symbol would cut, in red with the cut piece in white, and the symbol
  // over them in its own colours.
  void DrawConnectionPreview(CElem* symbol, CDC* dc) override;

  // ---- the diagram
  QCollectionPages* GetCollectionPages() { return &m_pages; }
  const QCollectionPages* GetCollectionPages() const { return &m_pages; }
  // Loads the file into the collection: true when loaded, else false with the
  // translated message of the load result.
  bool LoadFromPath(const CString& path, CString& message);
  // The whole diagram, every page, written to the file.
  bool WriteToFile(const CString& path) override;
  // The names of all symbols on all pages (the names the bill of materials filters).
  void GetAllElemNames(std::set<CString>& names) const;
  // Adds a drawing page of that name after the current page and makes it current (a page
  // of that name that exists only becomes current); the index. An undo step "added
  // page" when a page was added.
  int AddPageByName(const CString& name);
  // The drawing page at the index to the clipboard; true when it went there.
  bool CopyPage(int index) const { return m_pages.CopyPage(index); }
  // The clipboard's page added to the drawing page at the index, with checkpoint
  // "paste page"; true when something was pasted.
  bool PastePage(int index);
  // A drawing page of that name added after the current page, made current and filled
  // from the clipboard: one undo step "paste page". The new page's index; -1, with no
  // page added, when a page of that name exists or the clipboard's page cannot be read.
  int PasteAsNewPage(const CString& name);
  int GetPageCount() const { return m_pages.GetCount(); }
  // The names of all pages, in order.
  void GetListOfPageNames(CStringArray& names) const { m_pages.GetListOfPageNames(names); }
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
  // A report page of that type inserted at the index, with the step "new report page";
  // its index, -1 when none was added.
  int AddSpecialPage(TypesOfPages type, int index);

  // ---- the view of the current page
  static constexpr int kViewDiagram = 0, kViewReport = 1;
  // Every window showing the current page that shows the other kind of view gets a view
  // of this type (added before the old one goes, so the document stays open).
  void SwitchToViewType(int type);
  // The report view while the current page is a report page, its report built anew; the
  // drawing view otherwise. The status bar names the page.
  void UpdateViewForCurrentPage();

  // ---- the page of each window
  // Each window of the diagram shows a page of its own. The current page is the page of
  // the active window, so that the commands, the panes and the status bar act on the page
  // the user sees; a window that is not active keeps its page, found again after the
  // pages were moved or renamed or read anew by undo (its neighbour of the same kind
  // when it is gone).
  // The window became the active one: the other windows keep the current page as theirs,
  // and the window's own page becomes current, shown in the view that fits it.
  void OnWindowActivated(CFrameWnd* frame);
  // The page the view's window shows: the current page in the active window, in a window
  // just opened and in a view without a window.
  int GetPageIndexShownIn(const CView* view) const;
  // Null for a report page.
  QDocSxe* GetPageShownIn(const CView* view) const { return GetPageDoc(GetPageIndexShownIn(view)); }
  bool ShowsCurrentPage(const CView* view) const;
  // A window whose last view of the document went forgets its page.
  void OnChangedViewList() override;
  // A window opened on a report page shows the report view at once.
  void OnInitialUpdateFrame(CFrameWnd* frame) override;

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

  // ---- wires, cables, dimensions, netlist (QSxeDoc_Commands.cpp)
  // Renumbers the wires of all pages (the wire renumbering dialog calls it); one undo step.
  void RenumberWires(int type, bool prefill, int digits);
  // Each of these is one undo step; a rename onto a cable that exists is refused (false).
  void AddCable(const CString& name);
  bool RenameCable(const CString& oldName, const CString& newName);
  // A cable is what its cable symbols make: they go, on every page (the cable then leaves
  // every list), and the wires they crossed carry no cable any more.
  void DeleteCable(const CString& name);
  // The type also becomes the default of new cables.
  void UpdateCableType(const CString& name, const CString& type);
  void UpdateCableLen(const CString& name, double length);
  // A pasted cable symbol whose name is taken gets the next free one.
  void RecalcCableIndex(QCableSymbol* symbol);
  // The cable tool's new cable symbol on the current page: the next cable name, the
  // default type, length 0, the crossed wires assigned to it, then its dialog. Cancel
  // takes it back (the wires keep their cables) and gives null; OK is one undo step.
  QCableSymbol* AddCableSymbol(int first, int second, int third, bool horizontal,
                               const std::vector<QSpojSegment>& crossed);
  // The wire segments of the current page's current layer that the horizontal or
  // vertical line from a to b crosses, one per wire, with the crossing.
  void GetCrossedSpojSegments(std::vector<QSpojSegment>& crossed, const CPoint& a, const CPoint& b) const;
  // The cable symbol dialog; true after OK, which is one undo step "cable changed".
  bool EditCableSymbol(QCableSymbol* symbol, bool isNew);
  // The symbol's own attributes (not the "_" ones) go to every symbol of its cable.
  void UpdateCableAttributes(QCableSymbol* symbol);
  // New dimensions on the current page, without an undo step (the tool records one).
  QDimLine* AddDimLine(const CPoint& a, const CPoint& b, const CPoint& c);
  QDimCircle* AddDimCircle(const CPoint& p);
  // The points of the current page that dimensions snap to, refilled.
  void Priprav_Kotovaci_Zlomy();
  const std::vector<CPoint>& GetKotovaciZlomy() const { return m_dimSnapPoints; }
  void Priprav_Kotovaci_Ticks(std::vector<int>& ticks, bool vertical) const;
  void Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>& circles) const;
  void GetBeziersFromCurrentLayer(std::vector<QPoly*>& beziers) const;
  // The netlist with a heading naming the diagram, or the connection problems.
  CString GetNetListText() const;
  // Command 32974: only a saved, unchanged diagram, and only with the exporter installed.
  void ExportDxf();

  // ---- page setup and document properties (QSxeDoc_PageSetup.cpp)
  // The page setup sheet of the current page; a tab of 0 or more is remembered as the
  // sheet's first tab. OK is one undo step "page setup"; the pages panel follows a
  // changed page abbreviation.
  void PageSetup(int tab);
  void PageSetupDrawingPage(QDocSxe* page);
  void PageSetupReportPage(QReportPage* report);
  // The settings go to the drawing pages the user picks; true when at least one was
  // picked, which is one undo step "page setup" of its own.
  bool ApplyPageSizeToPages(const QPageSizeSettings& size);
  bool ApplyPrintSettingsToPages(const QPagePrintSettings& print);
  // The diagram's property pages run in the program's settings sheet; true after OK,
  // one undo step "changed props of doc" when anything changed. Page settings, fonts,
  // reference grid and wire numbering that changed become the defaults of new diagrams.
  bool EditProperties(IPropertySheet* sheet) override;

  // ---- printing (QSxeDoc_Print.cpp); the diagram view and the report view call these.
  // In current-page mode only the print pages of the current page are printed, and
  // report pages count only outside it.
  // The printer's paper and orientation forgotten, the collection's steps, the current
  // page remembered.
  void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  // The remembered page current again, and the collection's steps.
  void OnEndPrinting(CDC* dc, CPrintInfo* info);
  // The job's current print page becomes the first of the current page (a preview opens
  // at the page the user is on).
  void GetCurrentPrintPage(CPrintInfo* info) const;
  // The printer follows the print page's orientation and paper, only where they differ
  // from the page before; the collection's printer settings are read from it.
  void SetupPrinterForPage(CDC* dc, CPrintInfo* info, bool currentPageMode);
  // The print page's page becomes current (quietly); the context maps tenths of a
  // millimetre at the page's print zoom.
  void PrepareDCForPrinting(CDC* dc, CPrintInfo* info, bool currentPageMode);
  // One print page: the sheet's part of a drawing page, clipped to the sheet, or the
  // sheet of a report page.
  void PrintPage(CDC* dc, CPrintInfo* info, CView* view, bool currentPageMode);
  void RestorePageAfterPrinting();
  // 0 portrait, 1 landscape; an index of no page is logged and gives 0.
  int GetPageOrientation(int index) const;
  void Prepare_Reports_For_Printing();
  int GetNumberOfSectors();
  void IndexToPrintPage(int index, bool reports, int& first, int& last) const;
  // Sheets across and down of the page being printed.
  int GetPrintSheetsAcross() const { return m_sheetsAcross; }
  int GetPrintSheetsDown() const { return m_sheetsDown; }

 protected:
  // The pages only: the repository, fonts, settings and summary are not part of a step.
  bool LoadFromXml(CMarkup* snapshot) override;
  bool SaveToXml(CMarkup* snapshot) override;
  // A step taken later: the cross references renewed with it may change what the page
  // shows, which the views then draw anew.
  void TakeStep(const CString& caption) override;
  // The snapshot is written page by page, and each drawing page's text kept: the step of
  // a run of nudges writes anew only the pages the nudges and the cross references they
  // renewed may have changed, and takes the others' texts from the step before.
  // Its parts: the document's settings, the page list's start, each page's element, the
  // end of the list; a page's text is shared with the snapshots before that hold it alike.
  bool WriteSnapshot(Pieces& pieces, bool& parted) override;
  // Undo and redo when the two snapshots differ only in the elements of some drawing
  // pages (their texts side by side): those pages and the page shown are read from their
  // elements alone, as RestoreWhatDiffers reads them.
  bool RestoreFromParts(const std::vector<std::string_view>& parts,
                        const std::vector<std::string_view>& leftParts) override;
  void OnNudge() override;

 private:
  // Undo and redo: when the snapshot left and the one to go to differ only in some
  // drawing pages (the settings and the page list alike, and the model's list the same),
  // only those pages and the page shown are read anew, and the links across pages
  // renewed. False, with the model as it was, when the whole document must be read.
  bool RestoreWhatDiffers(CMarkup* snapshot);
  void RegisterDiagramCommands();
  // The drawing pages the user picks each take the settings: one undo step; false when
  // none was picked.
  bool ApplyToChosenPages(const std::function<void(QDocSxe*)>& apply);
  void AfterPageChange();
  // Page numbers and names in the cross references follow a change of the page list:
  // set up at once on a drawing page, or when a drawing page is next turned to.
  void PagesChanged();
  // The clip of one sheet: the printable rectangle (tenths of a millimetre on paper) at
  // the window origin.
  void ClipToSheet(CDC* dc, const CPoint& origin, const CRect& printable);
  // A circuit of the library file on the rectangle with its reference and type, not yet
  // added; null, with a message, when the file does not load.
  QIObvod* MakeIC(const CRect& rect, double scale, const CString& path);
  // Logs the symbol file that did not load and tells the user which it is.
  static void ReportUnloadableSymbol(const CString& fullPath);
  // The library symbol (a path relative to the library) in the repository: its GUID,
  // reference prefix and default type; an empty GUID, the user told, when it does not load.
  static CString LoadLibrarySymbol(QDocSxe* page, const CString& path, CString& prefix, CString& type);

  int m_sheetsAcross = 1;
  // The cross references wait for a drawing page to become current.
  bool m_linksStale = false;
  int m_sheetsDown = 1;
  int m_pageBeforePrinting = 0;
  int m_cachedPaperFormat = -1;
  int m_cachedOrientation = -1;
  std::vector<CPoint> m_dimSnapPoints;
  mutable QCollectionPages m_pages;
  int m_printRatio = 100;

  // The page of a window that is not active: the entry itself while it lives, else its
  // name and place.
  struct WindowPage {
    std::weak_ptr<const void> entry;
    CString name;
    int index = -1;
    bool report = false;
  };
  WindowPage WindowPageAt(int index) const;
  int FindWindowPage(const WindowPage& page) const;
  // The windows that do not show the current page, with the page each shows.
  std::map<const CFrameWnd*, WindowPage> m_windowPages;

  // The drawing pages whose snapshot texts a step of nudges writes anew: the pages
  // nudged and those holding a part of a component with a part there (the cross-reference
  // tables).
  std::vector<bool> PagesNudgesMayChange() const;
  // Each drawing page's text in the last snapshot, by place in the page list, with the
  // state it was written in (the history's restores, the edits beside nudges).
  struct PageText {
    const QDocSxe* page = nullptr;
    Piece text;
  };
  std::vector<PageText> m_pageTexts;
  int m_pageTextsRestores = -1;
  unsigned m_pageTextsEdits = 0;
  // The pages nudged since the last snapshot.
  std::vector<const QDocSxe*> m_nudgedPages;
  // The state of the last linking of the symbols made for a step: the restore count and
  // the edits beside nudges once the step was taken, and the settings it followed.
  // What the links of a wire show: its ends joined or loose, and the labels at them.
  struct WireLinkState {
    struct End {
      const void* link = nullptr;
      CRect place{0, 0, 0, 0};
      CString text;
      CString target;
      bool vertical = false;
      bool operator==(const End& o) const {
        return link == o.link && place == o.place && text == o.text && target == o.target && vertical == o.vertical;
      }
    };
    const void* wire = nullptr;
    bool connectedFirst = false;
    bool connectedLast = false;
    End first;
    End last;
    bool operator==(const WireLinkState& o) const {
      return wire == o.wire && connectedFirst == o.connectedFirst && connectedLast == o.connectedLast &&
             first == o.first && last == o.last;
    }
    bool operator!=(const WireLinkState& o) const { return !(*this == o); }
  };
  std::vector<WireLinkState> WireLinksOfCurrentPage() const;
  // The last linking for a step may have changed what the pages show.
  bool m_stepChangedDrawing = true;
  bool m_linkedInStep = false;
  // The symbol whose connection the view previews was just dropped (TryConnectSymbol).
  bool m_previewDropped = false;
  int m_linkedRestores = -1;
  unsigned m_linkedEdits = 0;
  unsigned m_linkedSettings = 0;
  // The symbols linked after a step or an undo: the restores, changes and settings then.
  // An undo with nothing changed since links the symbols of the pages it reads alone,
  // where their components stay as they were (LinkSymbolsAfterRestore).
  int m_restoreLinkedRestores = -1;
  int m_restoreLinkedChanges = -1;
  unsigned m_restoreLinkedSettings = 0;
  void LinkSymbolsAfterRestore(const std::vector<int>& read);
  // The last undo or redo read some pages anew and found the ends of the wires of every
  // page: the restores and changes then. A restore right after it, with nothing changed
  // between, leaves the ends of the pages it keeps as they stand.
  int m_endsFoundRestores = -1;
  int m_endsFoundChanges = -1;
  bool KeptEndsFound() const;
  void NoteEndsFound();
  // TakeStep is taking the step of a run of nudges.
  bool m_takingNudgeStep = false;
};
