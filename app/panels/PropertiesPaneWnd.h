#pragma once
// The window of the property pane: a property grid with its sort toolbar, mirroring the
// rows of CPropertiesPane, and the verbs as links below it. Properties are named
// "p<id>", categories by their caption key. A changed value goes back to the pane;
// values the pane sets are shown without being reported as edits.
#include <wx/panel.h>

#include <vector>

#include "panels/PropertiesPane.h"

class wxPropertyGridManager;
class wxPropertyGridEvent;
class wxPGProperty;
class wxBoxSizer;

class CPropertiesPaneWnd : public wxPanel, public IPropertyGridPort {
 public:
  CPropertiesPaneWnd(wxWindow* parent, CPropertiesPane& pane);
  ~CPropertiesPaneWnd() override;

  wxPropertyGridManager* GetGridManager() const { return m_manager; }
  wxPGProperty* FindProperty(int id) const;
  // The value text of a property as the pane reads it.
  static CString ValueTextOf(const PropertyRow& row, wxPGProperty* prop);

  // ---- IPropertyGridPort
  bool IsGridCreated() const override { return m_manager != nullptr; }
  void CommitPendingEdit() override;
  void Rebuild(const CPropertiesPane& pane) override;
  void ShowRowValue(const PropertyRow& row) override;
  std::string GetScrollState() const override;
  void SetScrollState(const std::string& state) override;
  void OpenEditor(int id) override;
  void ShowRow(int id) override;

 private:
  void DoRebuild();
  wxPGProperty* MakeProperty(const PropertyRow& row);
  void OnChanged(wxPropertyGridEvent& event);
  void OnSelected(wxPropertyGridEvent& event);
  void OnExpansion(wxPropertyGridEvent& event, bool expanded);
  static int IdOf(wxPGProperty* prop);
  // Whether the keyboard is in the pane (its grid or a row's editor).
  bool HoldsKeyboard() const;
  // Once the current event is done: a keyboard left in the pane where the frame's
  // shortcuts cannot reach it goes to the drawing (CMainFrame::KeepKeyboardInReach).
  void KeepKeyboardInReachSoon();

  CPropertiesPane& m_pane;
  wxPropertyGridManager* m_manager = nullptr;
  wxPanel* m_verbsPanel = nullptr;
  wxBoxSizer* m_verbsSizer = nullptr;
  int m_inGridEvent = 0;
  bool m_building = false;
  bool m_rebuildPending = false;
  int m_openPending = 0;
  int m_showPending = 0;
  bool m_keyboardCheckPending = false;
};
