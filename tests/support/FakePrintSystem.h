#pragma once
// Print systems for tests.
// - FakePrintSystem: installed while it lives; it names a default printer (or none) and
//   keeps a copy of every PDF it is handed, or refuses them all.
// - ScriptedLp: two small scripts put first on the path for the desktop's print system:
//   lpstat names "office", lp keeps a copy of each file it is given (the last one also as
//   "printed.pdf") and its arguments, and ends with the exit code asked for.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileSys.h"
#include "shell/PrintJob.h"

class FakePrintSystem : public IPrintSystem {
 public:
  struct Job {
    CString printer;
    std::filesystem::path pdf;  // the copy kept
  };
  explicit FakePrintSystem(std::filesystem::path folder, CString defaultPrinter = L"office")
      : printer(std::move(defaultPrinter)), m_folder(std::move(folder)) {
    std::filesystem::create_directories(m_folder);
    SetPrintSystem(this);
  }
  ~FakePrintSystem() override { SetPrintSystem(nullptr); }
  CString GetDefaultPrinter() override { return printer; }
  bool SendPdf(const CString& pdfPath, const CString& to, CString* error) override {
    if (fails) {
      if (error) *error = L"the printer refused the job";
      return false;
    }
    const std::filesystem::path copy = m_folder / ("job" + std::to_string(jobs.size() + 1) + ".pdf");
    std::error_code ec;
    std::filesystem::copy_file(FileSys::ToFsPath(pdfPath), copy, std::filesystem::copy_options::overwrite_existing, ec);
    jobs.push_back({to, copy});
    return !ec;
  }

  CString printer;  // the default printer; empty: none
  std::vector<Job> jobs;
  bool fails = false;

 private:
  std::filesystem::path m_folder;
};

class ScriptedLp {
 public:
  explicit ScriptedLp(const std::filesystem::path& folder, int lpExit = 0) : m_folder(folder) {
    std::filesystem::create_directories(folder);
    const std::string f = folder.string();
    Write("lpstat", "#!/bin/sh\necho 'system default destination: office'\n");
    Write("lp", "#!/bin/sh\necho \"$@\" > '" + f + "/lp.args'\nfor a; do last=\"$a\"; done\ncp \"$last\" '" + f +
                    "/printed.pdf'\nn=$(ls '" + f + "' | grep -c '^job')\ncp \"$last\" '" + f +
                    "/job'$((n + 1))'.pdf'\nexit " + std::to_string(lpExit) + "\n");
    const char* path = std::getenv("PATH");
    m_path = path ? path : "";
    setenv("PATH", (f + ":" + m_path).c_str(), 1);
  }
  ~ScriptedLp() { setenv("PATH", m_path.c_str(), 1); }
  // The arguments lp was given last.
  std::string Args() const {
    std::ifstream in(m_folder / "lp.args");
    std::string line;
    std::getline(in, line);
    return line;
  }
  // The copies of the files lp was given, in order.
  std::vector<std::filesystem::path> Jobs() const {
    std::vector<std::filesystem::path> jobs;
    for (int n = 1; std::filesystem::exists(m_folder / ("job" + std::to_string(n) + ".pdf")); ++n)
      jobs.push_back(m_folder / ("job" + std::to_string(n) + ".pdf"));
    return jobs;
  }

 private:
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(m_folder / name) << text;
    std::filesystem::permissions(m_folder / name, std::filesystem::perms::owner_all);
  }
  std::filesystem::path m_folder;
  std::string m_path;
};
