#include "documents/RefGrid.h"

#include <cwchar>

#include "DC.h"
#include "GdiObjects.h"
#include "foundation/QSettingsRefGrid.h"
#include "foundation/QUtilsDraw.h"

namespace {

constexpr int kStripWidth = 50;
const wchar_t kLetters[] = L"ABCDEFGHJKLMNPQRSTUVWXYZ";  // 24 letters: no I, no O
constexpr int kLetterCount = 24;

// The field size in document units; outside 200..2000 it is 500.
int FieldSize(const QSettingsRefGrid& settings) {
  const int f = settings.GetFieldSize() * 10;
  return f < 200 || f > 2000 ? 500 : f;
}

constexpr int kOuterPen = 3;
constexpr int kInnerPen = 7;
constexpr int kLabelInset = 25;
constexpr int kMarkLength = 100;
constexpr int kMarkPen = 7;

// The zones before the middle of an extent whose half is d: whole fields, one more when
// the rest is above half a field, at least one.
int HalfZones(int d, int f) {
  const int n = d / f + (d % f > f / 2 ? 1 : 0);
  return n < 1 ? 1 : n;
}

// The number (from 1) of the zone of v along an extent start..end.
int ZoneAlong(int start, int end, int v, int f) {
  const int mid = (start + end) / 2;
  const int n = HalfZones(mid - start, f);
  int zone = 1;
  for (int k = -(n - 1); k <= n - 1; ++k) {
    if (mid + k * f <= v) ++zone;
  }
  return zone;
}

// One strip. Coordinates are given as (along, across): along runs on the edge from start
// to end, across from the frame edge (edge) inward (inward +1 or -1). swap says that
// "along" is x (top and bottom strips).
struct Strip {
  CDC* dc;
  bool swap;
  int edge;
  int inward;

  CPoint At(int along, int across) const { return swap ? CPoint(along, across) : CPoint(across, along); }
  void Line(int a1, int c1, int a2, int c2) const {
    dc->MoveTo(At(a1, c1));
    dc->LineTo(At(a2, c2));
  }
  void Tick(int along) const { Line(along, edge, along, edge + inward * kStripWidth); }
  void Label(int along, int zone, bool letters, bool fromZero) const {
    CString text;
    GetRefGridLabel(zone, text, letters, fromZero);
    QUtilsDraw::LetterInRefGrid(dc, swap, edge + inward * kLabelInset, along, text);
  }
};

void DrawStrip(const Strip& s, int frameStart, int frameEnd, int start, int end, int f, bool letters, bool fromZero,
               CPen* outer, CPen* inner) {
  CDC* dc = s.dc;
  dc->SelectObject(outer);
  s.Line(frameStart, s.edge, frameEnd, s.edge);
  dc->SelectObject(inner);
  s.Line(start, s.edge + s.inward * kStripWidth, end, s.edge + s.inward * kStripWidth);
  dc->SelectObject(outer);

  const int mid = (start + end) / 2;
  const int d = mid - start;
  const int n = HalfZones(d, f);
  s.Tick(mid);
  int i = 0;
  for (int k = 1; f + f / 2 < d - (k - 1) * f; ++k) {
    s.Tick(mid - k * f);
    s.Tick(mid + k * f);
    s.Label(mid - (k - 1) * f - f / 2, n - k + 1, letters, fromZero);
    s.Label(mid + (k - 1) * f + f / 2, n + k, letters, fromZero);
    i = k;
  }
  // The outermost zones take what is left of the extent.
  s.Label((start + mid - i * f) / 2, n - i, letters, fromZero);
  s.Label((mid + i * f + end) / 2, n + i + 1, letters, fromZero);
}

}  // namespace

CRect GetRefGridInside(const CRect& frameIn, const QSettingsRefGrid& settings) {
  CRect inside = frameIn;
  inside.NormalizeRect();
  if (settings.GetGridLeft()) inside.left += kStripWidth;
  if (settings.GetGridTop()) inside.top += kStripWidth;
  if (settings.GetGridRight()) inside.right -= kStripWidth;
  if (settings.GetGridBottom()) inside.bottom -= kStripWidth;
  return inside;
}

void DrawRefGrid(CDC* dc, const CRect& frameIn, const QSettingsRefGrid& settings) {
  if (!dc) return;
  CRect frame = frameIn;
  frame.NormalizeRect();
  const int f = FieldSize(settings);
  const bool left = settings.GetGridLeft();
  const bool top = settings.GetGridTop();
  const bool right = settings.GetGridRight();
  const bool bottom = settings.GetGridBottom();
  const bool fromZero = settings.Get_Start_with_0();

  const int saved = dc->SaveDC();
  CPen outer(PS_SOLID, kOuterPen, RGB(0, 0, 0));
  CPen inner(PS_SOLID, kInnerPen, RGB(0, 0, 0));
  dc->SelectStockObject(NULL_BRUSH);
  LOGFONTW lf{};
  lf.lfHeight = -35;
  lf.lfWeight = 300;
  wcsncpy(lf.lfFaceName, L"Arial", LF_FACESIZE - 1);
  CFont font;
  font.CreateFontIndirect(&lf);
  dc->SelectObject(&font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(0, 0, 0));

  // Rows run from the inner edge of the top strip to that of the bottom strip; columns
  // from the left strip's inner edge to the right strip's.
  const int rowStart = top ? frame.top + kStripWidth : frame.top;
  const int rowEnd = bottom ? frame.bottom - kStripWidth : frame.bottom;
  const int colStart = left ? frame.left + kStripWidth : frame.left;
  const int colEnd = right ? frame.right - kStripWidth : frame.right;
  if (left)
    DrawStrip(Strip{dc, false, frame.left, 1}, frame.top, frame.bottom, rowStart, rowEnd, f, true, false, &outer, &inner);
  if (top)
    DrawStrip(Strip{dc, true, frame.top, 1}, frame.left, frame.right, colStart, colEnd, f, false, fromZero, &outer, &inner);
  if (right)
    DrawStrip(Strip{dc, false, frame.right, -1}, frame.top, frame.bottom, rowStart, rowEnd, f, true, false, &outer, &inner);
  if (bottom)
    DrawStrip(Strip{dc, true, frame.bottom, -1}, frame.left, frame.right, colStart, colEnd, f, false, fromZero, &outer,
              &inner);

  if (settings.GetCenteringMarks()) {
    LOGBRUSH brush{BS_SOLID, RGB(0, 0, 0), 0};
    CPen mark(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, kMarkPen, &brush);
    dc->SelectObject(&mark);
    const int midX = (colStart + colEnd) / 2;
    const int midY = (rowStart + rowEnd) / 2;
    auto line = [dc](int x1, int y1, int x2, int y2) {
      dc->MoveTo(x1, y1);
      dc->LineTo(x2, y2);
    };
    if (left) line(frame.left, midY, frame.left + kMarkLength, midY);
    if (right) line(frame.right, midY, frame.right - kMarkLength, midY);
    if (top) line(midX, frame.top, midX, frame.top + kMarkLength);
    if (bottom) line(midX, frame.bottom, midX, frame.bottom - kMarkLength);
    dc->RestoreDC(saved);  // before the pen goes
    return;
  }
  dc->RestoreDC(saved);
}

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
