#pragma once
// The base of the program's documents that can be undone: the diagram, the part
// symbol and the title block. It owns no drawing objects itself: every document type
// gives its model (a QDocShared) through GetDocShared, and MyDoc forwards the model
// operations that views, tools and panes need to it; each does nothing, and answers
// neutrally, without a model. On top of that it adds the undo checkpoint, saving with
// its prompts and a ".bak" copy of the file it replaces, the timed save to a recovery
// file (never to the document's own file), the drawing order, layer switching and the
// writing of a selection as XML.
#include <unordered_set>
#include <utility>
#include <vector>

#include "CString.h"
#include "Collections.h"
#include "Geometry.h"
#include "WinTypes.h"
#include "documents/QDocShared.h"
#include "foundation/QNumber.h"
#include "shell/CDocument.h"
#include "shell/RecoveryFiles.h"
#include "views/CUndo.h"

class CDC;
class CDocTemplate;
class CDrawObj;
class CElem;
class CMarkup;
class CSoucastky;
class CSpoj;
class CView;
class IPropertySheet;
class QCommonView;
class QLayersCollection;

class MyDoc : public CDocument, public CUndo {
 public:
  // Log source of the document base.
  static const wchar_t* const kLogSource;

  MyDoc();
  ~MyDoc() override;

  // ---- framework overrides
  // Empties the model (also the store's slot: both bases name it).
  void DeleteContents() override;
  // The base opens nothing: every document type opens its own files.
  bool OnOpenDocument(const CString& path) override;
  // Opening the file in a window: when a run of the program that ended without saving
  // left a recovery file newer than it, the user chooses to open the recovered drawing
  // (the document is then changed, and its file stays as it is until a save), to
  // discard it, or to decide later; otherwise the file itself is read.
  bool OpenFromFile(const CString& path) override;
  // BeforeSave, the model written to the path (the modified mark cleared on success),
  // AfterSave; the result of the write.
  bool OnSaveDocument(const CString& path) override;
  // Asks "ids_ask_to_save" with the file name (the title without a path).
  bool SaveModified() override;
  // With an empty path the user chooses one, starting from the default folder and the
  // title with the document's extension. With the setting AutoSaveBak on, the file that
  // the save replaces is first copied whole to its path plus ".bak". A save that leaves
  // the document unchanged removes its recovery file.
  bool DoSave(const CString& path, bool replace = true) override;
  // The recovery file goes with the document.
  void OnCloseDocument() override;
  // Marked changed: an edit (counted, so that a timed save failing after new edits says
  // so anew).
  void SetModifiedFlag(bool modified = true) override;
  // Writes the whole document to the path without changing it (no purge, no new path,
  // the modified mark stays): the model's file.
  virtual bool WriteToFile(const CString& path);

  // ---- the model
  virtual QDocShared* GetDocShared() const = 0;

  // ---- what the document types fill in
  virtual void Draw(CDC* dc, CView* view, const CRect* clip, bool grid, bool sheetBorders, int frame);
  virtual void SetZoomView(int zoom) { m_zoomView = zoom; }
  virtual int GetZoomView() const { return m_zoomView; }
  // Drops from the document's repository what no object uses, counting before and after;
  // the base purges nothing.
  virtual void Purge(PurgeStats*) {}
  virtual void DeleteCurrentLayer();
  virtual void DeleteCurrentPage() {}
  virtual bool GetPageLayer(const CDrawObj* obj, int& page, int& layer) const;
  // "sxe", "zdg", "kbx".
  virtual CString GetExtension() const = 0;
  virtual void GetListOfOtherLayers(CStringArray& names) const;
  // The model's raster step; 0 without a model.
  virtual QNumber GetSnap() const;
  virtual void SetLayerVisible(int, bool) {}
  virtual void BeforeSave(const CString& path) = 0;
  virtual void AfterSave(const CString& path) = 0;
  virtual void Search(const CString& text, std::vector<std::pair<CDrawObj*, CString>>& found) const;
  virtual CString GetCurrentLayerName() const;
  virtual COLORREF GetPaperColor() const { return RGB(255, 255, 255); }
  virtual void GetPageAndZone(const CPoint&, CString&) {}
  virtual bool MoveCurrentLayerUp(int index);
  virtual bool MoveCurrentLayerDown(int index);
  virtual bool MovePageUp(int) { return false; }
  virtual bool MovePageDown(int) { return false; }
  virtual int CanDeleteCurrentLayer() const;
  virtual int CanDeleteCurrentPage() const { return 0; }
  virtual int GetCurrentLayerIndex() const;
  // The model's current layer becomes the index: a change and an undo step.
  virtual void SetCurrentLayer(int index);
  virtual void SetCurrentPageByName(const CString&) {}
  virtual void SetCurrentPage(int, bool) {}
  virtual int GetCurrentPageIndex() const { return 0; }
  virtual const QLayersCollection* GetLayers() const;
  // Whether the step changed.
  virtual int SetRastr(QNumber step);
  virtual bool HasPropertyPages() const;
  // The document's own property pages, run in the program's settings sheet; true after
  // OK. The base has none: false.
  virtual bool EditProperties(IPropertySheet* /*sheet*/) { return false; }
  virtual void MovePage(int, int) {}

  // ---- forwarding to the model
  bool VerifyPointer(const CDrawObj* obj) const;
  // Of the objects, keeps those that VerifyPointer finds, in one walk of the page.
  void KeepReached(std::unordered_set<const CDrawObj*>& objects) const;
  CDrawObj* ObjectAt(const CPoint& point, int tolerance) const;
  CSoucastky* GetObjectsFromCurrentLayer() const;
  void GetObjectsCurrentPage(CSoucastky* out) const;
  void GetAllWiresFromCurrentLayer(std::vector<CSpoj*>& wires) const;
  void PrepareIntersections(std::vector<CPoint>& points) const;
  bool IsEmpty() const;
  bool IsCurrentPageEmpty() const;
  bool IsCurrentLayerOff() const;
  bool IsObjectFirstLast(const CDrawObj* obj, bool first) const;
  int GetRatioTisk() const;
  void GetNumberOfPagesReal(int& across, int& down) const;
  CString GetPathNameCopy() const { return GetPathName(); }

  // Adds the object to the model (the document owns it from then on); null is ignored.
  void Add(CDrawObj* obj);
  // New objects of zero size at the point, added to the model.
  void AddJunction(const CPoint& pt);
  CDrawObj* AddCircle(const CPoint& pt);
  CDrawObj* AddArc(const CPoint& pt);
  CDrawObj* AddRect(const CPoint& pt, int shape);
  // A free text of the font kind (no checkpoint: the caller records it); null without a model.
  virtual CDrawObj* AddText(const CRect& rect, int fontKind, const CString& text);
  // The symbol last chosen in a library panel, placed on the rectangle at the initial
  // scale; null when it is no symbol file or cannot be loaded.
  virtual CDrawObj* InsertElem(int flag, const CRect& rect);
  // Connects a placed symbol to the wires its pins lie on (or, with connect clear, takes
  // it out of them); whether anything changed. A caller that records the whole action
  // as one undo step passes record false; one that has just dropped the symbol (from the
  // palette, pasted) passes dropped. The base has no wires: false.
  virtual bool AutoConnect(CElem* /*symbol*/, bool /*connect*/, bool /*record*/ = true, bool /*dropped*/ = false) {
    return false;
  }
  // Takes the symbols about to be deleted together out of the wires they were set into,
  // with no undo step of its own; whether anything changed. The base has no wires.
  virtual bool TakeOutOfWires(const std::vector<CElem*>& /*going*/) { return false; }
  // A symbol just dropped where it goes: its labels brought onto the sheet; whether any
  // moved. The base has no sheet.
  virtual bool KeepLabelsOnSheet(CElem* /*symbol*/) { return false; }
  // While a symbol is dragged: whether it would be connected into wires if dropped now,
  // which the view then shows (DrawConnectionPreview draws it). The base has no wires.
  virtual bool TryConnectSymbol(CElem* /*symbol*/, QCommonView* /*view*/, bool /*dropped*/ = false) { return false; }
  virtual void DrawConnectionPreview(CElem* /*symbol*/, CDC* /*dc*/) {}
  // An image from the file at the point, an undo step unless record is clear; a message
  // when it cannot be inserted.
  bool InsertImage(const CPoint& pt, const CString& path, int maxSize, bool select, bool record = true);
  // Deletes one object of the model; 0 (logged) for null, a missing model or an object
  // the model does not hold.
  int Remove(CDrawObj* obj);
  // Removes the wire the wire tool has begun but not yet started (no points): leaving
  // the tool or the page must not leave an empty wire behind.
  void DropUnstartedWire();
  // Ends what the drawing tools hold unfinished here as Esc would, before the page is
  // turned or the document closed (record: the outcome is an undo step); see
  // Tools::CDrawTool::EndUnfinished.
  void EndToolWork(bool record = true);
  // The first editing view of the document, or null.
  QCommonView* GetFirstDrawingView() const;
  int RemoveFromModel(CDrawObj* obj);
  // Removes a label of a symbol from the current layer.
  void DeleteLabel(QLabel* label);

  // Drawing order, each an undo step.
  void MoveObjectToFront(CDrawObj* obj);
  void MoveObjectToBack(CDrawObj* obj);
  void MoveObjectForward(CDrawObj* obj);
  void MoveObjectBackwards(CDrawObj* obj);
  void SwitchTwoObjects(CDrawObj* a, CDrawObj* b);

  // Every change ends here: the document is marked modified and, with undo on in the
  // settings, a snapshot is recorded.
  virtual void CheckPoint(const CString& caption);
  // What the document derives from its objects and shows at once (a diagram's
  // cross-reference tables) is brought up to date; each step does it first. The base
  // derives nothing.
  virtual void UpdateCrossReferences() {}
  // The first snapshot of a view's first update: recorded without marking a change.
  void InitialCheckPoint();
  // The first snapshot of a document opened as the program starts, left for the first
  // idle moment once its window shows (RecordLateFirstSnapshots): opening a large diagram
  // shows its page sooner. Taken before then when any input reaches the program or the
  // document records a change (the state it holds is still the one read).
  void InitialCheckPointLater();
  bool HasLateFirstSnapshot() const;
  // The first snapshot of the document, when it is still to be taken, is taken now.
  void RecordLateFirstSnapshot();
  // The same for every open document; and whether one is waiting.
  static void RecordLateFirstSnapshots();
  static bool AnyLateFirstSnapshot();
  // While set (as the program opens the files of its command line), a view's first
  // update leaves the document's first snapshot for later (InitialCheckPointLater).
  static void SetFirstSnapshotsLater(bool later);
  static bool FirstSnapshotsLater();
  // How many changes were recorded (CheckPoint, CheckPointSoon): what is derived from
  // the objects' state (the turn a selection shows) holds while it stays the same.
  int GetChangeCount() const { return m_changes; }
  // A change that must show at once (a nudge by the arrow keys): the document is marked
  // modified and the panes told now; the snapshot is taken a moment later, once the
  // change is on the screen (RecordPendingSteps), with what CheckPoint does besides.
  void CheckPointSoon(const CString& caption);
  // A further nudge of a run whose step is still to be taken (the same selection moved
  // by held or repeated arrow keys): marked modified as any change, and recorded by the
  // run's one step. False, and nothing done, when no step of this document is waiting.
  bool JoinPendingStep();
  // Every open document's step left for later is taken now. The program calls it once
  // the arrow keys rest and before any other input or command reaches a window, so that
  // no change meets a step not yet taken.
  static void RecordPendingSteps();
  static bool AnyPendingStep();

 protected:
  // How many times the document was marked modified other than by a nudge.
  unsigned GetEditsBesideNudges() const { return m_edits - m_nudgeEdits; }
  // A nudge moved the current layer's selection (CheckPointSoon, JoinPendingStep).
  virtual void OnNudge() {}

 public:

  // Saves the document, then copies its file to the path (replacing one there); whether
  // the copy was made. Nothing is copied when the save failed or was cancelled. A
  // document unchanged since its file was read or written is not saved: its file is
  // copied as it is.
  bool SaveCopyTo(const CString& path);
  // The purge of the purge dialog: with a backup path the document first saves a copy
  // there (SaveCopyTo); when no copy could be made nothing is purged and the answer is
  // false, for a purge cannot be undone once the document is saved. Then the document
  // purges itself, filling the zeroed record.
  bool PurgeAfterBackup(const CString& backupPath, PurgeStats& stats);
  // The selected objects of the current layer with the repository entries of the GUIDs,
  // under a root "document": the clipboard payload, or a snippet file.
  CString SelectionToXml(const std::vector<CString>& guids) const;
  bool SaveSelectionToFile(const CString& path, const std::vector<CString>& guids) const;
  // The folder proposed for a first save.
  CString GetDefaultFolder() const;

  // The timed save (command 1183): a modified document is written to its recovery file
  // (Recovery::CRecoveryFile), never to its own file, and stays modified. A document
  // without a writable file is also reminded to be saved. A write that fails is said
  // in the status bar and the log, and again only after new edits or after a write or a
  // save succeeded; until one succeeds, a mark in the status bar stays.
  void OnAutoSave();
  // Writes the document to its recovery file now (the timed save's write); false when
  // it could not be written (said as above).
  bool WriteRecoveryFile();
  const Recovery::CRecoveryFile& GetRecoveryFile() const { return m_recovery; }

  // Asks about a recovery entry: true when the user opens the recovered drawing. An entry
  // discarded is removed, one left for later is put off.
  static bool AskToOpenRecovered(const Recovery::Entry& entry);
  // A new document of the template, in a window, read from the recovery entry: changed,
  // under its own file's path (not read; it may be gone), or under its title when it
  // was never saved. Null when the drawing cannot be read (the user was told).
  static MyDoc* OpenRecovered(CDocTemplate* tmpl, const Recovery::Entry& entry);

  static constexpr UINT kCmdOpenFolder = 33088;
  static constexpr UINT kCmdPurge = 33038;

 protected:
  // CUndo: the tools end their unfinished work before a snapshot replaces the model.
  void BeforeRestore() override;
  // CUndo: the model is read from, or written into, the snapshot.
  bool LoadFromXml(CMarkup* snapshot) override;
  bool SaveToXml(CMarkup* snapshot) override;
  // CUndo: a step left for later is the document's own checkpoint.
  void TakeStep(const CString& caption) override;
  // A document read from a recovery file learns which file it stands for (empty: it
  // was never saved).
  virtual void OnRecovered(const CString& /*origin*/) {}

 private:
  // Reads the recovery entry's drawing, marks the document changed and takes the entry
  // over; false when the drawing cannot be read.
  bool LoadRecovered(const Recovery::Entry& entry);
  // The save under the path, with the recovery file removed after.
  bool SaveUnder(const CString& path, bool replace);
  // A save is about to write the path: the file there is kept as ".bak" first (setting
  // AutoSaveBak).
  void BeforeWriting(const CString& path) override;

  int m_zoomView = 100;
  Recovery::CRecoveryFile m_recovery;
  // How many times the document was marked changed.
  unsigned m_edits = 0;
  // The edits among them that were nudges (CheckPointSoon, JoinPendingStep).
  unsigned m_nudgeEdits = 0;
  // How many changes were recorded (GetChangeCount).
  int m_changes = 0;
};
