/*
 * Carries the settings of the reference grid to and from the RefGridSettings element of a drawing;
 * nothing here touches the profile. Flags are written only when on and a missing one reads as off,
 * so the writer and the reader must agree on every attribute name.
 */
#include "foundation/QSettingsRefGrid.h"

#include "Markup.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QUtilsConvert.h"

namespace {
constexpr const wchar_t* kElemRefGridSettings = L"RefGridSettings";
constexpr const wchar_t* kAttrGridLeft = L"GridLeft";
constexpr const wchar_t* kAttrGridTop = L"GridTop";
constexpr const wchar_t* kAttrGridRight = L"GridRight";
constexpr const wchar_t* kAttrGridBottom = L"GridBottom";
constexpr const wchar_t* kAttrFieldSize = L"FieldSize";
constexpr const wchar_t* kAttrCenteringMarks = L"CenteringMarks";
constexpr const wchar_t* kAttrJustColumns = L"Just_Columns";
constexpr const wchar_t* kAttrStartWith0 = L"Start_With_0";
constexpr const wchar_t* kOn = L"1";
constexpr const wchar_t* kReaderPos = L"QSettingsRefGrid::LoadFromXml";

constexpr int kMinFieldSize = 20;
constexpr int kMaxFieldSize = 200;
constexpr int kDefaultFieldSize = 50;

void SetFlag(CMarkup* xml, const wchar_t* name, bool on) {
  if (on) xml->SetAttrib(name, kOn);
}

bool GetFlag(const CMarkup* xml, const wchar_t* name) { return xml->GetAttrib(name) == kOn; }
}  // namespace

void QSettingsRefGrid::SaveToXml(CMarkup* xml) const {
  if (!xml) return;
  xml->AddElem(kElemRefGridSettings);
  SetFlag(xml, kAttrGridLeft, m_gridLeft);
  SetFlag(xml, kAttrGridTop, m_gridTop);
  SetFlag(xml, kAttrGridRight, m_gridRight);
  SetFlag(xml, kAttrGridBottom, m_gridBottom);
  xml->SetAttrib(kAttrFieldSize, Int2String(m_fieldSize));
  // The field is an int, but only zero or non-zero is kept: a 2 is written as 1 and comes back as
  // 1.
  SetFlag(xml, kAttrCenteringMarks, m_centeringMarks != 0);
  SetFlag(xml, kAttrJustColumns, m_justColumns);
  SetFlag(xml, kAttrStartWith0, m_startWith0);
}

// Returns 1 when the element was found and 0 when it was not or xml is null; with 0 the fields are
// unchanged, so the caller can tell stored settings from the ones it already had.
int QSettingsRefGrid::LoadFromXml(CMarkup* xml) {
  if (!xml) return 0;
  xml->SavePos(kReaderPos);
  xml->ResetChildPos();
  int found = 0;
  if (xml->FindChildElem(kElemRefGridSettings) && xml->IntoElem()) {
    m_gridLeft = GetFlag(xml, kAttrGridLeft);
    m_gridTop = GetFlag(xml, kAttrGridTop);
    m_gridRight = GetFlag(xml, kAttrGridRight);
    m_gridBottom = GetFlag(xml, kAttrGridBottom);
    const int size = QUtilsConvert::String2Int(xml->GetAttrib(kAttrFieldSize));
    // A size outside 20 to 200 becomes 50, not the nearer limit: 15 and 250 both give 50, while 20
    // and 200 are kept.
    m_fieldSize = (size < kMinFieldSize || size > kMaxFieldSize) ? kDefaultFieldSize : size;
    m_centeringMarks = GetFlag(xml, kAttrCenteringMarks) ? 1 : 0;
    m_justColumns = GetFlag(xml, kAttrJustColumns);
    m_startWith0 = GetFlag(xml, kAttrStartWith0);
    xml->OutOfElem();
    found = 1;
  }
  xml->RestorePos(kReaderPos);
  return found;
}
