#include "drawing/QTbText.h"

#include "documents/QSummInfo.h"
#include "foundation/QUtilsText.h"

const wchar_t* const QTbText::kLogSource = L"..\\common\\QTbText";

namespace {

// The first "{" comes before the first "}" with at least minGap characters between them.
bool HasBracePair(const CString& text, int minGap, int& open, int& close) {
  open = text.Find(L'{');
  close = text.Find(L'}');
  return open >= 0 && close >= 0 && close - open > minGap;
}

}  // namespace

QTbText::QTbText(CMarkup* reader) : QFreeText(reader) { m_template = m_text; }

QTbText::QTbText(const CRect& rect, const CString& text, unsigned kind, int turns, const EFont* font,
                 int turnWithSymbol)
    : QFreeText(rect, text, kind, turns, font, turnWithSymbol) {
  m_template = m_text;
}

QTbText::~QTbText() = default;

void QTbText::SetText(const CString& text) {
  m_template = text;
  m_text = text;
}

CString QTbText::GetFieldNames() const { return QUtilsText::GetFieldName(m_template); }

bool QTbText::IsTemplate() const {
  int open = 0, close = 0;
  return m_template.GetLength() > 2 && HasBracePair(m_template, 1, open, close);
}

void QTbText::ClearTextOfATemplate() {
  if (IsTemplate()) m_text = m_template;
}

void QTbText::ResolveText(const QSummInfo* summary, bool withEmpty) {
  if (!summary || !IsTemplate()) return;
  for (const auto& [name, value] : summary->GetFields()) {
    const CString placeholder = FormatString(L"{%s}", name.GetString());
    if (m_text.Find(placeholder) < 0) continue;
    if (withEmpty || !value.IsEmpty()) m_text.Replace(placeholder, value);
  }
}

void QTbText::ClearUnusedTemplate() {
  // Every placeholder left, not only the first one; a value that itself holds braces
  // was filled in already and may lose them here, as the shown text cannot tell them
  // apart.
  int open = 0, close = 0;
  while (m_text.GetLength() > 2 && HasBracePair(m_text, 0, open, close)) m_text.Delete(open, close - open + 1);
}

void QTbText::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  SaveTextToXml(writer, static_cast<int>(GetDruhPisma()), m_template, GetPivotRotated(), m_angle,
                m_font.ToString(), m_bTurnWithSymbol, m_zarovnani, m_link);
}
