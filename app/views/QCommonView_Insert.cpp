// QCommonView: turning the selection (the symbol tool turns the symbol it places).
#include <algorithm>
#include <vector>

#include "drawing/DRAWOBJ.h"
#include "electrical/QAttributesHolder.h"
#include "views/QCommonView.h"

void QCommonView::TurnSelection(int turns) {
  std::vector<CDrawObj*> selected;
  for (int i = 0; i < GetSelection().GetSelectedCount(); ++i) {
    if (CDrawObj* obj = GetSelection().GetSelectedAt(i)) selected.push_back(obj);
  }
  for (CDrawObj* obj : selected) {
    InvalidateObject(obj);
    const int former = obj->GetTurns();
    obj->Otoc(turns);
    // A symbol's pin designations turn with it about its centre, so that each stays by
    // its pin; they are its own labels, never in the selection.
    if (obj->IsCElem() && turns != former) {
      const CPoint centre = obj->GetPosition().CenterPoint();
      std::vector<CDrawObj*> satellites;
      obj->GetSatelittes(satellites);
      for (CDrawObj* s : satellites)
        if (s && s->IsCText() && s->GetDruhPisma() == QAttributesHolder::kFontPins &&
            std::find(selected.begin(), selected.end(), s) == selected.end())
          s->Rotate(centre, (turns - former) * 45);
    }
    InvalidateObject(obj);
  }
}
