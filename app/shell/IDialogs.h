#pragma once
// The dialogs that the commands of the views, documents and panes open. The
// window-free code reaches every dialog through this one port: the program installs
// the windows at start-up (WxDialogs), tests install a scripted fake, and without one
// no dialog exists. For each dialog the port has a Has… query and a Run… call; a
// command whose dialog the installed port does not have stays disabled, and Run… of a
// missing dialog answers as if the user cancelled.
//
// A new dialog adds its pair to the block of its subject below (keep the blocks: they
// are where each subject's dialogs live), its window to WxDialogs and its script to
// the tests' FakeDialogs.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "reports/QBillColumn.h"
#include "shell/DiagramDialogs.h"

class CElem;
class MyDoc;
class QAttributes;
class QHradlo;
class QLin;
class QPoly;
class QStyle;
class QSxeDoc;

// The symbol view's preview of a scale: the scale dialog calls it with every value the
// user tries; the symbol itself changes only after OK.
class IScaleSymbol {
 public:
  virtual ~IScaleSymbol() = default;
  virtual void SetScale(int percent) = 0;
};

class IDialogs {
 public:
  virtual ~IDialogs();

  // --- Objects and layers: rotation, scale, layer choice and names, line types ---
  // Rotating by an angle: the angle in degrees (-359..359), the centre in document
  // units (-10000..10000 each) and whether an unturned copy stays; read back on OK.
  struct RotateRequest {
    int angle = 0;
    CPoint centre{0, 0};
    bool copy = true;
  };
  virtual bool HasRotate() { return false; }
  virtual bool RunRotate(RotateRequest& /*request*/) { return false; }
  // The layer the selection moves to, from the names of the other layers: on OK the
  // index of the chosen name, -1 when none.
  virtual bool HasMoveToLayer() { return false; }
  virtual bool RunMoveToLayer(const std::vector<CString>& /*names*/, int& /*chosen*/) { return false; }
  // The name of a new layer, or of the layer renamed (renameIndex, else -1), among the
  // document's layer names: on OK the name entered.
  virtual bool HasLayerName() { return false; }
  virtual bool RunLayerName(const std::vector<CString>& /*names*/, int /*renameIndex*/, CString& /*name*/) {
    return false;
  }
  // Scaling a symbol: the scale in percent (30..300), shown first and read back on OK;
  // every value tried is previewed through the preview (may be null).
  virtual bool HasScaleSymbol() { return false; }
  virtual bool RunScaleSymbol(int& /*percent*/, IScaleSymbol* /*preview*/) { return false; }
  // The line type of the selected objects: shown first (added to the list when the
  // program does not have it), the chosen one on OK.
  virtual bool HasLineType() { return false; }
  virtual bool RunLineType(QLin& /*lin*/) { return false; }
  // The new name of a placed symbol's symbol file (without folder and extension): shown
  // first, on OK a name that is a valid file name.
  virtual bool HasRenameSymbol() { return false; }
  virtual bool RunRenameSymbol(CString& /*name*/) { return false; }

  // --- Texts: the text dialog, the character map ---
  // The text dialog: the user edits the text, on several lines or, with singleLine, on
  // one; it lists special characters to click in and opens the character map editor.
  // False when cancelled; the text is then as it was.
  virtual bool HasTextDialog() { return false; }
  virtual bool RunTextDialog(CString& /*text*/, bool /*singleLine*/) { return false; }

  // --- Clipboard, styles and snippets ---
  // The styles library: on OK with a style chosen, that style.
  virtual bool HasStylesLibrary() { return false; }
  virtual bool RunStylesLibrary(QStyle& /*chosen*/) { return false; }
  // The snippets dialog (QDlgSnippets): choose a snippet to insert, or (choose false)
  // where to save the selection. On OK path is the chosen snippet without its
  // extension, or the file to write; false when cancelled.
  virtual bool HasSnippets() { return false; }
  virtual bool RunSnippets(bool /*choose*/, CString& /*path*/) { return false; }

  // --- Diagram: symbols, gates, transformers, IC symbols, numbering, netlist ---
  // The netlist text (QDlgRozpiska); true when the user asked to insert it.
  virtual bool HasNetlistText() { return false; }
  virtual bool RunNetlistText(const CString& /*text*/) { return false; }
  // Renumbering the wires (QDlgRenumberWires, which calls QSxeDoc::RenumberWires) and the
  // terminals (QDlg_Renumber_Terminals) of the diagram.
  virtual bool HasRenumberWires() { return false; }
  virtual void RunRenumberWires(QSxeDoc& /*doc*/) {}
  virtual bool HasRenumberTerminals() { return false; }
  virtual void RunRenumberTerminals(QSxeDoc& /*doc*/) {}
  // The gate dialog (Dialogs::QDlgHr) on a placed gate: after OK the gate holds what the
  // user chose; true after OK.
  virtual bool HasGate() { return false; }
  virtual bool RunGate(QHradlo& /*gate*/) { return false; }
  // The transformer dialog (Dialogs::QDlgTr): the turns and core style, read back on OK.
  virtual bool HasTransformer() { return false; }
  virtual bool RunTransformer(TransformerDialog& /*dialog*/) { return false; }

  // --- Cables, attributes, parameters, outlets ---
  // The cable symbol dialog (QDlgCableSymbol); true after OK.
  virtual bool HasCableSymbol() { return false; }
  virtual bool RunCableSymbol(CableSymbolDialog& /*dialog*/) { return false; }
  // The attribute dialog (QDlgAttributes) on the holder's edited copy; true after OK.
  virtual bool HasAttributes() { return false; }
  virtual bool RunAttributes(QAttributes& /*copy*/) { return false; }
  // The attribute map of a line or wire (QDlg_Attributes); "insert into drawing" puts a
  // label on the line at once. The map is read back on OK; true after OK.
  virtual bool HasLineAttributes() { return false; }
  virtual bool RunLineAttributes(QPoly& /*line*/, std::map<CString, CString>& /*attributes*/) { return false; }
  // The parameters of a placed symbol (QDlgParameters), read back on OK.
  virtual bool HasParameters() { return false; }
  virtual bool RunParameters(std::vector<std::pair<CString, CString>>& /*parameters*/) { return false; }
  // The pin labels of a placed symbol (QDlgOutlets) on its edited copy; true after OK.
  virtual bool HasOutlets() { return false; }
  virtual bool RunOutlets(CElem& /*symbol*/, QAttributes& /*copy*/) { return false; }
  // Saving the label positions of a placed symbol into its symbol file (QDlgSaveLabels).
  virtual bool HasSaveLabels() { return false; }
  virtual void RunSaveLabels(CElem& /*symbol*/) {}

  // --- Page setup and document properties ---
  // The page setup sheet (QPage_Setup_Sheets with its pages); true after OK.
  virtual bool HasPageSetup() { return false; }
  virtual bool RunPageSetup(PageSetupSheet& /*sheet*/) { return false; }
  // The page selection (QDlgSelectPages) over the drawing pages named; after OK chosen
  // holds the pages picked, in the order shown; true after OK.
  virtual bool HasSelectPages() { return false; }
  virtual bool RunSelectPages(const CStringArray& /*drawingPages*/, CStringArray& /*chosen*/) { return false; }
  // The purge dialog (QDlgPurge) on the document: a backup copy first, then the purge,
  // whose counts it shows.
  virtual bool HasPurge() { return false; }
  virtual void RunPurge(MyDoc& /*doc*/) {}

  // --- Reports ---
  // The column sets dialog of the report view: the report's predefined columns are
  // offered; columns holds the report's columns and, after OK, the chosen ones; named
  // sets are kept in the file of the report kind (configName); allowOwn lets the user
  // add columns of attributes by name.
  virtual bool HasReportColumns() { return false; }
  virtual bool RunReportColumns(const std::vector<QBillColumn>& /*predefined*/,
                                std::vector<std::shared_ptr<QBillColumn>>& /*columns*/, const CString& /*configName*/,
                                bool /*allowOwn*/) {
    return false;
  }
  // The smaller dialog of the ad-hoc reports: only saves, loads and deletes named sets.
  virtual bool HasReportColumnSets() { return false; }
  virtual bool RunReportColumnSets(std::vector<std::shared_ptr<QBillColumn>>& /*columns*/,
                                   const CString& /*configName*/) {
    return false;
  }
  // One column: a predefined one or (with allowOwn) one of the user's own, and its
  // caption. column is the column edited, null for a new one; result on OK.
  virtual bool HasReportColumn() { return false; }
  virtual bool RunReportColumn(const std::vector<QBillColumn>& /*predefined*/, const QBillColumn* /*column*/,
                               bool /*allowOwn*/, QBillColumn& /*result*/) {
    return false;
  }
  // The bill-of-materials filter sheet: the include, exclude and layer texts (changed on
  // OK), tested live against the diagram's symbol names or the library's symbol paths.
  virtual bool HasBomFilters() { return false; }
  virtual bool RunBomFilters(CString& /*include*/, CString& /*exclude*/, CString& /*layers*/,
                             const std::set<CString>& /*diagramNames*/, const std::set<CString>& /*libraryPaths*/) {
    return false;
  }
  // The report dialogs (QDlgBOM, QDlgLOW, QDlgLOT, QDlgLOC) for the diagram.
  virtual bool HasReportDialog(ReportDialog /*kind*/) { return false; }
  virtual void RunReportDialog(ReportDialog /*kind*/, QSxeDoc& /*doc*/) {}
  // The list of pages of the diagram, shown and edited in its own dialog.
  virtual bool HasListOfPages() const { return false; }
  virtual bool RunListOfPages(QSxeDoc& /*doc*/) { return false; }
  // The kind of a new report page (a page type above the drawing page's); on OK the type.
  virtual bool HasReportPageChoice() const { return false; }
  virtual bool RunReportPageChoice(int& /*type*/) { return false; }

  // --- Export and import: images, PDF, DXF, CAD drawings ---
  // The DXF export (QDlgExportAutoCAD) of the saved diagram at the path; the dialog runs
  // the exporter.
  virtual bool HasExportDxf() { return false; }
  virtual void RunExportDxf(const CString& /*path*/, QSxeDoc& /*doc*/) {}
  // The image export options (QDlgExport): the export type (0 the editing area with
  // the frame, reference grid and title block, 1 the editing area alone, 2 the area the
  // objects occupy), whether a one-pixel frame is drawn and its colour; changed on OK.
  struct ImageExportOptions {
    int type = 2;
    bool frame = false;
    COLORREF colour = 0;
  };
  virtual bool HasImageExportOptions() { return false; }
  virtual bool RunImageExportOptions(ImageExportOptions& /*options*/) { return false; }
  // The files an image export wrote (QDlgExported), with the path the user chose.
  virtual bool HasExportedFiles() { return false; }
  virtual void RunExportedFiles(const std::vector<CString>& /*files*/, const CString& /*path*/) {}
  // The CAD import chooser (QDlg_Import_AutoCAD): 1 the drawing as an image, 2 as a
  // symbol, 0 when closed without a choice.
  virtual bool HasCadImportChoice() { return false; }
  virtual int RunCadImportChoice() { return 0; }
  // A CAD drawing converted to a part symbol (QDlg_Insert_Cad). On Insert, insert is
  // called with the symbol file and its size (document units) while the file exists;
  // it goes with the dialog.
  using CadSymbolInsert = std::function<void(const CString& path, const CSize& size)>;
  virtual bool HasCadToSymbol() { return false; }
  virtual void RunCadToSymbol(const CadSymbolInsert& /*insert*/) {}
  // A CAD drawing converted to a PNG image (QDlgInsertAutoCAD); on Insert, insert is
  // called with the image file while it exists.
  using CadImageInsert = std::function<void(const CString& png)>;
  virtual bool HasCadToImage() { return false; }
  virtual void RunCadToImage(const CadImageInsert& /*insert*/) {}

  // --- Printing: folders of diagrams ---
  // The dialog that prints the diagrams ticked in a tree of the drawings folder
  // (QDlgPrintDiagrams); it prints on OK and names the diagrams it could not print.
  virtual bool HasPrintDiagrams() { return false; }
  virtual void RunPrintDiagrams() {}

  // --- Search ---
  // The quick symbol search: on OK the library-relative path of the symbol chosen.
  virtual bool HasQuickSearch() { return false; }
  virtual bool RunQuickSearch(CString& /*path*/) { return false; }
  // A placed symbol (its definition written to oldFile) beside the library symbol that
  // replaces it (newFile, the full path; newPath as the library names it); true when
  // the user confirms the switch.
  struct SymbolSwitch {
    CString oldFile, name, newFile, newPath;
  };
  virtual bool HasSwitchPreview() { return false; }
  virtual bool RunSwitchPreview(const SymbolSwitch& /*change*/) { return false; }

  // --- Application: options, recent documents, about, language ---
  // The program's settings sheet, which a document with pages of its own runs with them
  // (MyDoc::EditProperties); not owned.
  virtual bool HasSettingsSheet() { return false; }
  virtual IPropertySheet* GetSettingsSheet() { return nullptr; }
  // The diagrams found on the computer, with a button that searches again; opens nothing.
  virtual bool HasRecentDocs() { return false; }
  virtual void RunRecentDocs() {}
  // The about box.
  virtual bool HasAbout() { return false; }
  virtual void RunAbout() {}
};

// The installed dialogs, or none.
IDialogs& Dialogs();
// Installs dialogs (not owned); null installs none.
void SetDialogs(IDialogs* dialogs);
