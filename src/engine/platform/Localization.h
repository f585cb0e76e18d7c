// Localised text: one table of texts per language (data assets "Text/<code>", a flat
// {"key": "text"} object), with English behind every language and the key behind English.
#pragma once

#include <fmt/format.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Localization {
 public:
  /// Chooses the language: `lang` (the --lang option) if it has a table, else the first of
  /// the system's preferred locales that has one ("pt-BR" then "pt"), else English. Loads
  /// the tables. Safe to call again (a new run, tests).
  static void Init(std::string_view lang = {});
  /// Switches to a language that has a table; false (and nothing changes) otherwise.
  static bool SetLanguage(std::string_view code);
  /// The language in use ("en" until Init).
  static const std::string& language();
  /// Codes of every table under the asset folders, sorted.
  static std::vector<std::string> AvailableLanguages();
  /// English with no table loaded and no missing key reported, as before the first Init (the
  /// process-wide reset).
  static void ResetProcessState();

  /// The text for key in the current language, else in English, else the key itself (the
  /// missing key is logged once). The reference stays valid until the next Init or
  /// SetLanguage.
  static const std::string& Get(std::string_view key);

  /// The text for key in the current language, else in English, else null (nothing logged):
  /// for texts that only some names have.
  static const std::string* Find(std::string_view key);

  /// The key of the text that reads right for a count of n: "<key>_ONE" where the language
  /// takes the singular for n (1 in English and German, 0 and 1 in French) and the table
  /// that holds key also holds that form, else key itself.
  static std::string CountKey(std::string_view key, long long n);

  /// Format of CountKey(key, count) with the count as {0} and the rest after it ("{0} gems"
  /// and "{0} gem" for "_ONE").
  template <typename... Args>
  static std::string FormatCount(std::string_view key, long long count, const Args&... rest) {
    return Format(CountKey(key, count), count, rest...);
  }

  /// The text for key with "{0}"-style places filled in order ("{0} of {1}"). A text whose
  /// places do not fit the arguments is reported (file and key) and returned unfilled.
  template <typename... Args>
  static std::string Format(std::string_view key, const Args&... args) {
    const std::string& text = Get(key);
    try {
      return fmt::format(fmt::runtime(text), args...);
    } catch (const fmt::format_error& e) {
      ReportFormatError(key, e.what());
      return text;
    }
  }

  /// Format written over `out`, whose room is kept: a text rewritten every few frames (a
  /// counter on the HUD) makes no new string once `out` has grown to its length.
  template <typename... Args>
  static void FormatInto(std::string& out, std::string_view key, const Args&... args) {
    const std::string& text = Get(key);
    out.clear();
    try {
      fmt::format_to(std::back_inserter(out), fmt::runtime(text), args...);
    } catch (const fmt::format_error& e) {
      ReportFormatError(key, e.what());
      out = text;
    }
  }

 private:
  static void ReportFormatError(std::string_view key, std::string_view what);
};

}  // namespace engine
