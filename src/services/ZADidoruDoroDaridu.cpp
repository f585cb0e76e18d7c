/*
 * Forwards event counts to the current games service, dropping them while signed out.
 */
#include "services/ZADidoruDoroDaridu.h"

#include "services/GamesService.h"

void ZADidoruDoroDaridu::SubmitEvent(std::string_view eventID, std::uint32_t count) {
  GamesService& service = GamesService::Current();
  if (service.IsSignedIn()) service.SubmitEvent(eventID, count);
}
