#pragma once
// The property pane's view of the running program: the active view and document, and
// the editing functions (DrawObjHandler) that apply an edited row or run a verb.
#include "panels/PropertiesPane.h"

class CAppPropertiesContext : public IPropertiesContext {
 public:
  int GetUnitScale() override;
  bool IsDiagramView() override;
  bool IsPartSymbolView() override;
  void ChangeProperty(CDrawObj* obj, int id, const CString& value, int unitScale) override;
  void HighlightPolyPoint(CDrawObj* obj, int id) override;
  void RunVerb(CDrawObj* obj, int verbId) override;
  bool ChooseLineType(QLin& lin) override;
  void CheckPointActive(const CString& caption) override;
};
