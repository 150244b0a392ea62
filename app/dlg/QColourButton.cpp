/*
 * Shows a colour as a small bitmap on a button and opens a transient popup of swatches to change
 * it. The ways to pick a colour meet in Choose: a swatch calls it directly, while the button for
 * other colours goes through ChooseOther, which calls it once the chooser has returned a colour.
 * Choose stores the colour, redraws the swatch through SetColour and then notifies the parent. The
 * popup sees to its own destruction, so the button keeps no pointer to it.
 */
#include "dlg/QColourButton.h"

#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/popupwin.h>
#include <wx/sizer.h>

#include "foundation/QTranslator.h"
#include "shell/ShellHelpers.h"

wxDEFINE_EVENT(EVT_COLOUR_BUTTON_CHANGED, wxCommandEvent);

const std::array<COLORREF, 40> QColourButton::kPalette = {
    RGB(0, 0, 0),       RGB(64, 64, 64),     RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255),
    RGB(128, 0, 0),     RGB(255, 0, 0),      RGB(255, 128, 128), RGB(255, 128, 0),   RGB(128, 64, 0),
    RGB(128, 128, 0),   RGB(255, 255, 0),    RGB(255, 255, 128), RGB(255, 204, 153), RGB(153, 102, 51),
    RGB(0, 128, 0),     RGB(0, 255, 0),      RGB(128, 255, 128), RGB(0, 128, 64),    RGB(64, 128, 0),
    RGB(0, 128, 128),   RGB(0, 255, 255),    RGB(128, 255, 255), RGB(0, 64, 64),     RGB(51, 153, 153),
    RGB(0, 0, 128),     RGB(0, 0, 255),      RGB(128, 128, 255), RGB(0, 64, 128),    RGB(0, 128, 255),
    RGB(128, 0, 128),   RGB(255, 0, 255),    RGB(255, 128, 255), RGB(64, 0, 64),     RGB(128, 0, 255),
    RGB(153, 51, 102),  RGB(255, 0, 128),    RGB(255, 153, 204), RGB(102, 51, 0),    RGB(204, 153, 255),
};

namespace {

constexpr int kSwatch = 18, kGap = 3;

wxColour ToWx(COLORREF c) { return wxColour(GetRValue(c), GetGValue(c), GetBValue(c)); }

wxBitmap SwatchBitmap(COLORREF colour, int w, int h) {
  wxBitmap bmp(w, h, 24);
  wxMemoryDC dc(bmp);
  dc.SetPen(*wxBLACK_PEN);
  dc.SetBrush(wxBrush(ToWx(colour)));
  dc.DrawRectangle(0, 0, w, h);
  // The bitmap is taken out of the DC before it is returned, since one still selected into a DC
  // must not be used elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

// The palette: the swatches in rows of five, the button for other colours below them.
class CPalettePopup : public wxPopupTransientWindow {
 public:
  explicit CPalettePopup(QColourButton* owner) : wxPopupTransientWindow(owner, wxBORDER_SIMPLE), m_owner(owner) {
    auto* panel = new wxPanel(this);
    auto* grid = new wxGridSizer(QColourButton::kColumns, kGap, kGap);
    for (size_t i = 0; i < QColourButton::kPalette.size(); ++i) {
      const COLORREF colour = QColourButton::kPalette[i];
      auto* swatch = new wxWindow(panel, wxID_ANY, wxDefaultPosition, wxSize(kSwatch, kSwatch), wxBORDER_SIMPLE);
      swatch->SetBackgroundColour(ToWx(colour));
      swatch->Bind(wxEVT_LEFT_UP, [this, colour](wxMouseEvent&) { Take(colour); });
      grid->Add(swatch);
    }
    auto* other = new wxButton(panel, wxID_ANY,
                               QTranslator::GetTranslator()->TranslateString(L"ids_other_colours").GetString());
    other->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
      // The owner is copied to a local because Close asks for the popup's destruction, after which
      // its members must not be read; Take does the same. Closing first also takes the palette off
      // the screen before the chooser opens.
      QColourButton* owner = m_owner;
      Close();
      owner->ChooseOther();
    });
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, kGap);
    top->Add(other, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    panel->SetSizer(top);
    // The sizer sizes the panel first, then the popup takes the panel's size; the other way round
    // it would copy a size not yet worked out.
    top->Fit(panel);
    SetClientSize(panel->GetSize());
  }

 protected:
  // Closed by a click elsewhere or Esc.
  void OnDismiss() override { Destroy(); }

 private:
  // Dismiss called from code does not run OnDismiss, which wx calls when the user dismisses the
  // popup, so Destroy is called here too.
  void Close() {
    Dismiss();
    Destroy();
  }
  void Take(COLORREF colour) {
    QColourButton* owner = m_owner;
    Close();
    owner->Choose(colour);
  }

  QColourButton* m_owner;
};

}  // namespace

QColourButton::QColourButton(wxWindow* parent, wxWindowID id, COLORREF colour)
    : wxButton(parent, id, wxString(), wxDefaultPosition, wxSize(48, -1), wxBU_EXACTFIT), m_colour(colour) {
  ShowSwatch();
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenPalette(); });
}

void QColourButton::SetColour(COLORREF colour) {
  if (colour == m_colour) return;
  m_colour = colour;
  ShowSwatch();
}

void QColourButton::ShowSwatch() { SetBitmap(SwatchBitmap(m_colour, 28, 12)); }

// The event goes out even when the colour chosen equals the present one, as the early return is in
// SetColour. It is processed at once: the parent's handler already reads the new colour from
// GetColour and has finished when Choose returns.
void QColourButton::Choose(COLORREF colour) {
  SetColour(colour);
  wxCommandEvent event(EVT_COLOUR_BUTTON_CHANGED, GetId());
  event.SetEventObject(this);
  if (wxWindow* parent = GetParent()) parent->GetEventHandler()->ProcessEvent(event);
}

void QColourButton::OpenPalette() {
  auto* popup = new CPalettePopup(this);
  const wxPoint below = ClientToScreen(wxPoint(0, GetSize().y));
  // wx places a popup next to the rectangle it is given; an empty one at the button's lower left
  // corner puts the palette right below the button.
  popup->Position(below, wxSize(0, 0));
  popup->Popup();
}

bool QColourButton::ChooseOther() {
  // The chooser works on a copy, so m_colour stays as it was when it returns false.
  COLORREF colour = m_colour;
  if (!ChooseColour(colour)) return false;
  Choose(colour);
  return true;
}
