#pragma once
// The selection of a view's document. The selection is not a list: every drawing
// object carries its own selected flag, and QSelection answers questions about the
// flagged objects of the document's current layer (or of its current page, all
// layers), walks them, clears them, and turns them into XML and back: the objects
// clipboard ("Kestrova 9"), snippet files and the copy that a drag duplicates.
//
// Without a document every operation is logged and answers neutrally.
//
// The questions asked over and over (the enabled state of every command at each idle
// moment) are answered from what one walk of the page learnt: that stays true while no
// selected flag changed (SelectionFlag's count) and the page's object lists are the
// same (their versions), so a page is walked again only after such a change.
#include <cstdint>
#include <utility>
#include <vector>

#include "CString.h"
#include "documents/CSoucastky.h"

class CDrawObj;
class MyDoc;
class QLabel;

class QSelection {
 public:
  // Log source of the selection.
  static const wchar_t* const kLogSource;
  // The registered name of the objects clipboard format.
  static const char* const kClipboardFormat;

  QSelection() = default;
  virtual ~QSelection();

  // A null document is logged and not taken.
  void SetDocument(MyDoc* doc);
  MyDoc* GetDocument() const { return m_doc; }

  // ---- the current layer
  // The selected objects of the current layer (children not included), in drawing
  // order. Valid until the selection or the layer changes.
  const std::vector<CDrawObj*>& GetSelectedObjects() const;
  int GetSelectedCount() const;
  int GetSelectedCountDeep() const;
  int GetSelectedCountNoSatellites() const;
  CDrawObj* GetFirstSelected() const;
  // The n-th selected object (from 0), or null.
  CDrawObj* GetSelectedAt(int n) const;
  // Exactly one selected object that is not a satellite.
  bool IsSingleSelection() const;
  // The object a move or a turn reports on: the only selected object, or else the only
  // selected one that is not a satellite (a symbol is selected with its labels); null
  // when there is none or more than one.
  CDrawObj* GetSingleSelectedObject() const;
  // No selected object, children included.
  bool HasNoSelection() const;
  // True when exactly one selected object (children included) is a label, which is
  // returned; label is null when there is none.
  bool GetSingleSelectedLabel(QLabel*& label) const;
  void CollectSelectedNoSatellites(std::vector<CDrawObj*>& out) const;
  // The last GUIDs of the selected symbols and images of every layer of the page.
  void CollectGuids(std::vector<CString>& out) const;
  // A deep walk: (0, 0), or (-1, -1) on an empty or missing document.
  POSITION_DEEP GetHeadPositionDeep() const;
  // The next selected object of the walk, or null at its end.
  CDrawObj* GetNextSelected(POSITION_DEEP& pos) const;
  bool IsEmpty() const;

  // ---- the current page, all layers
  CDrawObj* GetFirstSelectedInPage() const;
  bool IsSingleSelectionInPage() const;
  POSITION_DEEP GetHeadPositionDeepInPage() const;
  CDrawObj* GetNextSelectedInPage(POSITION_DEEP& pos) const;

  // ---- changes
  // Clears the selected flag of every object of the current page, children included.
  void DeselectAll();
  void ClearSelection();

  // The objects clipboard: the selection as XML in the archive layout of a wide string.
  std::vector<std::uint8_t> CopyToBytes() const;
  // Reads those bytes (also the narrow form) and pastes the XML; false when the
  // bytes hold no whole string or the text is no XML (then nothing is added).
  bool PasteFromBytes(const std::vector<std::uint8_t>& bytes);
  // Loads a clipboard XML text into the current layer (selected); false when it does
  // not parse.
  bool PasteXml(const CString& text);

  // The copy a drag duplicates: the selected objects of the current layer under
  // "envelope", and their re-creation, selected.
  CString CopyToEnvelope() const;
  bool PasteEnvelope(const CString& text);

  // Snippet files.
  bool SaveSnippet(const CString& path) const;
  bool InsertSnippet(const CString& path);

  // The archive decoding of one string: the wide form, or the narrow form (one byte a
  // character) without the marker. False when the bytes end early.
  static bool DecodeArchiveString(const std::vector<std::uint8_t>& bytes, CString& text);

  // How many times any selection walked its page to learn what is selected (for tests:
  // a program left alone walks nothing).
  static long GetWalkCount() { return s_walks; }
  // A number that changes whenever the selection is learnt anew (other objects
  // selected, the objects of the page changed): what a holder derived from the
  // selected objects holds while it and the objects' own state stay the same.
  long GetRevision() const { return HasDoc(__LINE__) ? Current().revision : 0; }

 private:
  // What one walk of the current page learnt, and what it depends on.
  struct Summary {
    bool valid = false;
    const void* model = nullptr;         // the page's model
    const CSoucastky* layer = nullptr;   // the current layer's list
    unsigned long long layerVersion = 0;
    std::vector<std::pair<const CSoucastky*, unsigned long long>> lists;  // each layer's list, version
    unsigned long long epoch = 0;        // SelectionFlag's count
    std::vector<CDrawObj*> layerSelected;  // current layer, in order, without children
    int layerDeep = 0;                   // current layer, children included
    int layerNoSatellites = 0;
    CDrawObj* layerSingleNoSatellite = nullptr;  // the last one counted there
    CDrawObj* pageFirst = nullptr;       // every layer of the page
    int pageNoSatellites = 0;
    long revision = 0;                   // the walk's number
  };
  // The summary of the current state, walked anew when what it depends on changed.
  const Summary& Current() const;

  // Logs the missing document; returns whether there is one.
  bool HasDoc(int line) const;
  CSoucastky* Layer() const;
  // The objects of the current page into the list.
  void Page(CSoucastky& out) const;

  MyDoc* m_doc = nullptr;  // not owned
  mutable Summary m_summary;
  static long s_walks;
};
