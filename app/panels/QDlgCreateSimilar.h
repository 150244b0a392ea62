#pragma once
// Asks for the name and folder of a new file made from an existing symbol or diagram.
// The folder is relative to the root and changed only through the folder chooser,
// to a folder inside the root. OK ends the dialog only with a valid name whose file
// does not exist yet; otherwise a message shows inside the dialog.
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "CString.h"
#include "panels/QSymbolsPalette.h"
#include "panels/DlgMessageRow.h"
#include "ui/QDlgTranslator.h"

class QDlgCreateSimilar : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1190, kIdName = 1163, kIdFolder = 1022, kIdMessage = 1166, kIdChange = 1164,
                       kMaxName = 100, kMaxFolder = 1000;

  QDlgCreateSimilar(wxWindow* parent, const SimilarRequest& request);
  const SimilarRequest& GetRequest() const { return m_request; }

  // The message key that refuses the entry, or null when the file can be made.
  static const wchar_t* Validate(const SimilarRequest& request);
  // The folder relative to the root for a chosen folder; false (folder unchanged) when
  // the chosen folder lies outside the root.
  static bool FolderInsideRoot(const CString& root, const CString& chosen, CString& folder);

  bool OnInitDialog() override;
  bool TryOk();
  // The folder chooser, starting in root\folder.
  void ChangeFolder();
  CString GetMessage() const;

 private:
  void ReadControls();
  void WriteControls();
  void ShowMessage(const wchar_t* key);

  SimilarRequest m_request;
  wxTextCtrl* m_name = nullptr;
  wxTextCtrl* m_folder = nullptr;
  CDlgMessageRow m_message;
};
