// Whole numbers as the player's language writes them: digits in groups of three ("12,345" in
// English, "12.345" in German, "12 345" in French).
#pragma once

#include <string>

class LocalNumber {
 public:
  /// The number with the separator of the text "DIGIT_GROUP_SEPARATOR" between groups of three
  /// digits (a comma when the language has none); four-digit numbers are grouped too.
  static std::string Grouped(long long n);
};
