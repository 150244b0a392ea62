/*
 * Builds a page with one font chooser per role beside a canvas that draws sample texts in the
 * chosen fonts. OnInitDialog passes m_fonts to the choosers. After that, each change message makes
 * OnChooserChanged read every chooser back into m_fonts, set m_valid and refresh the canvas. The
 * canvas calls Paint, which hands the current fonts to the static DrawSample. The group boxes must
 * exist before the choosers, because a chooser looks up its box by control id.
 */
#include "dlg/CFontPage.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "DC.h"
#include "GdiObjects.h"
#include "dlg/QDlgFont.h"
#include "foundation/QLogger.h"
#include "shell/PrivateMessage.h"

namespace Dialogs {

const wchar_t* const CFontPage::kCaptions[kRoles] = {
    L"ids_dlg_font_letterings", L"ids_dlg_font_texts",      L"ids_dlg_font_refs",    L"ids_dlg_font_types",
    L"ids_dlg_font_cross_refs", L"ids_dlg_font_outlets",   L"ids_dlg_font_reports", L"ids_dlg_font_wire_names"};

namespace {

const wchar_t kLogSource[] = L"FontPage";

// Where each sample text stands: offsets from the sample's top-left corner, and whether
// the text starts at its point or ends there.
struct SampleText {
  // DrawSample puts the translated sample word here when this is null.
  const wchar_t* text;  // null: the sample word
  int role;
  int x, y;
  bool left;
};
constexpr SampleText kSamples[] = {
    {nullptr, 0, 20, 30, true},    {L"text", 1, 20, 100, true},   {L"R10", 2, 150, 155, false},
    {L"150k", 3, 150, 175, false}, {L"11", 5, 170, 135, false},   {L"12", 5, 170, 195, false},
    {L"-K5/1.C3", 4, 50, 270, true}, {L"report", 6, 100, 400, false}, {L"123", 7, 100, 340, false},
};

// The text on one line, vertically centred on the point, starting or ending there.
void DrawSampleText(CDC* dc, const EFont& font, const CString& text, const CPoint& at, bool left) {
  LOGFONTW lf = font.GetLogFont();
  // MulDiv rounds to the nearest integer and keeps the sign, so a height of -40 becomes -19 (40 *
  // 120 / 254 is 18.9).
  lf.lfHeight = MulDiv(lf.lfHeight, 120, 254);
  CFont cfont;
  cfont.CreateFontIndirect(&lf);
  CFont* old = dc->SelectObject(&cfont);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(font.GetColor());
  constexpr int kReach = 2000;
  // The point becomes the middle of one vertical edge of a large rectangle, so DrawText does the
  // aligning. "R10" at (150, 155) ends there: its rectangle runs from x -1850 to 150 and from y
  // -1845 to 2155, whose centre is 155.
  CRect r = left ? CRect(at.x, at.y - kReach, at.x + kReach, at.y + kReach)
                 : CRect(at.x - kReach, at.y - kReach, at.x, at.y + kReach);
  dc->DrawText(text, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP | (left ? DT_LEFT : DT_RIGHT));
  // The context must let go of cfont before it is destroyed at the end of this function.
  dc->SelectObject(old);
}

}  // namespace

CFontPage::CFontPage(wxWindow* parent, void*) : QPPageTranslator(kTemplate, parent, "ids_opt_document::ids_dlg_fonts") {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* choosers = new wxBoxSizer(wxVERTICAL);
  for (int role = 0; role < kRoles; ++role)
    choosers->Add(new wxStaticBox(this, kPlaceholders[role], kCaptions[role]), 0, wxEXPAND | wxBOTTOM, 2);
  columns->Add(choosers, 1, wxEXPAND | wxALL, 6);
  m_canvas = new QCanvas(this, kIdCanvas, wxDefaultPosition, wxSize(kSampleWidth, kSampleHeight));
  m_canvas->SetMinSize(wxSize(kSampleWidth, kSampleHeight));
  m_canvas->SetPainter(this);
  columns->Add(m_canvas, 0, wxALL, 6);
  SetSizer(columns);

  // The top margin is the largest so that the box's caption stays clear of the chooser. A chooser
  // of 200 by 50 needs a box of at least 208 by 74.
  const ChildMargins margins{4, 18, 4, 6};
  for (int role = 0; role < kRoles; ++role) {
    auto* chooser = new QDlgFont;
    chooser->Create(this, kPlaceholders[role], kNotifyId, &margins);
    m_choosers[static_cast<size_t>(role)] = chooser;
  }
  // The choosers share one notify id, so the message does not tell which of them changed.
  Bind(EVT_PRIVATE_MESSAGE, &CFontPage::OnChooserChanged, this, QDlgFont::kMsgChanged);
}

CFontPage::~CFontPage() {
  // The canvas may still be asked to paint while the page goes.
  if (m_canvas) m_canvas->SetPainter(nullptr);
}

bool CFontPage::OnInitDialog() {
  const bool ok = QPPageTranslator::OnInitDialog();
  m_sampleWord = TranslateString(L"ids_lettering");
  for (int role = 0; role < kRoles; ++role) m_choosers[static_cast<size_t>(role)]->SetFont(m_fonts[static_cast<size_t>(role)]);
  m_valid = true;
  m_canvas->Refresh();
  return ok;
}

void CFontPage::OnChooserChanged(wxCommandEvent&) {
  m_valid = true;
  for (int role = 0; role < kRoles; ++role) {
    // One unreadable chooser makes the page invalid, but the loop goes on so that the others are
    // still read.
    if (m_choosers[static_cast<size_t>(role)]->GetFont(m_fonts[static_cast<size_t>(role)])) continue;
    m_valid = false;
    QLogger::Log(10, CString(), kLogSource, __LINE__, QLogger::GetProductVersion());
  }
  m_canvas->Refresh();
}

void CFontPage::Paint(CDC* dc, const CRect& client) { DrawSample(dc, client, m_fonts, m_sampleWord); }

void CFontPage::DrawSample(CDC* dc, const CRect& rc, const std::array<EFont, kRoles>& fonts,
                           const CString& sampleWord) {
  // The frame inside the rectangle, as the screen's own rectangles are drawn.
  dc->Rectangle(rc.left, rc.top, rc.right - 1, rc.bottom - 1);
  for (const SampleText& s : kSamples)
    DrawSampleText(dc, fonts[static_cast<size_t>(s.role)], s.text ? CString(s.text) : sampleWord,
                   CPoint(rc.left + s.x, rc.top + s.y), s.left);
  // A resistor at its fixed place, with its leads.
  dc->MoveTo(180, 140);
  dc->LineTo(180, 152);
  dc->MoveTo(174, 152);
  dc->LineTo(186, 152);
  dc->LineTo(186, 182);
  dc->LineTo(174, 182);
  dc->LineTo(174, 152);
  dc->MoveTo(180, 182);
  dc->LineTo(180, 190);
  // The wire that "123" names.
  dc->MoveTo(rc.left + 20, rc.top + 340);
  dc->LineTo(rc.right - 20, rc.top + 340);
}

}  // namespace Dialogs
