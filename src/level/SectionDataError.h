// The fault raised while reading a section document: which key, and what is wrong with it.
#pragma once

#include <stdexcept>
#include <string>

/// Thrown by the section readers; the placement that catches it adds the section's name and
/// the item index, logs it as a data error and stops placing that section.
class SectionDataError : public std::runtime_error {
 public:
  SectionDataError(std::string key, const std::string& what) : std::runtime_error(what), m_key(std::move(key)) {}
  const std::string& key() const { return m_key; }

 private:
  std::string m_key;
};
