/*
 * Parses JSON text by recursive descent straight into an nlohmann document, and compares two
 * documents strictly. QuickParseJson runs a Reader, whose Value picks a method by the first
 * character; Object and Array call Value again for their contents. The methods share one cursor,
 * m_p, which only moves forward, and a false from one of them ends the whole parse. The output is
 * then half built, so QuickParseJson drops it and returns nullopt.
 */
#include "engine/platform/JsonQuickParse.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace engine {
namespace {

using Json = nlohmann::json;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Each longer form puts the high bits in the lead byte and six bits in each byte after it: 0xE9
// becomes C3 A9. Surrogates must be dealt with by the caller, as they would be encoded like other
// codes.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

/// One pass over the text, building values in place: no token buffer, no exceptions, and a
/// plain ASCII run of a string copied at once.
class Reader {
 public:
  // The text is not copied, so it must outlive the Reader.
  Reader(std::string_view text, std::size_t maxDepth)
      : m_p(text.data()), m_end(text.data() + text.size()), m_maxDepth(maxDepth) {}

  bool Document(Json& out) {
    if (m_end - m_p >= 3 && static_cast<unsigned char>(m_p[0]) == 0xEF && static_cast<unsigned char>(m_p[1]) == 0xBB &&
        static_cast<unsigned char>(m_p[2]) == 0xBF)
      m_p += 3;
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    // Anything left after the value, as in "1 2", makes the document invalid.
    return m_p == m_end;
  }

 private:
  void SkipSpace() {
    while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t')) ++m_p;
  }

  // Expects the cursor on the first character of a value, with spaces already skipped. `depth` is
  // the number of arrays and objects around it. A character that starts no value ends up in
  // Number, which refuses it.
  bool Value(Json& out, std::size_t depth) {
    if (m_p == m_end) return false;
    switch (*m_p) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"': {
        std::string s;
        if (!String(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        return Word("true", out, Json(true));
      case 'f':
        return Word("false", out, Json(false));
      case 'n':
        return Word("null", out, Json(nullptr));
      default:
        return Number(out);
    }
  }

  bool Word(std::string_view word, Json& out, Json value) {
    // Only the word's own letters are compared: "trueish" passes here and is refused by the
    // caller, which finds text it does not expect.
    if (static_cast<std::size_t>(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word) return false;
    m_p += word.size();
    out = std::move(value);
    return true;
  }

  bool Object(Json& out, std::size_t depth) {
    // Checked before descending, which bounds the recursion: with maxDepth 2, two nested objects
    // pass and the third is refused at its brace.
    if (depth > m_maxDepth) return false;
    ++m_p;
    out = Json::object();
    auto& members = *out.get_ptr<Json::object_t*>();
    SkipSpace();
    if (m_p != m_end && *m_p == '}') {
      ++m_p;
      return true;
    }
    for (;;) {
      // This also runs after a comma, so a trailing comma before the closing brace is refused.
      if (m_p == m_end || *m_p != '"') return false;
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (m_p == m_end || *m_p != ':') return false;
      ++m_p;
      SkipSpace();
      // A repeated key: the last value stands, as with nlohmann's parser.
      auto [it, added] = members.try_emplace(std::move(key));
      // Drops the earlier value before the new one is parsed into the same place.
      if (!added) it->second = nullptr;
      if (!Value(it->second, depth)) return false;
      SkipSpace();
      if (m_p == m_end) return false;
      if (*m_p == '}') {
        ++m_p;
        return true;
      }
      if (*m_p != ',') return false;
      ++m_p;
      SkipSpace();
    }
  }

  bool Array(Json& out, std::size_t depth) {
    if (depth > m_maxDepth) return false;
    ++m_p;
    out = Json::array();
    auto& items = *out.get_ptr<Json::array_t*>();
    SkipSpace();
    if (m_p != m_end && *m_p == ']') {
      ++m_p;
      return true;
    }
    for (;;) {
      // Parsed in place: nothing else touches this list until its element is done.
      if (!Value(items.emplace_back(), depth)) return false;
      SkipSpace();
      if (m_p == m_end) return false;
      if (*m_p == ']') {
        ++m_p;
        return true;
      }
      if (*m_p != ',') return false;
      // The loop now demands another value, so "[1,]" fails in Number on the closing bracket.
      ++m_p;
      SkipSpace();
    }
  }

  // Appends the decoded text to `out`. Expects the cursor on the opening quote and leaves it just
  // past the closing one; Escape and Utf8Sequence each take one character that cannot be copied as
  // plain ASCII.
  bool String(std::string& out) {
    ++m_p;  // the opening quote
    for (;;) {
      const char* run = m_p;
      while (m_p != m_end) {
        const auto c = static_cast<unsigned char>(*m_p);
        if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
        ++m_p;
      }
      out.append(run, m_p);
      if (m_p == m_end) return false;
      const auto c = static_cast<unsigned char>(*m_p);
      if (c == '"') {
        ++m_p;
        return true;
      }
      if (c < 0x20) return false;  // a control character must be escaped
      if (c == '\\') {
        if (!Escape(out)) return false;
      } else if (!Utf8Sequence(out)) {
        return false;
      }
    }
  }

  // Well-formed UTF-8 only (no overlong forms, no surrogates, nothing past U+10FFFF), as
  // nlohmann's lexer takes it.
  bool Utf8Sequence(std::string& out) {
    const auto lead = static_cast<unsigned char>(*m_p);
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      // E0 with a lower second byte would be an overlong form, and ED with a higher one a
      // surrogate.
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      // F0 with a second byte below 90 would be overlong; F4 with one above 8F would pass
      // U+10FFFF.
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (m_end - m_p <= more) return false;
    for (int i = 1; i <= more; ++i) {
      const auto c = static_cast<unsigned char>(m_p[i]);
      if (i == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return false;
    }
    out.append(m_p, static_cast<std::size_t>(more + 1));
    m_p += more + 1;
    return true;
  }

  // Takes exactly four hex digits, most significant first, and moves the cursor only when all are
  // valid: "00e9" gives 0xE9.
  bool Hex4(std::uint32_t& out) {
    if (m_end - m_p < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const int v = HexValue(m_p[i]);
      if (v < 0) return false;
      out = out << 4 | static_cast<std::uint32_t>(v);
    }
    m_p += 4;
    return true;
  }

  bool Escape(std::string& out) {
    ++m_p;  // the backslash
    if (m_p == m_end) return false;
    const char c = *m_p++;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out.push_back(c);
        return true;
      case 'b':
        out.push_back('\b');
        return true;
      case 'f':
        out.push_back('\f');
        return true;
      case 'n':
        out.push_back('\n');
        return true;
      case 'r':
        out.push_back('\r');
        return true;
      case 't':
        out.push_back('\t');
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    std::uint32_t code = 0;
    if (!Hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a low surrogate alone
    if (code >= 0xD800 && code <= 0xDBFF) {
      std::uint32_t low = 0;
      // A high surrogate counts only with the escape of its low half right behind it.
      if (m_end - m_p < 2 || m_p[0] != '\\' || m_p[1] != 'u') return false;
      m_p += 2;
      if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
    return true;
  }

  bool Digits() {
    if (m_p == m_end || !IsDigit(*m_p)) return false;
    while (m_p != m_end && IsDigit(*m_p)) ++m_p;
    return true;
  }

  // Walks the JSON grammar first and converts the marked span afterwards, because from_chars alone
  // would accept forms that JSON forbids, such as "01" or "1.".
  bool Number(Json& out) {
    const char* start = m_p;
    const bool negative = *m_p == '-';
    if (negative) ++m_p;
    if (m_p == m_end) return false;
    // A leading zero stands alone: in "01" the 1 is left over, and the caller refuses it.
    if (*m_p == '0')
      ++m_p;
    else if (!Digits())
      return false;
    bool whole = true;
    if (m_p != m_end && *m_p == '.') {
      whole = false;
      ++m_p;
      if (!Digits()) return false;
    }
    if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
      whole = false;
      ++m_p;
      if (m_p != m_end && (*m_p == '+' || *m_p == '-')) ++m_p;
      if (!Digits()) return false;
    }
    if (whole) {
      // A whole number that does not fit its integer kind is read as a double, as nlohmann does.
      if (negative) {
        // The minus sign is part of the span, so "-0" becomes the signed integer 0, not the double
        // -0.0.
        std::int64_t v = 0;
        if (auto [q, ec] = std::from_chars(start, m_p, v); ec == std::errc() && q == m_p) {
          out = v;
          return true;
        }
      } else {
        std::uint64_t v = 0;
        // 18446744073709551615 still fits; one more sets ec, and the number goes on to the double
        // below.
        if (auto [q, ec] = std::from_chars(start, m_p, v); ec == std::errc() && q == m_p) {
          out = v;
          return true;
        }
      }
    }
    // Correctly rounded, like strtod. Out of range (overflow or underflow) is left to nlohmann.
    double d = 0.0;
    auto [q, ec] = std::from_chars(start, m_p, d);
    // "1e999" ends here, and the whole parse gives nullopt rather than an infinity.
    if (ec != std::errc() || q != m_p || !std::isfinite(d)) return false;
    out = d;
    return true;
  }

  const char* m_p;
  const char* const m_end;
  const std::size_t m_maxDepth;
};

}  // namespace

std::optional<nlohmann::json> QuickParseJson(std::string_view text, std::size_t maxDepth) {
  nlohmann::json doc;
  if (!Reader(text, maxDepth).Document(doc)) return std::nullopt;
  return doc;
}

// Recurses once per level, so the nesting of both documents must be bounded beforehand.
bool IdenticalJson(const nlohmann::json& a, const nlohmann::json& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case nlohmann::json::value_t::object: {
      if (a.size() != b.size()) return false;
      // Members are kept sorted by key, so equal objects list them in the same order and the two
      // iterators can move together.
      for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
        if (i.key() != j.key() || !IdenticalJson(*i, *j)) return false;
      return true;
    }
    case nlohmann::json::value_t::array: {
      if (a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i)
        if (!IdenticalJson(a[i], b[i])) return false;
      return true;
    }
    case nlohmann::json::value_t::number_float:
      // 0.0 == -0.0 is true, hence the sign test; a NaN is not identical even to itself.
      return a.get<double>() == b.get<double>() && std::signbit(a.get<double>()) == std::signbit(b.get<double>());
    default:
      return a == b;
  }
}

}  // namespace engine
