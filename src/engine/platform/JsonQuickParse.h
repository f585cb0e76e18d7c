// A quick reader for JSON text that is plainly valid: it builds the same document as nlohmann's
// parser at a third of its cost, and leaves everything else (and every message) to that parser.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace engine {

/// The document in `text`, exactly as nlohmann::json::parse makes it: a whole number stays
/// unsigned when it has no minus sign and signed when it has one, and becomes a double when it
/// does not fit; a repeated key keeps its last value; a UTF-8 byte order mark is skipped.
/// nullopt, without a word, for anything it does not take: malformed text, invalid UTF-8, a
/// number out of a double's range, nesting deeper than `maxDepth`. The caller then hands the
/// text to nlohmann's parser, which says what is wrong (or reads what it takes and this does not).
std::optional<nlohmann::json> QuickParseJson(std::string_view text, std::size_t maxDepth);

/// True when two documents are the same value for value and kind for kind: 1, 1u and 1.0 are
/// equal to nlohmann's comparison but not here, nor are 0.0 and -0.0.
bool IdenticalJson(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace engine
