/*
 * Subtracts points as doubles and rounds each difference just once.
 */
#include "foundation/QPoint.h"

#include "foundation/QUtilsMath.h"

CSize QPoint::operator-(const QPoint& o) const {
  return CSize(QUtilsMath::Round(x.ToDouble() - o.x.ToDouble()), QUtilsMath::Round(y.ToDouble() - o.y.ToDouble()));
}
