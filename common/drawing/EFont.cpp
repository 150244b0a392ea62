/*
 * Keeps a drawing font's fields and its platform description in step, converts the font to text
 * and back, and selects it into a device context. The setters here write both a field and its
 * counterpart in m_logFont, because drawing reads only m_logFont and m_color. Parsing, resizing
 * and the Format functions therefore go through the setters; a direct assignment to m_size or
 * m_bold would not show on the screen.
 */
#include "drawing/EFont.h"

#include <iterator>

#include "DC.h"
#include "foundation/PublicFunctions.h"
#include "documents/QFontCollection.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsMath.h"

namespace {

const wchar_t* const kSource = L"..\\common\\EFont";

// The text before the next ",", removed from the text with its comma; when no comma
// follows, an empty token and the text stays as it is.
CString NextToken(CString& text) {
  const int comma = text.Find(L',');
  if (comma < 0) return CString();
  CString token = text.Left(comma);
  text = text.Mid(comma + 1);
  return token;
}

}  // namespace

EFont::EFont() {
  m_logFont.lfHeight = FontSize2FontHeit(m_size);
  m_logFont.lfCharSet = DEFAULT_CHARSET;
}

void EFont::SetSize(int size) {
  m_size = size;
  m_logFont.lfHeight = FontSize2FontHeit(size);
}

void EFont::SetBold(bool bold) {
  m_bold = bold;
  m_logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
}

void EFont::SetItal(bool ital) {
  m_ital = ital;
  m_logFont.lfItalic = ital ? 1 : 0;
}

void EFont::SetUnder(bool under) {
  m_under = under;
  m_logFont.lfUnderline = under ? 1 : 0;
}

void EFont::SetFaceName(const CString& face) {
  m_faceName = face;
  SetLogFontFace(m_logFont, face);  // at most 31 characters fit
}

// The result 1 means the value was accepted, not that it differs from the one before.
int EFont::FormatColor(COLORREF color) {
  SetColor(color);
  return 1;
}

int EFont::FormatSize(int size) {
  if (size == 0) return 0;
  SetSize(size);
  return 1;
}

int EFont::FormatBold(bool bold) {
  SetBold(bold);
  return 1;
}

int EFont::FormatItal(bool italic) {
  SetItal(italic);
  return 1;
}

int EFont::FormatUnder(bool underline) {
  SetUnder(underline);
  return 1;
}

int EFont::FormatFaceName(const CString& face) {
  if (face.IsEmpty()) return 0;
  SetFaceName(face);
  return 1;
}

// Field order and commas must match String2Efont, and the face name must hold no comma. A bold
// font of size 70 in black gives "70,1,0,0,DejaVu Sans,000000".
CString EFont::ToString() const {
  CString s;
  s.Format(L"%i,%i,%i,%i,%s,%s", m_size, m_bold ? 1 : 0, m_ital ? 1 : 0, m_under ? 1 : 0,
           m_faceName.GetString(), QUtilsConvert::Color2String(m_color).GetString());
  return s;
}

EFont EFont::String2Efont(CString text, int /*form*/) {
  EFont f;
  // Each call cuts one field off the front of text, so these statements must stay in the written
  // order.
  f.SetSize(QUtilsConvert::String2Int(NextToken(text)));
  f.SetBold(QUtilsConvert::String2Int(NextToken(text)) != 0);
  f.SetItal(QUtilsConvert::String2Int(NextToken(text)) != 0);
  f.SetUnder(QUtilsConvert::String2Int(NextToken(text)) != 0);
  CString face = NextToken(text);
  // On Windows a leading "@" selects the variant of a face for vertical writing; the plain face is
  // kept.
  if (face.GetLength() > 0 && face[0] == L'@') face = face.Mid(1);
  f.SetFaceName(face);
  // Five fields are gone by now, so what is left of text is the colour.
  f.SetColor(QUtilsConvert::String2Color(text));
  return f;
}

bool EFont::Resize(double f) {
  // Size 70 times 1.5 gives 105; 70 times 0.05 rounds to 4 and is refused.
  const int n = QUtilsMath::Round(m_size * f);
  if (n < 5) return false;
  SetSize(n);
  return true;
}

// The caller selects the returned font back when done. The former text colour is not returned, so
// a caller that needs it must save it first.
CFont* EFont::SelectIntoDc(CDC* dc) const {
  if (!dc) return nullptr;
  // The device context shares the font's description while it is selected, so the
  // font object itself need not outlive this call.
  CFont font;
  font.CreateFontIndirect(&m_logFont);
  CFont* previous = dc->SelectObject(&font);
  dc->SetTextColor(m_color);
  return previous;
}

EFont EFont::GetEfontNapis(int kind) {
  // The index in this array is the kind number, so the order must stay.
  static const wchar_t* const kKeys[] = {L"heading", L"normal", L"values", L"types"};
  EFont f;
  const wchar_t* key = L"";
  if (kind >= 0 && kind < static_cast<int>(std::size(kKeys)))
    key = kKeys[kind];
  else
    QLogger::Log(10, L"", kSource, __LINE__, QLogger::GetProductVersion());
  QFontCollection::LoadEfont(&f, key);
  return f;
}

bool operator==(const EFont& a, const EFont& b) {
  return a.GetSize() == b.GetSize() && a.GetBold() == b.GetBold() && a.GetItal() == b.GetItal() &&
         a.GetUnder() == b.GetUnder() && a.GetFaceName() == b.GetFaceName() &&
         a.GetColor() == b.GetColor();
}

bool operator!=(const EFont& a, const EFont& b) { return !(a == b); }
