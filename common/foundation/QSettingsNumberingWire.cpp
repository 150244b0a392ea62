/*
 * Moves the wire numbering settings between an object's fields and two stores, the profile and the
 * NumberingWire element of a drawing. Load and WriteToRegistry are a pair over the same ten keys;
 * SaveToXml and FromXml are a pair over those ten and the long wire length. The class's setters
 * change fields alone, so a change is kept only after one of the two writers has run.
 */
#include "foundation/QSettingsNumberingWire.h"

#include <algorithm>

#include "Markup.h"
#include "Profile.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QUtilsConvert.h"

namespace {
constexpr const wchar_t* kSecNumberingWire = L"NumberingWire";
constexpr const wchar_t* kEnabled = L"Enabled";
constexpr const wchar_t* kPrefill = L"Prefill";
constexpr const wchar_t* kOver = L"Over";
constexpr const wchar_t* kDigits = L"Digits";
constexpr const wchar_t* kTypeRenumbering = L"TypeRenumbering";
constexpr const wchar_t* kShowWireName = L"ShowWireName";
constexpr const wchar_t* kWireLabelDistA = L"WireLabelDist_a";
constexpr const wchar_t* kWireLabelDistB = L"WireLabelDist_b";
constexpr const wchar_t* kWireLabelDistC = L"WireLabelDist_c";
constexpr const wchar_t* kVertically = L"Vertically";
// Only in the "NumberingWire" element of a drawing.
constexpr const wchar_t* kLongWireLength = L"LongWireLength";
constexpr const wchar_t* kElemNumberingWire = L"NumberingWire";
constexpr const wchar_t* kOn = L"1";
constexpr const wchar_t* kReaderPos = L"QSettingsNumberingWire::FromXml";

constexpr int kDefaultLongWireLen = 50;
constexpr int kMinDigits = 2;
constexpr int kMaxDigits = 5;

// An off flag leaves no attribute at all, which GetFlag reads back as off, so the two functions
// have to change together.
void SetFlag(CMarkup* xml, const wchar_t* name, bool on) {
  if (on) xml->SetAttrib(name, kOn);
}

// A missing attribute gives an empty text, which differs from "1" and so counts as off.
bool GetFlag(const CMarkup* xml, const wchar_t* name) { return xml->GetAttrib(name) == kOn; }

int GetNumber(const CMarkup* xml, const wchar_t* name, int absent) {
  return QUtilsConvert::String2Int_With_Default(xml->GetAttrib(name), absent);
}
}  // namespace

// The long wire length is not read here and keeps the value the object already had. A flag is on
// only when its stored number is exactly 1.
void QSettingsNumberingWire::Load() {
  m_enabled = GetProfileInt(kSecNumberingWire, kEnabled, 0) == 1;
  m_prefill = GetProfileInt(kSecNumberingWire, kPrefill, 0) == 1;
  m_over = GetProfileInt(kSecNumberingWire, kOver, 1) == 1;
  m_digits = GetProfileInt(kSecNumberingWire, kDigits, 3);
  m_typeRenumbering = GetProfileInt(kSecNumberingWire, kTypeRenumbering, 0);
  // New diagrams show the numbers of their wires, at both ends of each.
  m_showWireNumbers = static_cast<ShowWireNumbers>(GetProfileInt(kSecNumberingWire, kShowWireName, Show_Both_Ends));
  m_distA = GetProfileInt(kSecNumberingWire, kWireLabelDistA, 4);
  // A wire's number stands 3 mm from the wire's end, clear of the designation of the pin
  // the wire ends on.
  m_distB = GetProfileInt(kSecNumberingWire, kWireLabelDistB, 30);
  m_distC = GetProfileInt(kSecNumberingWire, kWireLabelDistC, 7);
  // Along a vertical wire the number is written upwards, so the numbers of parallel wires
  // on the 2 mm raster (the poles of a contactor) stand side by side.
  m_vertically = GetProfileInt(kSecNumberingWire, kVertically, 1) == 1;
}

void QSettingsNumberingWire::WriteToRegistry() const {
  WriteProfileInt(kSecNumberingWire, kEnabled, m_enabled ? 1 : 0);
  WriteProfileInt(kSecNumberingWire, kPrefill, m_prefill ? 1 : 0);
  WriteProfileInt(kSecNumberingWire, kVertically, m_vertically ? 1 : 0);
  WriteProfileInt(kSecNumberingWire, kOver, m_over ? 1 : 0);
  WriteProfileInt(kSecNumberingWire, kDigits, m_digits);
  WriteProfileInt(kSecNumberingWire, kTypeRenumbering, m_typeRenumbering);
  WriteProfileInt(kSecNumberingWire, kShowWireName, m_showWireNumbers);
  WriteProfileInt(kSecNumberingWire, kWireLabelDistA, m_distA);
  WriteProfileInt(kSecNumberingWire, kWireLabelDistB, m_distB);
  WriteProfileInt(kSecNumberingWire, kWireLabelDistC, m_distC);
}

// AddElem has to come first, because SetAttrib then works on the element just added.
void QSettingsNumberingWire::SaveToXml(CMarkup* xml) const {
  if (!xml) return;
  xml->AddElem(kElemNumberingWire);
  SetFlag(xml, kEnabled, m_enabled);
  SetFlag(xml, kPrefill, m_prefill);
  SetFlag(xml, kOver, m_over);
  xml->SetAttrib(kDigits, Int2String(m_digits));
  xml->SetAttrib(kTypeRenumbering, Int2String(m_typeRenumbering));
  xml->SetAttrib(kShowWireName, Int2String(m_showWireNumbers));
  xml->SetAttrib(kWireLabelDistA, Int2String(m_distA));
  xml->SetAttrib(kWireLabelDistB, Int2String(m_distB));
  xml->SetAttrib(kWireLabelDistC, Int2String(m_distC));
  SetFlag(xml, kVertically, m_vertically);
  // The usual 50 is left out, and FromXml puts it back when the attribute is missing. A different
  // constant would change the length read from drawings already saved without it.
  if (m_longWireLen != kDefaultLongWireLen) xml->SetAttrib(kLongWireLength, Int2String(m_longWireLen));
}

// Once the element is found every field is overwritten, so an attribute it lacks gives the
// fallback named here and not the object's earlier value.
void QSettingsNumberingWire::FromXml(CMarkup* xml) {
  if (!xml) return;
  xml->SavePos(kReaderPos);
  // Starts the search at the first child; otherwise an element before the reader's current child
  // would be passed over.
  xml->ResetChildPos();
  if (xml->FindChildElem(kElemNumberingWire) && xml->IntoElem()) {
    m_enabled = GetFlag(xml, kEnabled);
    m_prefill = GetFlag(xml, kPrefill);
    m_over = GetFlag(xml, kOver);
    // Keeps the digit count within 2 to 5: a missing attribute gives 0 and ends as 2, and 9 ends
    // as 5.
    m_digits = std::clamp(GetNumber(xml, kDigits, 0), kMinDigits, kMaxDigits);
    m_typeRenumbering = GetNumber(xml, kTypeRenumbering, 0);
    // Without this attribute a drawing shows numbers at loose ends only, whereas Load falls back
    // to both ends.
    m_showWireNumbers = static_cast<ShowWireNumbers>(GetNumber(xml, kShowWireName, 1));
    m_distA = GetNumber(xml, kWireLabelDistA, 7);
    m_distB = GetNumber(xml, kWireLabelDistB, 3);
    m_distC = GetNumber(xml, kWireLabelDistC, 6);
    m_vertically = GetFlag(xml, kVertically);
    m_longWireLen = GetNumber(xml, kLongWireLength, kDefaultLongWireLen);
    xml->OutOfElem();
  }
  // Runs whether or not the element was found, since the search itself moves the reader.
  xml->RestorePos(kReaderPos);
}
