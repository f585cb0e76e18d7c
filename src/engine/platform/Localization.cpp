/*
 * Looks up the game's texts by key in two tables, the chosen language's and the English one, held
 * in one process-wide state. Init and SetLanguage pick a code and Load fills the tables from the
 * JSON under Text/; Get and Find then search the current table before the English one. CountKey
 * and ReportFormatError choose their table in the same order. References and pointers handed out
 * point into this state and do not outlast the next load or reset.
 */
#include "engine/platform/Localization.h"

#include <SDL_locale.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kEnglish = "en";

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
  std::string language = kEnglish;
  Table current;
  Table english;
  std::set<std::string, std::less<>> missing;  // keys already reported; Get returns them
};

State& S() {
  static State s;
  return s;
}

std::string ResourcePath(std::string_view code) { return "Text/" + std::string(code); }

bool HasTable(std::string_view code) { return !code.empty() && !Resources::Resolve(ResourcePath(code)).empty(); }

// A missing or malformed file gives an empty table and an entry that is not a string is dropped,
// so Get falls back to English or to the key for them.
Table LoadTable(std::string_view code) {
  Table table;
  const std::string path = ResourcePath(code);
  const nlohmann::json* json = Resources::LoadJson(path);
  if (!json) return table;
  const std::string file = path + ".json";
  if (!json->is_object()) {
    Log::DataError(file, "", "is not an object of texts");
    return table;
  }
  for (const auto& [key, value] : json->items()) {
    if (!value.is_string()) {
      Log::DataError(file, key, "is not a text");
      continue;
    }
    table.emplace(key, value.get<std::string>());
  }
  return table;
}

std::string SystemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return {};
  std::string found;
  // SDL lists locales by preference and ends them with a null language. For pt with country BR,
  // "pt-BR" is tried before "pt", and both before the next locale.
  for (const SDL_Locale* l = locales; l->language && found.empty(); ++l) {
    std::string language = l->language;
    if (l->country && HasTable(language + "-" + l->country))
      found = language + "-" + l->country;
    else if (HasTable(language))
      found = language;
  }
  SDL_free(locales);
  return found;
}

void Load(std::string code) {
  State& s = S();
  s.missing.clear();
  s.english = LoadTable(kEnglish);
  // With English chosen the current table stays empty, and lookups fall through to the English
  // one.
  s.current = code == kEnglish ? Table{} : LoadTable(code);
  s.language = std::move(code);
}

}  // namespace

// Tries the requested code, then the system's languages, then English.
void Localization::Init(std::string_view lang) {
  std::string code;
  if (!lang.empty()) {
    if (HasTable(lang))
      code = std::string(lang);
    else
      Log::Warningf("no texts for language '{}' (Text/{}.json); using the system's language", lang, lang);
  }
  if (code.empty()) code = SystemLanguage();
  if (code.empty()) code = kEnglish;
  Load(std::move(code));
  Log::Infof("language: {}", S().language);
}

bool Localization::SetLanguage(std::string_view code) {
  // Refused before anything is loaded, so the language in use stays.
  if (!HasTable(code)) return false;
  Load(std::string(code));
  return true;
}

const std::string& Localization::language() { return S().language; }

void Localization::ResetProcessState() { S() = State{}; }

std::vector<std::string> Localization::AvailableLanguages() {
  std::vector<std::string> codes;
  for (const auto& root : Resources::Roots()) {
    std::error_code ec;
    // With an error code given, a root whose Text folder cannot be opened yields no entries
    // instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(root / "Text", ec))
      if (entry.path().extension() == ".json") codes.push_back(entry.path().stem().string());
  }
  std::sort(codes.begin(), codes.end());
  // Several roots may hold the same code; unique drops only neighbours, so the sort has to come
  // first.
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  return codes;
}

const std::string& Localization::Get(std::string_view key) {
  State& s = S();
  if (auto it = s.current.find(key); it != s.current.end()) return it->second;
  if (auto it = s.english.find(key); it != s.english.end()) return it->second;
  if (auto it = s.missing.find(key); it != s.missing.end()) return *it;
  Log::Warningf("no text for key '{}' in Text/{}.json or Text/{}.json", key, s.language, kEnglish);
  // The key itself becomes the text. Storing it gives the caller a reference that does not depend
  // on `key`, and keeps the warning to one until the next load.
  return *s.missing.emplace(key).first;
}

const std::string* Localization::Find(std::string_view key) {
  const State& s = S();
  if (auto it = s.current.find(key); it != s.current.end()) return &it->second;
  if (auto it = s.english.find(key); it != s.english.end()) return &it->second;
  return nullptr;
}

std::string Localization::CountKey(std::string_view key, long long n) {
  const State& s = S();
  const bool french = s.language == "fr" || s.language.rfind("fr-", 0) == 0;
  // French counts 0 as singular, so n = 0 can turn "COINS" into "COINS_ONE" there, while English
  // keeps "COINS".
  const bool singular = french ? (n == 0 || n == 1) : n == 1;
  if (!singular) return std::string(key);
  std::string one = std::string(key) + "_ONE";
  // The singular comes from the same table as the plural, so a language without its own
  // singular form never borrows the English one.
  const Table& holder = s.current.count(key) ? s.current : s.english;
  return holder.count(one) ? one : std::string(key);
}

void Localization::ReportFormatError(std::string_view key, std::string_view what) {
  const State& s = S();
  const std::string_view from = s.current.count(key) ? std::string_view(s.language) : std::string_view(kEnglish);
  Log::DataError(ResourcePath(from) + ".json", key, fmt::format("text does not fit its values: {}", what));
}

}  // namespace engine
