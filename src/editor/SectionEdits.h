// Every edit the section editor makes, as a command on the edit history: each builds the next
// state from the current one and commits it, so each is undone and redone whole. An edit that
// would change nothing (or names no item) leaves the history alone and returns false.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "editor/EditHistory.h"

class SectionEdits {
 public:
  explicit SectionEdits(EditHistory& history) : m_history(history) {}

  const SectionModel& model() const { return m_history.current(); }

  /// A new item of template `prefab` at (x, y), with a fresh id; returns its handle (0 when the
  /// template name is empty).
  int Place(const std::string& prefab, double x, double y);
  /// Moves the items by (dx, dy); the items riding on a moved item move with it.
  bool Move(const std::vector<int>& uids, double dx, double dy);
  bool SetPosition(int uid, double x, double y);
  /// Attaches the item to `parentUid` (0 detaches it). Refused (false) for the item itself and
  /// for a parent that rides, directly or not, on the item.
  bool Link(int uid, int parentUid);
  /// Sets a class setting; a null value removes it (the template's value stands again).
  bool SetField(int uid, const std::string& key, const nlohmann::ordered_json& value);
  /// Several settings in one edit (the mover's end point: "endx" and "endy").
  bool SetFields(int uid, const nlohmann::ordered_json& values);
  /// Removes the items; items that rode on one of them stay where they are, unattached.
  bool Delete(const std::vector<int>& uids);
  /// Copies of the items, (dx, dy) away, with fresh ids; links among the copies are kept,
  /// links to items outside them too. Returns the copies' handles.
  std::vector<int> Insert(const std::vector<EditorItem>& items, double dx, double dy, std::string_view label);
  std::vector<int> Duplicate(const std::vector<int>& uids, double dx, double dy);
  /// The items, in section order, for a later Insert (copy and paste).
  std::vector<EditorItem> Copy(const std::vector<int>& uids) const;
  /// Width in world units; refused unless above 0.
  bool SetWidth(double width);
  bool SetFlags(const LevelSection& flags);

  bool Undo() { return m_history.Undo(); }
  bool Redo() { return m_history.Redo(); }

 private:
  bool Commit(SectionModel next, std::string label) { return m_history.Commit(std::move(next), std::move(label)); }
  EditHistory& m_history;
};
