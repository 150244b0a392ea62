/*
 * Sends toolkit failures to QLogger at level 10 along two routes. Assertions go straight through
 * LogToolkitAssertion. GLib messages enter WriteToolkitMessage, which filters by level and calls
 * the handler held in g_messageHandler; LogToolkitMessage, when installed there, builds the text
 * and passes it to WriteRecord, by way of the event queue when raised off the main thread.
 */
#include "ToolkitAssertions.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

#include "foundation/QLogger.h"

void LogToolkitAssertion(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg) {
  // Writing the record must not fail another assertion into this one.
  static thread_local bool inside = false;
  if (inside) return;
  inside = true;
  // With cond n > 0, func Add and msg bad n this builds: assert "n > 0" failed in Add(): bad n.
  wxString text = "assert \"" + cond + "\" failed";
  if (!func.empty()) text += " in " + func + "()";
  if (!msg.empty()) text += ": " + msg;
  QLogger::Log(10, CString(text.wc_str()), CString(file.wc_str()), line, QLogger::GetProductVersion());
  inside = false;
}

wxAssertHandler_t InstallToolkitAssertionLog() { return wxSetAssertHandler(&LogToolkitAssertion); }

namespace {

std::atomic<ToolkitMessageHandler> g_messageHandler{nullptr};

std::string FieldText(const GLogField& field) {
  if (!field.value) return {};
  const char* text = static_cast<const char*>(field.value);
  // A negative length marks null-terminated text; otherwise exactly length bytes are taken, with
  // no terminator needed.
  return field.length < 0 ? std::string(text) : std::string(text, static_cast<size_t>(field.length));
}

// GLib's one writer of the process: criticals and warnings go to the handler, the rest
// where GLib writes them by default.
GLogWriterOutput WriteToolkitMessage(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  // Loaded once, so a handler swapped to null on another thread cannot come between the test and
  // the call.
  const ToolkitMessageHandler handler = g_messageHandler.load();
  if (!handler || !(level & (G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)))
    return g_log_writer_default(level, fields, count, data);
  std::string domain, message;
  for (gsize i = 0; i < count; ++i) {
    if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0) domain = FieldText(fields[i]);
    else if (std::strcmp(fields[i].key, "MESSAGE") == 0) message = FieldText(fields[i]);
  }
  // Other flag bits are stripped, and critical wins if both are set. The texts live only until
  // this call returns, so a handler must copy what it keeps.
  handler(level & G_LOG_LEVEL_CRITICAL ? G_LOG_LEVEL_CRITICAL : G_LOG_LEVEL_WARNING, domain.c_str(), message.c_str());
  return G_LOG_WRITER_HANDLED;
}

void WriteRecord(const wxString& text) {
  // Writing the record must not raise another message into this one.
  static thread_local bool inside = false;
  if (inside) return;
  inside = true;
  QLogger::Log(10, CString(text.wc_str()), L"GLib", 0, QLogger::GetProductVersion());
  inside = false;
}

}  // namespace

void LogToolkitMessage(GLogLevelFlags level, const char* domain, const char* message) {
  wxString text = wxString::FromUTF8(domain && *domain ? domain : "GLib");
  text += level & G_LOG_LEVEL_CRITICAL ? "-CRITICAL: " : "-WARNING: ";
  text += wxString::FromUTF8(message ? message : "");
  // The log is written from the main thread only.
  if (!wxIsMainThread() && wxTheApp) {
    // The lambda holds its own copy of text, because domain and message may be gone when it runs.
    wxTheApp->CallAfter([text] { WriteRecord(text); });
    return;
  }
  WriteRecord(text);
}

ToolkitMessageHandler SetToolkitMessageHandler(ToolkitMessageHandler handler) {
  static std::once_flag writer;
  std::call_once(writer, [] { g_log_set_writer_func(&WriteToolkitMessage, nullptr, nullptr); });
  return g_messageHandler.exchange(handler);
}

ToolkitMessageHandler InstallToolkitMessageLog() { return SetToolkitMessageHandler(&LogToolkitMessage); }
