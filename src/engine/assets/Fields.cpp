/*
 * Reads typed values out of a JSON object and tracks which parts of the document were asked for.
 * Lookups go through Use, which records the address of the value found, either as read whole or as
 * entered key by key. Views made by Child and Element share that record with their parent, so one
 * ReportUnknownKeys call on the outer view can walk down the entered objects and lists and log
 * what was left unread. It has to come after the reads, or keys still to be read are reported as
 * unknown.
 */
#include "engine/assets/Fields.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Static, because views keep a pointer to their object: a view of something missing needs one that
// outlives it.
const nlohmann::json& EmptyObject() {
  static const nlohmann::json e = nlohmann::json::object();
  return e;
}

bool ParseHexColor(const std::string& s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  // Alpha starts at 255, so the short form is opaque. "#ff8000" has three pairs, giving 255, 128,
  // 0 and the untouched 255.
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    unsigned x = 0;
    for (size_t k = 0; k < 2; ++k) {
      char ch = s[1 + i * 2 + k];
      // The first digit moves up four bits to make room for the second: "80" gives 8, then 8 * 16
      // + 0 = 128.
      x <<= 4;
      if (ch >= '0' && ch <= '9')
        x |= static_cast<unsigned>(ch - '0');
      else if (ch >= 'a' && ch <= 'f')
        x |= static_cast<unsigned>(ch - 'a' + 10);
      else if (ch >= 'A' && ch <= 'F')
        x |= static_cast<unsigned>(ch - 'A' + 10);
      else
        return false;
    }
    v[i] = x;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}
}  // namespace

// A null usage record is what switches tracking off, for this view and for those made from it.
Fields::Fields(const nlohmann::json& object, std::string_view file, std::string path, bool track)
    : Fields(object, file, std::move(path), track ? std::make_shared<Usage>() : nullptr) {}

Fields::Fields(const nlohmann::json& object, std::string_view file, std::string path, std::shared_ptr<Usage> usage)
    : m_object(object.is_object() ? &object : &EmptyObject()),
      m_file(file),
      m_path(std::move(path)),
      m_usage(std::move(usage)) {}

// Only appends, repeats included, to keep reads cheap; the sorting waits until a report first
// asks.
void Fields::Usage::Add(std::vector<const nlohmann::json*>& list, const nlohmann::json* value) {
  list.push_back(value);
  sorted = false;
}

bool Fields::Usage::Contains(const std::vector<const nlohmann::json*>& list, const nlohmann::json* value) {
  if (!sorted) {
    // One flag covers both lists, so both are sorted and stripped of repeats whichever of them was
    // asked about.
    for (auto* l : {&read, &entered}) {
      std::sort(l->begin(), l->end());
      l->erase(std::unique(l->begin(), l->end()), l->end());
    }
    sorted = true;
  }
  return std::binary_search(list.begin(), list.end(), value);
}

const nlohmann::json* Fields::Use(std::string_view key, bool enter) const {
  auto it = m_object->find(key);
  if (it == m_object->end()) return nullptr;
  // Recorded before the null check: a key set to null acts as missing for the caller but is not
  // reported as unknown.
  if (m_usage) m_usage->Add(enter ? m_usage->entered : m_usage->read, &*it);
  return it->is_null() ? nullptr : &*it;
}

const nlohmann::json* Fields::Find(std::string_view key) const { return Use(key, false); }

const nlohmann::json* Fields::Value(std::string_view key) const { return Find(key); }

const nlohmann::json& Fields::json() const {
  // Marking the object itself stops ReportUnknownUnder at its first check, so nothing below it is
  // reported.
  if (m_usage) m_usage->Add(m_usage->read, m_object);
  return *m_object;
}

namespace {
/// Unknown keys already reported ("FILE\nKEY"): a file read again says it once.
std::set<std::string, std::less<>>& Reported() {
  static std::set<std::string, std::less<>> reported;
  return reported;
}

/// "_comment", "_comment2" or "_speed" beside "speed": a note for the reader of the file.
bool IsNote(const nlohmann::json& object, const std::string& key) {
  if (key.size() < 2 || key[0] != '_') return false;
  return key.starts_with("_comment") || object.contains(key.substr(1));
}
}  // namespace

void Fields::ForgetReportedKeys() { Reported().clear(); }

int Fields::ReportUnknownKeys(std::string_view owner, std::initializer_list<std::string_view> skip) const {
  // Without tracking there is no record to compare with, and ReportUnknownUnder dereferences
  // m_usage unchecked.
  if (!m_usage) return 0;
  return ReportUnknownUnder(*m_object, m_path, owner, skip);
}

int Fields::ReportUnknownUnder(const nlohmann::json& object, const std::string& path, std::string_view owner,
                               std::initializer_list<std::string_view> skip) const {
  Usage& usage = *m_usage;
  if (usage.Contains(usage.read, &object)) return 0;
  int reported = 0;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
    if (IsNote(object, key)) continue;
    const bool entered = usage.Contains(usage.entered, &*it);
    // Entering outweighs reading: a key tested with Has and then opened with Child is in both
    // lists, and its contents must still be checked.
    if (!entered && usage.Contains(usage.read, &*it)) continue;
    // A plain value or null under an entered key has no keys of its own to check.
    if (entered && !it->is_object() && !it->is_array()) continue;
    const std::string at = path.empty() ? key : path + "." + key;
    if (!entered) {
      // Only the logging is limited to once; the count below rises regardless, so a repeated check
      // returns the same number.
      if (Reported().insert(m_file + "\n" + at).second)
        Log::DataError(m_file, at, fmt::format("unknown key of {}; it is ignored (misspelt?)", owner));
      ++reported;
    } else if (it->is_object()) {
      reported += ReportUnknownUnder(*it, at, owner, {});
    } else if (it->is_array()) {
      // Entering a list covers all its elements: if the code opens only element 0, the keys of the
      // other objects are still reported.
      for (size_t i = 0; i < it->size(); ++i)
        if ((*it)[i].is_object())
          reported += ReportUnknownUnder((*it)[i], at + "[" + std::to_string(i) + "]", owner, {});
    }
  }
  return reported;
}

// An empty key stands for the object itself, so an error can be reported against the whole view.
std::string Fields::KeyPath(std::string_view key) const {
  if (m_path.empty()) return std::string(key);
  if (key.empty()) return m_path;
  return m_path + "." + std::string(key);
}

void Fields::Error(std::string_view key, std::string_view what) const { Log::DataError(m_file, KeyPath(key), what); }

// Counts as a read, so a key that is only tested for is not reported as unknown.
bool Fields::Has(std::string_view key) const { return Find(key) != nullptr; }

bool Fields::Get(std::string_view key, float& out) const {
  const auto* v = Find(key);
  if (!v) return false;
  if (!v->is_number()) {
    Error(key, "expected a number");
    return false;
  }
  out = v->get<float>();
  return true;
}

bool Fields::Get(std::string_view key, double& out) const {
  const auto* v = Find(key);
  if (!v) return false;
  if (!v->is_number()) {
    Error(key, "expected a number");
    return false;
  }
  out = v->get<double>();
  return true;
}

bool Fields::Get(std::string_view key, int& out) const {
  const auto* v = Find(key);
  if (!v) return false;
  if (!v->is_number_integer()) {
    Error(key, "expected a whole number");
    return false;
  }
  // Read wide first, so that 3000000000 is reported instead of being narrowed to some other int.
  auto x = v->get<long long>();
  if (x < INT32_MIN || x > INT32_MAX) {
    Error(key, "number out of range");
    return false;
  }
  out = static_cast<int>(x);
  return true;
}

bool Fields::Get(std::string_view key, bool& out) const {
  const auto* v = Find(key);
  if (!v) return false;
  if (v->is_boolean()) {
    out = v->get<bool>();
    return true;
  }
  // Whole numbers serve as flags too: 0 is false, any other is true.
  if (v->is_number_integer()) {
    out = v->get<long long>() != 0;
    return true;
  }
  Error(key, "expected true or false");
  return false;
}

bool Fields::Get(std::string_view key, std::string& out) const {
  const auto* v = Find(key);
  if (!v) return false;
  if (!v->is_string()) {
    Error(key, "expected a string");
    return false;
  }
  out = v->get<std::string>();
  return true;
}

bool Fields::Get(std::string_view key, Vec2& out) const {
  const auto* v = Find(key);
  if (!v) return false;
  // Elements after the second are ignored: [1, 2, 3] reads as (1, 2).
  if (v->is_array() && v->size() >= 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
    out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    return true;
  }
  if (v->is_object() && v->contains("x") && v->contains("y") && (*v)["x"].is_number() && (*v)["y"].is_number()) {
    out = {(*v)["x"].get<float>(), (*v)["y"].get<float>()};
    return true;
  }
  Error(key, "expected [x, y]");
  return false;
}

bool Fields::Get(std::string_view key, Color& out) const {
  const auto* v = Find(key);
  if (!v) return false;
  // A malformed colour string falls through to the general error at the end, since it is not an
  // array either.
  if (v->is_string() && ParseHexColor(v->get<std::string>(), out)) return true;
  if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < v->size(); ++i) {
      if (!(*v)[i].is_number()) {
        Error(key, "expected [r, g, b, a] numbers");
        return false;
      }
      c[i] = (*v)[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  Error(key, "expected a colour: \"#rrggbb\" or [r, g, b, a]");
  return false;
}

template <typename T, typename Fits>
bool Fields::GetList(std::string_view key, std::vector<T>& out, std::string_view notList, std::string_view wrongElement,
                     Fits fits) const {
  const auto* v = Find(key);
  if (!v) return false;
  if (!v->is_array()) {
    Error(key, notList);
    return false;
  }
  // Filled aside and moved over at the end, so one bad element leaves out as it was. On success
  // the old contents are replaced, not added to, and an empty list empties out.
  std::vector<T> r;
  for (size_t i = 0; i < v->size(); ++i) {
    if (!fits((*v)[i])) {
      Error(std::string(key) + "[" + std::to_string(i) + "]", wrongElement);
      return false;
    }
    r.push_back((*v)[i].template get<T>());
  }
  out = std::move(r);
  return true;
}

bool Fields::Get(std::string_view key, std::vector<std::string>& out) const {
  return GetList(key, out, "expected a list of strings", "expected a string",
                 [](const nlohmann::json& e) { return e.is_string(); });
}

bool Fields::Get(std::string_view key, std::vector<int>& out) const {
  return GetList(key, out, "expected a list of whole numbers", "expected a whole number",
                 [](const nlohmann::json& e) { return e.is_number_integer(); });
}

bool Fields::Get(std::string_view key, std::vector<float>& out) const {
  return GetList(key, out, "expected a list of numbers", "expected a number",
                 [](const nlohmann::json& e) { return e.is_number(); });
}

bool Fields::GetLayerMask(std::string_view key, std::uint32_t& out) const {
  const auto* v = Find(key);
  if (!v) return false;
  if (v->is_number_integer()) {
    // The number is the mask itself, bit for bit: 9 means layers 0 and 3, and -1 sets all 32 bits.
    out = static_cast<std::uint32_t>(v->get<long long>());
    return true;
  }
  if (v->is_array()) {
    std::uint32_t m = 0;
    for (const auto& e : *v) {
      if (!e.is_number_integer() || e.get<int>() < 0 || e.get<int>() > 31) {
        Error(key, "expected layer numbers 0..31");
        return false;
      }
      // Each entry sets one bit, so [0, 3] gives 1 | 8 = 9, repeats change nothing and an empty
      // list gives 0. The unsigned 1 keeps layer 31 clear of the sign bit.
      m |= 1u << e.get<int>();
    }
    out = m;
    return true;
  }
  Error(key, "expected a layer mask (a number or a list of layers)");
  return false;
}

Fields Fields::Child(std::string_view key) const {
  const auto* v = Use(key, true);
  if (v && !v->is_object()) Error(key, "expected an object");
  // A missing key gives an empty view that still carries its full path and the shared record; a
  // value of the wrong type is reported above and emptied by the constructor.
  return Fields(v ? *v : EmptyObject(), m_file, KeyPath(key), m_usage);
}

// Gives 0 for a missing key or a wrong type, so a loop over the elements simply does not run.
size_t Fields::ArraySize(std::string_view key) const {
  const auto* v = Use(key, true);
  if (!v) return 0;
  if (!v->is_array()) {
    Error(key, "expected a list");
    return 0;
  }
  return v->size();
}

Fields Fields::Element(std::string_view key, size_t i) const {
  const auto* v = Use(key, true);
  std::string p = KeyPath(key) + "[" + std::to_string(i) + "]";
  // Silent on purpose of the caller's loop bound: ArraySize is where a value that is not a list
  // gets reported, and an index past the end just yields an empty view.
  if (!v || !v->is_array() || i >= v->size()) return Fields(EmptyObject(), m_file, p, m_usage);
  if (!(*v)[i].is_object()) Error(std::string(key) + "[" + std::to_string(i) + "]", "expected an object");
  return Fields((*v)[i], m_file, p, m_usage);
}

}  // namespace engine
