/*
 * Moves title-block placement values between a QKbxPosition and the dialog page, with the
 * distances as editable decimal text on the page.
 */
#include "shell/DiagramDialogs.h"

#include "foundation/QUtilsConvert.h"

IPropertySheet::~IPropertySheet() = default;

void TitleBlockPage::FromPosition(const QKbxPosition& position) {
  useTb = position.GetUseTb() != 0;
  horDist = QUtilsConvert::FormatPositionDecimal(position.GetHorDist());
  verDist = QUtilsConvert::FormatPositionDecimal(position.GetVerDist());
  aside = position.GetAside();
  name = position.GetName();
  reload = false;
}

bool TitleBlockPage::ToPosition(QKbxPosition& position) const {
  int changed = position.SetUseTb(useTb ? 1 : 0);
  int tenths = 0;
  // Text that does not parse skips the setter, so the stored distance stays; |= lets each later
  // setter run whatever changed before.
  if (QUtilsConvert::DecimalText2Tenths(horDist, tenths)) changed |= position.SetHorDist(tenths);
  if (QUtilsConvert::DecimalText2Tenths(verDist, tenths)) changed |= position.SetVerDist(tenths);
  changed |= position.SetAside(aside);
  changed |= position.SetName(name);
  return changed != 0;
}
