/*
 * Implements the text a user places freely: it is built from a box or from its element, turned,
 * scaled, shown in the property panel and written back. Both constructors end in Init, which sets
 * the common state. The angle is kept in tenths of a degree, and the box stays unturned, so
 * turning changes the angle and at most shifts the box. Saving stores the pivot rather than the
 * box, and a text read back starts with an empty box there.
 */
#include "drawing/QFreeText.h"

#include <cstdlib>

#include "DC.h"
#include "GdiObjects.h"
#include "KeyState.h"
#include "Markup.h"
#include "drawing/IPropertyChanger.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QLogger.h"
#include "foundation/QNumber.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsMath.h"

const wchar_t* const QFreeText::kLogSource = L"..\\common\\QFreeText";

namespace {

const wchar_t* const kElemText = L"text";
const wchar_t* const kAttrX = L"x";
const wchar_t* const kAttrY = L"y";
const wchar_t* const kAttrAngle = L"a";
const wchar_t* const kAttrTurns = L"t";
const wchar_t* const kAttrFont = L"f";
const wchar_t* const kAttrHeading = L"l";
const wchar_t* const kAttrTurnWithSymbol = L"tws";
const wchar_t* const kAttrAlignment = L"al";
const wchar_t* const kAttrLink = L"link";

constexpr int kRotationHandleDistance = 100;
constexpr int kRotationStep = 150;  // 15 degrees
constexpr COLORREF kRotationHandleColor = 0x00FF00;
constexpr int kLabelLength = 15;

void LogFree(int line, const CString& text = CString()) {
  QLogger::Log(10, text, QFreeText::kLogSource, line, QLogger::GetProductVersion());
}

}  // namespace

// The turns are converted first because Init takes tenths of a degree.
QFreeText::QFreeText(const CRect& rect, const CString& text, unsigned kind, int turns, const EFont* font,
                     int turnWithSymbol) {
  Init(rect, text, kind, QUtilsConvert::Turns2Angle(turns), font, turnWithSymbol);
}

// Without a reader the values set here stand: an empty normal text at the origin that turns with
// its symbol.
QFreeText::QFreeText(CMarkup* reader) {
  CString text;
  int x = 0, y = 0, angle = 0;
  EFont font;
  unsigned kind = 1;
  int turnWithSymbol = 1;
  if (reader) {
    text = QUtilsConvert::DecodeHtml(reader->GetData());
    x = QUtilsConvert::String2IntCoordinate(reader->GetAttrib(kAttrX));
    y = QUtilsConvert::String2IntCoordinate(reader->GetAttrib(kAttrY));
    const CString turns = reader->GetAttrib(kAttrTurns);
    const CString tenths = reader->GetAttrib(kAttrAngle);
    // The older attribute in turns wins when both are present; with neither, the angle stays 0.
    if (!turns.IsEmpty())
      angle = QUtilsConvert::Turns2Angle(QUtilsConvert::String2Int(turns));
    else if (!tenths.IsEmpty())
      angle = QUtilsConvert::String2Int(tenths);
    font = EFont::String2Efont(reader->GetAttrib(kAttrFont), 1);
    // The mere presence of a non-empty value makes a heading, whatever it says, while the next
    // attribute switches turning off only when it is exactly "0".
    kind = reader->GetAttrib(kAttrHeading).IsEmpty() ? 1u : 0u;
    turnWithSymbol = reader->GetAttrib(kAttrTurnWithSymbol) == L"0" ? 0 : 1;
  }
  Init(CRect(x, y, x, y), text, kind, angle, &font, turnWithSymbol);
  if (reader) {
    // Alignment must be read after Init, which sets it to centred. An element without "al" gives
    // 0, in step with the writer, which leaves 0 out.
    m_zarovnani = QUtilsConvert::String2Int(reader->GetAttrib(kAttrAlignment));
    m_link = QUtilsConvert::DecodeHtml(reader->GetAttrib(kAttrLink));
  }
}

QFreeText::~QFreeText() = default;

// Stores the angle as given, without normalizing it. An unexpected kind is logged but still used,
// and a null font leaves m_font as it was constructed.
void QFreeText::Init(const CRect& rect, const CString& text, unsigned kind, int angle, const EFont* font,
                     int turnWithSymbol) {
  m_position = FrFrect(rect);
  m_flags = 0;
  SetVisible(true);
  m_nShape = shapeText;
  m_objType = objText;
  m_text = text;
  m_zarovnani = ALIGN_CENTER;
  SetDruhPisma(kind);
  m_angle = angle;
  if (font) {
    if (kind != 0 && kind != 1) LogFree(__LINE__, FormatString(L"%u", kind));
    m_font = *font;
  } else {
    LogFree(__LINE__);
  }
  m_bTurnWithSymbol = turnWithSymbol;
}

// ---- the rotation handle

int QFreeText::GetHandleCount(int) const { return 1; }

// The number is ignored, as there is one handle. With the top edge at 250 it stands at y = 150,
// whatever the text's angle.
CPoint QFreeText::GetHandle(int) {
  const CRect r = GetPosition();
  return CPoint(m_position.CenterPoint().x, r.top - kRotationHandleDistance);
}

CursorKind QFreeText::GetHandleCursor(int) { return CursorKind::Rotate; }

CursorKind QFreeText::GetHoveredCursor() { return HasLink() ? CursorKind::Hand : CText::GetHoveredCursor(); }

// The quarter turn is added because the handle stands above the centre, not beside it, when the
// angle is 0. With Shift up, 1070 tenths snaps to 1050. Normalizing comes last, since both the
// addition and the rounding can leave the normal range.
void QFreeText::MoveHandleTo(int&, CPoint p, int) {
  int angle = QUtilsMath::GetAngleTenths(p, m_position.CenterPoint()) + 900;
  if (!IsKeyHeld(VK_SHIFT)) angle = QUtilsMath::RoundAngle(angle, kRotationStep);
  QUtilsMath::NormalizeAngle(angle);
  m_angle = angle;
}

void QFreeText::DrawTracker(CDC* dc, TrackerState state) {
  CText::DrawTracker(dc, state);
  if (!dc || state == trackNormal || state < trackNormal || state > trackActive) return;
  // Saved before PrepareFormForDraw changes the context, so that RestoreDC at the end undoes all
  // of it.
  const int saved = dc->SaveDC();
  PrepareFormForDraw(dc, 1.0, 1.0, 0);
  POINT pixels[2] = {{0, 0}, {3, 3}};
  dc->DPtoLP(pixels, 2);
  const int r = std::abs(pixels[1].x - pixels[0].x);
  const CPoint h = GetHandle(1);
  CBrush green(kRotationHandleColor);
  CBrush* oldBrush = dc->SelectObject(&green);
  // Width 0 gives a pen one pixel wide at any scale.
  CPen pen(PS_SOLID, 0, kRotationHandleColor);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->Ellipse(h.x - r, h.y - r, h.x + r, h.y + r);
  // The old pen and brush go back before the local ones are destroyed, because GDI does not delete
  // an object that is still selected.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
  Draw_Dotted_Line_To_9thHandle(dc);
  dc->RestoreDC(saved);
}

// ---- properties

bool QFreeText::Search(const CString& what, CString& found) { return CDrawObj::Search(what, found); }

// The angle arrives in tenths, so "450" means 45 degrees. A new link does not alter the drawing
// and needs no Invalidate.
void QFreeText::ChangeProperty(PropertyType id, const CString& value, bool&, int) {
  if (id == PROP_ROTATION_ANGLE) {
    int angle = QUtilsConvert::String2Int(value);
    QUtilsMath::NormalizeAngle(angle);
    m_angle = angle;
    Invalidate();
  } else if (id == PROP_LINK) {
    m_link = value;
  }
}

// Trimming follows the cut, so a space left at the cut goes too: "Main feed pump 2" is cut to
// "Main feed pump " and shown as "Main feed pump".
CString QFreeText::GetLabelForListOfObjects() {
  CString label = GetText().Left(kLabelLength);
  label.TrimRight();
  return label;
}

// The rows must lie between BeginRegistration and EndRegistration. The angle is shown in tenths,
// the unit ChangeProperty expects back.
void QFreeText::RegisterProps(IPropertyChanger* pc) {
  if (!pc || !pc->IsActive()) return;
  pc->BeginRegistration(0);
  pc->AddText(this, PROP_TEXT, GetText());
  pc->AddText(this, PROP_TURN_WITH_SYMBOL, Bool2String(m_bTurnWithSymbol));
  const QPoint centre = m_position.GetCenterPoint();
  pc->AddNumber(this, PROP_CENTER_X, centre.x);
  pc->AddNumber(this, PROP_CENTER_Y, centre.y);
  pc->AddText(this, PROP_ROTATION_ANGLE, FormatString(L"%d", m_angle));
  pc->AddText(this, PROP_LINK, m_link);
  pc->AddVerb(this, PROP_VERB_LINK_TARGET);
  pc->EndRegistration();
}

// Gives the farthest edge on each axis from the origin, not the width and height: a box from -30
// to 50 across and -10 to 20 down gives 50 by 20.
CSize QFreeText::GetSize() {
  CRect r = GetPosition();
  // Two 45-degree turns make the quarter turn. At other angles the unturned box is measured.
  if (m_angle == 900 || m_angle == -900) TurnRect(r, 2);
  return CSize(std::max(std::abs(r.left), std::abs(r.right)), std::max(std::abs(r.top), std::abs(r.bottom)));
}

// The font decides first; if it refuses the factor the box keeps its size, so the two never drift
// apart.
void QFreeText::Resize(double factor) {
  if (m_font.Resize(factor)) ResizePosition(factor);
}

// ---- the element "text"

void QFreeText::SaveToXml(CMarkup* writer) const {
  // A text that has been emptied is not written, so it is gone after the next load.
  if (!writer || m_text.IsEmpty()) return;
  const unsigned kind = GetDruhPisma();
  if (kind == 2 || kind == 3) LogFree(__LINE__);
  SaveTextToXml(writer, static_cast<int>(kind), m_text, GetPivot(), m_angle, m_font.ToString(), m_bTurnWithSymbol,
                m_zarovnani, m_link);
}

// Attributes are left out where the reading constructor would assume the same value, so a change
// of default on one side needs the same change on the other. The angle is always written in
// tenths, never in turns.
void QFreeText::SaveTextToXml(CMarkup* writer, int kind, const CString& text, const CPoint& position, int angle,
                              const CString& font, int turnWithSymbol, int alignment, const CString& link) {
  if (!writer) return;
  if (kind == 2 || kind == 3) LogFree(__LINE__);
  writer->AddElem(kElemText, QUtilsConvert::EncodeHtml(text));
  writer->SetAttrib(kAttrX, position.x);
  writer->SetAttrib(kAttrY, position.y);
  if (angle != 0) writer->SetAttrib(kAttrAngle, angle);
  writer->SetAttrib(kAttrFont, font);
  if (kind == 0) writer->SetAttrib(kAttrHeading, L"1");
  if (!turnWithSymbol) writer->SetAttrib(kAttrTurnWithSymbol, 0);
  if (alignment != 0) writer->SetAttrib(kAttrAlignment, alignment);
  if (!link.IsEmpty()) writer->SetAttrib(kAttrLink, QUtilsConvert::EncodeHtml(link));
}

// The box is only shifted by the pivot's movement; the turn itself goes into the angle. Degrees
// become tenths: a text at 300 turned by 90 ends at 1200 before normalizing.
void QFreeText::TurnAbout(CPoint centre, int degrees) {
  const CPoint pivot = GetPivot();
  const CPoint turned = QUtilsMath::RotatePoint(centre, degrees, pivot);
  MoveBy(CSize(turned.x - pivot.x, turned.y - pivot.y));
  if (!CanRotate()) return;
  int angle = GetAngle() + degrees * 10;
  QUtilsMath::NormalizeAngle(angle);
  SetAngle(angle);
}
