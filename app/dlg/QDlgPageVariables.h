#pragma once
// The name-and-variables page of the page setup (the page's name and its own
// variables) and the title-block page (which title block, where and at what
// distances).
#include "Collections.h"
#include "dlg/QPageSetupPages.h"
#include "documents/QSummInfo.h"
#include "shell/DiagramDialogs.h"

class QSummFieldsGrid;
class wxStaticText;
class wxTextCtrl;

class QDlgPageVariables : public QSetupPage {
 public:
  static constexpr int kTemplate = 1260, kIdShortName = 1175, kIdName = 1177, kIdHeading = 1176, kIdLabel = 1298,
                       kIdGrid = 1097, kIdAdd = 1170, kIdDelete = 1171;

  // names: the names of all pages in page order; current: this page's index in them;
  // mode: 0 a drawing page (a short name unique among the pages), 1 a report page.
  QDlgPageVariables(wxWindow* parent, const CStringArray& names, int current, int mode);

  // Assigned before the run, read after OK.
  QSummInfo m_summInfo;

  bool OnInitDialog() override;
  // Checks the name and writes the name and the variables into the summary.
  bool OnApply() override;
  bool OnKillActive() override { return true; }

  void OnAdd();
  void OnDelete();
  QSummFieldsGrid* GetGrid() const { return m_grid; }
  wxTextCtrl* GetNameField() const;

 private:
  CStringArray m_names;
  int m_current;
  int m_mode;
  CString m_shortName, m_name;
  QSummFieldsGrid* m_grid = nullptr;
  wxStaticText* m_label = nullptr;
};

// The title-block page, on the page setup's title-block placement or the diagram's.
class QDlgTb : public QSetupPage {
 public:
  static constexpr int kTemplate = 174, kIdFile = 1090, kIdUse = 1089, kIdHor = 1093, kIdVer = 1092,
                       kIdHorSpin = 1006, kIdVerSpin = 1005, kIdLeft = 1396, kIdBottom = 1397, kIdRight = 1398,
                       kIdChange = 1091, kIdRemove = 1099, kIdSave = 223, kIdReload = 224;

  explicit QDlgTb(wxWindow* parent);

  // The placement edited: read when the page opens, written back by OnApply.
  void SetPage(const TitleBlockPage& page);
  const TitleBlockPage& GetPage() const { return m_page; }

  bool OnInitDialog() override;
  bool Exchange(bool save) override;

  // A new title-block file (empty: none): shown, to be loaded at OK.
  void TakeFile(const CString& path);
  void OnChange();
  void OnReload();
  void OnSave();

 private:
  void EnableFileButtons();
  void ShowFile(const CString& path);

  TitleBlockPage m_page;
  // Millimetres, one decimal place.
  double m_hor = 0, m_ver = 0;
  int m_placement = 1;  // 0 left, 1 bottom, 2 right
  wxStaticText* m_file = nullptr;
  CString m_fileName;  // the file shown, as stored
};
