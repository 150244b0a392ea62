#pragma once
// The files an export wrote, one row each: a double click opens a file with the
// desktop's program, a button shows their folder, another packs them into a zip file
// named after the base path (the diagram, or the image chosen). An existing zip file is
// replaced only when the user agrees; a zip that cannot be written is reported.
#include <vector>

#include <wx/listctrl.h>

#include "CString.h"
#include "ui/QDlgTranslator.h"

class QDlgExported : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1199, kIdList = 1097, kIdExplorer = 1112, kIdZip = 1194;

  // files and basePath are not owned and must outlive the dialog.
  QDlgExported(wxWindow* parent, const std::vector<CString>& files, const CString& basePath);

  bool OnInitDialog() override;

  // The zip file of the base path: its extension replaced by "zip".
  static CString ZipPathOf(const CString& basePath);
  // Packs every listed file that exists, under its file name alone, into zipPath (a
  // zip already there is replaced when the new one is complete). False, with the
  // reason, when there is nothing to pack or the zip cannot be written; a file that
  // is not there is skipped.
  static bool WriteZip(const std::vector<CString>& files, const CString& zipPath, CString& error);

  wxListCtrl* GetList() const { return m_list; }
  // The zip button's work: asks before replacing a zip, writes it, reports a failure.
  void Zip();

 private:
  void OnActivated(wxListEvent& event);
  void OnExplorer(wxCommandEvent& event);
  void OnZip(wxCommandEvent& event);

  const std::vector<CString>& m_files;
  const CString& m_basePath;
  wxListCtrl* m_list = nullptr;
};
