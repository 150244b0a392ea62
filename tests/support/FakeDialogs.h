#pragma once
// A dialog port for tests: installed while it lives, it has the dialogs a test
// scripts and records what each was asked. A dialog without a script is missing, as
// in a program that does not have it.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "shell/IDialogs.h"

class FakeDialogs : public IDialogs {
 public:
  FakeDialogs() { SetDialogs(this); }
  ~FakeDialogs() override { SetDialogs(nullptr); }

  // --- Objects and layers ---

  // --- Texts ---

  // The text dialog: present while textDialog is set; each run takes the next answer
  // (a text for OK, nullopt for Cancel; none left: Cancel) and records what it was asked.
  struct TextAsked {
    CString text;
    bool singleLine;
  };
  bool textDialog = false;
  std::deque<std::optional<CString>> textAnswers;
  std::vector<TextAsked> textAsked;
  bool HasTextDialog() override { return textDialog; }
  bool RunTextDialog(CString& text, bool singleLine) override {
    if (!textDialog) return false;
    textAsked.push_back({text, singleLine});
    if (textAnswers.empty()) return false;
    const std::optional<CString> answer = textAnswers.front();
    textAnswers.pop_front();
    if (!answer) return false;
    text = *answer;
    return true;
  }

  // --- Clipboard, styles and snippets ---

  // --- Diagram ---

  // --- Cables, attributes, parameters, outlets ---

  // --- Page setup and document properties ---

  // --- Reports ---
  // Each script gets what the dialog would show and answers as the user would: true
  // for OK with the values changed, false for Cancel.
  std::function<bool(const std::vector<QBillColumn>&, std::vector<std::shared_ptr<QBillColumn>>&, const CString&, bool)>
      reportColumns;
  std::function<bool(std::vector<std::shared_ptr<QBillColumn>>&, const CString&)> reportColumnSets;
  std::function<bool(const std::vector<QBillColumn>&, const QBillColumn*, bool, QBillColumn&)> reportColumn;
  std::function<bool(CString&, CString&, CString&, const std::set<CString>&, const std::set<CString>&)> bomFilters;

  bool HasReportColumns() override { return bool(reportColumns); }
  bool RunReportColumns(const std::vector<QBillColumn>& predefined, std::vector<std::shared_ptr<QBillColumn>>& columns,
                        const CString& configName, bool allowOwn) override {
    return reportColumns && reportColumns(predefined, columns, configName, allowOwn);
  }
  bool HasReportColumnSets() override { return bool(reportColumnSets); }
  bool RunReportColumnSets(std::vector<std::shared_ptr<QBillColumn>>& columns, const CString& configName) override {
    return reportColumnSets && reportColumnSets(columns, configName);
  }
  bool HasReportColumn() override { return bool(reportColumn); }
  bool RunReportColumn(const std::vector<QBillColumn>& predefined, const QBillColumn* column, bool allowOwn,
                       QBillColumn& result) override {
    return reportColumn && reportColumn(predefined, column, allowOwn, result);
  }
  bool HasBomFilters() override { return bool(bomFilters); }
  bool RunBomFilters(CString& include, CString& exclude, CString& layers, const std::set<CString>& names,
                     const std::set<CString>& paths) override {
    return bomFilters && bomFilters(include, exclude, layers, names, paths);
  }

  // --- Export and import ---

  // --- Search ---

  // --- Application ---
};
