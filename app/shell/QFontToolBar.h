#pragma once
// The "Fonts" bar: a box of font names, an editable box of sizes, and the buttons of
// the text styles, the font colour and the text alignment. This class is the bar as
// the user sees it, without a window: the entries of both boxes, what is chosen and
// typed in them, and the states the buttons show. The drawing views fill it from the
// selection (SetFont) and read it when they carry out the bar's commands; the main
// frame's controls mirror it and hand the user's input to it.
//
// Sizes are integers in tenths of a point (105 is 10.5 points). Style states: 0 off,
// 1 on, 2 mixed. Alignment codes 2 left, 9 centred, 6 right; 100 none of them.
#include <functional>
#include <vector>

#include "CString.h"
#include "views/ViewPanes.h"

class QFontToolBar {
 public:
  static constexpr unsigned kCmdFace = 120, kCmdSize = 121, kCmdBold = 32912, kCmdItalic = 32913,
                            kCmdUnderline = 32914, kCmdColour = 32916, kCmdAlignLeft = 32919,
                            kCmdAlignCentre = 32920, kCmdAlignRight = 32922;
  // Log source of the bar.
  static const wchar_t* const kLogSource;

  QFontToolBar();
  virtual ~QFontToolBar();

  // The entries of the size list, in order, an empty entry last.
  static const std::vector<CString>& SizeEntries();

  // Fills the boxes: the name box with an empty entry, then the font names in sorted
  // order, the empty entry chosen; the size box with its list.
  void Create(const std::vector<CString>& fontNames);
  bool IsCreated() const { return m_created; }

  // The selection's font: size, face (the matching entry; for a face that is not
  // installed, the entry of the face fontconfig draws it with; else the empty one),
  // styles, whether anything is selected and the alignment.
  void SetFont(const FontBarState& state);
  // The size box shows the size ("10.5", "12"; empty for 0) and chooses the list entry
  // that reads exactly so.
  void SetFontSize(int tenths);
  // The chosen name; empty when none is chosen.
  CString GetFaceName() const;
  // The size in tenths: from the typed text (useEditText, when it is not empty), else
  // from the chosen list entry; 0 when there is none or it is no valid font size.
  int GetFontSize(bool useEditText) const;
  // The new value of a style when its button is pressed: off only when it was on.
  static bool ToggleState(int state) { return state != 1; }

  int GetBold() const { return m_bold; }
  int GetItalic() const { return m_italic; }
  int GetUnderline() const { return m_underline; }
  int GetAlignment() const { return m_alignment; }
  // Whether the font-colour button is usable: something is selected.
  bool GetEnableColour() const { return m_enableColour; }

  // ---- the boxes, for the window that shows them
  const std::vector<CString>& GetFaceEntries() const { return m_faces; }
  int GetFaceSelection() const { return m_faceSelection; }
  int GetSizeSelection() const { return m_sizeSelection; }
  const CString& GetSizeText() const { return m_sizeText; }
  // The user's input: a name chosen, a size chosen from the list (its text shown), a
  // size typed (no list entry chosen any more).
  void ChooseFace(int index);
  void ChooseSize(int index);
  void TypeSize(const CString& text);
  // Called whenever the bar changes what its boxes show, but not on the user's input.
  void SetOnChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

 private:
  void Changed() const;

  bool m_enableColour = false;
  int m_bold = 2;
  int m_italic = 2;
  int m_underline = 2;
  int m_alignment = 100;
  bool m_created = false;
  std::vector<CString> m_faces;
  int m_faceSelection = -1;
  int m_sizeSelection = -1;
  CString m_sizeText;
  std::function<void()> m_onChanged;
};
