/*
 * Reports on a save folder without changing the save file, either as a JSON document or as a
 * pass/fail verdict with reasons. The progress and settings key lists are first reduced to one
 * common key record. Entry() then looks each key up in the opened store and yields both its report
 * object and its integrity. Dump() gathers those objects, counts the table entries that no listed
 * key accounts for, and adds the preferences file. Check() runs the same lookups but keeps just
 * the failures, and it does not look at preferences.
 */
#include "SaveInspector.h"

#include <set>
#include <string>

#include "engine/platform/FileRead.h"
#include "engine/platform/JsonDepth.h"
#include "engine/platform/Preferences.h"
#include "progress/DataStorage.h"
#include "progress/PlayerStats.h"
#include "storage/ObfuscatedFile.h"

namespace {

// Bool is not a storage kind of its own: Entry() reads it through InspectInt like Int, and it
// differs just in how the value is shown.
enum class KeyType { Int, Bool, String };

struct Key {
  std::string name;
  KeyType type;
  // Shown for Int and Bool keys whose stored value is absent or failed; Entry() ignores it for
  // String keys.
  int defaultInt;
};

std::vector<Key> ProgressKeys() {
  std::vector<Key> keys;
  for (const auto& k : PlayerStats::AllSaveKeys())
    keys.push_back(
        {k.key, k.type == PlayerStats::SaveKey::Type::String ? KeyType::String : KeyType::Int, k.defaultInt});
  return keys;
}

std::vector<Key> SettingKeys() {
  std::vector<Key> keys;
  for (const auto& k : DataStorage::SettingKeys()) {
    // Int is the fallback, so a setting type other than Bool or String is read as an integer.
    KeyType t = KeyType::Int;
    if (k.type == DataStorage::SettingKey::Type::Bool) t = KeyType::Bool;
    if (k.type == DataStorage::SettingKey::Type::String) t = KeyType::String;
    keys.push_back({k.key, t, k.defaultInt});
  }
  return keys;
}

const char* Name(ObfuscatedFile::Integrity i) {
  switch (i) {
    case ObfuscatedFile::Integrity::Absent:
      return "absent";
    case ObfuscatedFile::Integrity::Passed:
      return "passed";
    case ObfuscatedFile::Integrity::Failed:
      return "failed";
  }
  return "failed";
}

const char* Name(ObfuscatedFile::LoadResult r) {
  switch (r) {
    case ObfuscatedFile::LoadResult::Missing:
      return "missing";
    case ObfuscatedFile::LoadResult::Loaded:
      return "loaded";
    // Shares its word with Loaded, so the report does not tell the two apart.
    case ObfuscatedFile::LoadResult::LoadedLegacy:
      return "loaded";
    case ObfuscatedFile::LoadResult::Failed:
      return "unreadable";
  }
  return "unreadable";
}

nlohmann::ordered_json IntValue(const Key& key, std::int32_t i) {
  // A Bool key holding 0 or 1 prints as false or true. Another number, say 7, stays 7, so an
  // out-of-range value remains visible instead of being folded into true.
  if (key.type == KeyType::Bool && (i == 0 || i == 1)) return i == 1;
  return i;
}

// "value" is what the game reads: the stored value when it passes, otherwise the default.
// "stored" is the raw stored value when there is one that fails.
nlohmann::ordered_json Entry(const ObfuscatedFile& file, const Key& key, ObfuscatedFile::Integrity& integrity) {
  nlohmann::ordered_json e;
  e["type"] = key.type == KeyType::String ? "string" : (key.type == KeyType::Bool ? "bool" : "int");
  std::string reason;
  nlohmann::ordered_json stored;
  if (key.type == KeyType::String) {
    std::string s;
    integrity = file.InspectString(key.name, s, &reason);
    // Key has no string default, so an absent or failed string shows as empty.
    e["value"] = integrity == ObfuscatedFile::Integrity::Passed ? s : std::string();
    if (integrity == ObfuscatedFile::Integrity::Failed) stored = s;
  } else {
    std::int32_t i = 0;
    integrity = file.InspectInt(key.name, i, &reason);
    e["value"] = IntValue(key, integrity == ObfuscatedFile::Integrity::Passed ? i : key.defaultInt);
    // The raw number skips IntValue(), so a Bool key that fails with 1 stored shows "stored": 1,
    // not true.
    if (integrity == ObfuscatedFile::Integrity::Failed) stored = i;
  }
  e["integrity"] = Name(integrity);
  // An absent key gets neither field: it has nothing stored and does not count as a failure.
  if (integrity == ObfuscatedFile::Integrity::Failed) {
    e["stored"] = stored;
    e["reason"] = reason;
  }
  return e;
}

// Hashed names of every entry the known keys may occupy.
std::set<std::string> KnownEntries(const std::vector<Key>& keys) {
  std::set<std::string> names;
  for (const Key& k : keys) {
    // Each key contributes its value, mask and hash names. Leaving one out would make Dump() count
    // those entries as unknown.
    names.insert(ObfuscatedFile::HashedKey(k.name));
    names.insert(ObfuscatedFile::HashedMaskKey(k.name));
    names.insert(ObfuscatedFile::HashedHashKey(k.name));
  }
  return names;
}

ObfuscatedFile OpenReadOnly(const std::filesystem::path& dir) {
  return ObfuscatedFile(DataStorage::saveFileName, dir, dir, ObfuscatedFile::Mode::ReadOnly);
}

}  // namespace

SaveInspector::SaveInspector(std::filesystem::path dataDir) : m_dataDir(std::move(dataDir)) {}

nlohmann::ordered_json SaveInspector::Dump() const {
  const ObfuscatedFile file = OpenReadOnly(m_dataDir);
  nlohmann::ordered_json out;
  out["dataDir"] = m_dataDir.string();
  out["file"] = file.filePath().string();
  out["load"] = Name(file.loadResult());
  if (!file.loadError().empty()) out["loadError"] = file.loadError();

  std::vector<Key> all;
  for (const auto& [section, keys] : {std::pair{"progress", ProgressKeys()}, std::pair{"settings", SettingKeys()}}) {
    nlohmann::ordered_json list = nlohmann::ordered_json::object();
    for (const Key& k : keys) {
      // Entry() sets this on both of its paths. Dump() drops it because the entry already carries
      // the integrity as text.
      ObfuscatedFile::Integrity integrity;
      list[k.name] = Entry(file, k, integrity);
      all.push_back(k);
    }
    out[section] = std::move(list);
  }

  const std::set<std::string> known = KnownEntries(all);
  auto unknown = [&](const auto& table) {
    size_t n = 0;
    // The comparison adds 1 for each name outside the known set: five entries with four of them
    // known give 1.
    for (const auto& [k, v] : table.entries()) n += known.count(k) == 0;
    return n;
  };
  const SaveFileTables& t = file.tables();
  out["entries"] = {{"integers", t.intValues.size()},
                    {"strings", t.stringValues.size()},
                    {"hashes", t.hashValues.size()},
                    {"unknown", unknown(t.intValues) + unknown(t.stringValues) + unknown(t.hashValues)}};

  // The preferences file is read as plain JSON: opening it through the store would move a
  // malformed file aside.
  const std::filesystem::path prefs = m_dataDir / "preferences.json";
  nlohmann::ordered_json p;
  p["file"] = prefs.string();
  std::string text, error;
  const engine::FileReadStatus read = engine::ReadRegularFile(prefs, engine::Preferences::kMaxFileBytes, text, &error);
  if (read == engine::FileReadStatus::Missing) {
    p["load"] = "missing";
  } else if (read != engine::FileReadStatus::Ok) {
    p["load"] = "unreadable";
    p["reason"] = error;
  } else if (engine::JsonNestingDepth(text, engine::kMaxDataFileJsonDepth) > engine::kMaxDataFileJsonDepth) {
    // Printing it would recurse once per level.
    p["load"] = "unreadable";
    p["reason"] = "nests deeper than " + std::to_string(engine::kMaxDataFileJsonDepth) + " levels";
  } else {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // test catches together with valid JSON whose top level is an array or a plain value.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
      p["load"] = "unreadable";
      p["reason"] = "is not a JSON object";
    } else {
      p["load"] = "loaded";
      p["values"] = std::move(doc);
    }
  }
  out["preferences"] = std::move(p);
  return out;
}

// Returns true exactly when why ends up empty. A missing or unreadable file stops the check at
// once with one line; otherwise all keys are visited, so why lists every failing key, one per
// line. Absent keys pass, and unknown entries are not considered.
bool SaveInspector::Check(std::string& why) const {
  const ObfuscatedFile file = OpenReadOnly(m_dataDir);
  // Text left by the caller would otherwise turn a good file into a failure, since the result is
  // why.empty().
  why.clear();
  if (file.loadResult() == ObfuscatedFile::LoadResult::Missing) {
    why = "no save file at " + file.filePath().string() + "\n";
    return false;
  }
  if (file.loadResult() == ObfuscatedFile::LoadResult::Failed) {
    why = file.filePath().string() + ": " + file.loadError() + "\n";
    return false;
  }
  std::vector<Key> keys = ProgressKeys();
  // Settings are looked up in the same save file as progress, so a bad setting fails the check
  // too.
  for (const Key& k : SettingKeys()) keys.push_back(k);
  for (const Key& k : keys) {
    ObfuscatedFile::Integrity integrity;
    const nlohmann::ordered_json e = Entry(file, k, integrity);
    if (integrity == ObfuscatedFile::Integrity::Failed)
      why += k.name + ": " + e.value("reason", std::string("failed")) + "\n";
  }
  return why.empty();
}
