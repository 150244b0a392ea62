#pragma once
// The batch page of the settings sheet (shown with its switch on): every diagram of an
// input folder and of its sub-folders, at any depth, is opened and saved again, or exported
// as a PNG image, into the same place below an output folder. The run happens at once,
// whatever the sheet's answer; its folders and type are kept in the settings.
#include <functional>
#include <vector>

#include <wx/choice.h>
#include <wx/filepicker.h>
#include <wx/textctrl.h>

#include "CString.h"
#include "ui/QPPageTranslator.h"

namespace Batch {

// The type that re-saves; any other exports images.
constexpr const wchar_t* kNative = L"native";
constexpr const wchar_t* kPng = L"png";

// The place below the output folder of a file below the input folder: false when the
// file does not lie below the input folder.
bool TargetOf(const CString& folderIn, const CString& folderOut, const CString& file, CString& target);

// Exports the diagram at the source path as an image at the image path; false, with
// failure set to "failed open " or "failed save ", when it did not.
using ImageExport = std::function<bool(const CString& source, const CString& image, CString& failure)>;

// The run: each line of its log goes to log. Files that fail are logged and the run
// goes on; it ends with the counts of converted and failed files.
void Run(const CString& folderIn, const CString& folderOut, const CString& type, const ImageExport& exportImage,
         const std::function<void(const CString&)>& log);

// The program's image export: the diagram opened as the user would open it, exported by
// its view (PNG, the whole frame, no border) and closed again, unless the user had it
// open already: then it stays open as it is, changes and all.
bool ExportWithView(const CString& source, const CString& image, CString& failure);

}  // namespace Batch

class Dialog_QA : public QPPageTranslator {
 public:
  static constexpr int kTemplate = 351, kIdIn = 1401, kIdOut = 1402, kIdRun = 1403, kIdType = 1404, kIdLog = 1405;
  // exportImage: how "png" exports (the program's view export when not given).
  explicit Dialog_QA(wxWindow* parent, Batch::ImageExport exportImage = Batch::ExportWithView);
  bool OnInitDialog() override;
  // The "Run" button.
  void RunBatch();
  wxString GetLog() const { return m_log->GetValue(); }

 private:
  void AddLine(const CString& line);
  Batch::ImageExport m_export;
  wxDirPickerCtrl* m_in = nullptr;
  wxDirPickerCtrl* m_out = nullptr;
  wxChoice* m_type = nullptr;
  wxTextCtrl* m_log = nullptr;
};
