#pragma once
// What the dialogs that a diagram opens are given and hand back: the page setup sheet
// with its page selection, the diagram's document property pages and the cable symbol
// dialog. The diagram document fills one of these, the dialog port runs the dialog on it,
// and after OK the document writes back what the dialog left there; after Cancel it
// reads nothing. The fields a dialog shows are filled before it runs, so a dialog closed
// with OK unchanged changes nothing.
#include <array>
#include <functional>
#include <vector>

#include "CString.h"
#include "Collections.h"
#include "documents/QKbxPosition.h"
#include "documents/QSummInfo.h"
#include "drawing/EFont.h"
#include "electrical/QAttributes.h"
#include "electrical/QSpojSegment.h"
#include "foundation/QPagePrintSettings.h"
#include "foundation/QPageSizeSettings.h"
#include "foundation/QPrintReportsSettings.h"
#include "foundation/QSettingsNumberingWire.h"
#include "foundation/QSettingsRefGrid.h"

class QCableSymbol;
class QDocSxe;
class QSxeDoc;

// The title-block page of the page setup and of the document properties.
struct TitleBlockPage {
  // Fills the page from a title-block placement: the distances (tenths of a millimetre)
  // as millimetres with one decimal.
  void FromPosition(const QKbxPosition& position);
  // Writes the page's values into the placement: the distance texts as whole tenths
  // (a text that is no number keeps the distance), the side, the file name. Whether
  // anything changed.
  bool ToPosition(QKbxPosition& position) const;

  bool useTb = false;
  CString horDist;  // millimetres, as typed
  CString verDist;
  int aside = TB_ASIDE_BOTTOM_RIGHT;  // Title_Block_Aside
  CString name;     // the title-block file
  // The title block the sheet shows while this placement names none of its own (a
  // page's: the diagram's); shown, never written back.
  CString inUse;
  // Set by the page when the user chose another file or asked to load it again.
  bool reload = false;
  // The summary whose wanted fields follow the chosen title block; may be null.
  QSummInfo* summary = nullptr;
};

// The page setup sheet of the current page: the full form for a drawing page, the short
// form (names and variables, title block, orientation) for a report page. The sheet
// opens on the tab remembered in the settings and remembers the tab it was left on.
struct PageSetupSheet {
  bool fullForm = true;
  // ---- the full form
  QPagePrintSettings print;
  QPageSizeSettings size;
  int scale = 0;
  // The drawing page: its size for the scale page, its dimension styles.
  QDocSxe* page = nullptr;
  CString dimStyle;
  bool hideRefGrid = false;
  // The print and size pages copy their settings to other drawing pages through these;
  // true when at least one page was chosen.
  std::function<bool(const QPagePrintSettings&)> applyPrintToPages;
  std::function<bool(const QPageSizeSettings&)> applySizeToPages;
  // ---- both forms: names and variables (a copy of the page's summary), title block
  CStringArray pageNames;
  int currentIndex = 0;
  int variablesMode = 0;  // 0 drawing page, 1 report page
  QSummInfo summary;
  TitleBlockPage titleBlock;
  // ---- the short form
  int orientation = 0;  // 0 portrait, 1 landscape
};

// The font roles of the font page in the order of its eight slots.
enum DiagramFontSlot : int {
  kFontSlotHeading = 0,
  kFontSlotNormal,
  kFontSlotTypes,
  kFontSlotRefs,
  kFontSlotWireNames,
  kFontSlotCrossRefs,
  kFontSlotOutlets,
  kFontSlotReports,
  kFontSlotCount
};
// The font table's index (QFontCollection) of each slot.
constexpr int kFontTableIndexOfSlot[kFontSlotCount] = {0, 1, 3, 2, 7, 4, 5, 6};

// The document property pages of a diagram, behind the pages of the program's settings
// sheet: report printing, fonts, contents, summary, description, title block, reference
// grid, wire numbering.
struct DiagramPropertyPages {
  QPrintReportsSettings reports;
  std::array<EFont, kFontSlotCount> fonts;
  bool showTypes = false;
  bool showValues = false;
  bool frame = false;
  // A copy of the diagram's summary: it reaches the diagram only after OK.
  QSummInfo summary;
  CString memo;
  TitleBlockPage titleBlock;
  QSettingsRefGrid refGrid;
  QSettingsNumberingWire numbering;
};

// The property page of a part symbol: its texts and function, the symbol editor's
// size (hundreds of document units, 1..100) and whether the symbol editor shows units.
struct SymbolPropertyPage {
  CString norm;
  CString memo;
  CString defType;
  CString defRef;
  int function = 0;  // 0 none, 1 a terminal
  int editorSize = 0;
  bool useUnits = false;
};

// The page of a title block: the title-block editor's width (10..50) and height
// (3..10), in hundreds of document units.
struct TitleBlockSizePage {
  int x = 0;
  int y = 0;
};

// The program's settings sheet as a document sees it: the document's pages go behind
// the sheet's own, and the whole sheet runs modally.
struct AppSettingsValues;

class IPropertySheet {
 public:
  virtual ~IPropertySheet();
  // True after OK; the pages then hold what the user chose.
  virtual bool RunWithDiagramPages(DiagramPropertyPages& pages) = 0;
  // The same with the page of a part symbol or of a title block; a sheet without such
  // a page answers as cancelled.
  virtual bool RunWithSymbolPage(SymbolPropertyPage& /*page*/) { return false; }
  virtual bool RunWithTitleBlockSizePage(TitleBlockSizePage& /*page*/) { return false; }
  // The program's own pages (their values, and the page to open on, which holds the
  // page shown at OK) go before a document's pages in the runs that follow; null
  // takes them away again.
  virtual void SetAppPages(AppSettingsValues* /*values*/, int* /*page*/) {}
  // The program's pages alone; true after OK.
  virtual bool RunAppPages() { return false; }
};

// The cable symbol dialog: the symbol's attributes (the holder's edited copy, merged
// back by the document after OK), its skip-list flag, the other cable symbols of the
// diagram and the wire segments its stroke crosses.
struct CableSymbolDialog {
  QCableSymbol* symbol = nullptr;
  QAttributes* attributes = nullptr;
  bool skipList = false;
  std::vector<QCableSymbol*> cableSymbols;
  std::vector<QSpojSegment> crossed;
};

// The transformer dialog: the turns of the six coils of each winding (a winding ends at
// its first 0) and the core style (1 none, 2 solid, 3 double, 4 dashed).
struct TransformerDialog {
  std::array<int, 6> primary{};
  std::array<int, 6> secondary{};
  int core = 2;
};

// The report dialogs of a diagram.
enum class ReportDialog : int { BillOfMaterials, ListOfWires, ListOfTerminals, ListOfCables };
