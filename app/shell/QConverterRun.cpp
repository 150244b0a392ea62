#include "shell/QConverterRun.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/app.h>

#include "FileSys.h"
#include "Process.h"
#include "foundation/QUtilsIO.h"

namespace {

CString& TestFolder() {
  static CString folder;
  return folder;
}

}  // namespace

struct QConverterRun::Pending {
  QConverterRun* owner = nullptr;
  std::function<void()> onEnd;
};

CString QConverterRun::PathOf(Program program) {
  if (!TestFolder().IsEmpty()) {
    const wchar_t* name = program == Program::Tovex ? L"Tovex" : program == Program::Dravex ? L"Dravex" : L"Imvex";
    return TestFolder() + L"\\" + name;
  }
  switch (program) {
    case Program::Tovex:
      return QUtilsIO::Get_Path_To_Tovex();
    case Program::Dravex:
      return QUtilsIO::Get_Path_To_Dravex();
    case Program::Imvex:
      break;
  }
  return QUtilsIO::GetPathToImvex();
}

bool QConverterRun::IsInstalled(Program program) { return FileSys::IsFile(PathOf(program)); }

void QConverterRun::SetFolderForTests(const CString& folder) { TestFolder() = folder; }

QConverterRun::~QConverterRun() { Clear(); }

void QConverterRun::Stop() {
  m_pending.reset();
  if (m_process) m_process->Terminate();
  m_process.reset();
}

void QConverterRun::Clear() {
  Stop();
  if (m_folder.IsEmpty()) return;
  std::error_code ec;
  std::filesystem::remove_all(FileSys::ToFsPath(m_folder), ec);
  m_folder.Empty();
}

CString QConverterRun::NewFolder() {
  Clear();
  // mkdtemp makes the folder for this user alone (0700) under a name nobody chose.
  std::string pattern = (FileSys::ToFsPath(FileSys::GetTempFolder()) / "kestrova-cad-XXXXXX").native();
  if (!::mkdtemp(pattern.data())) return CString();
  m_folder = FileSys::ToStoredPath(std::filesystem::path(pattern));
  return m_folder;
}

bool QConverterRun::Start(Program program, const std::vector<CString>& args, std::function<void()> onEnd) {
  Stop();
  auto pending = std::make_shared<Pending>();
  pending->owner = this;
  pending->onEnd = std::move(onEnd);
  m_pending = pending;
  // Only the run object holds the pending end; the waiting thread keeps a weak
  // reference, which is tried on the interface thread, where the run object lives and
  // dies, so a dropped run is never reached.
  std::weak_ptr<Pending> weak = pending;
  auto handle = [weak] {
    const std::shared_ptr<Pending> p = weak.lock();
    if (!p) return;
    QConverterRun* owner = p->owner;
    const std::function<void()> onEnd = std::move(p->onEnd);
    owner->m_pending.reset();
    owner->m_process.reset();
    if (onEnd) onEnd();
  };
  m_process = CProcess::Start(PathOf(program), args);
  if (!m_process) {
    if (wxTheApp) wxTheApp->CallAfter(handle);
    return false;
  }
  m_process->NotifyOnEnd([handle](int) {
    if (wxTheApp) wxTheApp->CallAfter(handle);
  });
  return true;
}
