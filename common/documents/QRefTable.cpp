/*
 * Turns a component's symbol list into rows of text, fits the table's rectangle to them and finds
 * the row under a point. Update fills the entries and ends in Refresh, which stores the text
 * width, row height and row count. Draw and GetReferenceAt rely on those stored measures but
 * format each row's text afresh, so a changed format needs another Refresh to fit.
 */
#include "documents/QRefTable.h"

#include "DC.h"
#include "GdiObjects.h"
#include "electrical/QComponent.h"
#include "foundation/QSettings.h"
#include "foundation/QSettingsSymbol.h"
#include "foundation/QUtilsDraw.h"

namespace {

constexpr COLORREF kTrackerColor = RGB(182, 182, 182);
constexpr int kTrackerWidth = 4;

bool HasFullStop(const CString& ref) { return ref.Find(L'.') != -1; }

}  // namespace

QRefTable::QRefTable(const CRect& rect, QFontCollection* fonts) : QLink(rect, fonts) {}

QRefTable::~QRefTable() = default;

void QRefTable::Update(const CString& ownRef, const QComponent* component) {
  m_ownRef = ownRef;
  // Cleared before the component is looked at, so a null one leaves no rows and Refresh shrinks
  // the table to nothing.
  m_entries.clear();
  m_componentName.Empty();
  if (component) {
    m_componentName = component->GetName();
    // A main part (K1) lists its sub-parts (K1.1, K1.2), a sub-part the main parts.
    for (const QComponent::Symbol& s : component->GetSymbols()) {
      if (s.ref == ownRef || HasFullStop(s.ref) == HasFullStop(ownRef)) continue;
      m_entries.push_back({s.ref, s.pageNo, s.page, s.zone});
    }
  }
  Refresh();
}

void QRefTable::Refresh() {
  int width = 0;
  int height = 0;
  for (const Entry& e : m_entries) {
    const CSize size = CalcTextSize(RowText(e));
    if (size.cx > width) width = size.cx;
    if (size.cy > height) height = size.cy;
  }
  m_textWidth = width;
  m_rowHeight = height;
  m_rowCount = static_cast<int>(m_entries.size());
  // The edge towards the symbol stays put: with labels on the left, right 500 and width 120 give
  // left 380.
  if (QSettings::GetInstance()->GetSettingsSymbols()->GetLabelsLeft())
    m_position.left = m_position.right - QNumber(width);
  else
    m_position.right = m_position.left + QNumber(width);
  m_position.bottom = m_position.top + QNumber(m_rowHeight * m_rowCount);
}

void QRefTable::Draw(CDC* dc, const ObjColors&, double, double, double, int) const {
  if (!dc) return;
  CSaveDC saved(dc);
  SelectLinkFont(dc);
  dc->SetBkMode(TRANSPARENT);
  const CRect r = GetPosition();
  for (int i = 0; i < static_cast<int>(m_entries.size()); ++i) {
    CRect row(r.left, r.top + i * m_rowHeight, r.left + m_textWidth, r.top + (i + 1) * m_rowHeight);
    // DT_NOPREFIX keeps an ampersand in the text from being taken as an underline mark.
    dc->DrawText(RowText(m_entries[i]), &row, DT_NOCLIP | DT_NOPREFIX);
  }
}

void QRefTable::DrawTracker(CDC* dc, TrackerState) {
  if (!dc) return;
  const CRect r = GetPosition();
  CPen pen(PS_SOLID, kTrackerWidth, kTrackerColor);
  CPen* previous = dc->SelectObject(&pen);
  QUtilsDraw::DrawRect(dc, CRect(r.left - 5, r.top - 3, r.right + 6, r.bottom + 2));
  // The pen must leave the context before its destructor deletes it.
  dc->SelectObject(previous);
}

CString QRefTable::GetReferenceAt(CPoint p) const {
  // A table without rows (contacts whose coil is not drawn) has no row height.
  if (m_rowHeight <= 0 || m_entries.empty()) return CString();
  const int top = GetPosition().top;
  // Division rounds towards zero, so without this test a point 5 above the top would hit row 0.
  if (p.y < top) return CString();
  const int row = (p.y - top) / m_rowHeight;
  if (row < 0 || row >= m_rowCount || row >= static_cast<int>(m_entries.size())) return CString();
  return RowText(m_entries[row]);
}

CString QRefTable::FormatCrossReference(const CString& ref, int pageNo, const CString& page, const CString& zone) {
  // With "{ref}/{pa}.{zone}", part K1.1 on page 3 in zone B reads "K1.1/3.B"; a value without a
  // placeholder is left out.
  CString text = QSettings::GetInstance()->GetSettingsSymbols()->GetCross_ref_format_symbols();
  CString number;
  number.Format(L"%d", pageNo);
  text.Replace(L"{ref}", ref);
  text.Replace(L"{po}", number);
  text.Replace(L"{pa}", page);
  text.Replace(L"{zone}", zone);
  return text;
}
