#pragma once
// A button that shows a colour and lets the user choose another: a click opens a
// palette of 40 colours in 5 columns with a button for other colours (the colour
// chooser with the custom colours). A choice sets the button's colour and sends
// EVT_COLOUR_BUTTON_CHANGED (a command event with the button's id) to the button's
// parent; setting the colour in code sends nothing.
#include <array>

#include <wx/button.h>

#include "WinTypes.h"

wxDECLARE_EVENT(EVT_COLOUR_BUTTON_CHANGED, wxCommandEvent);

class QColourButton : public wxButton {
 public:
  static constexpr int kColumns = 5;
  static const std::array<COLORREF, 40> kPalette;

  QColourButton(wxWindow* parent, wxWindowID id, COLORREF colour = RGB(0, 0, 0));

  COLORREF GetColour() const { return m_colour; }
  void SetColour(COLORREF colour);

  // What a choice does: the colour is taken and the parent told.
  void Choose(COLORREF colour);
  // Opens the palette under the button.
  void OpenPalette();
  // The chooser for colours outside the palette; true when one was chosen.
  bool ChooseOther();

 private:
  void ShowSwatch();

  COLORREF m_colour;
};
