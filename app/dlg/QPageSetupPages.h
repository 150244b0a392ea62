#pragma once
// The small pages of the page setup sheet (scale, orientation, others), the base of
// every page of that sheet, and the page selection with which the print and size
// pages copy their settings to other drawing pages.
#include <vector>

#include "CString.h"
#include "Collections.h"
#include "ui/QDlgTranslator.h"
#include "ui/QPPageTranslator.h"

class QDocSxe;
class wxCheckBox;
class wxListBox;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// A page of the page setup sheet. Only the pages the user has seen are checked and read
// back at OK (OnApply); every other page keeps what its opener gave it.
class QSetupPage : public QPPageTranslator {
 public:
  using QPPageTranslator::QPPageTranslator;
  // Checks the controls and reads them into the page's values; false (after a
  // message) keeps the sheet open on this page.
  virtual bool OnApply() { return Exchange(true); }
  // A page with a refused value cannot be left.
  bool OnKillActive() override { return Exchange(true); }
  // Shows the values (save false) or checks and reads them (save true).
  virtual bool Exchange(bool save);
};

// The drawing scale: 1:N for N > 0, N:1 for -N < 0, none for 0.
class QDlgPageScale : public QSetupPage {
 public:
  static constexpr int kTemplate = 1265, kIdList = 1140, kIdCustom = 1291, kIdWidth = 1267, kIdHeight = 1268,
                       kIdPredefined = 1264, kIdCustomOption = 1266;
  static const int kPresets[13];

  explicit QDlgPageScale(wxWindow* parent);

  void SetScale(int scale) { m_listScale = scale; }
  // The drawing whose extent the page shows at the scale (may be null).
  void SetDocument(QDocSxe* page);
  // The custom scale when the custom option is chosen, else the listed one.
  int GetScale() const { return m_custom ? m_customScale : m_listScale; }

  // How the list shows a scale: "1:100", "10:1".
  static CString FormatScale(int scale);
  static bool IsValidScale(int scale) { return scale >= -10 && scale <= 1000; }

  bool OnInitDialog() override;
  bool Exchange(bool save) override;

  wxListBox* GetList() const { return m_list; }
  wxTextCtrl* GetCustomField() const { return m_customField; }
  CString GetWidthText() const;
  CString GetHeightText() const;
  bool IsCustom() const { return m_custom; }

 private:
  void ShowSize();
  void ChooseCustom(bool custom);

  int m_listScale = 0;
  bool m_custom = false;
  int m_customScale = 0;
  QDocSxe* m_page = nullptr;
  int m_width = 0, m_height = 0;
  bool m_filled = false;
  wxListBox* m_list = nullptr;
  wxTextCtrl* m_customField = nullptr;
  wxStaticText* m_widthText = nullptr;
  wxStaticText* m_heightText = nullptr;
  wxRadioButton* m_predefinedOption = nullptr;
  wxRadioButton* m_customOption = nullptr;
};

// The orientation of a report page: 0 portrait, 1 landscape.
class QDlgPageOri : public QSetupPage {
 public:
  static constexpr int kTemplate = 1270, kIdPortrait = 1263, kIdLandscape = 1265;
  explicit QDlgPageOri(wxWindow* parent);
  bool Exchange(bool save) override;
  int m_orientation = 0;

 private:
  wxRadioButton* m_portrait = nullptr;
  wxRadioButton* m_landscape = nullptr;
};

// Other options of a drawing page: whether the reference grid is hidden.
class QDlgPageOthers : public QSetupPage {
 public:
  static constexpr int kTemplate = 1289, kIdHideRefGrid = 1290;
  explicit QDlgPageOthers(wxWindow* parent);
  bool Exchange(bool save) override;
  void SetHideRefGrid(bool hide) { m_hideRefGrid = hide ? 1 : 0; }
  bool GetHideRefGrid() const { return m_hideRefGrid != 0; }

 private:
  int m_hideRefGrid = 0;
  wxCheckBox* m_check = nullptr;
};

// The choice of drawing pages: all pages on the left, the chosen ones on the right.
// On OK the chosen names, top to bottom, are appended to the output array.
class QDlgSelectPages : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1350, kIdAll = 1363, kIdChosen = 1208, kIdAddAll = 1359, kIdAdd = 1360,
                       kIdRemove = 1361, kIdRemoveAll = 1362;

  QDlgSelectPages(CStringArray& output, wxWindow* parent);
  // The pages offered, in page order.
  void SetPages(const CStringArray& pages);

  bool OnInitDialog() override;
  // The buttons ">", ">>", "<", "<<".
  void OnAdd();
  void OnAddAll();
  void OnRemove();
  void OnRemoveAll();

  wxListBox* GetAllList() const { return m_all; }
  wxListBox* GetChosenList() const { return m_chosen; }

 private:
  void OnOk(class wxCommandEvent& event);

  CStringArray& m_output;
  CStringArray m_pages;
  wxListBox* m_all = nullptr;
  wxListBox* m_chosen = nullptr;
};
