#pragma once
// The short list of the user's favourite special characters beside the text
// editor: one large rounded tile per character of "charmap.txt" in the program's
// home folder, the last character of the file first. Hovering a tile selects it
// and makes it the current character, whose code the tooltip shows ("Alt+945");
// a click on a tile tells the owner which character to insert, through an
// EVT_CHARMAP_CHOSEN command event (GetInt: the code, GetString: the character as
// text). The list takes no keys and never takes the keyboard focus: it stays in the
// text being typed.
#include <vector>

#include <wx/brush.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/vscroll.h>

#include "CString.h"

// Sent to the owner when a tile is clicked.
wxDECLARE_EVENT(EVT_CHARMAP_CHOSEN, wxCommandEvent);

class QMiniCharMapList : public wxVScrolledWindow {
 public:
  QMiniCharMapList(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize);
  ~QMiniCharMapList() override;

  // Empties the list and fills it from the character file again (the owner calls
  // it after the file was edited). A missing or empty file leaves the list empty.
  void LoadChars();
  // The characters of the character file, in file order: every character of its
  // text but carriage return and line feed. Before the user has a file (none was ever
  // saved), the program's own choice of characters (GetDefaultChars); an empty file
  // gives none.
  static std::vector<wchar_t> Load_Charmap_From_Disk();
  // The text of the character file as stored; GetDefaultChars when there is no file.
  static CString LoadCharmapText();
  // The characters offered before the user chose any: units, signs and Greek letters
  // of electrical drawings.
  static CString GetDefaultChars();
  // "charmap.txt" in the program's home folder (stored path form).
  static CString GetCharmapPath();

  int GetItemCount() const { return static_cast<int>(m_chars.size()); }
  // The character of the tile at a place in the list; 0 outside the list.
  wchar_t GetItemChar(int index) const;
  // The selected tile, or -1.
  int GetSelection() const { return m_selection; }
  // The character the tooltip speaks of: the last tile selected (a blank at first).
  wchar_t GetCurrentChar() const { return m_currentChar; }
  // The tile's cell in client coordinates (scrolled into view or not); empty
  // outside the list.
  wxRect GetTileRect(int index) const;
  // The tile at a client point, or -1.
  int HitTest(const wxPoint& point) const;
  bool AcceptsFocus() const override { return false; }

  static constexpr int kCell = 52;        // icon spacing, both ways
  static constexpr int kIconWidth = 32;   // the item's icon rectangle
  static constexpr int kIconHeight = 42;
  static constexpr int kTileDrop = 5;     // the tile sits this far below the icon rectangle
  static constexpr int kCorner = 15;      // width and height of the corner ellipse

 protected:
  wxCoord OnGetRowHeight(size_t row) const override;

 private:
  int Columns() const;
  void UpdateRows();
  void Select(int index);
  void RefreshTile(int index);
  void UpdateTip();

  void OnPaint(wxPaintEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnMouseMove(wxMouseEvent& event);
  void OnLeftDown(wxMouseEvent& event);

  std::vector<wchar_t> m_chars;  // in list order: the file's last character first
  int m_selection = -1;
  wchar_t m_currentChar = L' ';
  wxFont m_font;
  wxBrush m_brushNormal;
  wxBrush m_brushSelected;
  wxPen m_penNormal;
  wxPen m_penSelected;
};
