#pragma once
// The fonts page of a diagram's document properties: one font chooser for each of the
// eight font roles of the diagram's font table, and a sample that shows every role's
// font in its place on a small drawing. The opener sets the fonts before the page opens
// and reads them back after OK. While a chooser holds a size that cannot be read, or
// no face, the page cannot be left and the sheet cannot end with OK; the fonts keep the
// last readable state of each chooser.
#include <array>

#include "CString.h"
#include "dlg/QCanvas.h"
#include "documents/QFontCollection.h"
#include "drawing/EFont.h"
#include "ui/QPPageTranslator.h"

class wxCommandEvent;

namespace Dialogs {

class QDlgFont;

class CFontPage : public QPPageTranslator, public QCanvasPainter {
 public:
  static constexpr int kTemplate = 122, kIdCanvas = 213, kNotifyId = 5;
  static constexpr int kRoles = QFontCollection::FONT_COUNT;
  // The group box that holds each role's chooser, and its caption key.
  static constexpr int kPlaceholders[kRoles] = {242, 243, 245, 244, 246, 247, 248, 249};
  static const wchar_t* const kCaptions[kRoles];
  // The canvas's size: the sample's places lie within it.
  static constexpr int kSampleWidth = 240, kSampleHeight = 420;

  // The argument is not used.
  CFontPage(wxWindow* parent, void* unused = nullptr);
  ~CFontPage() override;

  const EFont& GetFont(int role) const { return m_fonts.at(static_cast<size_t>(role)); }
  void SetFont(int role, const EFont& font) { m_fonts.at(static_cast<size_t>(role)) = font; }
  bool IsValid() const { return m_valid; }
  QDlgFont* GetChooser(int role) const { return m_choosers.at(static_cast<size_t>(role)); }
  QCanvas* GetCanvas() const { return m_canvas; }

  bool OnInitDialog() override;
  bool OnKillActive() override { return m_valid; }
  bool TransferDataFromWindow() override { return m_valid; }

  // QCanvasPainter: the sample.
  void Paint(CDC* dc, const CRect& client) override;

  // The sample of the eight fonts in the rectangle: its frame in the context's pen and
  // brush, each role's text at its place, a resistor and a wire named by the wire-name font.
  static void DrawSample(CDC* dc, const CRect& client, const std::array<EFont, kRoles>& fonts,
                         const CString& sampleWord);

 private:
  // A chooser changed: every chooser is read again and the sample drawn anew.
  void OnChooserChanged(wxCommandEvent& event);

  std::array<EFont, kRoles> m_fonts;
  std::array<QDlgFont*, kRoles> m_choosers{};
  QCanvas* m_canvas = nullptr;
  CString m_sampleWord;
  bool m_valid = true;
};

}  // namespace Dialogs
