#pragma once
// The diagrams found on the computer (QRecentDocs), newest first, with their dates:
// the list kept from the last search, and a button that searches again. The dialog
// opens nothing; OK and Cancel only close it.
#include <memory>

#include "ui/QDlgTranslator.h"

class QRecentDocs;
class wxListCtrl;
class wxStaticText;

class QDlgRecentDocs : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1269, kIdList = 1207, kIdCount = 1257, kIdFill = 1258;

  explicit QDlgRecentDocs(wxWindow* parent);

  bool OnInitDialog() override;
  // Searches the computer (under the busy cursor) and shows the new list.
  void OnFill();

  wxListCtrl* GetList() const { return m_list; }
  wxStaticText* GetCount() const { return m_count; }

 private:
  // The rows from the program's list, in its order, and their count.
  void FillList();

  std::shared_ptr<QRecentDocs> m_docs;
  wxListCtrl* m_list = nullptr;
  wxStaticText* m_count = nullptr;
};
