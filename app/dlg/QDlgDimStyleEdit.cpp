/*
 * Edits one dimension style with a live preview. ShowControls puts m_style into the controls; each
 * edit by the user goes through Changed to ReadControls, which writes the controls back into
 * m_style and repaints the preview from it. ReadControls is lenient because it runs while the user
 * is still typing, whereas TryOk checks widths and font strictly before the dialog may close. The
 * flag m_showing keeps the two directions apart. The dialog itself is the painter of the preview
 * canvas and of the arrow list.
 */
#include "dlg/QDlgDimStyleEdit.h"

#include <algorithm>
#include <memory>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "DC.h"
#include "GdiObjects.h"
#include "dlg/QColourButton.h"
#include "dlg/QDlgFont.h"
#include "dlg/QDlgInitValuesLine.h"
#include "dlg/TranslatedValidators.h"
#include "documents/QDocSxe.h"
#include "drawing/ObjProps.h"
#include "drawing/QDimLine.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsDraw.h"
#include "shell/IShellUi.h"
#include "shell/PrivateMessage.h"

namespace {

// The notify ids of the child panels.
constexpr int kNotifyDimLine = 1, kNotifyExtLine = 2, kNotifyFont = 3;
const Dialogs::ChildMargins kMargins{4, 18, 4, 6};

// The position in this list is the value stored in the style's m_unit, so the order must stay as
// it is.
const wchar_t* const kUnits[] = {L"mm", L"cm", L"m", L"km", L"inch", L"foot"};
// The arrow kinds' samples: the heads of items 0, 1 and 2.
const ArrowType kArrowSamples[] = {ArrowOpenBoth, ArrowTick, ArrowFilledBoth};

wxString Wx(const CString& s) { return wxString(s.GetString()); }

}  // namespace

// Draws a sample shape with two dimensions in the given style. Everything is placed in fixed
// pixels from the rectangle's corner and not scaled: from a corner at (0, 0) the shape reaches
// from (30, 10) to (230, 170) and the first dimension passes through y = 220, so a smaller
// rectangle would not hold it.
void DrawDimStylePreview(CDC* dc, const CRect& rect, const QDimStyle& style, QDocSxe* page) {
  if (!dc) return;
  CSaveDC saved(dc);
  CRect inside = rect;
  dc->FillSolidRect(&inside, RGB(255, 255, 255));
  // A lowered frame.
  dc->Draw3dRect(&inside, RGB(128, 128, 128), RGB(255, 255, 255));
  inside.DeflateRect(1, 1);
  dc->Draw3dRect(&inside, RGB(64, 64, 64), RGB(212, 208, 200));

  const int l = rect.left, t = rect.top;
  // The order of the corners matters below: points 1 and 2 are the bottom edge, 120 pixels long,
  // and points 2 and 3 the slanted edge, 80 across and 90 up.
  const POINT outline[] = {{l + 30, t + 10}, {l + 30, t + 170}, {l + 150, t + 170}, {l + 230, t + 80}, {l + 230, t + 10}};
  {
    // The inner scope ends the use of the shape's pen and brush before the dimensions are drawn.
    CSaveDC shape(dc);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush fill(RGB(0xFF, 0xFF, 0xC0));  // the colour value C0FFFF
    dc->SelectObject(&pen);
    dc->SelectObject(&fill);
    dc->Polygon(outline, 5);
    ObjProps hatch;
    hatch.m_hatchType = 1;
    QUtilsDraw::HatchPoly(dc, outline, 5, hatch, RGB(0, 0, 0), 1.0, 1.0);
  }

  // A style edited without a page (a new one) is measured as on a page at full scale;
  // without any page a dimension would show "0".
  std::unique_ptr<QDocSxe> standIn;
  // The owner is declared outside this block because the dimensions use the page until the
  // function ends.
  if (!page) {
    standIn = std::make_unique<QDocSxe>(nullptr);
    page = standIn.get();
  }
  QDimStyle shown = style;
  // Each dimension object lives only for one drawing. The override gives it the edited style
  // directly, and the label is drawn by a separate call after the lines.
  const auto dimension = [&](POINT a, POINT b, CPoint through, QDimLine::DimDirection direction) {
    QDimLine dim(CPoint(a.x, a.y), CPoint(b.x, b.y), through);
    dim.SetDocument(page);
    dim.SetStyleOverride(&shown);
    dim.SetPointC_And_Dir(QPoint(through), direction);
    dim.DrawInternal(dc, 1.0, 1.0);
    dim.Draw_Label_In_Dim_Style_Preview(dc, shown);
  };
  // The bottom edge is measured horizontally, 50 pixels below it; the slanted edge is measured
  // along its own direction, so the preview shows a label in both positions.
  dimension(outline[1], outline[2], CPoint(l + 80, t + 220), QDimLine::dir_horizontal);
  dimension(outline[2], outline[3], CPoint(l + 175, t + 215), QDimLine::dir_aligned);
}

QDlgDimStyleEdit::QDlgDimStyleEdit(wxWindow* parent) : QDlgTranslator(kTemplate, parent) {
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* middle = new wxBoxSizer(wxVERTICAL);

  // The dimension line: its pen and the arrows.
  auto* dimGroup = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_dim_line");
  // This box only marks a place: the pen panel is put over it by id further down. The same holds
  // for the boxes of the extension lines and the font.
  dimGroup->Add(new wxStaticBox(this, kIdDimLineBox, "ids_dlg_thick_color"), 0, wxEXPAND | wxALL, 4);
  m_arrows = new QListDocPreview(this, kIdArrows, wxDefaultPosition, wxSize(220, 3 * kArrowLineHeight + 6));
  m_arrows->SetLineHeight(kArrowLineHeight);
  dimGroup->Add(m_arrows, 0, wxEXPAND | wxALL, 4);
  left->Add(dimGroup, 0, wxEXPAND | wxALL, 6);

  // The extension lines.
  auto* extGroup = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_ext_line");
  extGroup->Add(new wxStaticBox(this, kIdExtLineBox, "ids_dlg_thick_color"), 0, wxEXPAND | wxALL, 4);
  m_fixedLength = new wxCheckBox(this, kIdFixedLength, "ids_fixed_len_ext_lines");
  extGroup->Add(m_fixedLength, 0, wxALL, 4);
  auto* offsetRow = new wxBoxSizer(wxHORIZONTAL);
  offsetRow->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_offset_from_origin"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_offset = new wxTextCtrl(this, kIdOffset, wxString(), wxDefaultPosition, wxSize(60, -1));
  offsetRow->Add(m_offset, 0, wxALIGN_CENTER_VERTICAL);
  m_offsetSpin = new wxSpinButton(this, kIdOffsetSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  // The position of this spin button is never used, since StepOffset works from the text. The wide
  // range only keeps both arrows active.
  m_offsetSpin->SetRange(-1000000, 1000000);
  offsetRow->Add(m_offsetSpin, 0, wxALIGN_CENTER_VERTICAL);
  extGroup->Add(offsetRow, 0, wxALL, 4);
  left->Add(extGroup, 0, wxEXPAND | wxALL, 6);

  // The label.
  middle->Add(new wxStaticBox(this, kIdFontBox, "ids_dlg_text"), 0, wxEXPAND | wxALL, 6);
  auto* positionGroup = new wxStaticBoxSizer(wxVERTICAL, this, "ids_dlg_label_position");
  const int positionIds[] = {kIdAbove, kIdOver, kIdBelow};
  const char* positionKeys[] = {"ids_dlg_label_above", "ids_dlg_label_over", "ids_dlg_label_below"};
  // The loop index is also the value of m_labelPosition: 0 above, 1 over, 2 below.
  for (int i = 0; i < 3; ++i) {
    m_position[i] = new wxRadioButton(this, positionIds[i], positionKeys[i], wxDefaultPosition, wxDefaultSize,
                                      i == 0 ? wxRB_GROUP : 0);
    positionGroup->Add(m_position[i], 0, wxALL, 3);
  }
  middle->Add(positionGroup, 0, wxEXPAND | wxALL, 6);
  auto* unitRow = new wxBoxSizer(wxHORIZONTAL);
  unitRow->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_units"), 0, wxRIGHT, 6);
  m_units = new wxListBox(this, kIdUnits, wxDefaultPosition, wxSize(100, 160));
  for (const wchar_t* unit : kUnits) m_units->Append(Wx(unit));
  unitRow->Add(m_units, 0);
  middle->Add(unitRow, 0, wxALL, 6);
  m_alignText = new wxCheckBox(this, kIdAlignText, "ids_dlg_align_text");
  middle->Add(m_alignText, 0, wxALL, 6);
  auto* placesRow = new wxBoxSizer(wxHORIZONTAL);
  placesRow->Add(new wxStaticText(this, wxID_ANY, "ids_dlg_num_dec_places"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_places = new wxTextCtrl(this, kIdPlaces, wxString(), wxDefaultPosition, wxSize(50, -1));
  placesRow->Add(m_places, 0, wxALIGN_CENTER_VERTICAL);
  m_placesSpin = new wxSpinButton(this, kIdPlacesSpin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
  placesRow->Add(m_placesSpin, 0, wxALIGN_CENTER_VERTICAL);
  middle->Add(placesRow, 0, wxALL, 6);
  m_suppressZeros = new wxCheckBox(this, kIdSuppressZeros, "ids_dlg_suppress_zeros");
  middle->Add(m_suppressZeros, 0, wxALL, 6);

  m_preview = new QCanvas(this, kIdPreview, wxDefaultPosition, wxSize(kPreviewSize, kPreviewSize));
  m_preview->SetMinSize(wxSize(kPreviewSize, kPreviewSize));
  m_preview->SetPainter(this);

  columns->Add(left, 0, wxEXPAND);
  columns->Add(middle, 0, wxEXPAND);
  columns->Add(m_preview, 0, wxALL, 10);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(columns, 1, wxEXPAND);
  auto* buttons = new wxStdDialogButtonSizer;
  auto* ok = new wxButton(this, wxID_OK, "ids_dlg_ok");
  ok->SetDefault();
  buttons->AddButton(ok);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "ids_dlg_cancel"));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizer(top);

  // The panels take the places of their group boxes.
  m_dimLine = new Dialogs::QDlgInitValuesLine;
  m_dimLine->Create(this, kIdDimLineBox, kNotifyDimLine, &kMargins);
  m_extLine = new Dialogs::QDlgInitValuesLine;
  m_extLine->Create(this, kIdExtLineBox, kNotifyExtLine, &kMargins);
  m_font = new Dialogs::QDlgFont;
  m_font->Create(this, kIdFontBox, kNotifyFont, &kMargins);
  m_arrows->SetPainter(this);
  for (int i = 0; i < 3; ++i) m_arrows->AddLine();
  // The smallest size of the dialog is taken only now, with the panels and the arrow lines in
  // place.
  GetSizer()->SetSizeHints(this);

  AttachSpinBuddy(m_placesSpin, m_places, kMinPlaces, kMaxPlaces);
  // The step is made on the text, then the event is vetoed so that the button's own position stays
  // where it is and cannot reach an end.
  m_offsetSpin->Bind(wxEVT_SPIN_UP, [this](wxSpinEvent& event) {
    StepOffset(1);
    event.Veto();
  });
  m_offsetSpin->Bind(wxEVT_SPIN_DOWN, [this](wxSpinEvent& event) {
    StepOffset(-1);
    event.Veto();
  });
  for (wxRadioButton* radio : m_position) radio->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { Changed(); });
  for (wxCheckBox* box : {m_fixedLength, m_alignText, m_suppressZeros})
    box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Changed(); });
  for (wxTextCtrl* field : {m_offset, m_places}) field->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Changed(); });
  m_arrows->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { Changed(); });
  m_units->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { Changed(); });
  // The pen and font panels report edits by private messages, told apart by their ids. Which panel
  // sent one does not matter, because ReadControls reads them all.
  Bind(EVT_PRIVATE_MESSAGE, [this](wxCommandEvent& event) {
    if (event.GetId() == Dialogs::QDlgInitValuesLine::kMsgChanged || event.GetId() == Dialogs::QDlgFont::kMsgChanged)
      Changed();
  });
  // The event is not skipped, so the standard OK handling of the dialog does not run and a refused
  // value keeps the dialog open.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (TryOk()) EndModal(wxID_OK);
  }, wxID_OK);
}

// The child windows are destroyed after this body, by the base class, so they must stop calling a
// painter that is already going away.
QDlgDimStyleEdit::~QDlgDimStyleEdit() {
  m_preview->SetPainter(nullptr);
  m_arrows->SetPainter(nullptr);
}

bool QDlgDimStyleEdit::OnInitDialog() {
  const bool ok = QDlgTranslator::OnInitDialog();
  SetTitle(Wx(QTranslator::GetTranslator()->TranslateString(L"ids_page_dim_style") + L" (" + m_style.m_name + L")"));
  ShowControls();
  return ok;
}

void QDlgDimStyleEdit::ShowControls() {
  // While the flag is set Changed returns at once. Otherwise an event from the first setter could
  // read controls that are not yet filled and overwrite the rest of m_style.
  m_showing = true;
  m_dimLine->SetWidthAndColor(m_style.m_dimLine.m_width, m_style.m_dimLine.m_color);
  m_extLine->SetWidthAndColor(m_style.m_extLine.m_width, m_style.m_extLine.m_color);
  m_font->SetFont(m_style.m_font);
  m_fixedLength->SetValue(m_style.m_fixedLengthExtLines);
  m_alignText->SetValue(m_style.m_alignText);
  m_suppressZeros->SetValue(m_style.m_suppressZeros);
  // An arrow kind outside the list leaves the selection as it is, and with no selection
  // ReadControls keeps the stored value.
  if (m_style.m_arrow >= 0 && m_style.m_arrow < m_arrows->GetLineCount()) m_arrows->SetSelection(m_style.m_arrow);
  // A position out of range is shown as the nearest one: 5 checks the third button, and the next
  // read stores 2.
  const int position = std::clamp(m_style.m_labelPosition, 0, 2);
  m_position[position]->SetValue(true);
  // ChangeValue sets the text without an event, unlike the SetValue used in StepOffset.
  m_offset->ChangeValue(Wx(QUtilsConvert::FormatPositionDecimal(m_style.m_offsetFromOrigin)));
  if (m_style.m_unit >= 0 && m_style.m_unit < static_cast<int>(m_units->GetCount())) m_units->SetSelection(m_style.m_unit);
  m_places->ChangeValue(wxString::Format("%d", m_style.m_numDigits));
  m_showing = false;
  m_preview->Refresh();
}

// Turns the text into tenths from 0 to kMaxOffsetTenths and never fails, so it can run on
// half-typed input.
int QDlgDimStyleEdit::ReadOffsetTenths(const CString& text) {
  int tenths = 0;
  if (!QUtilsConvert::DecimalText2Tenths(text, tenths)) {
    // Not a plain decimal: what a number reader makes of it, within the range.
    const double value = QUtilsConvert::String2Double(text);
    // The result starts at the limit and takes the product only when that is smaller, so a huge
    // number is never cast to int. The cast drops further decimals: 0.57 gives 5.7 and, below the
    // limit, becomes 5. Zero, negative and unreadable input gives 0.
    tenths = value > 0 ? kMaxOffsetTenths : 0;
    if (value > 0 && value * 10 < kMaxOffsetTenths) tenths = static_cast<int>(value * 10);
  }
  return std::clamp(tenths, 0, kMaxOffsetTenths);
}

int QDlgDimStyleEdit::ReadPlaces(const CString& text) {
  int places = 0;
  if (!QIntValidator::Parse(text, places)) {
    // A number too large for int is as many as there can be.
    CString trimmed = text;
    trimmed.Trim();
    // SpanIncluding returns the leading digits, which equal the whole text only when nothing else
    // is in it. So "99999999999", too large for int, gives kMaxPlaces, while an empty text gives
    // kMinPlaces.
    places = !trimmed.IsEmpty() && trimmed.SpanIncluding(L"0123456789") == trimmed ? kMaxPlaces : kMinPlaces;
  }
  return std::clamp(places, kMinPlaces, kMaxPlaces);
}

// Takes over what is usable without any message. A width that is not a number or is out of range
// leaves the style's former width, while offset and decimal places are brought into their ranges.
void QDlgDimStyleEdit::ReadControls() {
  int width = 0;
  if (QIntValidator::Parse(CString(m_dimLine->GetWidthField()->GetValue().wc_str()), width) &&
      width >= Dialogs::QDlgInitValuesLine::kMinWidth && width <= Dialogs::QDlgInitValuesLine::kMaxWidth)
    m_style.m_dimLine.m_width = width;
  m_style.m_dimLine.m_color = m_dimLine->GetColourButton()->GetColour();
  if (QIntValidator::Parse(CString(m_extLine->GetWidthField()->GetValue().wc_str()), width) &&
      width >= Dialogs::QDlgInitValuesLine::kMinWidth && width <= Dialogs::QDlgInitValuesLine::kMaxWidth)
    m_style.m_extLine.m_width = width;
  m_style.m_extLine.m_color = m_extLine->GetColourButton()->GetColour();
  m_font->GetFont(m_style.m_font);  // an unreadable font leaves the style's
  m_style.m_fixedLengthExtLines = m_fixedLength->GetValue();
  m_style.m_alignText = m_alignText->GetValue();
  // No selection is -1, which must not reach the style; the units below are treated alike.
  if (m_arrows->GetSelection() >= 0) m_style.m_arrow = m_arrows->GetSelection();
  for (int i = 0; i < 3; ++i)
    if (m_position[i]->GetValue()) m_style.m_labelPosition = i;
  m_style.m_offsetFromOrigin = ReadOffsetTenths(CString(m_offset->GetValue().wc_str()));
  if (m_units->GetSelection() >= 0) m_style.m_unit = m_units->GetSelection();
  m_style.m_numDigits = ReadPlaces(CString(m_places->GetValue().wc_str()));
  m_style.m_suppressZeros = m_suppressZeros->GetValue();
  m_preview->Refresh();
}

// The strict counterpart of ReadControls: nothing is read into the style until both widths and the
// font are accepted.
bool QDlgDimStyleEdit::TryOk() {
  int width = 0;
  COLORREF colour = 0;
  // The widths with their range messages; the focus goes to a refused one.
  if (!m_dimLine->GetWidthAndColor(width, colour) || !m_extLine->GetWidthAndColor(width, colour)) return false;
  // The font is read into a copy so that a failed attempt cannot alter the style.
  EFont font = m_style.m_font;
  if (!m_font->GetFont(font)) {
    ShellUi().MessageBox(QTranslator::GetTranslator()->TranslateString(L"ids_wrong_font"), MB_OK | MB_ICONWARNING);
    return false;
  }
  ReadControls();
  // What was typed beyond the spins is shown as it was taken.
  ShowControls();
  return true;
}

void QDlgDimStyleEdit::Changed() {
  if (m_showing) return;
  ReadControls();
}

// Steps from the text as it stands, so a typed number is the starting point; at 0 a step down
// stays at 0.
void QDlgDimStyleEdit::StepOffset(int step) {
  const int tenths = std::clamp(ReadOffsetTenths(CString(m_offset->GetValue().wc_str())) + step, 0, kMaxOffsetTenths);
  // SetValue sends a text event, and through Changed this updates the style and the preview.
  m_offset->SetValue(Wx(QUtilsConvert::FormatPositionDecimal(tenths)));
}

// Draws one line of the arrow list as a short dimension line. An index without a sample draws
// nothing.
void QDlgDimStyleEdit::DrawPreviewItem(int index, CDC* dc, const CRect& rect) {
  if (!dc || index < 0 || index >= 3) return;
  CRect r = rect;
  dc->FillSolidRect(&r, RGB(255, 255, 255));
  CSaveDC saved(dc);
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush fill(RGB(0, 0, 0));
  dc->SelectObject(&pen);
  dc->SelectObject(&fill);
  // The line runs through the middle of the row, 2 pixels in from each side: a row 220 wide and 20
  // high gives (2, 10) to (218, 10).
  const int y = (r.top + r.bottom) / 2;
  const CPoint a(r.left + 2, y), b(r.right - 2, y);
  dc->MoveTo(a);
  dc->LineTo(b);
  // The heads are drawn one end at a time, with the two points exchanged in the second call.
  QUtilsDraw::SipkaWithoutStem(dc, kArrowSamples[index], a, b, RGB(0, 0, 0), true, 0.3, 0.3, 1.0, 1.0);
  QUtilsDraw::SipkaWithoutStem(dc, kArrowSamples[index], b, a, RGB(0, 0, 0), false, 0.3, 0.3, 1.0, 1.0);
}

// Draws from m_style and not from the controls, so a Refresh after ReadControls is enough to show
// an edit. The page may be null.
void QDlgDimStyleEdit::Paint(CDC* dc, const CRect& client) { DrawDimStylePreview(dc, client, m_style, m_page); }
