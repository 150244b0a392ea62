#include "panels/QGroupsSymbols.h"

#include "Collections.h"
#include "foundation/QSettings.h"

namespace Slon {

namespace {

// One channel of the hue-luminosity-saturation conversion on the 0-240 scale.
int HueToRgb(int n1, int n2, int hue) {
  if (hue < 0) hue += 240;
  if (hue > 240) hue -= 240;
  if (hue < 40) return n1 + (((n2 - n1) * hue + 20) / 40);
  if (hue < 120) return n2;
  if (hue < 160) return n1 + (((n2 - n1) * (160 - hue) + 20) / 40);
  return n1;
}

COLORREF HlsToRgb(int hue, int lum, int sat) {
  if (sat == 0) {
    const int v = lum * 255 / 240;
    return RGB(v, v, v);
  }
  const int m2 = lum <= 120 ? (lum * (240 + sat) + 120) / 240 : lum + sat - ((lum * sat) + 120) / 240;
  const int m1 = 2 * lum - m2;
  const int r = (HueToRgb(m1, m2, hue + 80) * 255 + 120) / 240;
  const int g = (HueToRgb(m1, m2, hue) * 255 + 120) / 240;
  const int b = (HueToRgb(m1, m2, hue - 80) * 255 + 120) / 240;
  return RGB(r, g, b);
}

}  // namespace

COLORREF QGroupsSymbols::GetGroupColor(int k) {
  k %= kColorCount;
  if (k < 0) k += kColorCount;
  return HlsToRgb(k * 10, 180, 240);
}

QGroupSymbols* QGroupsSymbols::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_groups[static_cast<size_t>(index)].get();
}

void QGroupsSymbols::Load(bool drawings, const CString& symbolSet, QUtilsIO::Sorting sorting) {
  QSettings* settings = QSettings::GetInstance();
  LoadFrom(drawings ? settings->GetSxePath() : settings->GetLibPath(), drawings, symbolSet, sorting);
}

void QGroupsSymbols::LoadFrom(const CString& root, bool drawings, const CString& symbolSet,
                              QUtilsIO::Sorting sorting) {
  m_groups.clear();
  if (root.IsEmpty()) return;
  CString listing = root;
  if (!symbolSet.IsEmpty()) listing += L"\\" + symbolSet;
  CStringArray folders;
  QUtilsIO::AddFolders2List(listing, &folders, CString(), 0, sorting);
  // Every listed folder takes its colour, also those that are no group. A library folder
  // without a symbol to offer (its last one deleted) is no group either: its tile would be
  // empty. A drawings folder is one as soon as it is made, to be saved into.
  for (int i = 0; i < folders.GetSize(); ++i) {
    const CString& name = folders.GetAt(i);
    if (name.GetLength() > 0 && name[0] == L'_') continue;
    auto group = std::make_unique<QGroupSymbols>(root, symbolSet, name, GetGroupColor(i), drawings);
    if (drawings || group->GetSubGroupsCount() > 0) m_groups.push_back(std::move(group));
  }
  // The files lying in the listing folder itself come last, as the group ".": in the
  // drawings folder its diagrams, in the library its symbols.
  const COLORREF color = GetGroupColor(static_cast<int>(folders.GetSize()));
  if (drawings) {
    auto own = std::make_unique<QGroupSymbols>(root, symbolSet, L".", color, drawings);
    if (own->GetSubGroupsCount() > 0) m_groups.push_back(std::move(own));
  } else if (QUtilsIO::DoesFolderContainZdgOrVnqd(listing)) {
    m_groups.push_back(std::make_unique<QGroupSymbols>(root, symbolSet, L".", color, drawings));
  }
}

}  // namespace Slon
