#pragma once
// The property pane's view of the running program: the active view and document, and
// the editing functions that apply an edited row. The editing functions are handed in
// (SetPropertyEditHandlers); until then an edit goes to the object's own handler and
// records one undo step of the active document.
#include "panels/PropertiesPane.h"

struct PropertyEditHandlers {
  void (*changeProperty)(CDrawObj* obj, int id, const CString& value, int unitScale) = nullptr;
  void (*highlightPolyPoint)(CDrawObj* obj, int id) = nullptr;
  void (*runVerb)(CDrawObj* obj, int verbId) = nullptr;
  bool (*chooseLineType)(QLin& lin) = nullptr;
};

void SetPropertyEditHandlers(const PropertyEditHandlers& handlers);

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
