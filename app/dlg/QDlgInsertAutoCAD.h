#pragma once
// A CAD drawing (DXF) converted to a PNG image by the converter Imvex: Open chooses the
// drawing and starts the conversion (5000 pixels on the longer side, on white) into a
// private folder of this dialog; a busy sign turns while it runs. A converted image is
// shown stretched over the preview and may be inserted or saved as a PNG file (".png"
// is added to a name without it, and the user is asked before a file is replaced);
// anything else is reported with the converter's text. Opening another drawing or
// closing the dialog ends a conversion still running and drops its result; the folder
// goes with the dialog.
#include <vector>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/image.h>

#include "CString.h"
#include "dlg/QCadConverterRow.h"
#include "shell/QConverterRun.h"
#include "ui/QDlgTranslator.h"

class QDlgInsertAutoCAD : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 201, kIdOpen = 1125, kIdSave = 223, kIdPreview = 1126;
  static constexpr int kPixels = 5000;

  explicit QDlgInsertAutoCAD(wxWindow* parent);
  ~QDlgInsertAutoCAD() override;

  bool OnInitDialog() override;

  // The converted PNG file (empty when none).
  const CString& GetResult() const { return m_result; }
  // The open button's work with the drawing chosen (empty: nothing happens).
  void OpenDrawing(const CString& drawing);
  // The save button's work: asks for the name and copies the image there.
  void Save();
  bool IsConverting() const { return m_run.IsRunning(); }
  // The converter's arguments for the drawing, the PNG and the log.
  static std::vector<CString> Arguments(const CString& drawing, const CString& png, const CString& log);
  // The name the image is saved under: the chosen one, with ".png" when it lacks it.
  static CString SaveName(const CString& chosen);

  wxButton* GetSave() const { return m_save; }
  wxButton* GetInsert() const { return m_row.GetInsert(); }
  // What the last conversion left out of the drawing, as shown; empty when nothing.
  wxString GetLeftOutText() const { return m_row.GetLeftOutText(); }
  wxWindow* GetPreview() const { return m_preview; }
  // What the preview shows (not OK while there is nothing).
  const wxImage& GetPreviewImage() const { return m_image; }

 private:
  void OnOpen(wxCommandEvent& event);
  void OnSave(wxCommandEvent& event);
  void OnPaintPreview(wxPaintEvent& event);
  void OnConverted();

  CString m_png, m_log, m_result;
  wxImage m_image;
  wxBitmap m_scaled;
  QConverterRun m_run;
  wxWindow* m_preview = nullptr;
  wxButton* m_save = nullptr;
  QCadConverterRow m_row;
};
