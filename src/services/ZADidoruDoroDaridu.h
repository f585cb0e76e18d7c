// Counted games-service events (the economy and play statistics), sent only while signed in.
#pragma once

#include <cstdint>
#include <string_view>

class ZADidoruDoroDaridu {
 public:
  /// Adds `count` to the games-service event `eventID` when the player is signed in;
  /// otherwise nothing.
  static void SubmitEvent(std::string_view eventID, std::uint32_t count);
};
