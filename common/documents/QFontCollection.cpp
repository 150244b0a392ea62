/*
 * Keeps a description for each font kind and ready-made platform fonts for those drawn with one.
 * Descriptions come from the profile through Init or from a document through FromXml, and both
 * finish with SetupFonts, which builds the platform fonts from them. GetFont hands out pointers
 * that stay owned here and end with the next SetupFonts. SetEfont changes a description only, so
 * SetupFonts must follow before GetFont shows the change.
 */
#include "documents/QFontCollection.h"

#include <utility>

#include "GdiObjects.h"
#include "Markup.h"
#include "Profile.h"
#include "foundation/QLogger.h"

namespace {

const wchar_t* const kSource = L"..\\common\\QFontCollection";
const wchar_t* const kSection = L"fonts";

const wchar_t* const kElemFonts = L"fonts";
const wchar_t* const kAttrHeading = L"letter";
const wchar_t* const kAttrNormal = L"text";
const wchar_t* const kAttrTypes = L"type";
const wchar_t* const kAttrRefs = L"refs";
const wchar_t* const kAttrWireNames = L"wire_names";
const wchar_t* const kAttrCrossRefs = L"cross_refs";
const wchar_t* const kAttrOutlets = L"outlets";
const wchar_t* const kAttrReports = L"reports";
const wchar_t* const kAttrOlderTypes = L"value";  // older files: the types font

}  // namespace

QFontCollection::QFontCollection() = default;
QFontCollection::~QFontCollection() = default;

// These are the profile keys, which differ in part from the XML attribute names: the heading font
// is "heading" here but "letter" in a document. LoadEfont picks its defaults by comparing with the
// same strings, so a key changed here must be changed there too.
const wchar_t* QFontCollection::Key(int kind) {
  switch (kind) {
    case FONT_HEADING: return L"heading";
    case FONT_NORMAL: return L"normal";
    case FONT_REFS: return L"refs";
    case FONT_TYPES: return L"types";
    case FONT_CROSS_REFS: return L"cross_refs";
    case FONT_OUTLETS: return L"outlets";
    case FONT_REPORTS: return L"reports";
    case FONT_WIRE_NAMES: return L"wire_names";
    default: return L"";
  }
}

void QFontCollection::Init() {
  static const int kOrder[] = {FONT_HEADING, FONT_NORMAL, FONT_TYPES, FONT_REFS,
                               FONT_WIRE_NAMES, FONT_CROSS_REFS, FONT_OUTLETS, FONT_REPORTS};
  // The list has to name every kind, since one left out would never be loaded; its order does not
  // matter for storage, as each value is also the index.
  for (int kind : kOrder) LoadEfont(&m_fonts[kind], Key(kind));
  SetupFonts();
}

void QFontCollection::LoadEfont(EFont* font, const wchar_t* key) {
  if (!font) return;
  const CString k = key ? key : L"";
  // A null key has become an empty one, which without a stored value ends in the label face at
  // size 85.
  const CString value = GetProfileString(kSection, k);
  if (!value.IsEmpty()) {
    *font = EFont::String2Efont(value, 1);
    // A stored value replaces the whole font; none of the defaults below are mixed in.
    return;
  }
  // Sizes are those of the font heights -53 (heading), -38 (normal) and -28 (others).
  *font = EFont();
  if (k == L"heading" || k == L"normal") {
    font->SetFaceName(EFont::kDefaultFace);
    font->SetSize(k == L"heading" ? 155 : 110);
    return;
  }
  // The remaining kinds share face and size. Only references, types and cross references get a
  // colour of their own; the others keep that of a fresh EFont.
  font->SetFaceName(EFont::kLabelFace);
  font->SetSize(85);
  if (k == L"refs") {
    font->SetColor(RGB(0, 128, 0));
  } else if (k == L"types") {
    font->SetColor(RGB(255, 0, 255));
  } else if (k == L"cross_refs") {
    font->SetUnder(true);
    font->SetColor(RGB(0, 0, 255));
  }
}

// Stores the defaults along with the changed fonts, so a later LoadEfont finds a value and no
// longer uses the built-in ones. The order of the list has no effect on reading, which goes by
// key.
void QFontCollection::SaveFonts() const {
  static const int kOrder[] = {FONT_HEADING, FONT_NORMAL, FONT_TYPES, FONT_REFS,
                               FONT_WIRE_NAMES, FONT_CROSS_REFS, FONT_OUTLETS, FONT_REPORTS};
  for (int kind : kOrder) WriteProfileString(kSection, Key(kind), m_fonts[kind].ToString());
}

EFont QFontCollection::GetEfont(int kind) const {
  // Reading falls back to the heading font for an unknown kind, for instance 8, while SetEfont
  // refuses such a kind and changes nothing.
  if (kind < 0 || kind >= FONT_COUNT) kind = FONT_HEADING;
  return m_fonts[kind];
}

int QFontCollection::SetEfont(const EFont& font, int kind) {
  if (kind < 0 || kind >= FONT_COUNT) return 0;
  if (m_fonts[kind] == font) return 0;
  m_fonts[kind] = font;
  return 1;
}

COLORREF QFontCollection::GetEfontColor(int kind) const { return GetEfont(kind).GetColor(); }

// The escapement is in tenths of a degree, so 900 is a quarter turn. The kind is used as an index
// unchecked; callers must pass a valid one.
std::unique_ptr<CFont> QFontCollection::MakeFont(int kind, int escapement) const {
  LOGFONTW lf = m_fonts[kind].GetLogFont();
  lf.lfEscapement = escapement;
  auto font = std::make_unique<CFont>();
  font->CreateFontIndirect(&lf);
  return font;
}

// Returns the holder itself, so that GetFont can fill it when empty. Every kind not listed ends
// with the types font, which is why GetFont sorts out the other kinds beforehand.
std::unique_ptr<CFont>& QFontCollection::Slot(unsigned kind, int direction) {
  switch (kind) {
    case FONT_REFS: return m_fontRefs;
    case FONT_CROSS_REFS: return m_fontCrossRefs;
    case FONT_OUTLETS: return m_fontOutlets;
    case FONT_REPORTS: return m_fontReports;
    case FONT_WIRE_NAMES: return m_fontWireNames;
    default: {
      // Brings any direction into 0 to 7, negative ones too: -2 % 8 is -2, plus 8 gives 6, which
      // counts as turned; 10 gives 2.
      const int d = ((direction % 8) + 8) % 8;
      return d == 2 || d == 6 ? m_fontTypesTurned : m_fontTypes;
    }
  }
}

CFont* QFontCollection::GetFont(unsigned kind, int direction) {
  if (kind == FONT_HEADING || kind == FONT_NORMAL) {
    QLogger::Log(10, L"", kSource, __LINE__, QLogger::GetProductVersion());
    return nullptr;
  }
  // The kind is unsigned, so a negative number passed in arrives as a very large one and is
  // stopped here.
  if (kind >= FONT_COUNT) return nullptr;
  std::unique_ptr<CFont>& slot = Slot(kind, direction);
  // Comparing the addresses tells which of the two types fonts Slot chose, so the rule for
  // directions stays in one place.
  if (!slot) slot = MakeFont(static_cast<int>(kind), &slot == &m_fontTypesTurned ? 900 : 0);
  return slot.get();
}

// Each assignment deletes the previous CFont, so pointers obtained from GetFont before this call
// must not be used after it.
void QFontCollection::SetupFonts() {
  m_fontRefs = MakeFont(FONT_REFS, 0);
  m_fontWireNames = MakeFont(FONT_WIRE_NAMES, 0);
  m_fontCrossRefs = MakeFont(FONT_CROSS_REFS, 0);
  m_fontOutlets = MakeFont(FONT_OUTLETS, 0);
  m_fontReports = MakeFont(FONT_REPORTS, 0);
  m_fontTypes = MakeFont(FONT_TYPES, 0);
  m_fontTypesTurned = MakeFont(FONT_TYPES, 900);
}

// A filled "refs" attribute is what marks the current form for FromXml, so it has to be written
// along with "type".
int QFontCollection::SaveToXml(CMarkup* writer) const {
  if (!writer) return 0;
  writer->AddElem(kElemFonts);
  writer->SetAttrib(kAttrHeading, m_fonts[FONT_HEADING].ToString());
  writer->SetAttrib(kAttrNormal, m_fonts[FONT_NORMAL].ToString());
  writer->SetAttrib(kAttrTypes, m_fonts[FONT_TYPES].ToString());
  writer->SetAttrib(kAttrRefs, m_fonts[FONT_REFS].ToString());
  writer->SetAttrib(kAttrWireNames, m_fonts[FONT_WIRE_NAMES].ToString());
  writer->SetAttrib(kAttrCrossRefs, m_fonts[FONT_CROSS_REFS].ToString());
  writer->SetAttrib(kAttrOutlets, m_fonts[FONT_OUTLETS].ToString());
  writer->SetAttrib(kAttrReports, m_fonts[FONT_REPORTS].ToString());
  return 1;
}

int QFontCollection::FromXml(CMarkup* reader) {
  if (!reader) return 0;
  // Starts the search at the first child, whatever child was looked up before.
  reader->ResetChildPos();
  if (!reader->FindChildElem(kElemFonts)) return 0;
  // A required font: false (logged) when the attribute is missing or empty.
  auto required = [&](const wchar_t* attr, int kind) {
    const CString value = reader->GetChildAttrib(attr);
    if (value.IsEmpty()) {
      QLogger::Log(10, CString(L"fonts: ") + attr, kSource, __LINE__, QLogger::GetProductVersion());
      return false;
    }
    m_fonts[kind] = EFont::String2Efont(value, 1);
    return true;
  };
  if (!required(kAttrHeading, FONT_HEADING) || !required(kAttrNormal, FONT_NORMAL)) return 0;
  // The presence of "refs" decides the form. refs=A with type=B gives A for references and B for
  // types; the older type=A with value=B gives the same result.
  if (!reader->GetChildAttrib(kAttrRefs).IsEmpty()) {
    if (!required(kAttrRefs, FONT_REFS) || !required(kAttrTypes, FONT_TYPES)) return 0;
  } else {
    // The older form: "type" held the references, "value" the types.
    if (!required(kAttrTypes, FONT_REFS) || !required(kAttrOlderTypes, FONT_TYPES)) return 0;
  }
  const std::pair<const wchar_t*, int> optional[] = {{kAttrWireNames, FONT_WIRE_NAMES},
                                                     {kAttrCrossRefs, FONT_CROSS_REFS},
                                                     {kAttrOutlets, FONT_OUTLETS},
                                                     {kAttrReports, FONT_REPORTS}};
  // Files without these attributes are valid: each such kind keeps the font it had before the
  // call.
  for (const auto& [attr, kind] : optional) {
    const CString value = reader->GetChildAttrib(attr);
    if (!value.IsEmpty()) m_fonts[kind] = EFont::String2Efont(value, 1);
  }
  SetupFonts();
  return 1;
}
