#pragma once
// The dimension style editor: the pens of the dimension and extension lines, the arrow
// kind (a list of drawn samples), fixed-length extension lines and their offset from
// the origin, the label's position, font, alignment, unit and decimal places, with a
// live preview of two dimensions drawn in the edited style.
//
// The caller puts the style to edit into m_style, sets the page (for the measured
// values; may be none), runs the dialog and after OK reads m_style back. While the user
// types, the controls are read quietly (a half-typed value is no mistake yet); OK checks
// the line widths and the font and refuses with a message what cannot be read.
#include "CString.h"
#include "Geometry.h"
#include "dlg/QCanvas.h"
#include "drawing/QDimStyle.h"
#include "panels/QListDocPreview.h"
#include "ui/QDlgTranslator.h"

class CDC;
class QDocSxe;
class wxCheckBox;
class wxListBox;
class wxRadioButton;
class wxSpinButton;
class wxTextCtrl;

namespace Dialogs {
class QDlgFont;
class QDlgInitValuesLine;
}  // namespace Dialogs

// The preview of a dimension style in the rectangle: a lowered frame, a hatched yellow
// outline and two dimensions of it, a horizontal and an aligned one, with their labels.
void DrawDimStylePreview(CDC* dc, const CRect& rect, const QDimStyle& style, QDocSxe* page);

class QDlgDimStyleEdit : public QDlgTranslator, public QDocPreviewPainter, public QCanvasPainter {
 public:
  static constexpr int kTemplate = 1320;
  static constexpr int kIdDimLineBox = 1315, kIdExtLineBox = 1316, kIdFontBox = 1317, kIdFixedLength = 1318,
                       kIdArrows = 1319, kIdAbove = 1321, kIdOver = 1322, kIdOffset = 1323, kIdOffsetSpin = 1324,
                       kIdBelow = 1325, kIdUnits = 1326, kIdAlignText = 1327, kIdPlaces = 1238, kIdPlacesSpin = 1239,
                       kIdSuppressZeros = 1395, kIdPreview = 1396;
  static constexpr int kMinPlaces = 1, kMaxPlaces = 5, kMaxOffsetTenths = 100;
  static constexpr int kPreviewSize = 300, kArrowLineHeight = 48;

  explicit QDlgDimStyleEdit(wxWindow* parent);
  ~QDlgDimStyleEdit() override;

  // The page that measures the preview's dimensions (not owned; null: none).
  void SetPage(QDocSxe* page) { m_page = page; }

  bool OnInitDialog() override;
  // Reads the controls into m_style (quiet: nothing refused, nothing said) and repaints
  // the preview.
  void ReadControls();
  // OK: the line widths and the font are checked (a message for what cannot be read,
  // and the dialog stays), then the controls are read. True when the dialog may close.
  bool TryOk();

  // The offset typed (a comma is a decimal mark too) in whole tenths, held to 0 ... 10.
  static int ReadOffsetTenths(const CString& text);
  // The decimal places typed, held to 1 ... 5 (a text that is no number gives 1).
  static int ReadPlaces(const CString& text);

  // The arrow samples (QDocPreviewPainter) and the preview (QCanvasPainter).
  void DrawPreviewItem(int index, CDC* dc, const CRect& rect) override;
  void Paint(CDC* dc, const CRect& client) override;

  wxTextCtrl* GetOffsetField() const { return m_offset; }
  wxTextCtrl* GetPlacesField() const { return m_places; }
  wxSpinButton* GetOffsetSpin() const { return m_offsetSpin; }
  wxSpinButton* GetPlacesSpin() const { return m_placesSpin; }
  QListDocPreview* GetArrowList() const { return m_arrows; }
  Dialogs::QDlgInitValuesLine* GetDimLinePanel() const { return m_dimLine; }
  Dialogs::QDlgInitValuesLine* GetExtLinePanel() const { return m_extLine; }
  Dialogs::QDlgFont* GetFontPanel() const { return m_font; }
  QCanvas* GetPreview() const { return m_preview; }

  QDimStyle m_style;

 private:
  void ShowControls();
  void StepOffset(int step);
  void Changed();

  QDocSxe* m_page = nullptr;
  bool m_showing = false;
  Dialogs::QDlgInitValuesLine* m_dimLine = nullptr;
  Dialogs::QDlgInitValuesLine* m_extLine = nullptr;
  Dialogs::QDlgFont* m_font = nullptr;
  QListDocPreview* m_arrows = nullptr;
  wxListBox* m_units = nullptr;
  wxCheckBox* m_fixedLength = nullptr;
  wxCheckBox* m_alignText = nullptr;
  wxCheckBox* m_suppressZeros = nullptr;
  wxRadioButton* m_position[3] = {};
  wxTextCtrl* m_offset = nullptr;
  wxSpinButton* m_offsetSpin = nullptr;
  wxTextCtrl* m_places = nullptr;
  wxSpinButton* m_placesSpin = nullptr;
  QCanvas* m_preview = nullptr;
};
