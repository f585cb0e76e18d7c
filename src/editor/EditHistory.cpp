#include "editor/EditHistory.h"

namespace {
const std::string kNone;
}  // namespace

EditHistory::EditHistory(SectionModel opened) { m_states.push_back({std::move(opened), {}}); }

bool EditHistory::Commit(SectionModel next, std::string label) {
  if (next == current()) return false;
  m_states.resize(m_cursor + 1);
  if (m_savedValid && m_saved > m_cursor) m_savedValid = false;
  m_states.push_back({std::move(next), std::move(label)});
  ++m_cursor;
  return true;
}

bool EditHistory::Undo() {
  if (!CanUndo()) return false;
  --m_cursor;
  return true;
}

bool EditHistory::Redo() {
  if (!CanRedo()) return false;
  ++m_cursor;
  return true;
}

const std::string& EditHistory::UndoLabel() const { return CanUndo() ? m_states[m_cursor].label : kNone; }

const std::string& EditHistory::RedoLabel() const { return CanRedo() ? m_states[m_cursor + 1].label : kNone; }

bool EditHistory::dirty() const {
  if (!m_savedValid) return true;
  return m_saved != m_cursor && !(m_states[m_saved].model == current());
}
