/*
 * Holds the installed advertising service as one unowned pointer and answers with a shared
 * do-nothing service while it is null.
 */
#include "services/AdsService.h"

namespace {
AdsService*& Slot() {
  static AdsService* service = nullptr;
  return service;
}
}  // namespace

AdsService& AdsService::Current() {
  static NullAdsService nullService;
  AdsService* s = Slot();
  return s ? *s : nullService;
}

void AdsService::SetCurrent(AdsService* service) { Slot() = service; }

bool AdsService::IsNull() { return Slot() == nullptr; }
