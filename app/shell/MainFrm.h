#pragma once
// The main window: the menu bar and the drawing canvas.
#include <wx/wx.h>

class CDrawCanvas;

class CMainFrame : public wxFrame {
 public:
  CMainFrame();
  CDrawCanvas* GetCanvas() const { return m_canvas; }

 private:
  void BuildMenu();
  void OnExit(wxCommandEvent& event);

  CDrawCanvas* m_canvas = nullptr;
};
