#pragma once
// For wxTEST_DIALOG: a message box answered OK, its text kept for the test to read.
#include <wx/msgdlg.h>
#include <wx/modalhook.h>
#include <wx/testing.h>

class ExpectMessage : public wxExpectModal<wxMessageDialog> {
 public:
  explicit ExpectMessage(wxString* seen) : wxExpectModal<wxMessageDialog>(wxID_OK), m_seen(seen) {}

 protected:
  int OnInvoked(wxMessageDialog* dlg) const override {
    *m_seen = dlg->GetMessage();
    return wxID_OK;
  }

 private:
  wxString* m_seen;
};
