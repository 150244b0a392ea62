#pragma once
// A dialog port for tests: installed while it lives, it has the dialogs a test
// scripts and records what each was asked. A dialog without a script is missing, as
// in a program that does not have it. The dialogs of objects, layers and styles are
// scripted by a function that answers for the user (it may record what it was given).
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/QStyle.h"
#include "shell/IDialogs.h"

class FakeDialogs : public IDialogs {
 public:
  FakeDialogs() { SetDialogs(this); }
  ~FakeDialogs() override { SetDialogs(nullptr); }

  // --- Objects and layers ---
  std::function<bool(RotateRequest&)> rotate;
  bool HasRotate() override { return static_cast<bool>(rotate); }
  bool RunRotate(RotateRequest& request) override { return rotate && rotate(request); }
  std::function<bool(const std::vector<CString>&, int&)> moveToLayer;
  bool HasMoveToLayer() override { return static_cast<bool>(moveToLayer); }
  bool RunMoveToLayer(const std::vector<CString>& names, int& chosen) override {
    return moveToLayer && moveToLayer(names, chosen);
  }
  std::function<bool(const std::vector<CString>&, int, CString&)> layerName;
  bool HasLayerName() override { return static_cast<bool>(layerName); }
  bool RunLayerName(const std::vector<CString>& names, int renameIndex, CString& name) override {
    return layerName && layerName(names, renameIndex, name);
  }
  // The scale dialog: the script plays the user, trying values on the preview.
  std::function<bool(int&, IScaleSymbol*)> scaleSymbol;
  bool HasScaleSymbol() override { return static_cast<bool>(scaleSymbol); }
  bool RunScaleSymbol(int& percent, IScaleSymbol* preview) override {
    return scaleSymbol && scaleSymbol(percent, preview);
  }
  std::function<bool(QLin&)> lineType;
  bool HasLineType() override { return static_cast<bool>(lineType); }
  bool RunLineType(QLin& lin) override { return lineType && lineType(lin); }
  std::function<bool(CString&)> renameSymbol;
  bool HasRenameSymbol() override { return static_cast<bool>(renameSymbol); }
  bool RunRenameSymbol(CString& name) override { return renameSymbol && renameSymbol(name); }

  // --- Texts ---
  // The text dialog: present while textDialog is set; each run takes the next answer
  // (a text for OK, nullopt for Cancel; none left: Cancel) and records what it was asked.
  struct TextAsked {
    CString text;
    bool singleLine;
  };
  bool textDialog = false;
  std::deque<std::optional<CString>> textAnswers;
  std::vector<TextAsked> textAsked;
  bool HasTextDialog() override { return textDialog; }
  bool RunTextDialog(CString& text, bool singleLine) override {
    if (!textDialog) return false;
    textAsked.push_back({text, singleLine});
    if (textAnswers.empty()) return false;
    const std::optional<CString> answer = textAnswers.front();
    textAnswers.pop_front();
    if (!answer) return false;
    text = *answer;
    return true;
  }

  // --- Clipboard, styles and snippets ---
  std::function<bool(QStyle&)> stylesLibrary;
  bool HasStylesLibrary() override { return static_cast<bool>(stylesLibrary); }
  bool RunStylesLibrary(QStyle& chosen) override { return stylesLibrary && stylesLibrary(chosen); }
  // Gets the mode (true: choose) and answers as the user would: true with the path for OK.
  std::function<bool(bool choose, CString& path)> snippets;
  bool HasSnippets() override { return static_cast<bool>(snippets); }
  bool RunSnippets(bool choose, CString& path) override { return snippets && snippets(choose, path); }

  // --- Diagram ---
  // Answers true to insert the text.
  std::function<bool(const CString& text)> netlistText;
  bool HasNetlistText() override { return bool(netlistText); }
  bool RunNetlistText(const CString& text) override { return netlistText && netlistText(text); }
  std::function<void(QSxeDoc&)> renumberWires, renumberTerminals;
  bool HasRenumberWires() override { return bool(renumberWires); }
  void RunRenumberWires(QSxeDoc& doc) override {
    if (renumberWires) renumberWires(doc);
  }
  bool HasRenumberTerminals() override { return bool(renumberTerminals); }
  void RunRenumberTerminals(QSxeDoc& doc) override {
    if (renumberTerminals) renumberTerminals(doc);
  }
  // Edit the object as the user would; true for OK.
  std::function<bool(QHradlo&)> gate;
  bool HasGate() override { return bool(gate); }
  bool RunGate(QHradlo& g) override { return gate && gate(g); }
  std::function<bool(TransformerDialog&)> transformer;
  bool HasTransformer() override { return bool(transformer); }
  bool RunTransformer(TransformerDialog& d) override { return transformer && transformer(d); }

  // --- Cables, attributes, parameters, outlets ---
  // Edits the dialog's values; true for OK.
  std::function<bool(CableSymbolDialog&)> cableSymbol;
  bool HasCableSymbol() override { return bool(cableSymbol); }
  bool RunCableSymbol(CableSymbolDialog& dialog) override { return cableSymbol && cableSymbol(dialog); }
  std::function<bool(QAttributes&)> attributes;
  bool HasAttributes() override { return bool(attributes); }
  bool RunAttributes(QAttributes& copy) override { return attributes && attributes(copy); }
  std::function<bool(QPoly&, std::map<CString, CString>&)> lineAttributes;
  bool HasLineAttributes() override { return bool(lineAttributes); }
  bool RunLineAttributes(QPoly& line, std::map<CString, CString>& map) override {
    return lineAttributes && lineAttributes(line, map);
  }
  std::function<bool(std::vector<std::pair<CString, CString>>&)> parameters;
  bool HasParameters() override { return bool(parameters); }
  bool RunParameters(std::vector<std::pair<CString, CString>>& p) override { return parameters && parameters(p); }
  std::function<bool(CElem&, QAttributes&)> outlets;
  bool HasOutlets() override { return bool(outlets); }
  bool RunOutlets(CElem& symbol, QAttributes& copy) override { return outlets && outlets(symbol, copy); }
  std::function<void(CElem&)> saveLabels;
  bool HasSaveLabels() override { return bool(saveLabels); }
  void RunSaveLabels(CElem& symbol) override {
    if (saveLabels) saveLabels(symbol);
  }

  // --- Page setup and document properties ---
  // Edits the sheet; true for OK.
  std::function<bool(PageSetupSheet&)> pageSetup;
  bool HasPageSetup() override { return bool(pageSetup); }
  bool RunPageSetup(PageSetupSheet& sheet) override { return pageSetup && pageSetup(sheet); }
  // Picks pages from those offered; true for OK.
  std::function<bool(const CStringArray& offered, CStringArray& chosen)> selectPages;
  bool HasSelectPages() override { return bool(selectPages); }
  bool RunSelectPages(const CStringArray& offered, CStringArray& chosen) override {
    return selectPages && selectPages(offered, chosen);
  }
  // Stands for the user of the purge dialog.
  std::function<void(MyDoc&)> purge;
  bool HasPurge() override { return bool(purge); }
  void RunPurge(MyDoc& doc) override {
    if (purge) purge(doc);
  }

  // --- Reports ---
  // Each script gets what the dialog would show and answers as the user would: true
  // for OK with the values changed, false for Cancel.
  std::function<bool(const std::vector<QBillColumn>&, std::vector<std::shared_ptr<QBillColumn>>&, const CString&, bool)>
      reportColumns;
  std::function<bool(std::vector<std::shared_ptr<QBillColumn>>&, const CString&)> reportColumnSets;
  std::function<bool(const std::vector<QBillColumn>&, const QBillColumn*, bool, QBillColumn&)> reportColumn;
  std::function<bool(CString&, CString&, CString&, const std::set<CString>&, const std::set<CString>&)> bomFilters;

  bool HasReportColumns() override { return bool(reportColumns); }
  bool RunReportColumns(const std::vector<QBillColumn>& predefined, std::vector<std::shared_ptr<QBillColumn>>& columns,
                        const CString& configName, bool allowOwn) override {
    return reportColumns && reportColumns(predefined, columns, configName, allowOwn);
  }
  bool HasReportColumnSets() override { return bool(reportColumnSets); }
  bool RunReportColumnSets(std::vector<std::shared_ptr<QBillColumn>>& columns, const CString& configName) override {
    return reportColumnSets && reportColumnSets(columns, configName);
  }
  bool HasReportColumn() override { return bool(reportColumn); }
  bool RunReportColumn(const std::vector<QBillColumn>& predefined, const QBillColumn* column, bool allowOwn,
                       QBillColumn& result) override {
    return reportColumn && reportColumn(predefined, column, allowOwn, result);
  }
  bool HasBomFilters() override { return bool(bomFilters); }
  bool RunBomFilters(CString& include, CString& exclude, CString& layers, const std::set<CString>& names,
                     const std::set<CString>& paths) override {
    return bomFilters && bomFilters(include, exclude, layers, names, paths);
  }
  std::function<void(ReportDialog, QSxeDoc&)> reportDialog;
  bool HasReportDialog(ReportDialog) override { return bool(reportDialog); }
  void RunReportDialog(ReportDialog kind, QSxeDoc& doc) override {
    if (reportDialog) reportDialog(kind, doc);
  }
  std::function<bool(QSxeDoc&)> listOfPages;
  bool HasListOfPages() const override { return static_cast<bool>(listOfPages); }
  bool RunListOfPages(QSxeDoc& doc) override { return listOfPages && listOfPages(doc); }
  std::function<bool(int&)> reportPageChoice;
  bool HasReportPageChoice() const override { return static_cast<bool>(reportPageChoice); }
  bool RunReportPageChoice(int& type) override { return reportPageChoice && reportPageChoice(type); }

  // --- Export and import ---
  std::function<void(const CString& path, QSxeDoc&)> exportDxf;
  bool HasExportDxf() override { return bool(exportDxf); }
  void RunExportDxf(const CString& path, QSxeDoc& doc) override {
    if (exportDxf) exportDxf(path, doc);
  }
  // Edits the options; true for OK.
  std::function<bool(ImageExportOptions&)> imageExportOptions;
  bool HasImageExportOptions() override { return bool(imageExportOptions); }
  bool RunImageExportOptions(ImageExportOptions& options) override {
    return imageExportOptions && imageExportOptions(options);
  }
  std::function<void(const std::vector<CString>& files, const CString& path)> exportedFiles;
  bool HasExportedFiles() override { return bool(exportedFiles); }
  void RunExportedFiles(const std::vector<CString>& files, const CString& path) override {
    if (exportedFiles) exportedFiles(files, path);
  }
  std::function<int()> cadImportChoice;
  bool HasCadImportChoice() override { return bool(cadImportChoice); }
  int RunCadImportChoice() override { return cadImportChoice ? cadImportChoice() : 0; }
  std::function<void(const CadSymbolInsert&)> cadToSymbol;
  bool HasCadToSymbol() override { return bool(cadToSymbol); }
  void RunCadToSymbol(const CadSymbolInsert& insert) override {
    if (cadToSymbol) cadToSymbol(insert);
  }
  std::function<void(const CadImageInsert&)> cadToImage;
  bool HasCadToImage() override { return bool(cadToImage); }
  void RunCadToImage(const CadImageInsert& insert) override {
    if (cadToImage) cadToImage(insert);
  }

  // --- Printing: folders of diagrams ---
  // Present while set; plays the user in the dialog.
  std::function<void()> printDiagrams;
  bool HasPrintDiagrams() override { return bool(printDiagrams); }
  void RunPrintDiagrams() override {
    if (printDiagrams) printDiagrams();
  }

  // --- Search ---
  // Answers as the user would: true with the chosen path for OK.
  std::function<bool(CString&)> quickSearch;
  bool HasQuickSearch() override { return bool(quickSearch); }
  bool RunQuickSearch(CString& path) override { return quickSearch && quickSearch(path); }
  std::function<bool(const SymbolSwitch&)> switchPreview;
  bool HasSwitchPreview() override { return bool(switchPreview); }
  bool RunSwitchPreview(const SymbolSwitch& change) override { return switchPreview && switchPreview(change); }

  // --- Application ---
  IPropertySheet* settingsSheet = nullptr;
  bool HasSettingsSheet() override { return settingsSheet != nullptr; }
  IPropertySheet* GetSettingsSheet() override { return settingsSheet; }
  // The recent-documents dialog and the about box: present while set; each run is counted.
  bool recentDocs = false, about = false;
  int recentDocsRuns = 0, aboutRuns = 0;
  bool HasRecentDocs() override { return recentDocs; }
  void RunRecentDocs() override {
    if (recentDocs) ++recentDocsRuns;
  }
  bool HasAbout() override { return about; }
  void RunAbout() override {
    if (about) ++aboutRuns;
  }
};
