/*
 * Builds a row of font controls and converts between them and an EFont. SetFont pushes a font into
 * the controls and the style members, and GetFont reads it back; SizeText and ReadSize translate
 * between tenths of a point and the text of the size box. BuildControls has to run first, because
 * both directions use the control pointers it sets. User input in the controls ends in Changed,
 * which tells the parent.
 */
#include "dlg/QDlgFont.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "dlg/QColourButton.h"
#include "drawing/EFont.h"
#include "foundation/QUtilsConvert.h"
#include "shell/QFontsCache.h"

namespace Dialogs {

namespace {

wxString Wx(const CString& s) { return wxString(s.GetString()); }

// The largest size held: the largest whole size with a half point.
constexpr double kMaxPoints = 720.5;

}  // namespace

CString QDlgFont::SizeText(int tenths) {
  if (tenths == 0) return CString();
  // Whole sizes without their tenth; a half size with the user's decimal separator.
  return tenths % 10 == 0 ? FormatString(L"%d", tenths / 10) : QUtilsConvert::TenthsShown(tenths);
}

bool QDlgFont::ReadSize(const CString& text, int& tenths) {
  if (text.IsEmpty() || !QUtilsConvert::IsValidFontSize(text)) return false;
  CString t = text;
  // The text was checked as typed; the comma becomes a point afterwards, so "10,5" and "10.5" both
  // give 105.
  t.Replace(L',', L'.');
  const double points = QUtilsConvert::String2Double(t);
  // Only whole sizes are held to 4 ... 720; a half size beyond them would overflow.
  if (points > kMaxPoints) return false;
  // The cast cuts off decimals, which loses nothing for whole and half sizes: 10.5 * 10 is 105.
  tenths = static_cast<int>(points * 10);
  return true;
}

void QDlgFont::BuildControls() {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_face = new wxChoice(this, kIdFace, wxDefaultPosition, wxSize(170, -1), 0, nullptr, wxCB_SORT);
  // Freeze holds back redrawing while the possibly long list of names is added.
  m_face->Freeze();
  wxArrayString faces;
  for (const CString& name : QFontsCache::GetFontNames()) faces.Add(Wx(name));
  m_face->Append(faces);
  m_face->Thaw();
  row->Add(m_face, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);

  wxArrayString sizes;
  for (int s : kSizes) sizes.Add(wxString::Format("%d", s));
  m_size = new wxComboBox(this, kIdSize, wxString(), wxDefaultPosition, wxSize(90, -1), sizes, wxCB_DROPDOWN);
  row->Add(m_size, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);

  // The handler keeps a reference to member after this lambda has returned, so it must be given
  // fields of the dialog, not locals.
  auto style = [this, row](int id, const char* caption, bool& member) {
    auto* button = new wxToggleButton(this, id, caption, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    row->Add(button, 0, wxALIGN_CENTER_VERTICAL);
    button->Bind(wxEVT_TOGGLEBUTTON, [this, &member, button](wxCommandEvent&) {
      // The member decides: it flips and the button is set from it, so the two cannot drift apart.
      member = !member;
      button->SetValue(member);
      Changed();
    });
    return button;
  };
  m_boldButton = style(kIdBold, "B", m_bold);
  m_italButton = style(kIdItal, "I", m_ital);
  m_underButton = style(kIdUnder, "U", m_under);
  m_colourButton = new QColourButton(this, kIdColour, m_colour);
  row->Add(m_colourButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
  SetSizer(row);

  m_face->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { Changed(); });
  // Typing raises the text event; a pick from the list may raise both, so the parent can be told
  // twice about one choice.
  m_size->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { Changed(); });
  m_size->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Changed(); });
  Bind(EVT_COLOUR_BUTTON_CHANGED, [this](wxCommandEvent&) {
    m_colour = m_colourButton->GetColour();
    Changed();
  }, kIdColour);
}

void QDlgFont::SetFont(const EFont& font) {
  const wxString face = Wx(font.GetFaceName());
  // The search ignores case. A font without a face name clears the selection, and GetFont then
  // returns false until a face is chosen.
  int index = face.empty() ? wxNOT_FOUND : m_face->FindString(face, false);
  if (index == wxNOT_FOUND && !face.empty()) index = m_face->Append(face);
  m_face->SetSelection(index);

  const wxString size = Wx(SizeText(font.GetSize()));
  const int entry = size.empty() ? wxNOT_FOUND : m_size->FindString(size, true);
  if (entry != wxNOT_FOUND) m_size->SetSelection(entry);
  // Sets sizes that are not in the list too, such as 10.5. ChangeValue raises no text event, so
  // showing a font is not taken for typing.
  m_size->ChangeValue(size);

  m_bold = font.GetBold();
  m_ital = font.GetItal();
  m_under = font.GetUnder();
  m_colour = font.GetColor();
  m_colourButton->SetColour(m_colour);
  m_boldButton->SetValue(m_bold);
  m_italButton->SetValue(m_ital);
  m_underButton->SetValue(m_under);
}

bool QDlgFont::GetFont(EFont& font) const {
  // Face and size are both checked before the first setter runs; that order keeps the font whole
  // on failure.
  const int face = m_face->GetSelection();
  if (face == wxNOT_FOUND) return false;
  int tenths = 0;
  if (!ReadSize(CString(m_size->GetValue().wc_str()), tenths)) return false;
  font.SetFaceName(CString(m_face->GetString(static_cast<unsigned>(face)).wc_str()));
  font.SetSize(tenths);
  font.SetItal(m_ital);
  font.SetBold(m_bold);
  font.SetUnder(m_under);
  font.SetColor(m_colourButton->GetColour());
  return true;
}

}  // namespace Dialogs
