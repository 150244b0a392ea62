#include "shell/QRecentDocs.h"

#include <clocale>
#include <ctime>
#include <locale.h>

#include <algorithm>

namespace {

// The user's own time format, without changing the locale of the process.
locale_t UserTimeLocale() {
  static const locale_t locale = [] {
    locale_t l = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (!l) l = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    return l;
  }();
  return locale;
}

}  // namespace

std::shared_ptr<QRecentDocs> QRecentDocs::GetInstance() {
  static std::shared_ptr<QRecentDocs> instance = std::make_shared<QRecentDocs>();
  return instance;
}

void QRecentDocs::Fill() {
  Files found;
  if (m_search) {
    m_search(&found);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.m_time > b.m_time; });
  } else {
    QUtilsIO::GetAllSupportedFiles(&found);
  }
  m_files = std::move(found);
}

CString QRecentDocs::FormatDate(std::int64_t time) {
  const std::time_t seconds = static_cast<std::time_t>(time >= 0 ? time / 1000000000 : -((-time + 999999999) / 1000000000));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return CString();
  char text[128] = {};
  const locale_t locale = UserTimeLocale();
  const size_t n = locale ? strftime_l(text, sizeof text, "%x", &local, locale) : strftime(text, sizeof text, "%x", &local);
  return CString(FromUtf8(std::string(text, n)));
}
