#pragma once
// The view of a drawing page of a diagram: it shows the current page of its QSxeDoc
// while its window is the active one, and keeps that page while another window is.
#include <vector>

#include "CString.h"
#include "views/QCommonView.h"

class CElem;
class CPrintInfo;
class CSpoj;
class QSxeDoc;

class QSxeView : public QCommonView {
 public:
  QSxeView();
  ~QSxeView() override;

  QSxeDoc* GetSxeDoc() const;
  // The rectangle of the page the window shows; (0, 0, 1000, 1000) without one.
  CRect GetEditorRect() const override;
  // The scale code of the page the window shows.
  int GetScale() override;
  // The base's first update, then the number of pages in the status bar.
  void OnInitialUpdate() override;
  // The base's activation; the status bar then names the page shown.
  void OnActivateView(bool activate, CView* activated, CView* deactivated) override;

  static constexpr UINT kCmdRefreshCrossRefs = 33032, kCmdFraming = 33056, kCmdSummaryPage = 1241,
                        kCmdTitleBlockPage = 33063, kCmdCableTool = 33086, kCmdPolylineAttributes = 10071,
                        kCmdPageSetupTab = 1272, kCmdPageSetup = 1276, kCmdPrintCurrentPage = 1344,
                        kCmdExportPdf = 33164, kCmdSaveSnippet = 33165, kCmdInsertSnippet = 33166,
                        kCmdInsertCad = 32987;
  // Log source of the diagram view.
  static const wchar_t* const kLogSource;

  // ---- navigation (QSxeView_Nav.cpp)
  // Page Up and Page Down turn the page (the selection cleared); other keys as the base.
  bool OnKeyDown(UINT virtualKey) override;
  // Goes to a cross reference "reference/page.zone": with an empty wire name to the
  // symbol of that reference on the page, else to the wire of that name. The page is a
  // number or a name as the cross-reference format of the settings says. A reference
  // without "/" does nothing; a page that does not exist is logged and changes nothing.
  void GoToReference(const CString& text, const CString& wireName) override;
  // The parts of a cross reference; false when the text has no "/".
  static bool ParseCrossReference(const CString& text, CString& reference, CString& page, CString& zone);
  // Follows the link of a free text: a web address or a document opens with the
  // desktop's program after the user agreed; a diagram ("file:///...sxe" with a cross
  // reference after it) opens here and goes to the reference; a program is never
  // started; anything else is a cross reference in this diagram. False when nothing
  // was opened or followed.
  bool FollowLink(const CString& link);
  bool OpenDrawingAndGoTo(const CString& text);
  // The links and cross references between the pages set up again.
  void RefreshCrossReferences() override;
  // Command 32859: the netlist shown; when the user asks for it, inserted as a free text
  // in the middle of the view (one undo step).
  void InsertNetlist();

  // ---- CAD drawings (QSxeView_Cad.cpp)
  // Command 32987: the chooser, then one of the two below.
  void RegisterCadCommands();
  // A CAD drawing converted to an image and inserted in the middle of the view at 50 %
  // zoom; with the image converter missing, the user is told.
  void InsertCadAsImage();
  // A CAD drawing converted to a part symbol and placed in the middle of the view; the
  // page grows to hold it. With the symbol converter missing, the user is told.
  void InsertCadAsSymbol();

  // ---- context menus (QSxeView_Menus.cpp)
  void OnObjectContextMenu(CDrawObj* obj) override;
  void OnEmptyContextMenu() override;
  void AddObjectMenuItems(std::vector<PopupMenuItem>& menu, const CString& text) override;
  // The items of a symbol's menu; an integrated circuit has fewer.
  static std::vector<PopupMenuItem> SymbolMenu(CElem* symbol);
  // The symbol's centre moved onto the raster (no undo step).
  void SnapToGrid(CElem* symbol);

  // ---- printing (QSxeView_Print.cpp)
  // Clears the tool's emphasis and the selection; the report pages are prepared unless
  // only the current page is printed. A direct print and a PDF export need no dialog.
  bool OnPreparePrinting(CPrintInfo* info) override;
  // In a preview the pages pane's list is disabled; the print range is the current
  // page's print pages when only it is printed, else the job starts at the current
  // page's first print page.
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
  using QCommonView::OnPrepareDC;
  // With print information: the printer and the context set up for the print page.
  void OnPrepareDC(CDC* dc, CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  // The page that was current before is current again, panes and view following it.
  void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
  // Prints the diagram without a dialog on the printer (the default one when empty);
  // false when it was not printed (error says why).
  bool PrintDirect(const CString& printer = CString(), CString* error = nullptr);
  // Command 1344: only the print pages of the current page.
  bool PrintCurrentPage();
  // The diagram printed into a PDF file at the path; false (error says why) when the
  // file was not written.
  bool PrintToFile(const CString& path, CString* error);
  // The PDF file asked for and written; the status bar says so. Empty when the user
  // cancelled, or when it failed (the user is told).
  CString ExportPdf();
  // Command 33164: ExportPdf without helper lines unless they are printed; the written
  // file is opened.
  CString OnExportPdf();
  // Command 33164 of any view of the diagram (the report view has it too): every page of
  // the document into a PDF file the user names, printed through the view; without
  // helper lines unless they are printed; the written file is opened. Empty when
  // cancelled or failed (the user is told).
  static CString ExportPdfOf(CView& printer, QSxeDoc* doc);
  bool IsPrintingCurrentPage() const { return m_printCurrentPage; }
  // The image export of every drawing page, each to its own file (the page's name put
  // into the path when the diagram has more than one page; report pages write
  // nothing), the current page current again afterwards. False when any page failed:
  // the others are still written and listed.
  bool Export(int writer, int type, const CString& path, MyDoc* doc, bool frame, COLORREF colour,
              std::vector<CString>& written) override;
  std::vector<CString> ExportTargets(const CString& path, MyDoc* doc) override;
  // The snippet commands 33165 and 33166 (QSxeView_Snippets.cpp): the selection saved
  // where the snippets dialog says, a chosen snippet inserted into the current layer
  // (one undo step, the inserted objects selected). True when a file was written or
  // inserted.
  bool SaveSelectionAsSnippet();
  bool InsertSnippetFromLibrary();
  // The quick search chooses the library symbol, a preview shows it beside the placed
  // one, and on OK the placed symbol takes it (one undo step).
  void SwitchSymbolBySearch(CElem* symbol);
  // Symbol menu "Explode": the symbol gives way to copies of its part's drawing objects
  // (not its pins), scaled by the symbol's mean scale and placed about its centre, and
  // selected; the part's nested symbols and images join the diagram's repository. One
  // undo step. False when nothing was exploded.
  bool ExplodeSymbol(CElem* symbol);

 protected:
  // The symbol menu's commands that open a dialog of the symbol.
  virtual void OnSymbolMenuCommand(CElem* symbol, UINT command);

 private:
  void RegisterDiagramCommands();
  void ShowSymbolMenu(CElem* symbol);
  void ShowWireMenu(CSpoj* wire);
  // Selects the object of the current page, scrolls to it and flashes it.
  void GoToObject(CDrawObj* obj);
  // The file a "file:///" link names: the path itself, else beside the diagram; empty
  // when there is none.
  CString FindLinkedFile(const CString& rest) const;
  // The wire and junction tools, which draw on diagrams only (QSxeView_Tools.cpp).
  void RegisterToolCommands();
  void RegisterPrintCommands();
  void RegisterSnippetCommands();

  bool m_printDirect = false;
  bool m_printCurrentPage = false;
  bool m_exportingPdf = false;
};
