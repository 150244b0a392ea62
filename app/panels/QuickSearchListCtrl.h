#pragma once
// The results of the symbol search as a list of thumbnails: one 70-pixel row per
// result of QSearchManager, sorted by name, a symbol file with its thumbnail,
// a folder with a rounded box. A double click on a symbol hands its library-relative
// path to the dialog holding the list (IQuickSearchHost) and ends that dialog with
// OK; on a folder it shows the folder's contents. A right click on a symbol offers
// its folder, the favourites and its editor. Rows hold positions in the results,
// never entries.
//
// After each refill the list sends the command kCmdRefilled (a wxEVT_MENU) to its
// parent, which then shows the current folder and whether ".." can go up.
#include <wx/vlbox.h>

#include <functional>
#include <utility>
#include <vector>

#include "CString.h"
#include "WinTypes.h"

struct SearchItem;

// The dialog that shows the results list.
class IQuickSearchHost {
 public:
  virtual ~IQuickSearchHost() = default;
  // The symbol chosen by a double click, relative to the library folder.
  virtual void SetSelectedPath(const CString& path) = 0;
};

class QuickSearchListCtrl : public wxVListBox {
 public:
  static constexpr int kThumbSize = 60, kMargin = 10, kRowHeight = kThumbSize + kMargin;
  static constexpr unsigned kCmdRefilled = 123, kCmdOpenLocation = 33047, kCmdAddToFavourites = 33046,
                            kCmdOpenSymbol = 33170;
  static constexpr COLORREF kBrushColor = RGB(255, 255, 192), kSelectedBrushColor = RGB(255, 255, 128),
                            kPenColor = RGB(204, 204, 0);

  explicit QuickSearchListCtrl(wxWindow* parent, wxWindowID id = wxID_ANY);

  // Shows the results of the search index anew, sorted by name.
  void Refill();
  // Shows no rows.
  void Empty();
  // Shows the folder above the current one, when there is one.
  void GoUp();
  // The text of a row; the entry's name (a symbol's without its extension) unless the
  // host gives another rule.
  void SetRowText(std::function<CString(const SearchItem&)> text) { m_rowText = std::move(text); }

  int GetRowCount() const { return static_cast<int>(m_positions.size()); }
  // The position in the results that a row shows, -1 for none; its entry, or null.
  int GetPositionOfRow(int row) const;
  SearchItem* GetEntryOfRow(int row) const;
  CString GetRowText(int row) const;

  // A double click on a row; a right click (the menu of a symbol); a menu command on
  // the entry last right-clicked.
  void OnDoubleClickRow(int row);
  void OnRightClickRow(int row);
  void RunCommand(UINT command);
  const SearchItem* GetContextEntry() const { return m_context; }

 protected:
  // Shows the menu of (command, text) entries at the pointer; the chosen command, 0 for none.
  virtual UINT TrackMenu(const std::vector<std::pair<UINT, CString>>& entries);

 private:
  void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
  wxCoord OnMeasureItem(size_t) const override { return kRowHeight; }

  std::vector<int> m_positions;  // by row
  const SearchItem* m_context = nullptr;
  std::function<CString(const SearchItem&)> m_rowText;
};
