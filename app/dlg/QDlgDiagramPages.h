#pragma once
// The pages of a diagram's document properties that belong to the diagram alone: what
// symbols show (contents), the summary's fields, the description, the reference grid
// and the numbering of wires. Each page shows the values its opener set and, after OK,
// holds what the user chose; a page never shown keeps the opener's values. A page with
// a value it refuses cannot be left.
#include <vector>

#include <wx/bookctrl.h>

#include "CString.h"
#include "foundation/QSettingsNumberingWire.h"
#include "foundation/QSettingsRefGrid.h"
#include "ui/QPPageTranslator.h"

class QSummFieldsGrid;
class QSummInfo;
class wxCheckBox;
class wxPanel;
class wxRadioButton;
class wxSpinButton;
class wxStaticText;
class wxTextCtrl;

// What the diagram's symbols show, and whether pages draw their frame.
class CContentsPage : public QPPageTranslator {
 public:
  static constexpr int kTemplate = 147, kIdTypes = 218, kIdValues = 219, kIdFrame = 142;

  explicit CContentsPage(wxWindow* parent);

  int m_showTypes = 0;
  int m_showValues = 0;
  int m_frame = 0;

  bool OnInitDialog() override;
  bool TransferDataFromWindow() override;
};

// The summary's own fields in a grid. The page edits the summary it is given (the
// opener's copy): when it is left for another page, and at OK while it is shown, the
// summary's fields are built anew from the rows (the program's fields, which the grid
// does not show, stay). Every edit marks the summary changed. Each time the page is
// shown again it shows the summary's fields as they stand.
class CSummPage : public QPPageTranslator {
 public:
  static constexpr int kTemplate = 104, kIdGrid = 1097, kIdAdd = 1098, kIdDelete = 225, kIdIntro = 1243;

  explicit CSummPage(wxWindow* parent);
  void SetSummary(QSummInfo* summary) { m_summary = summary; }

  bool OnInitDialog() override;
  bool OnKillActive() override;
  // OK: the rows go into the summary while the page is the one shown.
  bool TransferDataFromWindow() override;

  QSummFieldsGrid* GetGrid() const { return m_grid; }
  wxStaticText* GetIntro() const { return m_intro; }
  void OnAdd();
  void OnDelete();

 private:
  // Shown (also when the sheet opens): the summary's fields and the introduction.
  void OnShown();
  void WriteBack();

  QSummInfo* m_summary = nullptr;
  QSummFieldsGrid* m_grid = nullptr;
  wxPanel* m_introPanel = nullptr;
  wxStaticText* m_intro = nullptr;
};

// The diagram's description, up to 50000 characters.
class QDlgDesc : public QPPageTranslator {
 public:
  static constexpr int kTemplate = 185, kIdText = 1027, kMaxChars = 50000;

  explicit QDlgDesc(wxWindow* parent);

  CString m_desc;

  bool OnInitDialog() override;
  bool OnKillActive() override;
  bool TransferDataFromWindow() override;
};

// The reference grid along the page's edges: which edges, the centering marks, the
// size of a field (20 ... 200 mm), how zones are named and whether columns count from 0.
class QDlgRefGrid : public QPPageTranslator {
 public:
  static constexpr int kTemplate = 220, kIdBottom = 1151, kIdRight = 1150, kIdTop = 1149, kIdLeft = 1148,
                       kIdMarks = 1152, kIdSize = 1167, kIdSpin = 104, kIdRowCol = 1389, kIdColumn = 1390,
                       kIdStart0 = 1391, kIdStart1 = 1392;
  static constexpr int kMinSize = 20, kMaxSize = 200;

  explicit QDlgRefGrid(wxWindow* parent);

  void SetSettings(const QSettingsRefGrid& settings);
  QSettingsRefGrid GetSettings() const;

  bool OnInitDialog() override;
  bool OnKillActive() override;
  bool TransferDataFromWindow() override;

  int m_bottom = 0, m_right = 0, m_top = 0, m_left = 0;
  int m_centeringMarks = 0;
  int m_fieldSize = 0;
  int m_zoneLabels = 0;   // 0 rows and columns, 1 columns only
  int m_firstColumn = 0;  // 0 or 1

 private:
  bool Exchange(bool save);
};

// The numbering of wires: on or off, leading zeros and the number of digits (2 ... 5),
// which wires show numbers, the length under which a wire carries one number
// (1 ... 500 mm), how vertical wires are labelled, labels over the wire and the three
// label distances a, b (0.1 ... 5.0 and 0.1 ... 15.0 mm) and c (0.1 ... 5.0 mm).
class QDlgSetNumberingWire : public QPPageTranslator {
 public:
  static constexpr int kTemplate = 255, kIdEnabled = 1147, kIdPrefill = 1237, kIdDigits = 1238,
                       kIdDigitsSpin = 1239, kIdShowNo = 1247, kIdShowFree = 1248, kIdShowBoth = 1249,
                       kIdLongWire = 1304, kIdLongWireSpin = 1305, kIdHor = 1269, kIdVer = 1270, kIdOver = 1338,
                       kIdDistA = 1189, kIdDistASpin = 1190, kIdDistB = 1191, kIdDistBSpin = 1192,
                       kIdDistC = 1193, kIdDistCSpin = 1194, kIdPicture = 1195;

  explicit QDlgSetNumberingWire(wxWindow* parent);

  void SetSettings(const QSettingsNumberingWire& settings);
  QSettingsNumberingWire GetSettings() const;

  bool OnInitDialog() override;
  // The values into the controls (also when the sheet opens, after OnInitDialog).
  bool TransferDataToWindow() override { return Exchange(false); }
  bool OnKillActive() override;
  bool TransferDataFromWindow() override;

  int m_enabled = 0;
  int m_prefill = 0;
  int m_digits = 0;
  int m_showNumbers = 0;  // 0 none, 1 at free ends, 2 at both ends
  int m_longWire = 0;     // millimetres
  int m_vertical = 1;     // 0 horizontal, 1 vertical
  int m_over = 0;
  double m_distA = 0, m_distB = 0, m_distC = 0;  // millimetres

 private:
  bool Exchange(bool save);
  void EnableControls();

  QSettingsNumberingWire m_settings;
};

struct DiagramPropertyPages;

// The diagram's eight pages added to a book after the pages it holds, in their order
// (report printing, fonts, contents, summary, description, title block, reference
// grid, numbering of wires), under one node "ids_opt_document" when the book is a
// tree; filled from the pages' data. After OK, Read writes back what the pages that
// were shown hold.
class DiagramSheetPages {
 public:
  DiagramSheetPages(wxBookCtrlBase* book, DiagramPropertyPages& data);
  // The eight pages in their order.
  const std::vector<wxWindow*>& GetPages() const { return m_pages; }
  // Checks and reads one page at OK; false when it refused a value.
  static bool Check(wxWindow* page);
  // Writes the pages that were shown into the data.
  void Read(const std::vector<bool>& shown);

 private:
  DiagramPropertyPages& m_data;
  std::vector<wxWindow*> m_pages;
};
