/*
 * Turns text keys into the words of the user's language. GetTranslator makes the shared object at
 * first use, picking a language whose file exists or else English; the constructor loads that file
 * and, when it is another one, the English file behind it. Each lookup then asks the chosen file,
 * next the English file, and finally gives the key itself; only the message strings are cached.
 */
#include "foundation/QTranslator.h"

#include <cwctype>
#include <system_error>

#include "FileSys.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUiText.h"

QTranslator* QTranslator::m_translator = nullptr;

const wchar_t* const QTranslator::kEnglish = L"english";

QTranslator* QTranslator::GetTranslator() {
  if (!m_translator) {
    const CString stored = QSettings::GetInstance()->GetLang();
    const CString lang = UsableLang(stored);
    if (lang != stored)
      QLogger::Log(10, L"no language file for \"" + stored + L"\": English is used", L"QTranslator", __LINE__,
                   QLogger::GetProductVersion());
    m_translator = new QTranslator(lang, FileSys::ToStoredPath(GetLangFilePath(lang)));
  }
  return m_translator;
}

CString QTranslator::UsableLang(const CString& lang) {
  std::error_code ec;
  if (!lang.IsEmpty() && std::filesystem::is_regular_file(GetLangFilePath(lang), ec)) return lang;
  return kEnglish;
}

bool QTranslator::HasTranslator() { return m_translator != nullptr; }

// The destructor clears m_translator, so a second call deletes a null pointer, which does nothing.
void QTranslator::DeleteTranslator() { delete m_translator; }

QTranslator::QTranslator(const CString& lang, const CString& path) : m_lang(lang) {
  m_config.Init(path);
  const std::filesystem::path english = GetLangFilePath(kEnglish);
  std::error_code ec;
  // Two spellings of one path must not load the English file twice, hence the comparison of files
  // rather than names; when a file is missing the comparison gives false and the English file is
  // still set up.
  if (!std::filesystem::equivalent(FileSys::ToFsPath(path), english, ec)) m_english.Init(FileSys::ToStoredPath(english));
}

QTranslator::~QTranslator() {
  // Whoever deletes the process-wide translator, it is never reached again.
  if (m_translator == this) m_translator = nullptr;
}

CString QTranslator::TranslateString(const CString& key) {
  CString text;
  // An empty cached text does not count as found and is looked up again.
  if (m_cache.Lookup(key, text) && !text.IsEmpty()) return text;
  text = QUiText::MessageLines(Lookup(L"strings", key));
  m_cache.SetAt(key, text);
  return text;
}

CString QTranslator::TranslateDialogString(const CString& key) const { return Lookup(L"dialog", key); }

CString QTranslator::TranslateMenuString(const CString& key) const { return Lookup(L"menu", key); }

CString QTranslator::Lookup(const wchar_t* section, const CString& key) const {
  // A value is one line of its file: never a line break.
  static const CString kAbsent(L"\n");
  const CString text = m_config.Get(section, key, kAbsent);
  return text != kAbsent ? text : m_english.Get(section, key, key);
}

CString QTranslator::GetLangAbbr() const {
  struct Entry {
    const wchar_t* name;
    const wchar_t* code;
  };
  // Slovak shares the Czech code here; a name not in the table, English included, falls through to
  // "en".
  static const Entry kCodes[] = {
      {L"cesky", L"cs"},    {L"slovensky", L"cs"},  {L"deutsch", L"de"},    {L"francais", L"fr"},
      {L"italiano", L"it"}, {L"nederlands", L"nl"}, {L"espanol", L"es"},    {L"portuguese", L"pt"},
      {L"romanian", L"ro"},
  };
  for (const Entry& e : kCodes)
    if (m_lang == e.name) return e.code;
  return L"en";
}

std::filesystem::path QTranslator::GetLangFilePath(const CString& lang) {
  const std::filesystem::path folder = FileSys::ToFsPath(QUtilsIO::GetCurrentPath()) / "lang";
  const std::filesystem::path exact = folder / (ToUtf8(lang) + ".ini");
  std::error_code ec;
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  // Language names are stored in lower case ("english"), file names may not be.
  auto lower = [](std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
  };
  const std::wstring wanted = lower(lang.str() + L".ini");
  // A folder that cannot be opened sets ec, so the loop ends at once and the exact path comes back
  // though no such file was found.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (lower(CString(it->path().filename().string()).str()) == wanted) return it->path();
  }
  return exact;
}
