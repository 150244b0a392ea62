/*
 * Draws and stores the dot that marks a wire junction. Only the centre is saved, and FromXml
 * rebuilds the rectangle around it. The drawn radius comes from the settings at each drawing, so
 * it is independent of that rectangle and a changed setting shows on existing junctions too.
 */
#include "electrical/QJunction.h"

#include <climits>
#include <new>

#include "DC.h"
#include "GdiObjects.h"
#include "Markup.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsConvert.h"

const wchar_t* const QJunction::kLogSource = L"..\\common\\QJunction";

namespace {
constexpr const wchar_t* kElemJunction = L"junction";
constexpr const wchar_t* kAttrX = L"x";
constexpr const wchar_t* kAttrY = L"y";
// Radii outside this range are suspicious but still drawn.
constexpr int kMaxSensibleRadius = 15;
}  // namespace

QJunction::QJunction() { m_objType = objJunction; }

QJunction::QJunction(CPoint centre)
    : CDrawObj(CRect(centre.x - kHalfSize, centre.y - kHalfSize, centre.x + kHalfSize, centre.y + kHalfSize)) {
  m_objType = objJunction;
}

QJunction::~QJunction() = default;

QJunction* QJunction::FromXml(CMarkup* reader) {
  if (!reader) {
    QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
    return nullptr;
  }
  // A centre so far out that the rectangle would not fit in int is brought in.
  auto coordinate = [reader](const wchar_t* name) {
    const int v = QUtilsConvert::String2Int(reader->GetAttrib(name));
    // The limit is moved rather than the value, because v - kHalfSize could itself overflow.
    if (v < INT_MIN + kHalfSize) return INT_MIN + kHalfSize;
    if (v > INT_MAX - kHalfSize) return INT_MAX - kHalfSize;
    return v;
  };
  const CPoint p(coordinate(kAttrX), coordinate(kAttrY));
  // Null when memory runs out, as well as for a missing reader, so callers have to check the
  // result.
  return new (std::nothrow) QJunction(p);
}

int QJunction::GetHandleCount(int) const { return 0; }

// Draws nothing and only records the selection, which Draw turns into a colour; other states leave
// it unchanged.
void QJunction::DrawTracker(CDC*, TrackerState state) {
  if (state == trackNormal) m_bSelected = 0;
  else if (state == trackSelected || state == trackActive) m_bSelected = 1;
}

void QJunction::Draw(CDC* dc, const ObjColors& colors, double, double, double, int) const {
  if (!dc) {
    QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
    return;
  }
  COLORREF color = colors.m_color;
  // Zero stands for no given colour. With any other colour a selected junction looks the same as
  // an unselected one.
  if (color == 0) color = m_bSelected ? RGB(255, 0, 0) : RGB(0, 0, 0);
  CBrush brush(color);
  CBrush* oldBrush = dc->SelectObject(&brush);

  const int r = QSettings::GetInstance()->GetJunctionRadius();
  if (r < 0 || r > kMaxSensibleRadius) QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
  const CPoint c = GetCentre();
  // Ellipse takes the bounding box: radius 5 around (100, 100) gives 95 to 105 both ways.
  dc->Ellipse(c.x - r, c.y - r, c.x + r, c.y + r);

  // The local brush must not be selected any more when it is destroyed on return.
  if (oldBrush) dc->SelectObject(oldBrush);
}

bool QJunction::IsZeroSize() { return false; }

void QJunction::SaveToXml(CMarkup* writer) const {
  if (!writer) {
    QLogger::Log(10, L"", kLogSource, __LINE__, QLogger::GetProductVersion());
    return;
  }
  const CPoint c = GetCentre();
  writer->AddElem(kElemJunction);
  writer->SetAttrib(kAttrX, c.x);
  writer->SetAttrib(kAttrY, c.y);
}

CSize QJunction::Align(int mode, CDrawObj& other) { return CDrawObj::Align(mode, other); }

CString QJunction::GetPropNameForListOfObjects() { return L"ids_lob_junction"; }
