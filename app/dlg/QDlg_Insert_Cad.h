#pragma once
// A CAD drawing (DXF) converted to a part symbol by the converter Dravex: Open chooses
// the drawing and starts the conversion at the size of the slider (centimetres on the
// longer side); while it runs a busy sign turns. The converter writes the symbol into a
// private folder of this dialog (one per conversion) and "ok", or what went wrong, into
// its log. A converted symbol is shown in the preview, measured, and may be inserted;
// anything else is reported with the converter's text. A size chosen on the slider or
// typed after the drawing was opened converts it again at that size, a moment after
// the last change; the preview follows and Insert stays offered: pressed meanwhile, it
// inserts the drawing at the new size once that is ready. A typed text that is no size
// is refused, with a line under the size that says what is wanted. Opening another
// drawing or closing the dialog ends a conversion still running and drops its result;
// the folder goes with the dialog.
#include <cstdint>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "CString.h"
#include "Geometry.h"
#include "dlg/QCadConverterRow.h"
#include "dlg/QCanvas.h"
#include "shell/QConverterRun.h"
#include "ui/QDlgTranslator.h"

class QDocZdg;

class QDlg_Insert_Cad : public QDlgTranslator, public QCanvasPainter {
 public:
  static constexpr int kTemplate = 339, kIdOpen = 1125, kIdSize = 1384, kIdSizeText = 1394, kIdPreview = 1126;
  static constexpr int kMinSize = 3, kMaxSize = 100, kInitialSize = 18;
  // How long after the last change of the size the drawing is converted again.
  static constexpr int kResizeDelayMs = 300;
  // A symbol file larger than this is refused.
  static constexpr std::uint64_t kMaxSymbolBytes = 20000000;

  explicit QDlg_Insert_Cad(wxWindow* parent);
  ~QDlg_Insert_Cad() override;

  bool OnInitDialog() override;
  void Paint(CDC* dc, const CRect& client) override;

  // The converted symbol file (empty when none) and its half sizes (0 until measured).
  const CString& GetResult() const { return m_result; }
  CSize GetMeasuredSize() const { return m_measured; }

  // The open button's work with the drawing chosen (empty: nothing happens).
  void OpenDrawing(const CString& drawing);
  bool IsConverting() const { return m_run.IsRunning(); }
  // The converter's arguments for the drawing, the folder, the size and the log.
  static std::vector<CString> Arguments(const CString& drawing, const CString& folder, int size, const CString& log);

  wxSlider* GetSizeSlider() const { return m_slider; }
  wxTextCtrl* GetSizeText() const { return m_sizeText; }
  wxButton* GetInsert() const { return m_row.GetInsert(); }
  // What the size box's line says of a typed text that is no size; empty while it is one.
  wxString GetSizeMessage() const { return m_sizeMessage->GetLabel(); }
  // What the last conversion left out of the drawing, as shown; empty when nothing.
  wxString GetLeftOutText() const { return m_row.GetLeftOutText(); }
  wxStaticText* GetLeftOutLabel() const { return m_row.GetLeftOutLabel(); }
  QCanvas* GetPreview() const { return m_preview; }

 private:
  void OnOpen(wxCommandEvent& event);
  void OnSlider(wxCommandEvent& event);
  // A number typed into the size box: a size in range moves the slider as a move of
  // the slider would.
  void OnSizeTyped();
  void SetSize(int size);
  void ShowSizeMessage(bool show);
  void Convert();
  void OnConverted();
  // Insert: at once when the symbol shown is of the size chosen, else once it is.
  void OnInsert(wxCommandEvent& event);

  int m_size = kInitialSize;
  // The size of the symbol converted last (0: none yet).
  int m_convertedSize = 0;
  // Insert was pressed while the symbol of the size chosen was still being made.
  bool m_insertWhenReady = false;
  wxTimer m_resize;
  wxStaticText* m_sizeMessage = nullptr;
  CString m_drawing, m_name, m_result, m_log;
  CSize m_measured{0, 0};
  std::unique_ptr<QDocZdg> m_symbol;
  QConverterRun m_run;
  wxSlider* m_slider = nullptr;
  wxTextCtrl* m_sizeText = nullptr;
  QCanvas* m_preview = nullptr;
  QCadConverterRow m_row;
};
