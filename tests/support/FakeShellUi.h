#pragma once
// A shell interface for tests: it records what the program shows and answers
// questions from queues set by the test (Cancel / No when a queue is empty).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "shell/IShellUi.h"

class FakeShellUi : public IShellUi {
 public:
  FakeShellUi() { SetShellUi(this); }
  ~FakeShellUi() override { SetShellUi(nullptr); }

  struct Status {
    CString text;
    bool severe;
  };
  std::vector<UINT> prompts;
  std::vector<Status> statuses;
  std::vector<CString> coordinates;
  std::vector<CString> pages;
  std::vector<CString> alerts;  // the status bar's lasting marks, in order (empty: taken back)
  std::vector<std::function<void()>> later;  // what was to run once the command returned
  std::vector<CString> messages;  // message boxes and questions, in order
  std::vector<CString> echoes;
  std::vector<CString> opened;
  std::vector<CString> fileFilters;
  std::vector<CString> proposals;  // the names the file chooser was given

  std::deque<int> answers;         // for MessageBox and AskYesNoDontAskAgain
  std::deque<CString> files;       // for ChooseFile; an empty entry cancels
  std::deque<COLORREF> colours;    // for ChooseColour; absent: cancelled
  std::deque<CString> folders;     // for ChooseFolder; absent or empty: cancelled
  std::vector<CString> folderStarts;  // the folders the chooser started at
  std::array<COLORREF, 16> customSeen{};  // the custom colours the chooser was given
  std::array<COLORREF, 16> customSet{};   // what the "user" leaves in them
  bool setCustom = false;
  bool openResult = true;

  void ShowStatusPrompt(UINT id) override { prompts.push_back(id); }
  void ShowStatusMessage(const CString& text, bool severe) override { statuses.push_back({text, severe}); }
  void ShowStatusCoordinates(const CString& page, double x, double y, const CString& extra) override {
    coordinates.push_back(FormatString(L"%ls %.1f %.1f %ls", page.GetString(), x, y, extra.GetString()));
  }
  void ShowStatusPage(const CString& text) override { pages.push_back(text); }
  void ShowStatusAlert(const CString& mark, const CString&) override { alerts.push_back(mark); }
  void RunLater(std::function<void()> task) override { later.push_back(std::move(task)); }
  int MessageBox(const CString& text, UINT type) override {
    messages.push_back(text);
    return Next((type & 0xF) == MB_OK ? IDOK : IDCANCEL);
  }
  int AskYesNoDontAskAgain(const CString& text, const CString&, const CString&, const CString&) override {
    messages.push_back(text);
    return Next(IDNO);
  }
  void ShowEcho(const CString& markup) override { echoes.push_back(markup); }
  std::vector<CString> chooserTitles;  // the titles the file choosers were given
  bool ChooseFile(bool, const CString& filter, const CString&, const CString& proposed, CString& chosen,
                  const CString& title) override {
    chooserTitles.push_back(title);
    fileFilters.push_back(filter);
    proposals.push_back(proposed);
    if (files.empty()) return false;
    chosen = files.front();
    files.pop_front();
    return !chosen.IsEmpty();
  }
  // The save chooser with file types: the type shown first is recorded; the answer
  // takes the next file and the next type from typeAnswers (none left: the type stays).
  std::vector<int> typesShown;
  std::deque<int> typeAnswers;
  bool ChooseSaveFileOfType(const CString& filter, const CString& proposed, int& filterIndex, CString& chosen,
                            const CString& title) override {
    typesShown.push_back(filterIndex);
    if (!ChooseFile(true, filter, CString(), proposed, chosen, title)) return false;
    if (!typeAnswers.empty()) {
      filterIndex = typeAnswers.front();
      typeAnswers.pop_front();
    }
    return true;
  }
  bool ChooseColour(COLORREF& colour, std::array<COLORREF, 16>& custom) override {
    customSeen = custom;
    if (colours.empty()) return false;
    colour = colours.front();
    colours.pop_front();
    if (setCustom) custom = customSet;
    return true;
  }
  bool ChooseFolder(const CString& start, CString& chosen) override {
    folderStarts.push_back(start);
    if (folders.empty()) return false;
    chosen = folders.front();
    folders.pop_front();
    return !chosen.IsEmpty();
  }
  bool ShellOpen(const CString& target) override {
    opened.push_back(target);
    return openResult;
  }

 private:
  int Next(int fallback) {
    if (answers.empty()) return fallback;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
};
