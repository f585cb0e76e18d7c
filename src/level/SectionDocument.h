// A decoded section document: its width, its item count and its numbered item documents, read
// in place from the section's bytes.
#pragma once

#include <bson/bson.h>

#include <cstdint>
#include <span>

#include "level/SectionItemReader.h"

/// The bytes must outlive the document. Construction validates the whole document once: the
/// nesting depth first (without recursing, so a hostile document cannot exhaust the stack),
/// then structure and lengths; it reads "width" and "length". Faults raise SectionDataError.
///
/// Items are found by a cursor that walks the document forward: the exporter writes them in
/// order, so reading items 0, 1, 2 ... in turn costs one pass over the document in all. An item
/// out of order is still found (from the start), only more slowly.
class SectionDocument {
 public:
  /// Documents nested deeper than this (the root is depth 1, an item 2) are refused.
  static constexpr int kMaxDepth = 8;

  /// `validated`: the same bytes passed this validation before; only "width" and "length" are
  /// read.
  explicit SectionDocument(std::span<const std::uint8_t> bytes, bool validated = false);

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
  // Where the last item was found; the next one in order is searched for from there.
  mutable bson_iter_t m_cursor{};
  mutable bool m_cursorValid = false;
};
