/*
 * Offers the program's dialogs to code that works through IDialogs and so needs no dialog headers.
 * A caller asks the Has… method first and then the matching Run… method, which blocks until the
 * window is closed. Where a Run… method returns bool, true usually means confirmed, and its
 * reference parameters carry the start values in and the answers out; RunListOfPages and
 * RunReportPageChoice differ. The class has no data of its own, so calls do not depend on one
 * another.
 */
#pragma once
// The program's dialogs behind the dialog port: each Run… builds its window, runs it
// modally over the main frame and hands the answer back.
#include "shell/IDialogs.h"

// Every Has… method here answers true, so each needs a working counterpart. A dialog added to the
// port has to get both overrides together: the answer alone would promise a window that this class
// does not open.
class WxDialogs : public IDialogs {
 public:
  // --- Objects and layers ---
  bool HasScaleSymbol() override { return true; }
  // The percent is read as the start value and written on OK. The preview goes to the dialog as a
  // plain pointer and must stay valid until the call returns.
  bool RunScaleSymbol(int& percent, IScaleSymbol* preview) override;
  bool HasLayerName() override { return true; }
  // The name is an output, written on OK.
  bool RunLayerName(const std::vector<CString>& names, int renamed, CString& name) override;
  bool HasRotate() override { return true; }
  bool RunRotate(RotateRequest& request) override;
  bool HasMoveToLayer() override { return true; }
  // The chosen layer is whatever index or number the dialog reports, written on OK; test the
  // result before using it.
  bool RunMoveToLayer(const std::vector<CString>& names, int& chosen) override;
  bool HasLineType() override { return true; }
  bool RunLineType(QLin& lin) override;
  bool HasRenameSymbol() override { return true; }
  bool RunRenameSymbol(CString& name) override;

  // --- Texts ---
  bool HasTextDialog() override { return true; }
  bool RunTextDialog(CString& text, bool singleLine) override;

  // --- Clipboard, styles and snippets ---
  bool HasStylesLibrary() override { return true; }
  // False also when the dialog was confirmed without a style to hand over.
  bool RunStylesLibrary(QStyle& chosen) override;
  bool HasSnippets() override { return true; }
  // True comes with a path that is not empty; otherwise path is untouched.
  bool RunSnippets(bool choose, CString& path) override;

  // --- Diagram ---
  bool HasNetlistText() override { return true; }
  bool RunNetlistText(const CString& text) override;
  bool HasRenumberWires() override { return true; }
  // Returns nothing, so a caller that must know whether wires changed has to look at the document.
  void RunRenumberWires(QSxeDoc& doc) override;
  bool HasRenumberTerminals() override { return true; }
  void RunRenumberTerminals(QSxeDoc& doc) override;
  bool HasGate() override { return true; }
  bool RunGate(QHradlo& gate) override;
  bool HasTransformer() override { return true; }
  bool RunTransformer(TransformerDialog& dialog) override;

  // --- Cables, attributes, parameters, outlets ---
  bool HasCableSymbol() override { return true; }
  // Whatever the answer, the keyboard returns to the window that had it before the call, if that
  // window still exists.
  bool RunCableSymbol(CableSymbolDialog& dialog) override;
  bool HasAttributes() override { return true; }
  // Pass a working copy: the dialog is given this very object, and false does not undo what was
  // written to it.
  bool RunAttributes(QAttributes& copy) override;
  bool HasLineAttributes() override { return true; }
  // The map is both the start value and the answer, and is replaced whole on OK. The line itself
  // is handed to the dialog as well.
  bool RunLineAttributes(QPoly& line, std::map<CString, CString>& attributes) override;
  bool HasParameters() override { return true; }
  bool RunParameters(std::vector<std::pair<CString, CString>>& parameters) override;
  bool HasOutlets() override { return true; }
  // Two objects are handed over by reference, the symbol and the working copy of its attributes.
  // False promises nothing about the state of either.
  bool RunOutlets(CElem& symbol, QAttributes& copy) override;
  bool HasSaveLabels() override { return true; }
  void RunSaveLabels(CElem& symbol) override;

  // --- Page setup and document properties ---
  bool HasPageSetup() override { return true; }
  bool RunPageSetup(PageSetupSheet& sheet) override;
  bool HasSelectPages() override { return true; }
  // The pages to choose from are const; the choice comes back in the second array.
  bool RunSelectPages(const CStringArray& drawingPages, CStringArray& chosen) override;
  bool HasPurge() override { return true; }
  void RunPurge(MyDoc& doc) override;

  // --- Reports ---
  bool HasReportColumns() override { return true; }
  // The vector is replaced on OK and kept on Cancel. It holds shared pointers, so a column object
  // may have other holders besides this list.
  bool RunReportColumns(const std::vector<QBillColumn>& predefined, std::vector<std::shared_ptr<QBillColumn>>& columns,
                        const CString& configName, bool allowOwn) override;
  bool HasReportColumnSets() override { return true; }
  bool RunReportColumnSets(std::vector<std::shared_ptr<QBillColumn>>& columns, const CString& configName) override;
  bool HasReportColumn() override { return true; }
  // The column may be null, for a dialog that starts without one. The answer is put into result,
  // never into the column passed in.
  bool RunReportColumn(const std::vector<QBillColumn>& predefined, const QBillColumn* column, bool allowOwn,
                       QBillColumn& result) override;
  bool HasBomFilters() override { return true; }
  // The three filter strings are start values and answers; they change together on OK. The sets
  // are input and must not be destroyed during the call.
  bool RunBomFilters(CString& include, CString& exclude, CString& layers, const std::set<CString>& names,
                     const std::set<CString>& paths) override;
  bool HasReportDialog(ReportDialog) override { return true; }
  void RunReportDialog(ReportDialog kind, QSxeDoc& doc) override;
  bool HasListOfPages() const override { return true; }
  // Gives true in any case, so it says nothing about what the user did.
  bool RunListOfPages(QSxeDoc& doc) override;
  bool HasReportPageChoice() const override { return true; }
  // On false the type may have been set to 0, so keep the old value elsewhere if it is still
  // needed.
  bool RunReportPageChoice(int& type) override;

  // --- Export and import ---
  bool HasExportDxf() override { return true; }
  void RunExportDxf(const CString& path, QSxeDoc& doc) override;
  bool HasImageExportOptions() override { return true; }
  bool RunImageExportOptions(ImageExportOptions& options) override;
  bool HasExportedFiles() override { return true; }
  void RunExportedFiles(const std::vector<CString>& files, const CString& path) override;
  bool HasCadImportChoice() override { return true; }
  // Returns the choice directly, without a separate sign for Cancel.
  int RunCadImportChoice() override;
  bool HasCadToSymbol() override { return true; }
  // The callback is called at most once, before this method returns. It must finish with the
  // symbol's file by then and not keep the path for later.
  void RunCadToSymbol(const CadSymbolInsert& insert) override;
  bool HasCadToImage() override { return true; }
  // The callback has the same limits as in RunCadToSymbol.
  void RunCadToImage(const CadImageInsert& insert) override;

  // --- Printing: folders of diagrams ---
  bool HasPrintDiagrams() override { return true; }
  void RunPrintDiagrams() override;

  // --- Search ---
  bool HasQuickSearch() override { return true; }
  // The path is an output: it is not used as a search text, and it is written when something was
  // selected.
  bool RunQuickSearch(CString& path) override;
  bool HasSwitchPreview() override { return true; }
  // Asks about one switch of symbols and changes nothing in the request, so the caller can go
  // through several in a loop.
  bool RunSwitchPreview(const SymbolSwitch& change) override;

  // --- Application ---
  // The sheet with the pages of part symbols and title blocks.
  bool HasSettingsSheet() override { return true; }
  // The pointer is the address of an object obtained by reference, so it is not null, and the
  // caller must not delete it.
  IPropertySheet* GetSettingsSheet() override;
  bool HasRecentDocs() override { return true; }
  void RunRecentDocs() override;
  bool HasAbout() override { return true; }
  void RunAbout() override;
};
