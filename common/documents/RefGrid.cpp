#include "documents/RefGrid.h"

#include "foundation/QSettingsRefGrid.h"

namespace {

constexpr int kStripWidth = 50;
const wchar_t kLetters[] = L"ABCDEFGHJKLMNPQRSTUVWXYZ";  // 24 letters: no I, no O
constexpr int kLetterCount = 24;

// The field size in document units; outside 200..2000 it is 500.
int FieldSize(const QSettingsRefGrid& settings) {
  const int f = settings.GetFieldSize() * 10;
  return f < 200 || f > 2000 ? 500 : f;
}

// The number (from 1) of the zone of v along an extent start..end.
int ZoneAlong(int start, int end, int v, int f) {
  const int mid = (start + end) / 2;
  const int d = mid - start;
  int n = d / f + (d % f > f / 2 ? 1 : 0);
  if (n < 1) n = 1;
  int zone = 1;
  for (int k = -(n - 1); k <= n - 1; ++k) {
    if (mid + k * f <= v) ++zone;
  }
  return zone;
}

}  // namespace

void GetRefGridLabel(int n, CString& label, bool letters, bool fromZero) {
  if (!letters) {
    label.Format(L"%d", fromZero ? n - 1 : n);
    return;
  }
  if (n < 1) {
    label.Empty();
    return;
  }
  if (n <= kLetterCount) {
    label = CString(kLetters[n - 1]);
    return;
  }
  const int q = (n - 1) / kLetterCount;
  const int r = (n - 1) % kLetterCount;
  label = CString(kLetters[(q - 1) % kLetterCount]);
  label += kLetters[r];
}

void GetRefGridZone(const CRect& frame, const CPoint& point, CString& zone, const QSettingsRefGrid& settings) {
  zone.Empty();
  CRect inner = frame;
  inner.NormalizeRect();
  if (settings.GetGridLeft()) inner.left += kStripWidth;
  if (settings.GetGridTop()) inner.top += kStripWidth;
  if (settings.GetGridRight()) inner.right -= kStripWidth;
  if (settings.GetGridBottom()) inner.bottom -= kStripWidth;
  if (point.x < inner.left || point.x >= inner.right || point.y < inner.top || point.y >= inner.bottom) return;

  const int f = FieldSize(settings);
  CString row;
  CString column;
  if (!settings.Get_Just_Columns()) GetRefGridLabel(ZoneAlong(inner.top, inner.bottom, point.y, f), row, true, false);
  GetRefGridLabel(ZoneAlong(inner.left, inner.right, point.x, f), column, false, settings.Get_Start_with_0());
  zone = row + column;
}
