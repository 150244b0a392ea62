/*
 * Keeps the defaults of new cables in step with the profile: loading fills both fields, with w and
 * CYKY 3x2.5 where nothing is stored, and each setter changes its field and writes the profile at
 * once.
 */
#include "foundation/QSettingsCables.h"

#include "Profile.h"

namespace {
constexpr const wchar_t* kSecCables = L"Cables";
constexpr const wchar_t* kName = L"Name";
constexpr const wchar_t* kType = L"Type";
constexpr const wchar_t* kDefaultName = L"w";
constexpr const wchar_t* kDefaultType = L"CYKY 3x2.5";
}  // namespace

void QSettingsCables::LoadFromRegistry() {
  m_name = GetProfileString(kSecCables, kName, kDefaultName);
  m_type = GetProfileString(kSecCables, kType, kDefaultType);
}

void QSettingsCables::SetCableName(const CString& name) {
  m_name = name;
  WriteProfileString(kSecCables, kName, name);
}

void QSettingsCables::SetCableType(const CString& type) {
  m_type = type;
  WriteProfileString(kSecCables, kType, type);
}
