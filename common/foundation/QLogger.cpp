#include "foundation/QLogger.h"

#include <cstdio>

#include "FileSys.h"
#include "Profile.h"
#include "foundation/PublicFunctions.h"
#include "foundation/QSettings.h"
#include "SysInfo.h"

namespace {

struct LoggerState {
  CString productVersion = L"12.2.7";
  CString path;
  CString divider;
  int writable = 1;
  int initialised = 0;
  int writeLevel = 0;
  QLogger::ServiceReceiver receiver;
};

LoggerState& State() {
  static LoggerState s;
  return s;
}

bool WantsShowService();

}  // namespace

namespace {
// A message longer than this is cut, its length noted.
constexpr int kMaxMessageLength = 400;
}  // namespace

void QLogger::Init() {
  LoggerState& s = State();
  const CString folder = FileSys::GetStateFolder() + L"\\kestrova";
  // The program creates its folder at start-up; a logger used without it (a tool or a
  // test) makes it here, so the first record is not lost.
  if (!FileSys::IsFolder(folder)) FileSys::CreateFolderRecursive(folder);
  s.path = folder + L"\\log.txt";
  s.writeLevel = GetProfileInt(L"logging", L"log_write_level", 10);
  s.writable = 1;
  s.divider = CString(L'-', 29);
  s.initialised = 1;
}

void QLogger::Log(int level, const CString& message, const CString& sourceFile, int line,
                  const CString& version) {
  LoggerState& s = State();
  if (s.writable == 0) return;
  try {
    if (!s.initialised) Init();
    const CString timeText = SysInfo::FormatLocalTime(L"%Y.%m.%d %H:%M:%S");
    std::FILE* f = std::fopen(FileSys::ToFsPath(s.path).c_str(), "a");
    if (!f) {
      s.writable = 0;  // off until the next start
      return;
    }
    // A record tells what happened, not the whole value it happened to: a page name or a
    // text of megabytes is cut to its start.
    CString text = message.GetLength() > kMaxMessageLength
                       ? message.Left(kMaxMessageLength) + FormatString(L"... (%d characters)", message.GetLength())
                       : message;
    if (!text.IsEmpty() && text.Right(1) != L"\n") text += L"\n";
    // The program's paths separate their parts with "\"; the reader of the log knows
    // them with "/".
    text.Replace(L"\\", L"/");
    CString record;
    record.Format(L"%s\n%s\n%d\n%s%s(%d)\n%s\n", timeText.GetString(), version.GetString(), level,
                  text.GetString(), sourceFile.GetString(), line, s.divider.GetString());
    const std::string bytes = ToUtf8(record);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    if (s.receiver && WantsShowService()) {
      CString shown;
      shown.Format(L"LOGGED: %s %s(%d)", text.GetString(), sourceFile.GetString(), line);
      s.receiver(kLoggedMessage, 0, reinterpret_cast<LPARAM>(&shown));
    }
  } catch (...) {
    // the log never disturbs its caller
  }
}

CString QLogger::GetProductVersion() { return State().productVersion; }

void QLogger::SetProductVersion(const CString& version) { State().productVersion = version; }

CString QLogger::GetProductVersion_Trimmed() {
  CString v = State().productVersion;
  for (int i = 0; i < 2; ++i) {
    if (v.GetLength() >= 2 && v.Right(2) == L".0") v = v.Left(v.GetLength() - 2);
  }
  return v;
}

CString QLogger::GetPath() { return State().path; }

int QLogger::GetLogWriteLevel() { return State().writeLevel; }

void QLogger::SetLogWriteLevel(int level) { State().writeLevel = level; }

void QLogger::SetServiceReceiver(ServiceReceiver receiver) { State().receiver = std::move(receiver); }

namespace {
// Asked only of settings that exist already: the settings object logs while it is
// being made, and must not be made again from inside the log.
bool WantsShowService() { return QSettings::HasInstance() && QSettings::GetInstance()->GetWantsShowService() != 0; }
}  // namespace
