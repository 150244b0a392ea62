#pragma once
// The recently used files (those of File > Recent Files) and the diagrams found on the
// computer (QRecentDocs), newest first, with their dates: the list kept from the last
// search, and a button that searches again. The search
// runs in the background: a line under the list shows the folder it reads and what it
// found, and Stop (or closing the dialog) ends it, leaving the list as it was. The
// dialog opens nothing; OK and Cancel only close it.
#include <memory>

#include "ui/QDlgTranslator.h"

class QRecentDocs;
class wxButton;
class wxListCtrl;
class wxStaticText;
class wxTimer;

class QDlgRecentDocs : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1269, kIdList = 1207, kIdCount = 1257, kIdFill = 1258, kIdProgress = 1259,
                       kIdStop = 1260;

  explicit QDlgRecentDocs(wxWindow* parent);
  ~QDlgRecentDocs() override;

  bool OnInitDialog() override;
  // Starts the search of the user's folders in the background; the list follows when it
  // ends.
  void OnFill();
  // Stops the search; the list stays as it was.
  void OnStop();

  wxListCtrl* GetList() const { return m_list; }
  wxStaticText* GetCount() const { return m_count; }
  wxStaticText* GetProgressLine() const { return m_progress; }

 private:
  // The rows from the program's list, in its order, and their count.
  void FillList();
  // While searching: the progress line; once the search ended, the new list.
  void OnSearchTimer();
  void ShowSearching(bool searching);

  std::shared_ptr<QRecentDocs> m_docs;
  wxListCtrl* m_list = nullptr;
  wxStaticText* m_count = nullptr;
  wxStaticText* m_progress = nullptr;
  wxButton* m_fill = nullptr;
  wxButton* m_stop = nullptr;
  wxTimer* m_timer = nullptr;
};
