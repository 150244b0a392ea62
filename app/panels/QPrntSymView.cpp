/*
 * Lays out, counts and draws the printed catalogue of the ticked library folders. OnTicked turns
 * the checked tree items into a list of relative paths, and ComputeLayout splits the paper into
 * square cells; the page count and the drawing both rest on these two. PrintPage picks its slice
 * of the list by page number and hands each path to DrawCell, which loads the symbol, writes its
 * caption and then draws it. The drawing steps share the device context and change its mapping as
 * they go, so their order matters.
 */
#include "panels/QPrntSymView.h"

#include <algorithm>

#include "DC.h"
#include "FileSys.h"
#include "GdiObjects.h"
#include "PrintInfo.h"
#include "PrinterInfo.h"
#include "documents/QDocVnq.h"
#include "documents/QDocZdg.h"
#include "documents/QFontCollection.h"
#include "drawing/ObjColors.h"
#include "foundation/PositionAspect.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsDraw.h"
#include "foundation/QUtilsIO.h"
#include "shell/CCmdUI.h"
#include "shell/CommandIds.h"
#include "shell/PrintJob.h"

namespace {

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

constexpr double kMmPerInch = 25.4;
constexpr BYTE kFamilyModern = 0x30;
// The preview command of the catalogue's own button.
constexpr UINT kCmdPreviewButton = 234;

// Adding 0.5 before the cast rounds to the nearest unit: 210 mm gives 2067 and 297 mm gives 2923.
int MmToUnits(int mm) { return static_cast<int>(mm * QPrntSymView::kUnitsPerInch / kMmPerInch + 0.5); }

CString Counted(const wchar_t* key, int count) {
  CString number;
  number.Format(L"%d", count);
  return Tr(key) + L":  " + number;
}

// Arial, semibold, kTextHeight page units high.
void MakeTextFont(CFont& font) {
  font.CreateFont(QPrntSymView::kTextHeight, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, kFamilyModern,
                  L"Arial");
}

}  // namespace

// ---- the document

QPrntSymDoc::QPrntSymDoc() {
  // Nothing to save: the commands stay disabled.
  for (UINT id : {Cmd::FileSave, Cmd::FileSaveAs}) OnUpdateCommandUI(id, [](CCmdUI* ui) { ui->Enable(false); });
}

bool QPrntSymDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return false;
  SetTitle(Tr(L"ids_print_library"));
  return true;
}

// ---- layout

int QPrntSymView::Layout::Pages(int symbols) const {
  if (cells <= 0 || symbols <= 0) return 0;
  // A partly filled last page counts as a page: 13 symbols in 12 cells give 1 + 1 = 2.
  return symbols / cells + (symbols % cells ? 1 : 0);
}

QPrntSymView::Layout QPrntSymView::ComputeLayout(CSize paper, int density) {
  Layout layout;
  layout.usable = CRect(kMarginSide, kMarginTop, paper.cx - kMarginSide, paper.cy - kMarginBottom);
  density = std::clamp(density, kMinDensity, kMaxDensity);
  const int width = layout.usable.Width(), height = layout.usable.Height();
  // The shorter side sets the cell size. Paper of 2067 x 2923 leaves 1867 x 2723 inside the
  // margins; at density 3 the side is 622, giving 3 columns, 4 rows and 12 cells, and at density 6
  // it is 311, giving 6 by 8, or 48.
  layout.side = std::min(width, height) / density;
  // This test must come before the divisions below, which would otherwise divide by a zero side.
  if (width <= 0 || height <= 0 || layout.side <= 0) {
    // Too small a paper for the margins: no cells, no pages.
    layout.side = layout.columns = layout.rows = layout.cells = 0;
    return layout;
  }
  layout.columns = width / layout.side;
  layout.rows = height / layout.side;
  layout.cells = layout.columns * layout.rows;
  return layout;
}

CSize QPrntSymView::PrintDataPaper() {
  CSize mm;
  if (const DEVMODE* mode = PrinterInfo::GetPrinterDefaults()) {
    mm = CJobPrinter::PaperOf(*mode);
  } else {
    const PrinterPaper paper = PrinterInfo::GetDefaultPrinterPaper();
    mm = CSize(paper.widthMm, paper.heightMm);
  }
  // The catalogue is printed portrait.
  if (mm.cx > mm.cy) std::swap(mm.cx, mm.cy);
  return CSize(MmToUnits(mm.cx), MmToUnits(mm.cy));
}

int QPrntSymView::CaptionExtent(int density) {
  return static_cast<int>(kUnitsPerInch * (static_cast<double>(density) / kMinDensity));
}

// ---- the view

QPrntSymView::QPrntSymView() : m_fonts(std::make_unique<QFontCollection>()) {
  if (QSettings::HasInstance()) m_libPath = QSettings::GetInstance()->GetLibPath();
  m_fonts->Init();
  // Evaluated anew at each command update, so printing is enabled once ticked symbols give at
  // least one page and a print driver exists.
  auto canPrint = [this](CCmdUI* ui) { ui->Enable(PrintDriver() != nullptr && GetPageCount() > 0); };
  OnCommand(Cmd::FilePrint, [this] { Print(); });
  OnUpdateCommandUI(Cmd::FilePrint, canPrint);
  for (UINT id : {Cmd::FilePrintPreview, kCmdPreviewButton}) {
    OnCommand(id, [this] { Preview(); });
    OnUpdateCommandUI(id, canPrint);
  }
}

QPrntSymView::~QPrntSymView() = default;

void QPrntSymView::OnInitialUpdate() {
  m_tree.Clear();
  m_root = m_tree.InsertSorted(0, Tr(L"ids_print_library_all"));
  if (!m_libPath.IsEmpty()) FillFolderTree(m_tree, m_root, m_libPath, CString());
  m_symbols.clear();
  m_counted = false;
  CView::OnInitialUpdate();
}

void QPrntSymView::OnTicked() {
  m_symbols.clear();
  for (IFolderTree::Item item : m_tree.GetCheckedItems()) {
    // The folder below the library, each name followed by "\" (empty for the root).
    CString relative;
    for (const CString& name : m_tree.GetNamesBelow(m_root, item)) relative += name + L"\\";
    // An item without names would yield the library folder itself, which only the root may stand
    // for.
    if (item != m_root && relative.IsEmpty()) continue;
    CStringArray files;
    // The entries have to keep their folder below the library, because DrawCell joins each one to
    // m_libPath to load it.
    QUtilsIO::AddFiles2List(m_libPath + L"\\" + relative, &files, relative, 0, QUtilsIO::Sort_By_Name);
    for (int i = 0; i < files.GetSize(); ++i)
      if (IsSupportedFile(files[i])) m_symbols.push_back(files[i]);
  }
  m_counted = true;
}

// No layout is stored here: GetLayout works from m_density on each call, so the page count follows
// at once.
void QPrntSymView::SetDensity(int density) { m_density = std::clamp(density, kMinDensity, kMaxDensity); }

CString QPrntSymView::GetSymbolsText() const {
  return m_counted ? Counted(L"ids_print_library_symbols", static_cast<int>(m_symbols.size())) : CString();
}

CString QPrntSymView::GetPagesText() const {
  return m_counted ? Counted(L"ids_print_library_pages", GetPageCount()) : CString();
}

// ---- printing

bool QPrntSymView::OnPreparePrinting(CPrintInfo* info) {
  // PrintDataPaper turns the paper upright for the layout, so the printer is set to portrait to
  // match.
  QUtilsDraw::SetupPrinterOri(PAGE_ORI_PORTRAIT, nullptr);
  m_layout = GetLayout();
  const int pages = m_layout.Pages(static_cast<int>(m_symbols.size()));
  // Nothing to print: no symbols, or a paper without room for a cell.
  if (pages <= 0) return false;
  info->SetMinPage(1);
  info->SetMaxPage(static_cast<UINT>(pages));
  return DoPreparePrinting(info);
}

void QPrntSymView::OnPrint(CDC* dc, CPrintInfo* info) {
  if (dc && info) PrintPage(dc, static_cast<int>(info->m_nCurPage));
}

void QPrntSymView::Print() { OnFilePrint(); }
void QPrntSymView::Preview() { OnFilePrintPreview(); }

void QPrntSymView::Close() {
  if (CDocument* doc = GetDocument()) doc->OnCloseDocument();
}

void QPrntSymView::SetPageMapping(CDC* dc, int windowExtent) const {
  // The mode comes first, since the extents take effect only in a mode that allows them. The
  // window extent is then the number of logical units in one inch, so a larger extent draws
  // everything smaller.
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetWindowExt(windowExtent, windowExtent);
  dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
}

void QPrntSymView::PrintPage(CDC* dc, int page) {
  // PlaceSymbol reads the cell side from m_layout, so it is brought up to date before any cell is
  // drawn.
  m_layout = GetLayout();
  if (m_layout.cells <= 0 || page < 1) return;
  const CSaveDC saved(dc);
  SetPageMapping(dc, kUnitsPerInch);
  const int side = m_layout.side;
  // Pages count from 1: with 12 cells, page 2 starts at index 12.
  size_t next = static_cast<size_t>(page - 1) * static_cast<size_t>(m_layout.cells);
  for (int row = 1; row <= m_layout.rows && next < m_symbols.size(); ++row) {
    for (int column = 1; column <= m_layout.columns && next < m_symbols.size(); ++column, ++next) {
      // Rectangle leaves out the right and bottom edges, so the extra unit makes neighbours share
      // one line: with a side of 622 the first cell's right line falls on 622, where the second
      // cell begins.
      CRect cell(side * (column - 1), side * (row - 1), side * column + 1, side * row + 1);
      cell.OffsetRect(kMarginSide, kMarginTop);
      dc->Rectangle(&cell);
      DrawCell(dc, m_symbols[next], column, row, cell);
    }
  }
  CFont font;
  MakeTextFont(font);
  CFont* old = dc->SelectObject(&font);
  dc->SetBkMode(TRANSPARENT);
  const CString heading = FileSys::ToSystemText(m_libPath);
  const CSize headingSize = dc->GetTextExtent(heading);
  dc->TextOut(kMarginSide, kMarginTop - headingSize.cy - 10, heading);
  CString footer;
  footer.Format(L"%s %d", Tr(L"ids_page").GetString(), page);
  const CSize footerSize = dc->GetTextExtent(footer);
  dc->TextOut((m_layout.usable.Width() - footerSize.cx) / 2, m_layout.usable.bottom + 20, footer);
  // The font is destroyed before the saved state is restored, so it must be out of the device
  // context by then.
  dc->SelectObject(old);
}

void QPrntSymView::DrawCell(CDC* dc, const CString& relativePath, int column, int row, CRect cell) {
  CFont font;
  MakeTextFont(font);
  // Declared after the font, so it is destroyed first and the font is deselected before it is
  // deleted.
  const CSaveDC saved(dc);
  dc->SelectObject(&font);
  dc->SetBkMode(TRANSPARENT);
  const CString path = m_libPath + L"\\" + relativePath;
  // The path without its extension, the folders set apart by "/" as paths are shown.
  CString caption = relativePath;
  const int dot = caption.ReverseFind(L'.');
  // A dot counts only after the last separator, so a dot in a folder name stays: "Set.1\Lamp.zdg"
  // becomes "Set.1\Lamp", shown as "Set.1 / Lamp".
  if (dot > std::max(caption.ReverseFind(L'\\'), caption.ReverseFind(L'/'))) caption = caption.Left(dot);
  caption.Replace(L"\\", L"/");
  caption.Replace(L"/", L" / ");
  cell.DeflateRect(30, 10);
  CString ext = QUtilsIO::GetFileExtension(relativePath);
  ext.MakeLower();
  const ObjColors colors;
  if (ext == L"zdg") {
    QDocZdg symbol;
    // A symbol that does not load leaves its cell framed and empty.
    if (symbol.LoadFromPath(path) != 0) return;
    if (!symbol.GetDefType().IsEmpty())
      caption += L"\r\n" + Tr(L"ids_type") + L": " + symbol.GetDefType() + L" ";
    // The caption goes first because it sets a mapping of its own; PlaceSymbol then replaces that
    // with the one the symbol is drawn in.
    DrawCaption(dc, caption, cell);
    PositionAspect pa;
    const CPoint centre = PlaceSymbol(dc, symbol.GetZdgSize(), column, row, cell);
    pa.m_x = centre.x;
    pa.m_y = centre.y;
    const CSaveDC placed(dc);
    // World transforms work only in the advanced graphics mode.
    const int oldMode = dc->SetGraphicsMode(GM_ADVANCED);
    XFORM xf;
    QUtilsDraw::SetXForm_Flip_Rotate(&xf, pa);
    dc->SetWorldTransform(&xf);
    symbol.DrawTransformed(dc, 0, pa, 0, colors, nullptr, false);
    // The mode cannot return to compatible while a transform other than the identity is set, so
    // the transform is cleared first.
    QUtilsDraw::ClearXForm(&xf);
    dc->SetWorldTransform(&xf);
    if (oldMode) dc->SetGraphicsMode(oldMode);
  } else if (ext == L"vnqd") {
    // All symbols of this kind share the view's font collection, initialised once in the
    // constructor.
    QDocVnq symbol(m_fonts.get());
    if (symbol.LoadFromPath(path) != 0) return;
    DrawCaption(dc, caption, cell);
    PositionAspect pa;
    const CPoint centre = PlaceSymbol(dc, symbol.GetSize(), column, row, cell);
    pa.m_x = centre.x;
    pa.m_y = centre.y;
    symbol.Draw(dc, 0, pa, 0, colors);
  }
}

void QPrntSymView::DrawCaption(CDC* dc, const CString& caption, const CRect& area) {
  // The box grows by the same factor as the window extent, so it stays in place on paper while the
  // fixed font height shrinks. At density 6 the factor is 2: a left edge of 130 becomes 260 of 500
  // units to the inch, and the text is half as high as at density 3.
  const double k = static_cast<double>(m_density) / kMinDensity;
  SetPageMapping(dc, CaptionExtent(m_density));
  CRect box(static_cast<int>(area.left * k), static_cast<int>(area.top * k), static_cast<int>(area.right * k),
            static_cast<int>(area.bottom * k));
  CRect measured = box;
  // This call only measures: it adjusts the rectangle to the wrapped text and draws nothing.
  dc->DrawText(caption, &measured, DT_CALCRECT | DT_WORDBREAK | DT_LEFT | DT_NOPREFIX);
  // Drawn as wide as the box: the measured width is rounded, and a line a fraction wider
  // than it would wrap anew below the measured height, where nothing shows.
  measured.right = std::max(measured.right, box.right);
  dc->DrawText(caption, &measured, DT_WORDBREAK | DT_LEFT | DT_NOPREFIX);
}

CPoint QPrntSymView::PlaceSymbol(CDC* dc, CSize size, int column, int row, const CRect& area) {
  const int step = CalculateScale(2 * std::max(size.cx, size.cy), area.Height());
  // The step multiplies both the window extent and the returned centre, so it changes the symbol's
  // size but not its place. With a side of 622, column 1 has its centre at 622 + 100 - 311 = 411;
  // step 2 returns 822 at 500 units to the inch, the same spot.
  SetPageMapping(dc, kUnitsPerInch * step);
  const int side = m_layout.side;
  return CPoint(step * (column * side + kMarginSide - side / 2), step * (row * side + kMarginTop - side / 2));
}
