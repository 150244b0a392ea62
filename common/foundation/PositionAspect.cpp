/*
 * Converts 45-degree steps to tenths and back: 5 is stored as -1350, divides to -3 and reads as 5.
 */
#include "foundation/PositionAspect.h"

#include "foundation/QUtilsMath.h"

void PositionAspect::SetOtacek(int turns) {
  m_angle = turns * 450;
  QUtilsMath::NormalizeAngle(m_angle);
}

int PositionAspect::GetOtacek() const {
  int turns = m_angle / 450;
  QUtilsMath::NormalizeTurns(turns);
  return turns;
}
