#pragma once
// The print and size pages of the page setup sheet: the paper a drawing page prints
// on (a predefined paper or the printer's own, at a zoom or fitted to sheets) and the
// size of the page (by the print settings, custom or a predefined paper, with its
// margins). Both can copy their settings to other drawing pages.
#include <functional>
#include <memory>
#include <vector>

#include "dlg/QPageSetupPages.h"
#include "foundation/QPagePrintSettings.h"
#include "foundation/QPageSizeSettings.h"
#include "foundation/QPaperSize.h"

class QListBoxMarkup;
class wxButton;
class wxRadioButton;
class wxSizer;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;
struct PrinterPage;

// What the paper pages share: the paper list, which stays clickable while it is
// inactive (a click on it chooses a predefined paper), and the copying to other pages.
class QPaperPage : public QSetupPage {
 public:
  static constexpr int kIdPapers = 1329, kIdPortrait = 1263, kIdLandscape = 1265, kIdPredefined = 1336;

  using QSetupPage::QSetupPage;
  // The copying of the page's settings to other pages, given by the opener; true when
  // at least one page took them.
  std::function<bool()> m_copyToPages;

  QListBoxMarkup* GetPaperList() const { return m_papers; }
  bool IsPaperListActive() const { return m_listActive; }
  // The paper of the selected entry: identifier and size; A4 (logged) when the entry's
  // paper is unknown. False when nothing is selected.
  bool SelectedPaper(short& id, CSize& size, const wchar_t* logSource) const;
  // The controls read and the selected paper taken.
  bool OnApply() override;

 protected:
  // Adds to the box the "predefined" option, the paper list under it and the row of the
  // two orientation options, and gives back those three options.
  void AddPaperChoice(wxWindow* box, wxSizer* sizer, wxRadioButton*& predefined, wxRadioButton*& portrait,
                      wxRadioButton*& landscape);
  void FillPapers(bool large);
  // Selects the first entry of that paper; false when none has it.
  bool SelectPaper(short id);
  void SetPaperListActive(bool active);
  // Copies the settings, after the controls were read, and says so.
  void CopyToOtherPages();
  // The selected paper into the settings, when the page's source is a predefined paper.
  virtual void TakeSelectedPaper() = 0;
  template <class Settings>
  void TakePaper(Settings& settings, const wchar_t* logSource) {
    short id = 9;
    CSize size;
    if (!SelectedPaper(id, size, logSource)) return;
    settings.SetPaperSizeEnum(id);
    settings.SetSheetSize(size);
  }
  // A click on the inactive list: the page chooses a predefined paper.
  virtual void OnInactiveListClicked() = 0;

  QListBoxMarkup* m_papers = nullptr;
  std::vector<std::shared_ptr<QPaperSize>> m_sizes;
  bool m_listActive = true;
};

class QDlgPagePrint : public QPaperPage {
 public:
  static constexpr int kTemplate = 326, kIdZoom = 141, kIdZoomSpin = 144, kIdAcross = 248, kIdDown = 251,
                       kIdPrinterPaper = 1335, kIdAdjust = 1333, kIdFit = 1334, kIdSettings = 1340,
                       kIdDescription = 1341, kIdCopy = 1358;

  explicit QDlgPagePrint(wxWindow* parent);

  void SetPrintSettings(const QPagePrintSettings& settings);
  // The settings turned to the page's orientation.
  QPagePrintSettings GetPrintSettings() const;

  bool OnInitDialog() override;
  bool Exchange(bool save) override;

  // The printer's paper chosen in the printer set-up: its code and form name, and its
  // sheet in millimetres when the printer's page is known.
  void TakePrinterPaper(short paperId, const CString& formName, const PrinterPage* page);
  // The sheet of a printer's page, in millimetres (whole tenths first).
  static CSize SheetOfPrinterPage(const PrinterPage& page);

  int GetOrientation() const { return m_orientation; }
  int GetPaperSource() const { return m_source; }
  CString GetDescription() const;
  wxTextCtrl* GetField(int id) const;

 private:
  void OnInactiveListClicked() override;
  void TakeSelectedPaper() override;
  void EnableBySource();
  void ShowDescription(bool show);
  void OnSettings();

  QPagePrintSettings m_settings;
  int m_orientation = 1;
  int m_source = 1;
  int m_zoom = 100, m_across = 1, m_down = 1, m_fit = 0;
  wxRadioButton* m_options[6] = {};
  wxTextCtrl* m_zoomField = nullptr;
  wxTextCtrl* m_acrossField = nullptr;
  wxTextCtrl* m_downField = nullptr;
  wxStaticText* m_description = nullptr;
};

class QDlgPageSize : public QPaperPage {
 public:
  static constexpr int kTemplate = 324, kIdWidth = 1122, kIdHeight = 1121, kIdAcross = 248, kIdDown = 251,
                       kIdLeft = 170, kIdTop = 168, kIdRight = 167, kIdBottom = 169, kIdByPrint = 1267,
                       kIdCustom = 1335, kIdHint = 1243, kIdCopy = 1358;

  explicit QDlgPageSize(wxWindow* parent);

  void SetSizeSettings(const QPageSizeSettings& settings);
  // The settings; with a predefined paper turned to the page's orientation.
  QPageSizeSettings GetSizeSettings() const;

  bool OnInitDialog() override;
  bool Exchange(bool save) override;

  int GetSource() const { return m_source; }
  void SetSource(int source);
  wxTextCtrl* GetField(int id) const;
  wxWindow* GetControl(int id) const { return FindWindow(id); }

 private:
  void OnInactiveListClicked() override;
  void TakeSelectedPaper() override;
  void EnableBySource();

  QPageSizeSettings m_settings;
  int m_orientation = 1;
  int m_source = 0;
  int m_width = 297, m_height = 210, m_across = 1, m_down = 1;
  int m_margins[4] = {10, 10, 10, 10};  // left, top, right, bottom
  wxRadioButton* m_options[5] = {};
  wxStaticText* m_hint = nullptr;
};
