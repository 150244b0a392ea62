/*
 * Keeps the state of the font bar: the face entries, both selections, the size text and the style
 * values. SetFont and SetFontSize write that state from a selection and call the change callback;
 * the Choose and Type methods write it from user input without calling back, so a control that
 * forwards input is not refreshed by its own change. Sizes pass through text, which GetFontSize
 * turns back into tenths.
 */
#include "shell/QFontToolBar.h"

#include <algorithm>

#include "FontMatch.h"
#include "foundation/QLogger.h"
#include "foundation/QUtilsConvert.h"

const wchar_t* const QFontToolBar::kLogSource = L"QFontToolBar";

QFontToolBar::QFontToolBar() = default;
QFontToolBar::~QFontToolBar() = default;

const std::vector<CString>& QFontToolBar::SizeEntries() {
  static const std::vector<CString> sizes = {L"6",  L"7",  L"8",  L"9",  L"10", L"11", L"12", L"14", L"16", L"18",
                                             L"20", L"22", L"24", L"26", L"28", L"36", L"48", L"72", L""};
  return sizes;
}

void QFontToolBar::Create(const std::vector<CString>& fontNames) {
  std::vector<CString> sorted = fontNames;
  std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) {
    const int c = a.CompareNoCase(b);
    return c != 0 ? c < 0 : a < b;
  });
  // Entry 0 is the empty name, which SetFont relies on as its "no matching face" choice; empty
  // names in the input are skipped so that it stays the only one.
  m_faces.assign(1, CString());
  for (const CString& name : sorted)
    if (!name.IsEmpty()) m_faces.push_back(name);
  m_faceSelection = 0;
  m_sizeSelection = -1;
  m_sizeText.Empty();
  m_created = true;
  Changed();
}

void QFontToolBar::SetFontSize(int tenths) {
  if (tenths == 0) {
    m_sizeText.Empty();
  } else {
    CString text = QUtilsConvert::Double2String(tenths / 10.0, 1);
    // 120 becomes "12.0" and then "12", the spelling of the list entries; 105 stays "10.5", which
    // matches no entry.
    if (text.GetLength() > 2 && text.Right(2) == L".0") text = text.Left(text.GetLength() - 2);
    m_sizeText = text;
  }
  const std::vector<CString>& sizes = SizeEntries();
  m_sizeSelection = -1;
  if (!m_sizeText.IsEmpty())
    for (size_t i = 0; i < sizes.size(); ++i)
      if (sizes[i].CompareNoCase(m_sizeText) == 0) m_sizeSelection = static_cast<int>(i);
  Changed();
}

void QFontToolBar::SetFont(const FontBarState& state) {
  // This already runs the callback once, with the new size but the old face and styles; the call
  // at the end reports the complete state.
  SetFontSize(state.size);
  m_faceSelection = m_faces.empty() ? -1 : 0;
  // Selects the entry that equals the face, ignoring case, and tells whether there was one. On
  // failure the selection stays on the empty entry set above.
  const auto choose = [this](const CString& face) {
    for (size_t i = 1; i < m_faces.size(); ++i)
      if (m_faces[i].CompareNoCase(face) == 0) {
        m_faceSelection = static_cast<int>(i);
        return true;
      }
    return false;
  };
  // A face that is not installed is drawn in the one fontconfig puts in its place:
  // the box shows that one.
  if (!state.face.IsEmpty() && !choose(state.face)) choose(FontMatch::MatchFamily(state.face));
  m_bold = state.bold;
  m_italic = state.italic;
  // A value above 2 is only logged; it stays stored as given.
  if (m_italic > 2) QLogger::Log(10, FormatString(L"%d", m_italic), kLogSource, __LINE__, QLogger::GetProductVersion());
  m_underline = state.underline;
  m_enableColour = state.any;
  m_alignment = state.alignment;
  Changed();
}

CString QFontToolBar::GetFaceName() const {
  if (m_faceSelection < 0 || m_faceSelection >= static_cast<int>(m_faces.size())) return CString();
  return m_faces[static_cast<size_t>(m_faceSelection)];
}

int QFontToolBar::GetFontSize(bool useEditText) const {
  CString text;
  if (useEditText) text = m_sizeText;
  if (text.IsEmpty()) {
    const std::vector<CString>& sizes = SizeEntries();
    if (m_sizeSelection < 0 || m_sizeSelection >= static_cast<int>(sizes.size())) return 0;
    text = sizes[static_cast<size_t>(m_sizeSelection)];
  }
  text.Trim();
  if (!QUtilsConvert::IsValidFontSize(text)) return 0;
  // A decimal comma is accepted: "10,5" is read as 10.5 and returned as 105.
  text.Replace(L",", L".");
  return static_cast<int>(QUtilsConvert::String2Double(text) * 10.0);
}

void QFontToolBar::ChooseFace(int index) {
  m_faceSelection = index >= 0 && index < static_cast<int>(m_faces.size()) ? index : -1;
}

void QFontToolBar::ChooseSize(int index) {
  const std::vector<CString>& sizes = SizeEntries();
  if (index < 0 || index >= static_cast<int>(sizes.size())) {
    // An index outside the list clears the selection but leaves the typed text alone.
    m_sizeSelection = -1;
    return;
  }
  m_sizeSelection = index;
  m_sizeText = sizes[static_cast<size_t>(index)];
}

void QFontToolBar::TypeSize(const CString& text) {
  m_sizeText = text;
  m_sizeSelection = -1;
}

void QFontToolBar::Changed() const {
  if (m_onChanged) m_onChanged();
}
