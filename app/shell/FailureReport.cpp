#include "FailureReport.h"

#include <wx/app.h>

#include <chrono>
#include <csignal>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <typeinfo>

#include "CommandTables.h"
#include "IShellUi.h"
#include "QDocsIterator.h"
#include "RecoveryFiles.h"
#include "foundation/QLogger.h"
#include "foundation/QTranslator.h"
#include "views/MyDoc.h"

namespace FailureReport {

namespace {

const wchar_t kLogSource[] = L"FailureReport";

// What was being done when an exception left it.
struct Doing {
  bool known = false;
  CDoing::Kind kind = CDoing::Event;
  int number = 0;
  int id = 0;
};

Doing& Failed() {
  static Doing failed;
  return failed;
}

void Log(const CString& text, int line) { QLogger::Log(20, text, kLogSource, line, QLogger::GetProductVersion()); }

CString Tr(const wchar_t* key) { return QTranslator::GetTranslator()->TranslateString(key); }

// The command's caption as its menu item shows it, without the mnemonic, the shortcut
// and the dots; empty for a command without one.
CString CaptionOf(int command) {
  const wchar_t* key = CommandTables::CaptionOf(static_cast<unsigned>(command));
  if (!key || !QTranslator::GetTranslator()) return CString();
  CString caption = QTranslator::GetTranslator()->TranslateMenuString(key);
  const int tab = caption.Find(L'\t');
  if (tab >= 0) caption = caption.Left(tab);
  caption.Replace(L"&&", L"\x1");
  caption.Remove(L'&');
  caption.Replace(L"\x1", L"&");
  caption.TrimRight(L".\x2026 ");
  return caption;
}

// What was being done, as the log says it.
CString Describe(const Doing& doing) {
  if (!doing.known) return L"an event handler";
  const CString caption = doing.kind == CDoing::Event ? CString() : CaptionOf(doing.number);
  const CString named = caption.IsEmpty() ? CString() : L" \"" + caption + L"\"";
  switch (doing.kind) {
    case CDoing::Command: return FormatString(L"the command %d", doing.number) + named;
    case CDoing::CommandState: return FormatString(L"the state of the command %d", doing.number) + named;
    case CDoing::Event: break;
  }
  return FormatString(L"the event %d of the window %d", doing.number, doing.id);
}

// What the user is told: the command's caption when a command failed.
CString MessageFor(const Doing& doing, const CString& error) {
  const CString caption = doing.known && doing.kind == CDoing::Command ? CaptionOf(doing.number) : CString();
  CString text;
  if (!caption.IsEmpty()) {
    text = Tr(L"ids_command_failed");
    text.Replace(L"%1", caption);
  } else {
    text = Tr(L"ids_action_failed");
  }
  return text + L"\n" + error + L"\n\n" + Tr(L"ids_failure_goes_on");
}

// The last failure reported, so that one repeating at once is reported once.
struct LastReport {
  CString text;
  std::chrono::steady_clock::time_point when;
};
constexpr std::chrono::seconds kRepeatQuiet{5};
bool g_telling = false;  // a message waits to be shown or for its answer

}  // namespace

CDoing::CDoing(Kind kind, int number, int id) noexcept
    : m_kind(kind), m_number(number), m_id(id), m_uncaught(std::uncaught_exceptions()) {}

CDoing::~CDoing() {
  Doing& failed = Failed();
  if (std::uncaught_exceptions() > m_uncaught) {
    // The innermost scope the exception left says best what failed.
    if (!failed.known) failed = {true, m_kind, m_number, m_id};
  } else {
    // Whatever an exception left on its way was caught inside this scope.
    failed.known = false;
  }
}

CString DescribeCurrentException() {
  const std::exception_ptr current = std::current_exception();
  if (!current) return CString();
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> type(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                std::free);
    return FromUtf8(status == 0 && type ? type.get() : typeid(e).name()) + L": " + FromUtf8(e.what());
  } catch (...) {
    return L"an exception of unknown type";
  }
}

CString TakeWhatWasDone() {
  const Doing doing = Failed();
  Failed().known = false;
  return doing.known ? Describe(doing) : CString();
}

bool ReportInLoop() {
  const Doing doing = Failed();
  Failed().known = false;
  const CString error = DescribeCurrentException();
  const CString record = Describe(doing) + L" failed: " + error;
  static LastReport last;
  const auto now = std::chrono::steady_clock::now();
  if (record == last.text && now - last.when < kRepeatQuiet) return true;
  last = {record, now};
  Log(record, __LINE__);
  // Told once the event is over: the failed handler may have held the mouse or left a
  // window half-made.
  if (!g_telling && wxTheApp) {
    g_telling = true;
    const CString message = MessageFor(doing, error);
    wxTheApp->CallAfter([message] {
      ShellUi().MessageBox(message, MB_OK | MB_ICONERROR);
      g_telling = false;
    });
  }
  return true;
}

namespace {

bool g_saving = false;  // the changed documents are being written on the way out

struct Kept {
  int written = 0;
  int failed = 0;
};

// Every changed document to its recovery file; the entries stay when the documents close
// on the way out, to be offered at the next start.
Kept WriteChangedDocuments() {
  Kept kept;
  for (QDocsIterator it; it.GetDocument(); it.Next()) {
    auto* doc = dynamic_cast<MyDoc*>(it.GetDocument());
    if (!doc || !doc->IsModified()) continue;
    try {
      if (doc->WriteRecoveryFile())
        ++kept.written;
      else
        ++kept.failed;
    } catch (...) {
      ++kept.failed;  // the next document still gets its turn
    }
  }
  Recovery::KeepEntriesAtExit(true);
  return kept;
}

}  // namespace

int SaveWorkBeforeTheEnd(const CString& why) {
  if (g_saving) return 0;
  g_saving = true;
  const CString doing = TakeWhatWasDone();
  Log(L"The program cannot go on" + (doing.IsEmpty() ? CString() : L" after " + doing) +
          (why.IsEmpty() ? CString() : L": " + why),
      __LINE__);
  const Kept kept = WriteChangedDocuments();
  Log(FormatString(L"Changed documents written to their recovery files: %d", kept.written), __LINE__);
  g_saving = false;
  return kept.written;
}

CString DescribeEndBySignal(int signal, int written, int failed) {
  CString text = FormatString(L"Ended by signal %d", signal);
  if (signal == SIGTERM)
    text += L" (the session ended)";
  else if (signal == SIGHUP)
    text += L" (the terminal closed)";
  if (written == 0 && failed == 0) return text + L": no changed drawing to keep";
  text += written == 1 ? CString(L": 1 changed drawing kept for recovery")
                       : FormatString(L": %d changed drawings kept for recovery", written);
  if (failed > 0) text += FormatString(L", %d could not be written", failed);
  return text;
}

int SaveWorkAtSignal(int signal) {
  if (g_saving) return 0;
  g_saving = true;
  const Kept kept = WriteChangedDocuments();
  Log(DescribeEndBySignal(signal, kept.written, kept.failed), __LINE__);
  g_saving = false;
  return kept.written;
}

}  // namespace FailureReport
