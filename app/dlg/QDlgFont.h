#pragma once
// The one-line font chooser: face, size, bold, italic, underline and colour of a font
// (EFont, size in tenths of a point). Every change tells the parent (kMsgChanged,
// value 0). A face the system does not list (a face of another system, one not
// installed) is added to the list when a font shows it, so the font reads back as it
// was; the system draws it with a face it substitutes.
#include "CString.h"
#include "WinTypes.h"
#include "dlg/CRHGenericChildDialog.h"

class EFont;
class QColourButton;
class wxChoice;
class wxComboBox;
class wxToggleButton;

namespace Dialogs {

class QDlgFont : public CRHGenericChildDialog {
 public:
  static constexpr int kTemplate = 153;
  static constexpr int kIdFace = 240, kIdSize = 245, kIdBold = 246, kIdUnder = 247, kIdItal = 248, kIdColour = 1193;
  static constexpr int kMsgChanged = 106;
  // The sizes offered, in points.
  static constexpr int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

  int GetTemplateId() const override { return kTemplate; }

  // Shows the font.
  void SetFont(const EFont& font);
  // Writes the chosen face, size, styles and colour into the font; false, the font
  // untouched, when no face is chosen or the size text is empty or no font size.
  bool GetFont(EFont& font) const;

  // The size text of a size in tenths: "" for 0, "10" for 100, "10.5" for 105 ("10,5" with
  // the user's decimal comma).
  static CString SizeText(int tenths);
  // The tenths of a size text; false when it is empty or no font size (a whole number
  // outside 4 ... 720, anything but digits with an optional ".5" or ",5").
  static bool ReadSize(const CString& text, int& tenths);

  wxChoice* GetFaceList() const { return m_face; }
  wxComboBox* GetSizeBox() const { return m_size; }
  wxToggleButton* GetBoldButton() const { return m_boldButton; }
  QColourButton* GetColourButton() const { return m_colourButton; }
  bool GetBold() const { return m_bold; }

 protected:
  void BuildControls() override;

 private:
  void Changed() { Notify(kMsgChanged, 0); }

  bool m_bold = false, m_ital = false, m_under = false;
  COLORREF m_colour = 0;
  wxChoice* m_face = nullptr;
  wxComboBox* m_size = nullptr;
  wxToggleButton* m_boldButton = nullptr;
  wxToggleButton* m_italButton = nullptr;
  wxToggleButton* m_underButton = nullptr;
  QColourButton* m_colourButton = nullptr;
};

}  // namespace Dialogs
