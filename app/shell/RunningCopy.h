#pragma once
// How a start of the program finds the copy already running for its display and home,
// and hands it its files.
//
// The instance lock is a file the running copy holds locked (flock) through an open
// descriptor. The kernel lets go of it however the copy ends (closed, killed, crashed; a
// copy that ended and was not yet collected holds nothing), and no other process can seem
// to hold it by having been given the same process number. What the file says is only a
// note for people; nothing reads it.
//
// The socket: a later start connects, writes a topic line and its text, closes its side,
// and waits for the running copy's one-byte answer. A thread of the running copy answers
// at once, even while its window is busy or shows a question; what it received goes to
// the window's thread.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

class CInstanceLock {
 public:
  enum class Result {
    taken,    // this process holds it now
    held,     // another process holds it: a copy runs
    failed,   // the file cannot be made or opened; nobody can tell
  };

  explicit CInstanceLock(std::string path) : m_path(std::move(path)) {}
  ~CInstanceLock() { Release(); }
  CInstanceLock(const CInstanceLock&) = delete;
  CInstanceLock& operator=(const CInstanceLock&) = delete;

  Result Take();
  bool IsHeld() const { return m_fd >= 0; }
  // Removes the file and lets go of the lock.
  void Release();
  const std::string& GetPath() const { return m_path; }

 private:
  std::string m_path;
  int m_fd = -1;
};

class CStartsListener {
 public:
  // Called on the listener's thread with each message of a later start of the same user.
  using Handler = std::function<void(const std::string& topic, const std::string& text)>;

  CStartsListener() = default;
  ~CStartsListener() { Stop(); }
  CStartsListener(const CStartsListener&) = delete;
  CStartsListener& operator=(const CStartsListener&) = delete;

  // Listens on the socket at path (a file left there is removed first: call it only with
  // the instance lock held, or when its holder does not answer). False when the socket
  // cannot be made.
  bool Listen(const std::string& path, Handler handler);
  // Stops listening and removes the socket.
  void Stop();
  bool IsListening() const { return m_socket >= 0; }

 private:
  void Run();

  std::string m_path;
  Handler m_handler;
  int m_socket = -1;
  int m_wake[2] = {-1, -1};
  std::thread m_thread;
};

// Sends the topic and its text to the copy listening on the socket at path; true when it
// answered within timeoutMs.
bool SendToRunningCopy(const std::string& path, const std::string& topic, const std::string& text, int timeoutMs);
