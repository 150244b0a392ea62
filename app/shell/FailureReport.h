#pragma once
// An exception that leaves an event handler does not end the program: it is written to
// the log with what the program was doing, the user is told that the command failed,
// and the program goes on. Only an exception the program cannot go on from (one outside
// the event loop, or std::terminate) ends it, and first every changed document is
// written to its recovery file, which stays for the next start.
#include "CString.h"

namespace FailureReport {

// Marks what runs for the life of the object: a command, the update of a command's
// state, or a toolkit event. When an exception leaves it, the innermost one is kept as
// what was being done; one that ends normally forgets what an exception caught inside
// it left.
class CDoing {
 public:
  enum Kind { Command, CommandState, Event };
  CDoing(Kind kind, int number, int id = 0) noexcept;
  ~CDoing();
  CDoing(const CDoing&) = delete;
  CDoing& operator=(const CDoing&) = delete;

 private:
  Kind m_kind;
  int m_number;
  int m_id;
  int m_uncaught;
};

// The exception being handled (call inside a catch block): its type and its text.
CString DescribeCurrentException();

// What was being done when the last exception left its scope ("the command 57603
// "Save""), empty when unknown; forgotten afterwards.
CString TakeWhatWasDone();

// The report of an exception caught in the event loop (call inside the catch block): it
// is logged with what was being done, and the user is told once the event is over. The
// same failure again within a few seconds (a window that fails at every repaint) is
// neither logged nor told again, and one message waits for its answer before the next.
// True: the program goes on.
bool ReportInLoop();

// The program cannot go on: the failure is logged, and every changed document is
// written to its recovery file, which its closing will not remove. Call inside a catch
// block when there is an exception; the number of documents written.
int SaveWorkBeforeTheEnd(const CString& why);

// The session ended (SIGTERM) or the terminal closed (SIGHUP): no failure, but the
// program ends as after one. Every changed document is written to its recovery file,
// kept for the next start, and the log says what ended the program and how many
// drawings were kept. The number of documents written.
int SaveWorkAtSignal(int signal);

// The log's line for an end by that signal: "Ended by signal 15 (the session ended): 2
// changed drawings kept for recovery", with those that could not be written.
CString DescribeEndBySignal(int signal, int written, int failed);

}  // namespace FailureReport
