#pragma once
// The DXF export of a saved diagram: the output path (without ".dxf"), which the user may
// change; Export saves a backup of the diagram, starts the converter Tovex on the saved
// file with an argument vector (no shell) and shows a busy sign while it runs. When it
// ends, its XML log decides: status "ok" lists the written files (QDlgExported) and
// closes the dialog; anything else shows the failure with the converter's text.
// Closing the dialog while the converter runs ends the converter and drops its result;
// a second export does the same with the first.
#include <vector>

#include <wx/activityindicator.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CString.h"
#include "shell/QConverterRun.h"
#include "ui/QDlgTranslator.h"

class QSxeDoc;

class QDlgExportAutoCAD : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1205, kIdOutput = 1196, kIdChange = 1197, kIdExport = 1198,
                       kIdFailure = 1199, kIdBusy = 1131;
  static constexpr const wchar_t* kLogSource = L"QDlgExportAutoCAD";

  explicit QDlgExportAutoCAD(wxWindow* parent);

  void SetDiagramPath(const CString& path) { m_diagramPath = path; }
  // The diagram exported (not owned); null is logged and leaves it unset.
  void SetDocument(QSxeDoc* doc);

  bool OnInitDialog() override;

  // What the converter's log says: the text of "status" under the root (empty when the
  // log cannot be read) and the "path" texts under "paths", in order.
  struct ConverterLog {
    CString status;
    std::vector<CString> paths;
  };
  static ConverterLog ReadLog(const CString& logPath);
  // The converter's arguments: the diagram, the output path with ".dxf", the log.
  static std::vector<CString> Arguments(const CString& diagram, const CString& output, const CString& log);

  // The files the converter writes for an output path (without ".dxf") of a diagram of
  // that many drawing pages.
  static std::vector<CString> Targets(const CString& output, int drawingPages);
  // The output path (without ".dxf") of the text in the output box: a ".dxf" typed at
  // its end (any letter case) is taken off.
  static CString OutputOf(const CString& typed);

  // The export button's work; false when no converter was started. Files the export
  // would replace are named first, and replaced only on Yes (the file the chooser of
  // "Change..." asked about is not asked about again).
  bool Export();
  bool IsConverting() const { return m_run.IsRunning(); }
  // The files of the last export, for the result list.
  const std::vector<CString>& GetWritten() const { return m_written; }
  wxTextCtrl* GetOutput() const { return m_output; }
  wxStaticText* GetFailure() const { return m_failure; }

 private:
  void OnChange(wxCommandEvent& event);
  void OnExport(wxCommandEvent& event);
  // The converter has ended: its log decides.
  void OnConverterEnd();
  // Whether the export may write its files for the output path: none exists, or the user
  // agreed to replace those that do.
  bool MayReplace(const CString& output);

  CString m_diagramPath;
  QSxeDoc* m_doc = nullptr;
  CString m_logPath;
  // The file the chooser asked about before it may be replaced.
  CString m_confirmed;
  QConverterRun m_run;
  std::vector<CString> m_written;
  wxTextCtrl* m_output = nullptr;
  wxStaticText* m_failure = nullptr;
  wxActivityIndicator* m_busy = nullptr;
};
