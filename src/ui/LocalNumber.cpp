#include "ui/LocalNumber.h"

#include "engine/platform/Localization.h"

std::string LocalNumber::Grouped(long long n) {
  const std::string* found = engine::Localization::Find("DIGIT_GROUP_SEPARATOR");
  const std::string separator = found ? *found : ",";
  // Work on the magnitude as unsigned so the lowest long long has one too.
  unsigned long long magnitude = n < 0 ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  const std::string digits = std::to_string(magnitude);
  std::string out = n < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}
