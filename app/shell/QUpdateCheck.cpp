/*
 * Reads the updater's settings for an address, has a helper program download the version text
 * beside it into a temporary file, and starts the updater when that text names a higher number.
 * The functions in UpdateCheck do the text work and keep no state; QUpdateCheck runs the
 * processes. Run starts the helper and returns, and its end is posted back to OnHelperEnded, which
 * reads, deletes and judges the reply. m_state exists just while a reply is awaited, and so also
 * blocks a second query. Without an address or a helper the updater is started directly.
 */
#include "QUpdateCheck.h"

#include <cstdint>

#include "FileSys.h"
#include "IShellUi.h"
#include "Process.h"
#include "foundation/CConfig.h"
#include "foundation/QLogger.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"
#include "foundation/QUtilsIO.h"
#include "foundation/QUtilsText.h"

namespace {

// Without a translator the key itself is shown.
CString Tr(const wchar_t* key) {
  return QTranslator::HasTranslator() ? QTranslator::GetTranslator()->TranslateString(key) : CString(key);
}

void Say(const wchar_t* key, const CString& detail = CString()) {
  CString text = Tr(key);
  if (!detail.IsEmpty()) text += L"\n" + detail;
  ShellUi().MessageBox(text, MB_OK | MB_ICONINFORMATION);
}

}  // namespace

namespace UpdateCheck {

// "x/updatefile.xml" and "x/updatefileE.xml" both become "x/version.txt"; an address with neither
// name comes back unchanged.
CString VersionFileUrl(const CString& updateUrl) {
  CString url = updateUrl;
  url.Replace(L"updatefileE.xml", L"version.txt");
  url.Replace(L"updatefile.xml", L"version.txt");
  return url;
}

CString GetUpdateFileUrl(const CString& updaterFolder) {
  const CString path = updaterFolder + L"\\settings.ini";
  if (!FileSys::IsFile(path)) return CString();
  CConfig config;
  if (!config.Init(path)) return CString();
  CString url = config.Get(L"UPDATEINFO", L"URL", CString());
  // Blanks around the value are cut here, since IsSafeAddress refuses an address holding any.
  url.Trim();
  return url;
}

bool IsSafeAddress(const CString& url) {
  if (url.GetLength() <= 8) return false;
  if (url.Left(8).MakeLower() != L"https://") return false;
  for (wchar_t c : url.str())
    if (c <= L' ' || c == 0x7F) return false;
  return true;
}

// Compares both versions as whole numbers: "12.2.7" becomes 1227, so the reply "1228" is Newer
// while "1227" or "1226" is Current. Blanks and line ends around the reply are ignored; an empty
// reply, or a product version with anything but digits and dots, is Unusable.
Reply Judge(const CString& reply, const CString& productVersion) {
  CString text = reply;
  text.Trim();
  if (!QUtilsText::IsStringNumeric(text) || (text.GetLength() != 3 && text.GetLength() != 4)) return Reply::Unusable;
  CString current = productVersion;
  current.Remove(L'.');
  int latest = 0, mine = 0;
  for (wchar_t c : text.str()) latest = latest * 10 + (c - L'0');
  for (wchar_t c : current.str()) {
    if (c < L'0' || c > L'9') return Reply::Unusable;
    mine = mine * 10 + (c - L'0');
  }
  return mine < latest ? Reply::Newer : Reply::Current;
}

std::vector<CString> UpdaterArguments(const CString& language, const CString& updateUrl) {
  std::vector<CString> args{L"-language", language, L"-mode", L"silent"};
  if (!updateUrl.IsEmpty()) {
    CString url = updateUrl;
    // An address that already names "updatefileE.xml" does not contain the searched text and stays
    // as it is.
    url.Replace(L"updatefile.xml", L"updatefileE.xml");
    args.push_back(L"-updatefile");
    args.push_back(url);
  }
  return args;
}

}  // namespace UpdateCheck

// What the waiting thread may reach: it holds only a weak pointer to this, so an
// answer that comes after the check (or its frame) is gone is dropped.
struct QUpdateCheck::State {
  // Needs no clearing: the check holds the state through m_state, so the state goes when its owner
  // does.
  QUpdateCheck* owner = nullptr;
  std::shared_ptr<CProcess> helper;
  CString replyFile;
  CString url;
};

QUpdateCheck::QUpdateCheck(const CString& programFolder, Poster post)
    : m_folder(programFolder), m_post(std::move(post)) {}

QUpdateCheck::~QUpdateCheck() {
  // A check destroyed while it waits never reaches OnHelperEnded, so the reply file is removed
  // here.
  if (m_state && !m_state->replyFile.IsEmpty()) FileSys::DeleteFile(m_state->replyFile);
}

CString QUpdateCheck::HelperPath() const { return m_folder + L"\\lib\\KestrovaAux"; }
CString QUpdateCheck::UpdaterFolder() const { return m_folder + L"\\updater"; }
CString QUpdateCheck::UpdaterPath() const { return UpdaterFolder() + L"\\Kestrova_updater"; }

bool QUpdateCheck::IsRunning() const { return m_state != nullptr; }

// Makes the same tests as Run beforehand and returns silently where Run would show a message.
// Failures after that, such as a helper that does not start, are still reported by Run.
void QUpdateCheck::RunAtStart() {
  if (m_state) return;
  if (!FileSys::IsFile(HelperPath()) && !FileSys::IsFile(UpdaterPath())) return;
  const CString url = UpdateCheck::GetUpdateFileUrl(UpdaterFolder());
  if (!url.IsEmpty() && !UpdateCheck::IsSafeAddress(url)) return;
  Run();
}

void QUpdateCheck::Run() {
  if (m_state) return;
  const bool hasHelper = FileSys::IsFile(HelperPath());
  const bool hasUpdater = FileSys::IsFile(UpdaterPath());
  if (!hasHelper && !hasUpdater) {
    Say(L"ids_feature_not_installed");
    return;
  }
  const CString url = UpdateCheck::GetUpdateFileUrl(UpdaterFolder());
  if (!url.IsEmpty() && !UpdateCheck::IsSafeAddress(url)) {
    Say(L"ids_update_address_unsafe", url);
    return;
  }
  if (url.IsEmpty() || !hasHelper) {
    // Nothing to ask: the updater looks for itself.
    if (!StartUpdater(url)) Say(L"ids_feature_not_installed");
    return;
  }
  auto state = std::make_shared<State>();
  state->owner = this;
  state->url = url;
  state->replyFile = QUtilsIO::GetTempFilePath();
  if (state->replyFile.IsEmpty()) {
    Say(L"ids_update_check_failed");
    return;
  }
  CString error;
  state->helper = CProcess::Start(
      HelperPath(), {L"d", UpdateCheck::VersionFileUrl(url), FileSys::ToSystemText(state->replyFile)}, &error);
  if (!state->helper) {
    FileSys::DeleteFile(state->replyFile);
    Say(L"ids_update_check_failed", error);
    return;
  }
  // Set only once the helper has started, so that a failed start leaves IsRunning false and the
  // command can be tried again.
  m_state = state;
  // A strong pointer in the callback would form a ring, as the state owns the helper and the
  // helper would own the state. The poster is copied because the callback may run after this
  // object is gone.
  std::weak_ptr<State> weak = state;
  Poster post = m_post;
  // The exit code is ignored: a failed download shows in the reply file, which is judged in any
  // case.
  state->helper->NotifyOnEnd([weak, post](int) {
    post([weak] {
      if (auto s = weak.lock(); s && s->owner) s->owner->OnHelperEnded();
    });
  });
}

void QUpdateCheck::OnHelperEnded() {
  // Taking the state out first ends the running check before any message is shown, so a new Run is
  // possible from then on.
  std::shared_ptr<State> state = std::move(m_state);
  if (!state) return;
  CString reply;
  // A reply file larger than any version text is not read.
  std::uint64_t size = 0;
  // A file that is missing or too large leaves the reply empty, which Judge calls Unusable.
  if (FileSys::GetFileSize(state->replyFile, size) && size < 64)
    reply = QUtilsIO::GetFileContents(state->replyFile);
  FileSys::DeleteFile(state->replyFile);
  state->replyFile.Empty();
  const CString version = QLogger::GetProductVersion();
  switch (UpdateCheck::Judge(reply, version)) {
    case UpdateCheck::Reply::Newer:
      ShellUi().ShowStatusMessage(Tr(L"ids_newer_version_released"), false);
      // The updater gets the address of the update description, not that of the version file.
      if (!StartUpdater(state->url)) Say(L"ids_feature_not_installed");
      break;
    case UpdateCheck::Reply::Current:
      ShellUi().ShowStatusMessage(Tr(L"ids_you_have_current_version") + L" " + version, false);
      break;
    case UpdateCheck::Reply::Unusable:
      Say(L"ids_update_reply_unusable");
      break;
  }
}

// False covers both a missing updater and one that could not be started. Without settings the
// language is passed as an empty argument, so the order of the arguments stays the same.
bool QUpdateCheck::StartUpdater(const CString& url) {
  if (!FileSys::IsFile(UpdaterPath())) return false;
  const CString lang = QSettings::HasInstance() ? QSettings::GetInstance()->GetLang() : CString();
  return CProcess::Start(UpdaterPath(), UpdateCheck::UpdaterArguments(lang, url), nullptr, UpdaterFolder()) != nullptr;
}
