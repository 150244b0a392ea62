/*
 * Keeps a title block text in two forms: m_template, as it was written, and m_text, as it is
 * shown. Resolving works on m_text alone and takes its placeholders from field names or from the
 * template, so the text can be reset and filled again when the summary changes.
 */
#include "drawing/QTbText.h"

#include "documents/QSummInfo.h"
#include "foundation/QUtilsText.h"

const wchar_t* const QTbText::kLogSource = L"..\\common\\QTbText";

namespace {

// The first "{" comes before the first "}" with at least minGap characters between them.
bool HasBracePair(const CString& text, int minGap, int& open, int& close) {
  // Only the first brace of each kind counts. With minGap 1, "{a}" gives 0 and 2 and passes, "{}"
  // gives 0 and 1 and fails, and "}{a}" fails because its first "}" stands before the "{".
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
    // A field with an empty value keeps its placeholder when withEmpty is false, so that a later
    // call with another summary can still fill it.
    if (withEmpty || !value.IsEmpty()) m_text.Replace(placeholder, value);
  }
}

void QTbText::ClearUnusedTemplate() {
  // Every placeholder of the template that is still shown goes, not only the first one;
  // braces that came in with a filled value stay.
  int from = 0;
  while (true) {
    const int open = m_template.Find(L'{', from);
    if (open < 0) break;
    const int close = m_template.Find(L'}', open + 1);
    if (close < 0) break;
    // The length takes in both braces: for "{ab}" at 0 and 3 it is 4. An empty pair "{}" is no
    // placeholder and stays.
    if (close - open > 1) m_text.Replace(m_template.Mid(open, close - open + 1), CString());
    from = close + 1;
  }
}

void QTbText::SaveToXml(CMarkup* writer) const {
  if (!writer) return;
  SaveTextToXml(writer, static_cast<int>(GetDruhPisma()), m_template, GetPivotRotated(), m_angle,
                m_font.ToString(), m_bTurnWithSymbol, m_zarovnani, m_link);
}
