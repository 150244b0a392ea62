#pragma once
// The update check of the update command: ask the download helper of the
// installation for the version file beside the update description, compare it with
// this program's version and, when a newer version is out, start the updater.
//
// Both programs live below the program folder: "lib/KestrovaAux" (downloads one
// address into one file: "d <address> <file>") and "updater/Kestrova_updater". The
// address comes only from the updater's own settings file ("updater/settings.ini",
// [UPDATEINFO] URL); only https addresses are used. The reply is read as text and
// its file removed; nothing downloaded is ever run.
#include <functional>
#include <memory>
#include <vector>

#include "CString.h"

class CProcess;

namespace UpdateCheck {

enum class Reply { Newer, Current, Unusable };

// The version file's address: the update description's address with every
// "updatefile.xml" and "updatefileE.xml" replaced by "version.txt".
CString VersionFileUrl(const CString& updateUrl);
// The "URL" of [UPDATEINFO] in settings.ini of the given folder; empty when the
// file or the key is missing.
CString GetUpdateFileUrl(const CString& updaterFolder);
// Whether an address may be handed to the helper or the updater: https only, no
// blanks or control characters.
bool IsSafeAddress(const CString& url);
// What a version reply says against the product version ("12.2.7"): three or four
// decimal digits only, compared with the product version without its dots.
Reply Judge(const CString& reply, const CString& productVersion);
// The updater's arguments: "-language" name, "-mode" "silent", and, when there is
// an address, "-updatefile" and the address with "updatefile.xml" made
// "updatefileE.xml".
std::vector<CString> UpdaterArguments(const CString& language, const CString& updateUrl);

}  // namespace UpdateCheck

class QUpdateCheck {
 public:
  // Runs a function on the user-interface thread later; it may be called from any thread.
  using Poster = std::function<void(std::function<void()>)>;

  // programFolder: where "lib" and "updater" are (the program's own folder in use).
  explicit QUpdateCheck(const CString& programFolder, Poster post);
  ~QUpdateCheck();
  QUpdateCheck(const QUpdateCheck&) = delete;
  QUpdateCheck& operator=(const QUpdateCheck&) = delete;

  // The update command. Says what is missing ("ids_feature_not_installed") when
  // neither program is installed, refuses an address that is not https, starts the
  // version query when it can and otherwise the updater at once. A query already
  // under way is not started twice.
  void Run();
  // The check at start-up, which the user did not ask for: the same, but a missing
  // program or a refused address is not said (nothing is asked or started then).
  void RunAtStart();
  bool IsRunning() const;

  CString HelperPath() const;
  CString UpdaterPath() const;
  CString UpdaterFolder() const;

 private:
  struct State;
  void OnHelperEnded();
  bool StartUpdater(const CString& url);

  CString m_folder;
  Poster m_post;
  std::shared_ptr<State> m_state;
};
