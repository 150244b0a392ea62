#pragma once
// The purge dialog: removes from a document the symbols and images that nothing in it
// uses, after a backup copy of its file (proposed beside it, with the time in its name;
// on by default). It purges once: then its button goes and a grid shows how many
// symbols, images and title blocks the document held before and after. A backup that
// cannot be written stops the purge with a message.
#include "CString.h"
#include "documents/QDocShared.h"
#include "ui/QDlgTranslator.h"

class MyDoc;
class wxButton;
class wxCheckBox;
class wxGrid;
class wxStaticText;
class wxTextCtrl;

class QDlgPurge : public QDlgTranslator {
 public:
  static constexpr int kTemplate = 1206, kIdBackup = 1202, kIdPath = 1201, kIdBrowse = 1204, kIdPurge = 1203,
                       kIdGrid = 1097;
  static const wchar_t* const kLogSource;

  explicit QDlgPurge(wxWindow* parent);
  void SetDocument(MyDoc* doc) { m_doc = doc; }

  bool OnInitDialog() override;
  // "ids_dlg_purge": the backup (when checked), the purge, the counts.
  void OnPurge();

  wxCheckBox* GetBackupBox() const { return m_backup; }
  wxTextCtrl* GetPathEdit() const { return m_path; }
  wxGrid* GetGrid() const { return m_grid; }
  const PurgeStats& GetStats() const { return m_stats; }

 private:
  void EnablePath();
  void OnBrowse();
  void ShowCounts();

  MyDoc* m_doc = nullptr;
  PurgeStats m_stats;
  wxStaticText* m_hint = nullptr;
  wxCheckBox* m_backup = nullptr;
  wxTextCtrl* m_path = nullptr;
  wxButton* m_browse = nullptr;
  wxButton* m_purge = nullptr;
  wxGrid* m_grid = nullptr;
};
