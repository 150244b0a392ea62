#pragma once
// The pages of a diagram: the ordered list of drawing and report pages with the current
// page, the diagram's repository and fonts, its print, printer, report-print, page,
// reference-grid and wire-numbering settings, its summary, the components of all symbols,
// and the cable list built from the cable symbols.
//
// Ownership: the collection holds every page it lists; a page taken out of the list (a
// deleted page) lives on while a view or an undo step still holds it, and goes with the
// last holder.
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <utility>
#include <vector>

#include "CString.h"
#include "Collections.h"
#include "Geometry.h"
#include "documents/QFontCollection.h"
#include "documents/QKbxPosition.h"
#include "documents/QOnePage.h"
#include "documents/QSummInfo.h"
#include "foundation/QNumber.h"
#include "foundation/QPrintReportsSettings.h"
#include "foundation/QPrintSettings.h"
#include "foundation/QPrinterSettings.h"
#include "foundation/QSettingsNumberingWire.h"
#include "foundation/QSettingsPage.h"
#include "foundation/QSettingsRefGrid.h"
#include "documents/Repository.h"
#include "electrical/QCable.h"
#include "electrical/QComponents.h"
#include "electrical/QSpojSegment.h"

class CDC;
class CDrawObj;
class CPrintInfo;
class CElem;
class CSoucastky;
class QCableSymbol;
class QPoly;
class WireWithElemsRecord;
class CMarkup;
class QCableSymbol;
class QConfRepCols;
class CSpoj;
class QDocSxe;
class QDocZdg;
class QReportPage;
class QPoint;
struct PurgeStat;
struct PurgeStats;

// What opening a diagram file gave.
enum Load_Document_Result : int {
  LDR_LOADED = 0,        // read
  LDR_NOT_XML = 1,       // an older diagram format that is not XML ("Kestrova sxe version ...")
  LDR_NEWER = 2,         // written by a newer program (above version 12.0)
  LDR_UNREADABLE = 3,    // cannot be opened or parsed, no "document" root, or no version
  LDR_NOT_FOUND = 4,     // no such file
  LDR_EMPTY = 5,         // nothing in it but white space (a file still being written, say)
  LDR_NOT_DIAGRAM = 6,   // no diagram at all: another kind of document, an image, any bytes
};

class QCollectionPages {
 public:
  QCollectionPages();
  virtual ~QCollectionPages();
  QCollectionPages(const QCollectionPages&) = delete;
  QCollectionPages& operator=(const QCollectionPages&) = delete;

  // Starts a new diagram: version 120, today's date and the profile's author in the
  // summary, the default printer's paper, the program-wide page, reference-grid and
  // wire-numbering settings, and one drawing page "1", current.
  void OnNewDocument();
  // After a load or a new document: the wires' connection status and links on every
  // page, their labels renewed, the current page's texts resolved.
  void Init();
  // ---- the diagram file
  // Opens a diagram file into this freshly made collection. A result other than
  // LDR_LOADED leaves the collection without pages.
  Load_Document_Result LoadFromPath(const CString& path);
  // Writes the whole diagram to the path through a temporary file renamed over it: 1 when
  // written, 0 otherwise (the old file stays as it was).
  int WriteToFile(const CString& path) const;
  // Writes the children of the root in their fixed order under the writer's current
  // element (the writer steps into it and stays there); 1.
  int SaveToXml(CMarkup* writer) const;
  // Writes the document's settings elements (fonts, print, title block, page, grid and
  // numbering settings, summary, report columns) at the writer's level: all the file
  // holds but the repository and the pages. LoadDocumentAttributes reads them back.
  void SaveDocumentAttributes(CMarkup* writer) const;
  // Writes the "pages" element with every page in order; 1.
  int SaveToXmlPages(CMarkup* writer) const;
  // Writes the element of one entry of the "pages" element (a drawing or a report page)
  // at the writer's level, as SaveToXmlPages does; nothing for an index out of range.
  void SavePageEntryToXml(int index, CMarkup* writer) const;
  // Reads the document whose root is the reader's current element, in the multi-page or
  // the older single-page form according to the version held.
  void LoadFromXmlFile(CMarkup* reader);
  // Reads the settings elements among the children of the root element.
  void LoadDocumentAttributes(CMarkup* reader);
  // Reads the "pages" child: its pages in order and the current page. A drawing page
  // whose name an earlier page already has is kept under a new name (see
  // GetPagesRenamedOnLoad).
  void LoadPagesFromXml(CMarkup* reader);
  // Hands the texts of the pages' attribute labels to the text measurer ahead of
  // building the pages, which measures them as each symbol is made.
  void MeasureLabelsAhead(CMarkup* reader);
  // Undo and redo: the pages take the state of a snapshot whose page list the model has
  // already (the reader stands on the element that holds "pages"): the same number of
  // pages, each of the same kind and, for a drawing page, of the same name. Only the
  // drawing pages of the indexes are read anew, each set up as a load sets it up (the
  // ends and labels of its wires); the wires continued across pages are linked anew on
  // every page. The cross references of symbols are the caller's. False, with nothing
  // changed, when the list does not fit.
  // keptEndsFound: the caller knows that the pages not read anew changed in nothing since
  // the ends of their wires were last found (an undo step after another, with nothing done
  // between): those ends stand as they are.
  bool RestorePagesFromXml(CMarkup* reader, const std::vector<int>& indexes, bool keptEndsFound = false);
  // Undo and redo from the elements of some drawing pages alone: each reader stands on
  // the element ("page") of the drawing page at its index, which the caller found to fit
  // the model's list; the pages are read anew in the given order and set up as
  // RestorePagesFromXml sets them up.
  void RestorePages(const std::vector<std::pair<int, CMarkup*>>& pages, bool keptEndsFound = false);
  // The names the last load gave to pages whose name was taken by an earlier page
  // ("1" read twice gives "1 (2)"), in page order; empty when every name was unique.
  const std::vector<CString>& GetPagesRenamedOnLoad() const { return m_renamedOnLoad; }
  // While a whole file is read (LoadFromPath): the wire numbers of every page are laid out
  // once all the pages, links and tables are in, so a page read need not lay them out.
  bool LaysOutWireNumbersAfterReading() const { return m_readingWholeFile; }
  // A name no drawing page has: the name itself, else "name (2)", "name (3)", ...
  CString UniquePageName(const CString& name) const;
  // The drawing page nearest to the index: the index itself when it names a drawing page,
  // else (a report page, or past the end) the first drawing page; 0 when there is none.
  int Find_Nearest_Normal_Page(int index) const;
  // The list-of-pages columns as older files gave them: a text of blank-separated
  // heading, internal name and alignment triples.
  const CString& GetCollsLop() const { return m_collsLop; }
  void SetCollsLop(const CString& text) { m_collsLop = text; }
  // The root attributes of the older single-page format: the diagram's paper colour,
  // sheets, zoom, orientation, frame and display switches, and the current page's layer
  // stop. The program-wide defaults stay as they are.
  void LoadLegacyDocumentAttributes(CMarkup* reader);
  // Replaces the report print settings and stores them in the profile; true when they differed.
  bool Set_Print_Report_Settings(const QPrintReportsSettings& settings);
  // Renames the cable old to newName: its record in the cable list, the cable symbols
  // named old on every page and the cable of their wires. Refused (false, nothing
  // changes) when the list holds another cable of the new name, whose record would be
  // lost; the caller tells the user ("ids_cable_name_exists").
  bool RenameCable(const CString& oldName, const CString& newName);
  // The diagram's cable list: what the user typed about each cable.
  QCables* GetCables() { return &m_cables; }
  const QCables* GetCables() const { return &m_cables; }
  // Adds a record of that name unless one exists.
  void AddCable(const CString& name) { m_cables.AddCableIfDoesNotExist(name); }

  // ---- the page list
  int GetCount() const { return static_cast<int>(m_pages.size()); }
  // A copy of the entry; an empty entry outside the list.
  QOnePage GetAt(int index) const;
  QOnePage Get_One_Page(int index) const { return GetAt(index); }
  QOnePage GetCurrentPage() const { return GetAt(m_current); }
  // The drawing page at the index; null for a report page or outside the list.
  QDocSxe* operator[](int index) const { return GetAt(index).GetDoc(); }
  int GetCurrentPageIndex() const { return m_current; }
  // Makes the page current, renews its wire links and tells it; an index outside the
  // list is refused (false, nothing changes).
  bool SetCurrentPage(int index);
  // The first page of that name (exact comparison) becomes current; false when none.
  bool SetCurrentPage(const CString& name);
  // The next / previous page becomes current; false at the last / first page.
  bool PageDown();
  bool PageUp();
  // The kind of the page at the index (a drawing page outside the list).
  TypesOfPages GetPageType(int index) const { return GetAt(index).GetType(); }
  TypesOfPages GetTypeOfCurrentPage() const { return GetPageType(m_current); }
  // The index of the drawing or report page; -2 for null, -1 when the list does not hold it.
  int GetPageIndex(const QDocSxe* page) const;
  int GetPageIndex(const QReportPage* report) const;
  // The position (from 1) of the page among the pages that show a title block; -2 for
  // null, -1 when the list does not hold it.
  int GetPageIndexTb(const QDocSxe* page) const;
  int GetPageIndexTb(const QReportPage* report) const;
  // Appends the entry.
  void AddPage(const QOnePage& page) { m_pages.push_back(page); }
  // Adds a "pageReport" element for the report page at the writer's level.
  static void SaveReportPage(CMarkup* writer, QReportPage* report);
  // Reads the "pageReport" element the reader stands on: the report of its "type", read
  // and given its system summary fields once it is in the list. An empty entry (logged)
  // for a kind the program cannot build.
  QOnePage LoadReportPage(CMarkup* reader);
  // The pages of the indexes were read anew: each is set up as Init sets up every page,
  // and the wires continued across pages are linked anew.
  void SetUpPagesReadAnew(const std::vector<int>& indexes, bool keptEndsFound);
  // The drawing page at the index read anew from the element the reader stands on.
  void ReadPageAnew(int at, CMarkup* reader);

  // ---- reports
  // The diagram's column list of a report kind (the same object at every call); null for
  // a kind that is not a report.
  std::shared_ptr<QConfRepCols> GetConfColumns(TypesOfPages type);
  QPrintReportsSettings Get_Print_Reports_Settings() const { return m_printReportsSettings; }
  // The symbols of the bill of materials: drawing pages in order, each page's layers in
  // order (only the layers named when names are given, compared trimmed), each layer's
  // symbols in drawing order; without those marked to be left out and those whose name
  // the include and exclude patterns refuse.
  void GetCElemsForBill(std::vector<CElem*>* out, const std::vector<CString>& layers,
                        const std::vector<CString>& include, const std::vector<CString>& exclude) const;
  // "/page.zone" of a symbol.
  static CString GetPageAndZone(const CElem* symbol);
  // The first entry / drawing page of that name; -1 / null when none.
  int GetPageIndexByName(const CString& name) const;
  QDocSxe* GetPageDocByName(const CString& name) const;
  void GetListOfPageNames(CStringArray& names) const;
  void GetListOfDrawingPageNames(CStringArray& names) const;
  bool Has_Just_One_Drawing_Page() const;
  // True when no drawing page holds an object.
  bool IsEmpty() const;

  // ---- adding, moving and deleting pages
  // An existing drawing page of that name becomes current. Otherwise a new drawing page of
  // that name is appended (append) or inserted after the current page, becomes current and,
  // with setup, is set up as a new page. Returns the current index. Adding, moving and
  // deleting pages renumber every page's title block (ResetTbCache).
  int AddPageByName(CString name, bool setup, bool append);
  // Swap the page at the index with the one before / after it; false (no change) for the
  // first / last page or an index outside the list. The current index stays.
  bool MoveCurrentPageUp(int index);
  bool MoveCurrentPageDown(int index);
  // Moves the page from source to target (less one when the target lies after the source);
  // that position becomes current. Nothing when either lies outside the list.
  void Move_Page(int source, int target);
  // Inserts a report page of that kind after the index (at the start for an index below
  // 0, at the end past the last), sharing the diagram's columns of its kind; the page that
  // was current stays current. The new page's index; -1 (nothing added) for a kind that
  // is not a report.
  int AddSpecialPage(TypesOfPages type, int index);
  // With two or more pages: takes the current page out of the list; the page before it
  // becomes current (the new last page when the first was taken).
  void DeleteCurrentPage();
  // Empties the list.
  void DeleteAllPages();

  // ---- document-wide settings and data
  QPrintSettings* GetPrintSettings() { return &m_printSettings; }
  const QPrintSettings* GetPrintSettings() const { return &m_printSettings; }
  QPrinterSettings* GetPrinterSettings() { return &m_printerSettings; }
  QSettingsPage* GetSettingsPage() { return &m_settingsPage; }
  const QSettingsPage* GetSettingsPage() const { return &m_settingsPage; }
  QSettingsRefGrid* GetSettingsRefGrid() { return &m_settingsRefGrid; }
  const QSettingsRefGrid* GetSettingsRefGrid() const { return &m_settingsRefGrid; }
  QSettingsNumberingWire* GetSettingsNumberingWire() { return &m_settingsNumberingWire; }
  // Replace the member when the value differs: 1 when it changed, else 0.
  int SetSettingsPage(const QSettingsPage& settings);
  int SetSettingsRefGrid(const QSettingsRefGrid& settings);
  int SetSettingsNumberingWire(const QSettingsNumberingWire& settings);
  int GetShowTypes() const { return m_settingsPage.GetShow_types(); }
  int GetShowValues() const { return m_settingsPage.GetShow_values(); }
  QNumber GetSnap() const { return m_snap; }
  void SetSnap(QNumber snap) { m_snap = snap; }
  int GetVersion() const { return m_version; }
  void SetVersion(int version) { m_version = version; }
  const CString& GetDocumentPath() const { return m_documentPath; }
  // Stores the path and marks the summary changed.
  void SetDocumentPath(const CString& path);
  // The diagram's summary, with the page count and the document path brought up to date.
  QSummInfo* GetSummInfo();
  // The diagram's single repository, used by every page.
  Repository* GetRepository() { return &m_repository; }
  const Repository* GetRepositoryConst() const { return &m_repository; }
  // The diagram's fonts, shared by all pages.
  QFontCollection* GetFontCollection() { return &m_fonts; }
  // The title-block placement of all pages that name none of their own.
  QKbxPosition* GetKbxPosition() { return &m_kbxPosition; }
  QKbxPosition* GetQKbxPosition() { return &m_kbxPosition; }
  const QKbxPosition* GetKbxPosition() const { return &m_kbxPosition; }
  QFontCollection* GetCollectionFonts() { return &m_fonts; }
  void SetupFonts();
  // The part description stored under the GUID, writable or not; null when absent.
  QDocZdg* GetPdVolatile(const CString& guid) { return m_repository.GetPdVolatile(guid); }
  const QDocZdg* GetPd(const CString& guid) const { return m_repository.GetPd(guid); }
  // The part description stored under the GUID takes the new name.
  void RenameSymbols(const CString& guid, const CString& newName) { m_repository.RenameSymbols(guid, newName); }
  // Drops from the repository the part descriptions that no placed symbol of any page uses
  // (then, inside each one kept, those its own symbols no longer use), then the image
  // records that no image of any page uses; the counts before and after of each. True when
  // anything was dropped (also inside a part description).
  bool Purge(PurgeStats& stats);
  // True when a part description inside one kept was dropped too.
  bool PurgeZdgs(PurgeStat& stat);
  void PurgeImages(PurgeStat& stat);
  // ---- the current page; nothing when it is not a drawing page
  CString GetCurrentLayerName() const;
  void GetListOfOtherLayers(CStringArray& names) const;
  void MoveToLayer(CDrawObj* obj, int layer);
  void ResolveCurrentPage();
  void PripravVyvody(std::vector<CPoint>& pins, bool allLayers);
  // Snap points, ticks and circles that a dimension may attach to.
  void Priprav_Kotovaci_Zlomy(std::vector<QPoint>* points) const;
  void Priprav_Kotovaci_Ticks(std::vector<int>* ticks, bool vertical) const;
  void Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>* circles) const;
  void Priprav_Zlomy(std::vector<CSpoj*>& wires);
  void Setup_Wire_Labels_Current_Page(int mode);
  // The connection status of the current page's wires and, when cross references of wires
  // are on, their links to the other pages.
  void Setup_Wire_Links();
  // ---- every drawing page in page order
  void Setup_Wire_Labels_All_Pages(int mode);
  void SetupWireStatusLinksAll();
  // When cross references of wires are on, every page's links to the other pages.
  void SetupWireLinksAll();
  void SetCurrentVersionToEachPage();
  void RefreshTexts();
  // Every dimension of every drawing page places its label anew (record: keep where the
  // label is now against the dimension line).
  void Refresh_Dim_Labels(bool record);
  void RecalculatePageSize();
  // Every page adds its system fields to its summary; the summary's page count is renewed
  // and the current page's title block shows them.
  void ResetTbCache();
  // Every wire of every drawing page other than the one at the index, with its page
  // index, in page order.
  void GetAllWiresFromOtherPages(int index, std::vector<std::pair<CSpoj*, int>>& wires) const;
  // Every wire of every drawing page with its page index, in page order.
  void GetAllWires(std::vector<std::pair<CSpoj*, int>>& wires) const;

  // ---- queries over every drawing page, in page order (each appends to the container)
  void GetAllCElems(std::vector<CElem*>& symbols) const;
  // Only the symbols of the layers named; an empty list means every layer.
  void GetAllCElems(std::vector<CElem*>& symbols, const CStringArray& layerNames) const;
  void Get_All_CElems(std::vector<CElem*>& symbols) const { GetAllCElems(symbols); }
  void GetAllElems(CSoucastky& objects) const;
  void GetAllWires(std::vector<CSpoj*>& wires) const;
  // Wires and Bézier connections.
  void Get_All_Connections(std::vector<QPoly*>& connections) const;
  void GetAllCableSymbols(std::vector<QCableSymbol*>& symbols) const;
  // Each drawing page's symbols under its page index.
  void Fill_Map_Celems(std::map<int, std::vector<CElem*>>& symbols) const;
  // Each page's search hits: the object and the text found.
  void Search(const CString& what, std::vector<std::pair<CDrawObj*, CString>>& found) const;
  // The first drawing page that holds the object and the index of its layer there.
  bool GetPageLayer(const CDrawObj* obj, int& page, int& layer) const;
  // The wire segments of the current page crossed by the line a-b, only when the line is
  // horizontal or vertical.
  void Get_Intersections_Wires(const CPoint& a, const CPoint& b, std::vector<QSpojSegment>& segments) const;

  // ---- cross references of symbols
  // Symbols whose references name the same component (K1, K1.1, K1.2) list each other in
  // their reference tables; a symbol alone in its component drops its table. Nothing while
  // a report page is current; with cross references off every table goes. The tables the
  // program placed are placed anew (CElem::UpdateQRefTable); with numbers, the wire numbers
  // near a table that came, went or moved are laid out anew, clear of it.
  void SetupSymbolsLinks(bool numbers = true);
  // The same, after the symbols of those pages only moved since the last linking: when
  // every such symbol of a component stays in its zone, the components stay as they are
  // and only the tables of those pages are placed anew (a table keeps clear of what lies
  // on its own page only); true then. False, with nothing done, when a zone changed or
  // the components do not match those pages: SetupSymbolsLinks is needed. tablesMoved
  // tells whether a table came, went or stands elsewhere now (their texts stay as they
  // were).
  bool SetupSymbolsLinksOfMovedPages(const std::vector<const QDocSxe*>& moved, bool* tablesMoved = nullptr);
  // The same for pages read anew in place of theirs (an undo step), when nothing else
  // changed since the last linking: their symbols bear the references, in the same order,
  // that the pages' symbols bore then, so the components stay as they are where every
  // part stays in its zone. False, with nothing done, when SetupSymbolsLinks is needed.
  bool SetupSymbolsLinksOfReadPages(const std::vector<int>& indexes);
  const QComponents* GetComponents() const { return &m_components; }

  // ---- cables across pages
  // A list built from every cable symbol in page order; symbols left out of lists are
  // left out unless includeExcluded.
  QCables GetCables(bool includeExcluded) const;
  void UpdateCableType(const CString& name, const CString& type);
  void UpdateCableLen(const CString& name, double length);
  void UpdateCableAttribute(const CString& name, const CString& attribute, const CString& value);
  // Every wire of cable old gets the cable newName.
  void ChangeCableOfWires(const CString& oldName, const CString& newName);
  // The record goes and every wire of the cable is left without one.
  void DeleteCable(const CString& name);
  // Every wire gets as cable the name of the cable symbol that crosses it; a wire no
  // cable symbol crosses any more loses the cable it had.
  void Assign_Cablename_To_Wires_Crossed_By_Cable_Symbol();
  // The wires crossed by the cable symbols of that name, with the symbols and pins at
  // their ends (followed to other pages by the wire's name); page and zone receive those
  // of the last such cable symbol.
  void Get_Wires_With_Elems_Crossed_by_Cable(std::vector<WireWithElemsRecord>& records, const CString& name,
                                             CString& page, CString& zone) const;
  // The ends and wires of a cable as texts: one item a line (asLines) or joined with "; ".
  void Get_Cable_Connected_Refs(bool asLines, const CString& name, CString& firstEnds, CString& lastEnds,
                                CString& wireNames, CString& page, CString& zone) const;

  // ---- sheets and printing
  // Every printed sheet of the diagram: a drawing page adds its sheets at the print zoom,
  // a report page its printed pages. Each page learns the number of its first sheet.
  int GetNumberOfSectors();
  // The sheets across and down of the page at the index.
  void GetNumberOfPagesReal(int index, int& across, int& down) const;
  // The page holding a printed page number (from 1) and the sheet within it; both 0
  // (logged) when no page holds it. Report pages count only with reports.
  void PrintPageToIndex(int printedPage, bool reports, int& index, int& sheet) const;
  // The first and last printed page numbers of the page at the index; untouched past the end.
  void IndexToPrintPage(int index, bool reports, int& first, int& last) const;
  // The page number shown for a printed page: a drawing page counts one however many
  // sheets it has, a report page each printed page; 0 past the end.
  int GetPcs(int printedPage) const;
  // The total of those numbers.
  int GetPcsc() const;
  // The paper format of the page at the index: a drawing page's own; a report page's own,
  // else that of the report print settings; else (logged) the diagram's print settings'.
  int Get_Page_Paper_Format(int index) const;
  // Start of a print job: the report pages begin printing on their paper, the job's last
  // page becomes the number of sheets, and the list of pages takes the page numbers.
  void OnBeginPrinting(CDC* dc, CPrintInfo* info);
  // End of a print job: the pages forget their page numbers, the reports end printing.
  void OnEndPrinting(CDC* dc, CPrintInfo* info);
  // Every page takes its page number (drawing page one, report page one a printed page);
  // the lists of pages are filled anew.
  void Insert_Pcs_Into_Lop();
  // Every report page is filled anew from the diagram.
  void Prepare_Reports_For_Printing();

  // The number as text; with prefill padded on the left with zeros to the digit count.
  static CString FormatWireName(int number, bool prefill, int digits);

  // ---- netlist and connection check
  // Appends a line for every symbol without a reference (missing: part - type) and for
  // every earlier symbol whose reference a later one repeats (duplicate: (ref) part),
  // then the fix text when there was any; 1 when there was none, else 0.
  int CheckNetlistRules(CString& report, const CString& missing, const CString& duplicate,
                        const CString& fix) const;
  // One line per node that reaches a symbol pin ("K1 1 R2 2"), in the order the nodes are
  // first met through the wires; or the report of the check when it fails. Wires connect
  // on their own page; across pages only wires of the same name (the wire links) join.
  CString GetNetList(const CString& missing, const CString& duplicate, const CString& fix) const;

  // ---- numbering of wires, symbols and cables
  // type 0: every wire; 1: wires named by a number and unnamed wires; 2: unnamed wires
  // only, after the highest number in use. Wires joined on their page, or sharing a name,
  // get one number; an unnamed wire joined to one that keeps its name takes that name.
  void RenumberWires(int type, bool prefill, int digits);
  // The highest leading number of the names of all wires and Bezier connections; 0 for none.
  int FindHighIndexWires() const;
  // The number after the highest in use, written as the numbering writes wire numbers.
  CString NextWireNumber() const;
  // Names a new or pasted wire with the next number when wire numbering is on (with
  // onlyWhenDuplicate, only when another wire has its name).
  void RecalcWire(CDrawObj* wire, bool onlyWhenDuplicate);
  // A pasted symbol's reference and a pasted cable symbol's name by the program's option
  // for pasted symbols.
  void RecalcElemsIndex(CElem* symbol);
  void RecalcCableIndex(QCableSymbol* cable);
  // The highest number of the references with that prefix (of their component names); 0 for none.
  int FindHighIndexSymbols(const CString& prefix) const;
  // The smallest number above lowerBound that no symbol of that prefix uses.
  int Find_First_Free_Reference_Spot(const CString& prefix, int lowerBound) const;
  // 1 when some symbol has that reference (or that component name).
  int IsDuplicate(const CString& reference) const;
  bool IsDuplicateWire(const CString& name) const;
  bool IsDuplicateCable(const CString& name) const;
  // The highest number among all cable names, whatever their prefix; prefix gets the
  // prefix of that cable. 0, prefix unchanged, when no cable has a number.
  int FindHighIndexCables(CString& prefix) const;
  // One paste: while it lasts, pasted wires that shared a name get one new name and
  // pasted references of one component ("-K1", "-K1.1") one new component name.
  void BeginPaste();
  void EndPaste();
  // A cut pasted back into its diagram is a move: its symbols keep their references as
  // long as the diagram holds no more symbols of a reference than it held right after the
  // cut. BeginCut before the selected symbols go, EndCut after, with what the cut put on
  // the clipboard; only the program's last cut is kept, in memory.
  void BeginCut();
  void EndCut(const std::vector<std::uint8_t>& clipboard);
  // The clipboard's content about to be pasted into this diagram (its references kept
  // where it is the last cut of this diagram); nullptr once the paste is over.
  void SetPastedClipboard(const std::vector<std::uint8_t>* clipboard);
  // The objects of a page pasted whole into the page are a circuit of their own: their
  // wires whose names the diagram has get new numbers, their cables whose names it has new
  // names, and their symbols new references where it has the same device (a contact
  // pasted without its coil stays that coil's, with a number of its own); the page's wire
  // numbers are laid out anew.
  void RenumberPastedPage(QDocSxe* page, const std::vector<CDrawObj*>& pasted);

  // ---- the page clipboard
  // The name of the clipboard format of a whole page.
  static const char* const m_format_copy_of_page;
  // Puts the drawing page at the index, with the diagram's whole repository, on the
  // clipboard; false for a report page, an index outside the list (logged) or a clipboard
  // that refused the data (logged).
  bool CopyPage(int index) const;
  // Whether the clipboard holds a copied page.
  static bool CanPastePage();
  // Adds the clipboard's page to the drawing page at the index: the repository entries it
  // brings join the diagram's (entries of the same key already here stay), its objects are
  // added selected, and the page is renumbered as a circuit of its own (RenumberPastedPage).
  // A report page takes the repository only. False when the clipboard holds no page (quietly), the index lies
  // outside the list, or the data cannot be read (logged).
  bool PastePage(int index);

  // ---- previews
  // Loads the diagram file into a collection of its own and draws its current page into
  // the rectangle of width by height at the origin (ToImage); the load result, 0 when
  // it was read.
  static int Path2Image(const CString& path, CDC* dc, int width, int height, CSize origin, int flag);
  // The current page, when it is a drawing page, draws its objects fitted into the
  // rectangle of width by height at the origin.
  void ToImage(CDC* dc, int width, int height, CSize origin, int flag);

 private:
  // The current page when it is a drawing page, else null.
  QDocSxe* CurrentDoc() const { return (*this)[m_current]; }
  // Makes the index current and tells the page (the caller has checked the index).
  void MakeCurrent(int index);
  // Appends the columns of an older list-of-pages text and keeps the text.
  void LoadOlderColumnsText(const CString& text, QConfRepCols& columns);
  // Today's date in the user's short form (SysInfo::FormatShortDate).
  static CString Today();
  // The default printer's paper number, sheet size and form name into the print
  // settings; nothing without a printer.
  void Sniff_Printer_Default_Paper_Format();
  // The title block the program names for new diagrams, loaded into the repository.
  void InsertDefaultTitleBlock();
  // The index of the entry that holds the page (drawing or report); -1 when none.
  int IndexOf(const void* page) const;
  int IndexTbOf(const void* page) const;

  // Pages taken out of the list while something else still held them; they forget the
  // collection when it goes.
  std::vector<std::weak_ptr<QDocSxe>> m_released;

  QFontCollection m_fonts;
  std::vector<QOnePage> m_pages;
  QPrintSettings m_printSettings;
  QPrinterSettings m_printerSettings;
  QSettingsPage m_settingsPage;
  QSettingsRefGrid m_settingsRefGrid;
  QSettingsNumberingWire m_settingsNumberingWire;
  QKbxPosition m_kbxPosition;
  QSummInfo m_summary;
  Repository m_repository;
  int m_current = -1;
  int m_version = 0;
  std::vector<CString> m_renamedOnLoad;
  bool m_readingWholeFile = false;
  QNumber m_snap{20};
  CString m_documentPath;
  QCables m_cables;
  QPrintReportsSettings m_printReportsSettings;
  std::map<int, std::shared_ptr<QConfRepCols>> m_confColumns;
  // The names given during the current paste: old wire name -> new, old component -> new.
  bool m_pasting = false;
  // The page being read by a paste of a whole page: its names stay as read until the page
  // is renumbered as a whole.
  QDocSxe* m_pastingPage = nullptr;
  std::map<CString, CString> m_pasteWireNames;
  std::map<CString, CString> m_pasteComponents;
  // The references in use during the current paste, found once at its first symbol and
  // then kept up to date with every symbol pasted: a paste of many symbols walks the
  // diagram once, not once a symbol.
  struct UsedReferences {
    std::set<CString> components;
    std::map<CString, std::set<int>> numbers;  // by prefix
  };
  std::unique_ptr<UsedReferences> m_pasteReferences;
  const UsedReferences& PasteReferences();
  // The symbols of each reference before the cut going on, and those of them selected.
  std::map<CString, int> m_cutBefore, m_cutSelected;
  // The references that the clipboard being pasted keeps: a cut of this diagram pasted back.
  std::set<CString> m_keptOnPaste;
  // The last cut forgets the diagram as it goes.
  void ForgetCut() const;
  QComponents m_components;
  // The references of each page's symbols, in their order, as the last whole linking
  // found them (none when it set up no components).
  std::vector<std::vector<CString>> m_linkedRefs;
  CString m_collsLop;
};
