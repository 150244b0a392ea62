#pragma once
// The pages panel without its window: the pages of the active diagram by name, the
// current one selected. Choosing a line shows that page; the tool bar adds, deletes,
// copies, pastes and moves pages, opens the list of pages and adds report pages; a
// double click or F2 opens the page setup of the page; a line dragged onto another
// moves its page there. The list window mirrors the lines through IPagesList.
//
// The panel works on the diagram of the active view and owns nothing of it. While its
// list exists, GetInstance gives the one panel.
#include <vector>

#include "CString.h"
#include "Collections.h"

class CDocument;
class QSxeDoc;
class QCommonView;

class IPagesList {
 public:
  virtual ~IPagesList() = default;
  // Shows the lines anew with one selected (-1: none).
  virtual void ShowLines(const std::vector<CString>& names, int selection) = 0;
  virtual int GetSelection() const = 0;
  // Selects a line (-1: none) without reporting it.
  virtual void SetSelection(int index) = 0;
  virtual void ShowPagePreview(int index) = 0;
  virtual void EnableList(bool enable) = 0;
};

class QPanelPages {
 public:
  static constexpr unsigned kCmdAdd = 32988, kCmdDelete = 32989, kCmdListOfPages = 32991, kCmdCopy = 33066,
                            kCmdPaste = 33114, kCmdAddReport = 33123, kCmdUp = 33005, kCmdDown = 33006;
  // A diagram holds at most this many pages.
  static constexpr int kMaxPages = 1200;
  // How many numbers after the last page's are tried for a new page's name.
  static constexpr int kNameTries = 500;
  static const wchar_t* const kLogSource;

  QPanelPages();
  ~QPanelPages();
  QPanelPages(const QPanelPages&) = delete;
  QPanelPages& operator=(const QPanelPages&) = delete;

  // The panel while its list exists, else null.
  static QPanelPages* GetInstance();
  // Refills the list for a diagram document; nothing for another document or without a list.
  static void UpdateForDocument(CDocument* doc);
  // Print preview turns the list off while it runs.
  static void EnableList(bool enable);

  void AttachList(IPagesList* list);

  // The name of a new page: the number after the last page's name when that is a whole
  // number (else after 1), the first of kNameTries that no page has; "XXX" (logged)
  // when all are taken. A number too large to count on is no number.
  static CString NextPageName(const CStringArray& names);

  // The diagram of the active view (its diagram view or its report view); null without one.
  static QSxeDoc* ActiveDiagram();

  // The list anew from the document (null: empty).
  void Refill(QSxeDoc* doc);
  // Refills when the active diagram, its pages or its current page changed since the
  // list was filled (after undo, a page turn, another window).
  void FollowActiveView();

  bool IsEnabled(unsigned command) const;
  void Execute(unsigned command);

  // ---- what the list reports
  void OnSelectionChanged(int index);
  // Double click or F2: the page setup of the current page.
  void OnDoubleClick();
  void OnDeleteKey();
  void OnDragged(int source, int target);

  const std::vector<CString>& GetLines() const { return m_names; }

 private:
  void AddPage();
  void DeletePage();
  void ListOfPages();
  void CopyPage();
  void PastePage();
  void AddReportPage();
  void MovePage(bool up);
  // Nothing stays selected in the diagram's drawing view, and the property pane is emptied.
  void DropSelection(QSxeDoc* doc);
  // Makes the page current and shows it in the active view.
  void SelectPage(int index);
  int Selection() const;
  int LineCount() const { return static_cast<int>(m_names.size()); }

  IPagesList* m_list = nullptr;
  QSxeDoc* m_shownDoc = nullptr;
  std::vector<CString> m_names;
  int m_shownCurrent = -1;
};
