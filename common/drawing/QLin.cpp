/*
 * Turns a stored dash pattern into a pen. Init splits the header and keeps the pattern as text;
 * GetStyleArray parses that text anew for each pen at the scale asked for, and MakePen falls back
 * to a continuous line when no usable pattern results.
 */
#include "drawing/QLin.h"

#include <cmath>

#include "GdiObjects.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"
#include "foundation/QUtilsMath.h"
#include "foundation/QUtilsText.h"

namespace {

const wchar_t* const kLogSource = L"..\\common\\QLin";

void LogError(int line) { QLogger::Log(10, L"", kLogSource, line, QLogger::GetProductVersion()); }

// A dash longer than this (in document units) is taken as a damaged pattern.
constexpr double kMaxDash = 1.0e6;

}  // namespace

QLin::QLin() : m_name(L"---") {}

QLin::~QLin() = default;

int QLin::Init(const CString& head, const CString& body) {
  if (head.IsEmpty()) {
    LogError(__LINE__);
    return 0;
  }
  // Pieces after the second are dropped, so "D1,long,short" gives the name "D1" and the
  // description "long".
  std::vector<CString> pieces;
  QUtilsText::TokenizeString(head, pieces, L',');
  if (pieces.empty()) {
    LogError(__LINE__);
    return 0;
  }
  m_name = pieces[0];
  if (pieces.size() > 1) m_desc = pieces[1];
  m_body = body;
  return 1;
}

// The comma is written even without a description: a newly constructed line type gives "---,".
CString QLin::GetHead() const { return m_name + L"," + m_desc; }

// Ignores the description, unlike operator==, so two line types can be equal here and still differ
// there.
bool QLin::Equals(const QLin* other) const {
  if (!other) return false;
  return m_name == other->m_name && m_body == other->m_body;
}

int QLin::LineType2PenstyleEndCap(int cap) {
  switch (cap) {
    case 1: return PS_ENDCAP_SQUARE;
    case 2: return PS_ENDCAP_FLAT;
    default: return PS_ENDCAP_ROUND;
  }
}

std::vector<DWORD> QLin::GetStyleArray(double scale) const {
  std::vector<DWORD> out;
  if (m_body.IsEmpty()) return out;
  // The scale becomes a whole percentage, so 0.05 to 5.00 is accepted.
  const int s = QUtilsMath::Round(scale * 100);
  if (s < 5 || s > 500) {
    LogError(__LINE__);
    return out;
  }
  std::vector<CString> pieces;
  QUtilsText::TokenizeString(m_body, pieces, L',');
  if (pieces.size() < 2) return out;
  // Piece 0, the leading letter, is skipped. The sign is dropped because a pen tells dash from gap
  // by position alone. "A,.5,-.25" gives 50 and 25 at scale 1.0, and 25 and 12 at 0.5, where 12.5
  // is truncated.
  for (size_t i = 1; i < pieces.size(); ++i) {
    int error = 0;
    const double v = QUtilsConvert::String2DoubleWithError(pieces[i], &error);
    const double len = std::fabs(v * s);
    if (error || !std::isfinite(len) || len > kMaxDash) {
      LogError(__LINE__);
      // One bad length discards the whole pattern, since leaving out a single entry would swap the
      // dashes and gaps after it.
      out.clear();
      return out;
    }
    out.push_back(static_cast<DWORD>(len));  // truncated toward zero
  }
  return out;
}

bool QLin::MakePen(CPen& pen, int width, COLORREF colour, double scale, int cap) const {
  const UINT end = static_cast<UINT>(LineType2PenstyleEndCap(cap));
  LOGBRUSH brush{BS_SOLID, colour, 0};
  if (!m_body.IsEmpty()) {
    const std::vector<DWORD> style = GetStyleArray(scale);
    if (style.size() > 1) {
      if (pen.CreatePen(static_cast<int>(PS_GEOMETRIC | PS_USERSTYLE | end), width, &brush,
                        static_cast<int>(style.size()), style.data())) {
        return true;
      }
      // A pattern the platform refuses (too many lengths) still draws, continuous.
      LogError(__LINE__);
    }
  }
  // Endings 1 to 3 need a geometric pen, because a plain PS_SOLID pen takes no end cap style.
  if (cap == 0) return pen.CreatePen(PS_SOLID, width, colour) != FALSE;
  if (!pen.CreatePen(static_cast<int>(PS_GEOMETRIC | PS_SOLID | end | PS_JOIN_MITER), width, &brush)) {
    LogError(__LINE__);
    return false;
  }
  return true;
}

bool operator==(const QLin& a, const QLin& b) {
  return a.GetName() == b.GetName() && a.GetDesc() == b.GetDesc() && a.GetBody() == b.GetBody();
}

bool operator!=(const QLin& a, const QLin& b) { return !(a == b); }
