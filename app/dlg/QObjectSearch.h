#pragma once
// What the search pane found in the active drawing: an entry for every object of every
// page and layer whose text holds the search text, sorted by the text that matched
// (ignoring case; equal texts stay in page, layer and object order). Choosing an entry
// brings its object into the active view.
//
// The entries point to objects the document owns, so they last only while the
// document stays as it was: any change of it (an edit, a step undone or redone, which
// rebuilds every object), a removed object or the document closing empties them. An
// entry is followed only to an object the active document still holds.
#include <utility>
#include <vector>

#include "CString.h"

class CDocument;
class CDrawObj;
class MyDoc;

class QObjectSearch {
 public:
  // Searches the document (null: nothing is found) for the text; an empty text finds
  // nothing.
  void Search(MyDoc* doc, const CString& text);
  void Clear();

  int GetCount() const { return static_cast<int>(m_results.size()); }
  // The label of an entry (the text that matched); empty outside the entries.
  CString GetLabel(int index) const;

  // Shows the entry's object in the active view (its page and layer, selected,
  // scrolled to, flashed). False, and the entries emptied, when the active view shows
  // another document or the document no longer holds the object.
  bool GoTo(int index);
  // The entry an arrow key selects from the selected one (-1 none): with none the first,
  // Down the next and Up the previous unless at the end; -1 for an empty list.
  static int Step(int count, int selected, bool down);
  // The document of the active window, whether it shows a drawing page or a report
  // page; null when it shows no document that can be searched.
  static MyDoc* ActiveDocument();

  // The document changed or is closing, or an object is about to go: the entries that
  // may point to freed objects are dropped. Changes made while going to an entry (the
  // page and layer switched) keep them.
  void DocumentChanged(const CDocument* doc);
  void DocumentClosing(const CDocument* doc);
  void ObjectRemoved(const CDrawObj* obj);

 private:
  const MyDoc* m_doc = nullptr;
  std::vector<std::pair<CDrawObj*, CString>> m_results;
  bool m_going = false;
};
