#pragma once
// The choice of the kind of report page to add to a diagram: the five report titles in
// alphabetical order. OK (or a double click on a title) closes with the chosen page type.
#include "ui/QDlgTranslator.h"

class wxListBox;

class QDlgSpecialPage : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 275, kIdList = 1293;

  explicit QDlgSpecialPage(wxWindow* parent);

  bool OnInitDialog() override;
  // The chosen page type (2 to 6), 0 when none was chosen.
  int GetPageType() const { return m_type; }
  wxListBox* GetList() const { return m_list; }

 private:
  void Choose();

  wxListBox* m_list;
  int m_type = 0;
};
