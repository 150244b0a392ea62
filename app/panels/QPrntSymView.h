#pragma once
// The catalogue of the symbol library, as a document window of its own: the library's
// folders in a tree with check boxes, the number of symbols across a page (3 to 6), the
// counts of symbols and pages, and the print preview and printing of the catalogue. Every
// page shows a grid of square framed cells, one symbol per cell with its caption, the
// library folder as a heading and the page number at the bottom. The page is laid out at
// 1/250 inch on the paper of the program's print data (portrait), so the counts, the
// preview and the print agree whatever printer there is.
//
// The view is window-free; its window (QPrntSymViewWnd) shows what it gives and hands it
// the user's ticks and the chosen density.
#include <memory>
#include <vector>

#include "CString.h"
#include "Geometry.h"
#include "WinTypes.h"
#include "shell/CView.h"
#include "shell/CDocument.h"
#include "shell/CheckTree.h"

class QFontCollection;

// The library-print document: holds nothing, is never modified and saves nothing.
class QPrntSymDoc : public CDocument {
 public:
  QPrntSymDoc();
  bool OnNewDocument() override;
  bool SaveModified() override { return true; }
};

class QPrntSymView : public CView {
 public:
  // Page geometry in units of 1/250 inch.
  static constexpr int kUnitsPerInch = 250, kMarginTop = 100, kMarginBottom = 100, kMarginSide = 100;
  static constexpr int kMinDensity = 3, kMaxDensity = 6;
  static constexpr COLORREF kBackground = RGB(201, 222, 255);
  // The text height of headings and captions, in page units.
  static constexpr int kTextHeight = 24;

  // Where the cells of a page lie: the usable rectangle inside the margins, the side of a
  // square cell, and how many cells fit. A paper too small for the margins has no cells.
  struct Layout {
    CRect usable;
    int side = 1400;
    int columns = 1, rows = 1, cells = 1;
    // Pages for the symbols; 0 without cells.
    int Pages(int symbols) const;
  };
  // The layout of a paper of the size (page units) at the density.
  static Layout ComputeLayout(CSize paper, int density);
  // The paper of the program's print data, portrait, in page units.
  static CSize PrintDataPaper();
  // The window extent of the captions at the density: the page's 250 scaled by
  // density / 3, truncated (250, 333, 416, 500): captions shrink as the density grows.
  static int CaptionExtent(int density);

  QPrntSymView();
  ~QPrntSymView() override;

  // The library folder's tree: the root item "All" with the folders below it.
  void OnInitialUpdate() override;
  CCheckTree& GetTree() { return m_tree; }
  IFolderTree::Item GetRootItem() const { return m_root; }
  const CString& GetLibPath() const { return m_libPath; }

  // A box was ticked or cleared: the symbol list and the counts anew.
  void OnTicked();
  const std::vector<CString>& GetSymbols() const { return m_symbols; }
  void SetDensity(int density);
  int GetDensity() const { return m_density; }
  // The layout of the print data's paper at the density, and the pages it gives.
  Layout GetLayout() const { return ComputeLayout(PrintDataPaper(), m_density); }
  int GetPageCount() const { return GetLayout().Pages(static_cast<int>(m_symbols.size())); }
  // The texts of the counts; empty until the first tick.
  bool HasCounts() const { return m_counted; }
  CString GetSymbolsText() const;
  CString GetPagesText() const;

  // ---- printing
  bool OnPreparePrinting(CPrintInfo* info) override;
  void OnPrint(CDC* dc, CPrintInfo* info) override;
  // Draws page n (from 1) of the catalogue.
  void PrintPage(CDC* dc, int page);
  // Prints through the desktop's print dialog, previews in its preview window.
  void Print();
  void Preview();
  // Closes the window (and the document with it).
  void Close();

 private:
  void DrawCell(CDC* dc, const CString& relativePath, int column, int row, CRect cell);
  void DrawCaption(CDC* dc, const CString& caption, const CRect& area);
  // Sets the scale step and the mapping that draws a symbol of the size centred in the
  // cell; its centre in the mapped units.
  CPoint PlaceSymbol(CDC* dc, CSize size, int column, int row, const CRect& area);
  void SetPageMapping(CDC* dc, int windowExtent) const;

  CString m_libPath;
  CCheckTree m_tree;
  IFolderTree::Item m_root = 0;
  std::vector<CString> m_symbols;
  std::unique_ptr<QFontCollection> m_fonts;
  int m_density = kMinDensity;
  Layout m_layout;
  bool m_counted = false;
};
