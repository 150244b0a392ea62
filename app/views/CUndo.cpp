#include "views/CUndo.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "Markup.h"
#include "foundation/QLogger.h"
#include "shell/WaitCursor.h"

namespace {

void LogUndo(int line) { QLogger::Log(10, CString(), L"Undo", line, QLogger::GetProductVersion()); }

}  // namespace

const wchar_t* const CUndo::kRoot = L"undohandler";

CUndo::CUndo(int maxSteps, int docFlags) : m_maxSteps(maxSteps), m_docFlags(docFlags) {}

CUndo::~CUndo() = default;

int CUndo::GetUndoCount() const {
  const int count = static_cast<int>(m_undo.size()) + (m_pending ? 1 : 0);
  return m_pending && count > m_maxSteps + 1 ? m_maxSteps + 1 : count;
}

void CUndo::CheckPointLater(const CString& caption) {
  // A step already waiting is taken first: each change keeps a step of its own.
  RecordPendingStep();
  m_pending = true;
  m_pendingCaption = caption;
}

void CUndo::RecordPendingStep() {
  if (!m_pending) return;
  m_pending = false;
  struct Taking {
    bool& flag;
    ~Taking() { flag = false; }
  } taking{m_takingLater};
  m_takingLater = true;
  TakeStep(m_pendingCaption);
}

void CUndo::ClearHistory() {
  m_pending = false;
  ++m_restores;
  m_undo.clear();
  m_redo.clear();
}

void CUndo::CheckPoint(const CString&) {
  RecordPendingStep();
  // A step left for later is a short one, taken while the keys rest: no wait cursor
  // flickers for it.
  std::optional<CWaitCursor> wait;
  if (!m_takingLater) wait.emplace();
  Snapshot snapshot;
  // A snapshot the owner could not write would bring back a wrong state later: it is
  // not kept, and the history stays as it was.
  if (!WriteSnapshot(snapshot.pieces, snapshot.parted) ||
      std::any_of(snapshot.pieces.begin(), snapshot.pieces.end(), [](const Piece& piece) { return !piece; })) {
    LogUndo(__LINE__);
    return;
  }
  PushUndo(std::move(snapshot));
  ClearRedo();
}

bool CUndo::WriteSnapshot(Pieces& pieces, bool& parted) {
  pieces.clear();
  parted = false;
  CMarkup snapshot(m_docFlags);
  if (!SaveSnapshot(&snapshot)) return false;
  pieces.push_back(std::make_shared<const std::string>(snapshot.GetDocUtf8()));
  return true;
}

const std::string& CUndo::Snapshot::Text() const {
  static const std::string none;
  if (pieces.size() == 1) return *pieces.front();
  if (pieces.empty()) return none;
  if (!joined) {
    size_t length = 0;
    for (const Piece& piece : pieces) length += piece->size();
    auto text = std::make_unique<std::string>();
    text->reserve(length);
    for (const Piece& piece : pieces) *text += *piece;
    joined = std::move(text);
  }
  return *joined;
}

std::vector<std::string_view> CUndo::Snapshot::Parts() const {
  std::vector<std::string_view> parts;
  parts.reserve(pieces.size());
  for (const Piece& piece : pieces) parts.emplace_back(*piece);
  return parts;
}

bool CUndo::SaveSnapshot(CMarkup* snapshot) {
  try {
    snapshot->AddElem(kRoot);
    return SaveToXml(snapshot);
  } catch (const std::exception&) {
    return false;
  }
}

bool CUndo::LoadSnapshot(const Snapshot& target, const Snapshot* left) {
  // Whatever the outcome, the model may have been built anew.
  ++m_restores;
  // The texts joined for the load are not kept: the pieces hold them.
  struct Leaving {
    const Snapshot*& slot;
    const Snapshot& target;
    ~Leaving() {
      if (slot) slot->ForgetText();
      slot = nullptr;
      target.ForgetText();
    }
  } leaving{m_left, target};
  m_left = left;
  try {
    // The parts that differ from the state left, when the owner can take them alone.
    if (left && target.parted && left->parted && RestoreFromParts(target.Parts(), left->Parts())) return true;
    CMarkup snapshot(m_docFlags);
    // A snapshot without its root is not loaded; the owner stays as it is.
    if (!snapshot.SetDocUtf8(target.Text()) || !snapshot.FindElem(kRoot)) return false;
    return LoadFromXml(&snapshot);
  } catch (const std::exception&) {
    return false;
  }
}

void CUndo::PushUndo(Snapshot snapshot) {
  if (static_cast<int>(m_undo.size()) > m_maxSteps) m_undo.pop_back();
  m_undo.push_front(std::move(snapshot));
}

void CUndo::PushRedo(Snapshot snapshot) { m_redo.push_front(std::move(snapshot)); }

void CUndo::ClearRedo() { m_redo.clear(); }

void CUndo::Undo() {
  RecordPendingStep();
  if (m_undo.size() < 2) return;
  BeforeRestore();
  // The queues move only once the earlier state is loaded; a snapshot that fails to
  // load brings the current state back and leaves the history as it was.
  // The state left is known: the owner may read anew only what differs from it.
  if (!LoadSnapshot(m_undo[1], &m_undo.front())) {
    LogUndo(__LINE__);
    LoadSnapshot(m_undo.front());
    return;
  }
  Snapshot current = std::move(m_undo.front());
  m_undo.pop_front();
  PushRedo(std::move(current));
}

void CUndo::Redo() {
  RecordPendingStep();
  if (m_redo.empty()) return;
  BeforeRestore();
  if (!LoadSnapshot(m_redo.front(), m_undo.empty() ? nullptr : &m_undo.front())) {
    LogUndo(__LINE__);
    if (!m_undo.empty()) LoadSnapshot(m_undo.front());
    return;
  }
  Snapshot next = std::move(m_redo.front());
  m_redo.pop_front();
  PushUndo(std::move(next));
}
