// A decoded section document: its width, its item count and its numbered item documents, read
// in place from the section's bytes.
#pragma once

#include <cstdint>
#include <span>

#include "level/SectionItemReader.h"

/// The bytes must outlive the document. Construction validates the whole document once
/// (structure, lengths, nesting) and reads "width" and "length"; faults raise SectionDataError.
class SectionDocument {
 public:
  explicit SectionDocument(std::span<const std::uint8_t> bytes);

  /// World units; the next section begins this far to the right.
  float width() const { return m_width; }
  /// Number of item documents, "0" to length - 1 (0 when the document says less than 0).
  int length() const { return m_length; }
  /// The item document under the decimal key of index; raises when missing or not a document.
  SectionItemReader Item(int index) const;

 private:
  SectionItemReader m_root;
  float m_width = 0.0f;
  int m_length = 0;
};
