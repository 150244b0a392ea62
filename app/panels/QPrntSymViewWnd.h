#pragma once
// The window of the library catalogue: the explanation, the library's folders with check
// boxes, the number of symbols ticked, the slider of symbols across a page with its
// numbers, the number of pages, and the preview, print and close buttons, on the view's
// own background colour. It shows what the view gives and hands it the user's ticks and
// density.
#include <wx/panel.h>

class CCheckTreeCtrl;
class QPrntSymView;
class wxButton;
class wxSlider;
class wxStaticText;

class QPrntSymViewWnd : public wxPanel {
 public:
  static constexpr int kIdTree = 1154, kIdSymbols = 1156, kIdDensity = 1158, kIdPages = 1159, kIdClose = 1267;

  QPrntSymViewWnd(wxWindow* parent, QPrntSymView* view);

  QPrntSymView* GetView() const { return m_view; }
  CCheckTreeCtrl* GetTree() const { return m_tree; }
  wxSlider* GetSlider() const { return m_slider; }
  wxStaticText* GetSymbolsText() const { return m_symbols; }
  wxStaticText* GetPagesText() const { return m_pages; }
  wxButton* GetPreviewButton() const { return m_preview; }
  wxButton* GetPrintButton() const { return m_print; }

 private:
  // Shows the view's counts.
  void ShowCounts();

  QPrntSymView* m_view;
  CCheckTreeCtrl* m_tree = nullptr;
  wxStaticText* m_symbols = nullptr;
  wxStaticText* m_pages = nullptr;
  wxSlider* m_slider = nullptr;
  wxButton* m_preview = nullptr;
  wxButton* m_print = nullptr;
};
