#pragma once
// One drawing page of a multi-page diagram, owned by its page collection. The page has no
// repository, fonts or settings of its own: it uses those of its collection. A page made
// without a collection (a stand-alone model) falls back on its own repository.
//
// Besides its layers and objects the page keeps its paper size and print settings, its
// scale and dimension style, its properties (summary with the page's system fields, own
// orientation), and draws itself with grid, sheet borders, frame, reference grid and title
// block. It also keeps its wires' end state: which ends touch a pin, where a wire goes on
// on another page, and cuts and joins wires around placed symbols.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "documents/QDocShared.h"
#include "documents/QOnePageProps.h"
#include "documents/QPageIndex.h"
#include "drawing/QDimStyle.h"
#include "electrical/QSpojSegment.h"
#include "electrical/Spoj.h"
#include "foundation/QPagePrintSettings.h"
#include "foundation/QPageSizeSettings.h"
#include "WinTypes.h"

class CElem;
class QCableSymbol;
class QCollectionPages;
class QFontCollection;
class QPoly;
class QSettingsNumberingWire;
class QSummInfo;

class QDocSxe : public QDocShared {
 public:
  // Symbols of the pages, by page index: where a continued wire is looked for.
  using SymbolsOfPages = std::map<int, std::vector<CElem*>>;
  // Wires of other pages with the index of their page, in page order.
  using WiresOfPages = std::vector<std::pair<CSpoj*, int>>;

  explicit QDocSxe(QCollectionPages* pages);
  ~QDocSxe() override;

  // ---- set-up, reading and writing
  // A new page: version 120, the profile's paper size settings and dimension style, the
  // refresh sequence, and a layer "0", current.
  void OnNewDocument();
  // Reads the page from the page element the reader stands on (not pasted).
  void LoadFromXmlFile(CMarkup* reader) override;
  // Reads the page; a pasted page keeps its summary and selects every object read.
  void LoadFromXmlFileWithRenumbering(CMarkup* reader, bool paste);
  // Writes the page onto the current element ("page", already added): "scale",
  // "hide_ref_grid" and "dim_style_name" when set, then the paper size and print settings,
  // the summary and the layers.
  int SaveToXml(CMarkup* writer) const override;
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
  // Whether the page is named name (without a copy of the name, which may be long).
  bool HasName(const CString& name) const;
  void SetName(const CString& name);
  void SetName(CString&& name);
  CString GetExtension() const override;
  // Pasted content (a snippet or the clipboard, reader on its root): "repo" into the
  // diagram's repository (title blocks admitted, entries it holds already dropped), then
  // the objects of "currentLayer" into the current layer, selected, renamed as one paste;
  // the pasted wires show their numbers (LayOutPastedWires).
  void LoadFromXmlFileCurrentLayer(CMarkup* reader) override;
  void LoadPastedElements(CMarkup* reader) override;
  // Pages are read through their diagram: 0, nothing read.
  int LoadFromPath(const CString& path) override;
  // (0, 0, page width, page height).
  CRect GetRect() const override { return CRect(0, 0, m_pageWidth, m_pageHeight); }
  bool IsCurrentLayerVisible() const override;
  // The page's own orientation when it has one, else that of the diagram's print settings.
  EnumPageOri GetPageOri() const override;

  bool IsDiagramPage() const override { return true; }
  // The diagram's fonts, shared by all pages; null where there is none.
  QFontCollection* GetFontCollection() override;
  QCollectionPages* GetCollectionPages() const { return m_pages; }
  // The diagram goes while the page is still held elsewhere: the page asks it nothing more.
  void DetachFromCollection() { m_pages = nullptr; }
  // The diagram's wire-numbering settings; null means that no wire-name label is added.
  QSettingsNumberingWire* GetSettingsNumberingWire() const override;
  // "/page.zone": the page name and the reference-grid zone of the point.
  CString GetPageAndZone(const CPoint& pt) override;
  // The same for the first or last vertex of a polyline on its own page; empty when the
  // polyline lies on no diagram page.
  static CString GetPageAndZone(const QPoly* poly, bool first);
  // Page name and zone of the centre of a symbol on its page; false off a diagram page.
  static bool GetPageAndZoneSeparately(const CElem* symbol, CString& page, CString& zone);
  // The same for the centre of a cable symbol of this page.
  bool GetPageAndZoneSeparately(const QCableSymbol* symbol, CString& page, CString& zone) const;
  // The zone of the point on the page (reference grid of its diagram).
  static void GetRefGridCoordinates(const QDocSxe* page, const CPoint& pt, CString& zone);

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
  // The style of that name: the library's file, else the diagram's own, else the
  // built-in values under that name.
  QDimStyle FindDimStyle(const CString& name);
  const CString& GetDimStyleName() const { return m_dimStyleName; }
  // Names the page's style and keeps its unit in the page summary ("_du").
  void SetDimStyleName(const CString& name);
  // Makes the style the page's own and stores it in the repository; a style without a
  // name is refused (logged).
  void SetStyle(const QDimStyle& style);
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
  // Adds sheets across and down until the page holds the size.
  void Enlarge_Number_Of_Pages_To_Size(const CSize& size);
  // The print zoom in percent: the print settings' own, or the zoom that fits the page
  // onto its print sheets.
  int Get_Print_Zoom_Direct_Or_Calculated() const;
  // The print zoom that printing divides by: at least 1 (a zoom of 0, or a fit that
  // comes to less than 1 %, prints at 1 %).
  int GetRatioTisk() override { return std::max(1, Get_Print_Zoom_Direct_Or_Calculated()); }
  // Print sheets across and down at the print zoom. Margins that leave no printable area
  // give one sheet each way (logged).
  void GetNumberOfPagesReal(int& across, int& down) override;

  // ---- page properties and summary
  QOnePageProps* GetProps() { return &m_props; }
  const QOnePageProps* GetProps() const { return &m_props; }
  // Copies memo, changed flag and fields into the page summary, then renews the system fields.
  void SetSummary(const QSummInfo* summary);
  // "_po" (number from 1), "_potb" (among the pages with a title block), "_sc", "_du".
  void AddSysVarsToSummary();
  // Fills the title block's texts from the diagram's and the page's summaries.
  void ResolveTexts();
  void OnPageChanged() { ResolveTexts(); }
  // Whether the page's own title-block placement is switched on.
  bool GetShowTb() const;
  // The page's own title-block placement when it names a title block, else the diagram's.
  const QKbxPosition* GetQKbxPositionAuto() const;
  // The title block that the page's own placement names.
  CString GetKbxPath() const { return m_props.GetKbxPosition()->GetName(); }

  // ---- reference grid
  // Where the drawing lies: the page within its frame, less the strips of the reference
  // grid when the page shows it. The texts the program places stay inside it.
  CRect GetDrawingArea() const;
  // Moves the box the least way that brings it inside the drawing area (its left or top
  // edge on the area's when it is wider or taller than the area).
  void KeepInsideDrawingArea(CRect& box) const;
  bool GetHideRefGrid() const { return m_hideRefGrid; }
  void SetHideRefGrid(bool hide) { m_hideRefGrid = hide; }

  // ---- objects of the page
  // Every wire of all layers, in layer order; the second form pairs each with the tag.
  void GetAllWires(std::vector<CSpoj*>& wires) const;
  void GetAllWires(WiresOfPages& wires, int tag) const;
  // Every placed symbol of all layers, in layer order.
  void GetAllCElemsVec(std::vector<CElem*>& symbols) const { GetAllCElems(symbols); }
  void Get_All_Connections(std::vector<QPoly*>& out) const;
  void Get_All_Beziers(std::vector<QPoly*>& out) const;
  void Priprav_Kotovaci_Zlomy(std::vector<QPoint>* points) const;
  void Priprav_Kotovaci_Ticks(std::vector<int>* ticks, bool vertical) const;
  void Priprav_Circles_To_Dim(std::vector<std::pair<CPoint, double>>* circles) const;
  // True and the index of the first layer that lists the object.
  bool GetObjectLayer(const CDrawObj* obj, int& index) const;
  using QDocShared::GetObjectLayer;
  // Moves the object from the current layer to another one; the index counts the layers
  // other than the current one. An index outside them is logged and nothing moves.
  void MoveToLayer(CDrawObj* obj, int index);

  // ---- drawing
  // The layers in order (in a view: the grid under the current layer, the outlets of the
  // current layer emphasised while a wire is drawn), then with frame the frame, the
  // reference grid and the title block.
  void Draw(CDC* dc, bool inView, const CRect* clip, bool grid, bool sheetBorders, int frame);
  void DrawGrid(CDC* dc, bool grid, bool sheetBorders) const;
  static void DrawPageBorders(CDC* dc, const CRect& rect, int across, int down);
  void DrawFrame(CDC* dc) const;
  void DrawReferenceGrid(CDC* dc) const;
  void DrawTitleBlock(CDC* dc) const;
  // The used part of the page fitted into the target, its top-left corner at the
  // target's, the same scale on both axes: the layers only.
  void ToImage(CDC* dc, int width, int height, CSize offset, int fixedScale, bool fullDetail) override;
  COLORREF GetGridColor() const { return m_gridColor; }

  // ---- wires: connection status and labels
  // The connected flags of every wire of the page from the pins of all its symbols; a
  // connection dot marks its end connected too.
  void SetupWireStatusConnected();
  // The two flags of one wire: an end within Manhattan distance 5 of a pin is connected.
  static void SetupWireStatusConnected(CSpoj* wire, const std::vector<CPoint>& pins);
  // Every valid wire of the page renews its number labels.
  void Setup_Wire_Labels(CSpoj::UpdateDetermine mode);
  // Lays out anew the numbers of the wires near the areas (where cross-reference tables
  // came, went or moved): the numbers keep clear of the tables as they stand.
  void LayOutWireNumbersNear(const std::vector<CRect>& areas);
  // The selected wires of the current layer (pasted ones, where they now lie) learn which
  // of their ends lie on pins and lay out their numbers as the page places them; the
  // wires crossed by a cable, pasted or not, carry its name (NameWiresOfCables).
  void LayOutPastedWires();
  // The pasted (selected) wires whose number a circuit of the page carries that they do not
  // join where they lie take the next number, the wires of one pasted circuit one number.
  void NumberPastedWires();
  // The page's wire numbers as a step leaves them: a later step tells by them which
  // circuits its edit parted (NumberPartedCircuits). Noted on reading the page and after
  // each step.
  void NoteWireNumbers();
  // A number that the noted state held on one circuit of the page, and that now lies on
  // wires of several (a wire deleted out of the middle of a net, a wire carried off it),
  // stays with one of them: the one with the most of its wires that stayed where they
  // were (not selected), then the one with the most of its wires, then the one with its
  // wire first in the drawing order. Each other circuit takes the next number of the
  // numbering and lays out its labels. A wire numbered so that comes back onto a circuit
  // of the number it had takes that number back. A number that the edit gave a wire
  // (a wire added or renamed) is left as it is, as is one that several circuits carried
  // already. Whether a number changed.
  bool NumberPartedCircuits();
  // A circuit that an edit joined out of circuits of different numbers (a symbol taken out
  // of its wire, a branch on a piece of a cut wire, a wire carried onto another) shows one
  // number: of those it carries, one that no other circuit of the page carries (one that
  // goes on to other pages first, then the one on most of its wires, then the lowest),
  // else the next of the numbering; each of its other wires takes it and lays out its
  // labels. Only circuits with a wire that the edit added or reshaped are looked at; one
  // with a name that is no number, or with a number the edit gave an existing wire (typed
  // by the user), is left as it is. Wires numbered so that are parted from that circuit
  // again take back the number they had, where no other circuit carries it. Whether a
  // number changed.
  bool NumberJoinedCircuits();

  // ---- wires continued on other pages
  // Renews the link labels of every wire of the page from the same-named wires of the
  // other pages.
  void Setup_Wire_Links_All_Wires_In_This_Page();
  // The same with the diagram's named wires gathered by name (WiresByName of all pages).
  void Setup_Wire_Links_All_Wires_In_This_Page(const std::unordered_map<std::wstring, WiresOfPages>& byName);
  static std::unordered_map<std::wstring, WiresOfPages> WiresByName(const WiresOfPages& wires);
  void Setup_Wire_Links_One_Wire(CSpoj* wire, const WiresOfPages& others);
  // Page name, page index and zone of a wire end; unchanged when the wire is on no page.
  static void Get_PageAbbrev_PageNo_Zone(const CSpoj* wire, bool first, CString& page, int& index, CString& zone);

  // ---- symbols at wire ends
  // The symbol (and its pin label) at the far end of a wire continued on other pages:
  // tried from the wire's first end, then its last end. Reads only.
  CElem* NajdiNapojenyCElem(const SymbolsOfPages& symbols, const CSpoj* wire, CString& pin);
  static CElem* NajdiNapojenyCElem(const SymbolsOfPages& symbols, const CSpoj* wire, int pageIndex,
                                   const WiresOfPages& others, CString& pin, bool first);
  // The symbol of this page with a pin at the wire's first or last vertex, and the pin's
  // label; null when none.
  CElem* Get_CElem_Connected_To_Wire(bool first, const CSpoj* wire, CString& label) const;
  CElem* Get_CElem_Connected_To_Wire_Try_Both_Ends(const CSpoj* wire, CString& label) const;
  // The device an end of the wire that lies on no pin leads to on this page: the end
  // lies exactly on other wires (a tee, with or without a junction's dot), and their net
  // is followed through ends lying on wires and junctions lying on two, nearest wires
  // first, until a wire ends exactly on a pin (of the pins found at one step, the one
  // nearest to the end); the pin at the wire's other end does not count. Null, label
  // untouched, when the net reaches no pin.
  CElem* Get_CElem_On_Net_Of_Wire_End(bool first, const CSpoj* wire, CString& label) const;

  // ---- placing a symbol into wires, taking it out
  // Cuts every wire of the current layer on which a stick of the symbol lies, its ends on
  // a bend or an end of the wire included (the cut wires go to the removed objects); with
  // indicate only the cuts are drawn on dc. A wire ending on a pin of the symbol is cut
  // only when the symbol was just dropped (from the palette, pasted): a placed symbol's
  // own wire that runs back over it stays. A symbol just dropped also parts each unselected
  // wire that runs on across one of its pins there (SplitWireAtPin), unless wires of two
  // circuits meet at that pin. True when a wire was cut, parted or indicated.
  bool TryConnectSymbol(CElem* symbol, bool indicate, CDC* dc, bool dropped = false);
  // Takes the symbols about to go out of the wires of the current layer they were set
  // into: at each stick of each, the two unselected wires that end at its ends and run on
  // in one straight line through it are joined, unless their nets are one already or a
  // symbol that stays has a pin on each (it holds them apart: joining would put two of
  // its pins on one net). Nets are followed over the diagram without the symbols that
  // go, after each join anew: wire ends on wires, junctions, names on other pages. Two
  // unselected wires of one name that alone end on a pin of a symbol that goes, where no
  // symbol that stays has a pin, are joined as well (a wire the symbol parted when it was
  // dropped). Wires that reach the pins any other way stay as they are. True when a pair
  // was joined.
  bool TryUnConnectSymbols(const std::vector<CElem*>& going);
  bool TryUnConnectSymbol(CElem* symbol);

  // ---- lookups
  // The rectangle of the loose-end label of the first wire of that name.
  bool GetCSpojRect(const CString& name, CRect& rect) const;
  // The last symbol of the page with that reference; null when none.
  CElem* Get_CElem_By_Ref(const CString& ref) const;
  bool GetCElemRect(const CString& ref, CRect& rect) const;
  // Empties the list and fills it with the wires of the current layer.
  void Priprav_Zlomy(std::vector<CSpoj*>& wires);
  // Appends the pins of the symbols of all layers (or of the current layer).
  void PripravVyvody(std::vector<CPoint>& pins, bool allLayers) const;
  // Appends every wire of the current layer.
  void GetAllWiresFromCurrentLayer(std::vector<CSpoj*>& wires) override;

  // ---- wires crossed by a line, and cables
  // Appends the segment of each wire of the current layer that the axis-parallel line a-b
  // crosses.
  void GetCrossedSpojSegments(std::vector<QSpojSegment>& segments, const CPoint& a, const CPoint& b);
  // The same, then the whole list sorted by the crossing point: y, then x, ascending.
  void Get_Crossed_Spoj_Points(std::vector<QSpojSegment>& segments, const CPoint& a, const CPoint& b);
  // Appends each wire of the current layer that the axis-parallel line a-b crosses, once.
  void Get_Crossed_Spojs(std::vector<CSpoj*>& wires, const CPoint& a, const CPoint& b);
  // Appends the cable symbols of all layers in order.
  void GetAllCableSymbols(std::vector<QCableSymbol*>& symbols) const;
  // Each wire that a cable symbol of the page crosses carries that cable's name, and a
  // wire that carries the name of a cable of the page no symbol of it crosses carries
  // none. The name is not stored with the wire: it is given again whenever wires or
  // cables are read (a load, an undo step, a paste) and whenever a change is recorded.
  void NameWiresOfCables();
  // Appends the cable symbols of that name (all layers, in order); those left out of the
  // lists are never found.
  void FindCableSymbol(const CString& name, std::vector<QCableSymbol*>& symbols) const;
  // Appends the wires of the current layer crossed by the cable symbols of that name;
  // page and zone of the last such symbol. False when the page has none.
  bool Get_Wires_Crossed_By_Cable_Name(const CString& name, std::vector<CSpoj*>& wires, CString& page,
                                       CString& zone);
  // Every wire of the page (all layers) that carried the deleted symbol's cable loses it.
  void OnDeleteCableSymbol(QCableSymbol* symbol) override;
  // The cable symbols named old take the new name, and the wires of cable old move to it
  // (old empty: the wires without a cable that those symbols cross).
  void RenameCable(const CString& oldName, const CString& newName);

  // ---- texts the program places clear of what the page draws (QDocSxe_Clearance.cpp)
  // What a text placed by the program keeps clear of.
  enum ClearOf : unsigned {
    kClearOfCables = 1,       // the strokes of cable symbols
    kClearOfLabels = 2,       // the shown labels of symbols and cables, tables with rows
    kClearOfWires = 4,        // the strokes of wires
    kClearOfWireNumbers = 8,  // the wires' numbers
    kClearOfSymbols = 16,     // the bodies of placed symbols
    kClearOfTexts = 32,       // the page's own texts and the wires' cross references
  };
  // Appends the boxes, each grown by clearance, of what of those kinds the page draws
  // that reaches into area, in an order of their own (top, left, bottom, right); the
  // objects of skip (the text being placed, its neighbours placed with it, a wire whose
  // number it is, and so everything of an object skipped) are left out. While an index
  // scope is open the answer comes from the page's index, else from a walk of the page.
  void GetObstacles(const CRect& area, unsigned kinds, int clearance, const std::vector<const CDrawObj*>& skip,
                    std::vector<CRect>& out) const;
  // The same, keeping only the boxes that keep says yes to.
  using BoxFilter = std::function<bool(const QPageIndex::Box&)>;
  void GetObstacles(const CRect& area, unsigned kinds, int clearance, const std::vector<const CDrawObj*>& skip,
                    std::vector<CRect>& out, const BoxFilter& keep) const;
  // While one lives, the page answers GetObstacles from an index of its boxes, built at
  // the first question and dropped when the last scope ends: a batch of placements (the
  // cross-reference tables of a diagram, the wire numbers of a page) asks many questions
  // about a page that changes only by what the batch places, and each placement files its
  // object anew (Refile).
  class IndexScope {
   public:
    explicit IndexScope(const QDocSxe* page);
    ~IndexScope();
    IndexScope(const IndexScope&) = delete;
    IndexScope& operator=(const IndexScope&) = delete;

   private:
    const QDocSxe* m_page;
  };
  // The object (a symbol, wire or cable, with its labels) placed a text of its own: the
  // index, if the page has one, files its boxes anew.
  void Refile(const CDrawObj* owner) const;
  // The first of the boxes that the box overlaps (touching is no overlap); null when none.
  static const CRect* FirstObstacle(const CRect& box, const std::vector<CRect>& obstacles);
  // Slides the box along y (vertical) or x from where it stands, past one obstacle after
  // the other, each way of ways in turn (+1 towards larger coordinates, -1 towards
  // smaller), within lo..hi along that axis, and leaves it where it moved least (the
  // first way on a tie). True when it stands clear; when no way offers a clear place
  // the box stays where it was.
  static bool SlideClear(CRect& box, const std::vector<CRect>& obstacles, bool vertical,
                         std::initializer_list<int> ways, int lo, int hi);
  // The box a text covers as drawn: its rectangle turned by its angle (tenths of a
  // degree) about the pivot.
  static CRect TurnedBox(CRect r, int angle, CPoint pivot);

 protected:
  // Cuts the wire at the first stick that lies within one of its segments; the two pieces
  // (with the wire's looks, cable and core) are added to the current layer. They are two
  // circuits, each with a name of its own: the names they had before a symbol that parted
  // them was taken out, where no other wire has taken one since; else the first keeps the
  // wire's and the second gets the next number (an unnamed wire's pieces stay unnamed).
  bool TryConnectSymbolInternal(CSpoj* wire, const std::vector<CPoint>& sticks, std::vector<CSpoj*>* pieces = nullptr);
  // Parts the wire where it runs across the pin (on a segment or a bend, not at an end)
  // into two wires of its name and looks that both end on the pin; they take its place in
  // the drawing order and are appended to pieces. The wire itself is left for the caller to
  // remove. False when the pin is not on the wire's run.
  bool SplitWireAtPin(CSpoj* wire, const CPoint& pin, std::vector<CSpoj*>* pieces);
  // The wires just made (appended last to the current layer) take the wire's place in the
  // drawing order.
  void PutInPlaceOf(const CSpoj* wire, const std::vector<CSpoj*>& made);
  // The number after the highest of the diagram (of the page when it belongs to none).
  CString NextWireNumber();
  // Draws where the wire would be cut: red kept, white replaced by the symbol.
  static bool TryIndicateConnectSymbol(const CSpoj* wire, const std::vector<CPoint>& sticks, CDC* dc);
  // Appends b to a at their touching ends (1 the first vertex, else the last).
  static void ConnectTwoWires(CSpoj* a, int endA, CSpoj* b, int endB);

 private:
  // The refresh after reading, after set-up and before an image: system fields, page
  // size, texts, wire status, wire labels; the version becomes 120.
  void RefreshSequence();
  CSpoj* Get_Wire_By_Name(const CString& name) const;
  void Find_Connected_Wire_And_Create_Wire_Link(CSpoj* wire, int pageIndex, const WiresOfPages& others, bool first);
  static bool HledejNapojenySpojNahoru(int pageIndex, const WiresOfPages& others, const CString& name, CString& text);
  static bool HledejNapojenySpojDolu(int pageIndex, const WiresOfPages& others, const CString& name, CString& text);
  static CString GetFormatedCrossReference(const CSpoj* wire, bool first);
  static CElem* HledejNapojenyCElemNahoru(const SymbolsOfPages& symbols, int pageIndex, const WiresOfPages& others,
                                          const CString& name, CString& pin);
  static CElem* HledejNapojenyCElemDolu(const SymbolsOfPages& symbols, int pageIndex, const WiresOfPages& others,
                                        const CString& name, CString& pin);
  static CElem* Get_CElem_Connected_To_Wire_Inner(const std::vector<CElem*>& symbols, const CPoint& point,
                                                  CString& label);
  // The index of this page in its diagram; -1 without one.
  int PageIndex() const;

  QPageSizeSettings m_pageSizeSettings;
  QPagePrintSettings m_pagePrintSettings;
  QCollectionPages* m_pages;  // the owning collection, not owned
  int m_pageWidth = 0;
  int m_pageHeight = 0;
  int m_scale = 0;
  CString m_dimStyleName;
  QOnePageProps m_props;
  COLORREF m_gridColor = RGB(128, 255, 255);
  bool m_hideRefGrid = false;
  // The index of the page's boxes while index scopes are open (see IndexScope).
  mutable int m_indexScopes = 0;
  mutable std::unique_ptr<QPageIndex> m_index;
  // The wires' numbers as the last step left them (NoteWireNumbers); the wires are keys
  // only, never followed.
  std::unordered_map<const CSpoj*, CString> m_notedNumbers;
  // The numbers that lay on several circuits then.
  std::vector<CString> m_notedShared;
  // Wires that took a new number when their circuit was parted, with the number they had.
  struct PartedOff {
    CString from;
    CString as;
  };
  std::unordered_map<const CSpoj*, PartedOff> m_partedOff;
  // The wires' points as the last step left them, by a hash: which wires an edit added or
  // reshaped.
  std::unordered_map<const CSpoj*, size_t> m_notedShapes;
  // Wires that took the number of a circuit they were joined to, with the number they had.
  std::unordered_map<const CSpoj*, PartedOff> m_joinedInto;
  // The pieces of wires cut or parted by a symbol since the last step that carry the
  // number of the wire they were part of, with that number (keys only).
  std::unordered_map<const CSpoj*, CString> m_piecesOf;
};
