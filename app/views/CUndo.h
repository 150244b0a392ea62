#pragma once
// The undo and redo history of one open document, kept as whole snapshots: after
// every change the owner writes its complete model into an XML document under the
// root "undohandler"; undo and redo load an earlier or a later snapshot back.
// A snapshot is kept as its XML text, which is read back as a saved file is: seven
// element trees of a large diagram held at once cost far more memory, and building
// each next one among them far more time, than the text and one passing tree.
//
// The front of the undo queue is the current state; at most maxSteps + 1 snapshots
// are kept. A new checkpoint empties the redo queue. The store knows nothing of the
// content: the owner writes, reads and clears itself through the three virtual
// operations.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CString.h"

class CMarkup;

class CUndo {
 public:
  // The root element of every snapshot.
  static const wchar_t* const kRoot;

  CUndo(int maxSteps, int docFlags);
  virtual ~CUndo();
  CUndo(const CUndo&) = delete;
  CUndo& operator=(const CUndo&) = delete;

  // Records the owner's current state. The caption names the change; it is not kept.
  // A step left for later is recorded first.
  void CheckPoint(const CString& caption);
  // Records the owner's state a moment later, so that a change is on the screen first:
  // the step is taken by RecordPendingStep (the program calls it once idle, or before any
  // input reaches it), or first thing by CheckPoint, Undo and Redo. Until then the
  // history counts it as taken.
  void CheckPointLater(const CString& caption);
  // The step left for later, when there is one, is taken now (through TakeStep).
  void RecordPendingStep();
  bool HasPendingStep() const { return m_pending; }
  // One state back; nothing while the current state is the only one.
  void Undo();
  // One undone state forward again; nothing when nothing was undone.
  void Redo();
  bool CanUndo() const { return m_undo.size() > 1 || m_pending; }
  bool CanRedo() const { return !m_pending && !m_redo.empty(); }

  int GetUndoCount() const;
  int GetRedoCount() const { return m_pending ? 0 : static_cast<int>(m_redo.size()); }
  // How many times a snapshot was loaded into the model: every object the model held
  // before may be gone (a new one can even take its address). Holders of pointers into
  // the model compare it with the count they saw.
  int GetRestoreCount() const { return m_restores; }
  // Forgets both queues (a document loaded anew starts a new history).
  void ClearHistory();

 protected:
  // Called by Undo and Redo when there is a state to go to, before anything is loaded:
  // the owner may end work in progress on its model. It must not record a checkpoint.
  virtual void BeforeRestore() {}
  // The owner replaces its model with the snapshot's content (the reader stands on
  // "undohandler"). False when that failed; the owner must then be as it was before.
  virtual bool LoadFromXml(CMarkup* snapshot) = 0;
  // The owner writes its model under "undohandler", on which the writer stands.
  // False when it could not.
  virtual bool SaveToXml(CMarkup* snapshot) = 0;
  // The owner empties its model.
  virtual void DeleteContents() = 0;
  // A piece of a snapshot's text. Snapshots that hold a piece alike (the text of a page
  // no step since changed) share it, and the text of a large diagram is not copied
  // into each.
  using Piece = std::shared_ptr<const std::string>;
  using Pieces = std::vector<Piece>;
  // The snapshot's text, the pieces joined in order: by default one piece, the document
  // that SaveToXml writes under the root, as text. An owner may make the same document
  // otherwise (from pieces it kept), each of its own parts a piece (parted); false when
  // it could not.
  virtual bool WriteSnapshot(Pieces& pieces, bool& parted);
  // Undo and Redo offer the owner the parts of the snapshot to go to and of the one of
  // the state left, when both were written in parts, before anything is read: the owner
  // may restore its model from the parts that differ alone. False, with nothing changed,
  // when it did not: the whole snapshot is then read (LoadFromXml).
  virtual bool RestoreFromParts(const std::vector<std::string_view>& /*parts*/,
                                const std::vector<std::string_view>& /*leftParts*/) {
    return false;
  }
  // How the owner takes a step left for later: its own checkpoint (with what belongs to
  // it), which ends in CheckPoint.
  virtual void TakeStep(const CString& caption) { CheckPoint(caption); }
  // While LoadFromXml runs for Undo or Redo: the snapshot of the state the model showed
  // until then (the text of the queue's front); null for any other load. An owner may
  // leave alone what both snapshots hold alike, as long as the model ends as the new
  // snapshot says.
  const std::string* GetStateLeft() const { return m_left ? &m_left->Text() : nullptr; }
  // The flags of the snapshots' XML documents.
  int GetDocFlags() const { return m_docFlags; }

 public:
  // The snapshot of the current state (the text a step recorded last); null before the
  // first step.
  const std::string* GetCurrentSnapshot() const { return m_undo.empty() ? nullptr : &m_undo.front().Text(); }

 private:
  struct Snapshot {
    Pieces pieces;        // the XML text, UTF-8, in pieces
    bool parted = false;  // the pieces are the owner's parts
    // The pieces joined, made when first asked for (one piece is its own text).
    const std::string& Text() const;
    void ForgetText() const { joined.reset(); }
    std::vector<std::string_view> Parts() const;

   private:
    mutable std::unique_ptr<std::string> joined;
  };
  bool SaveSnapshot(CMarkup* snapshot);
  // left: the snapshot of the state being left (null: none known).
  bool LoadSnapshot(const Snapshot& snapshot, const Snapshot* left = nullptr);
  void PushUndo(Snapshot snapshot);
  void PushRedo(Snapshot snapshot);
  void ClearRedo();

  std::deque<Snapshot> m_undo;  // front: the current state
  std::deque<Snapshot> m_redo;  // front: the state undone last
  int m_maxSteps;
  int m_docFlags;
  int m_restores = 0;
  const Snapshot* m_left = nullptr;
  bool m_pending = false;
  bool m_takingLater = false;  // while the step left for later is taken
  CString m_pendingCaption;
};
