/*
 * Narrows integer points to float; beyond 16777216 odd coordinates get rounded.
 */
#include "foundation/CPointF.h"

CPointF::CPointF(const CPoint& p) : x(static_cast<float>(p.x)), y(static_cast<float>(p.y)) {}
