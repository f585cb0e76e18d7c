// The edit history of one open section: every state the section went through, and where the
// undo cursor stands. Undo and redo only move the cursor, so neither can fail, and the history
// grows for as long as the editor is open.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "editor/SectionModel.h"

class EditHistory {
 public:
  explicit EditHistory(SectionModel opened);

  const SectionModel& current() const { return m_states[m_cursor].model; }
  /// Makes `next` the current state, named `label` ("Move", "Delete"); drops every state that
  /// could have been redone. A state equal to the current one is not recorded (returns false).
  bool Commit(SectionModel next, std::string label);
  bool CanUndo() const { return m_cursor > 0; }
  bool CanRedo() const { return m_cursor + 1 < m_states.size(); }
  /// Back one state (false at the start, nothing changes).
  bool Undo();
  /// Forward one state (false at the end, nothing changes).
  bool Redo();
  /// The label of the edit Undo would take back / Redo would make again; empty when none.
  const std::string& UndoLabel() const;
  const std::string& RedoLabel() const;

  /// Remembers the current state as the one on disk.
  void MarkSaved() {
    m_saved = m_cursor;
    m_savedValid = true;
  }
  /// The current state differs from the one last saved (or nothing was saved since opening a
  /// section that is not on disk).
  bool dirty() const;
  void SetOpenedOnDisk(bool onDisk) {
    m_savedValid = onDisk;
    m_saved = 0;
  }
  std::size_t size() const { return m_states.size(); }

 private:
  struct State {
    SectionModel model;
    std::string label;  // the edit that led here
  };
  std::vector<State> m_states;
  std::size_t m_cursor = 0;
  std::size_t m_saved = 0;
  bool m_savedValid = true;
};
