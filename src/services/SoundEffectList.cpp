/*
 * Builds the list of sound clips from a JSON document that maps field names to clip paths. Load
 * goes through the name table and uses Field to turn each name into the member to fill. A faulty
 * entry is reported and costs only its own sound; a missing or non-object document gives a list
 * with nothing loaded.
 */
#include "services/SoundEffectList.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

// The order must match the pointer table in Field, since the two are paired by index: "jump" is
// entry 3 here and &jump is entry 3 there. A name added in only one place, or at another position,
// would put clips in the wrong members.
const std::string_view SoundEffectList::kFieldNames[kFieldCount] = {
    "lanternPop",      "coinCollect",    "coinHitGround",      "jump",
    "jumpLand",        "starThrow",      "starHitsWall",       "flyingGoombaDeath",
    "goombaDeath",     "enemyBounceOff", "generalExplosion",   "ninjaDive",
    "ninjaDamage",     "ninjaLost",      "winFanfare",         "bridgeBreak",
    "cannonFire",      "scrollCollect",  "stoneLanternBreak",  "buttonPress",
    "ninjaSlideStart", "ninjaSlideLoop", "lightning",          "powerupPickup",
    "shrineEnter",     "powerUpLoop",    "starThrowWithPower", "levelUp",
    "openChest",       "countDown",      "upgradeSFX"};

SoundEffectList::Clip* SoundEffectList::Field(std::string_view name) {
  // Built on each call because the addresses belong to this particular list.
  Clip* fields[kFieldCount] = {
      &lanternPop,        &coinCollect,       &coinHitGround,      &jump,           &jumpLand,         &starThrow,
      &starHitsWall,      &flyingGoombaDeath, &goombaDeath,        &enemyBounceOff, &generalExplosion, &ninjaDive,
      &ninjaDamage,       &ninjaLost,         &winFanfare,         &bridgeBreak,    &cannonFire,       &scrollCollect,
      &stoneLanternBreak, &buttonPress,       &ninjaSlideStart,    &ninjaSlideLoop, &lightning,        &powerupPickup,
      &shrineEnter,       &powerUpLoop,       &starThrowWithPower, &levelUp,        &openChest,        &countDown,
      &upgradeSFX};
  for (int i = 0; i < kFieldCount; ++i)
    if (kFieldNames[i] == name) return fields[i];
  return nullptr;
}

SoundEffectList SoundEffectList::Load(std::string_view resourcePath) {
  SoundEffectList list;
  const std::filesystem::path resolved = engine::Resources::Resolve(resourcePath);
  // Messages name the resolved file, or the resource path when nothing was resolved.
  const std::string file = resolved.empty() ? std::string(resourcePath) : resolved.string();
  const nlohmann::json* doc = engine::Resources::TryLoadJson(resourcePath);
  if (!doc) {
    engine::Log::DataError(file, "(document)", "the sound list is missing or not JSON; no sound effect plays");
    return list;
  }
  if (!doc->is_object()) {
    engine::Log::DataError(file, "(document)", "the sound list is not an object; no sound effect plays");
    return list;
  }
  // Each name comes from the table that Field searches, so the lookup that stores the clip below
  // finds its member.
  for (std::string_view name : kFieldNames) {
    auto it = doc->find(name);
    if (it == doc->end()) {
      engine::Log::DataError(file, name, "is missing; that sound is not played");
      continue;
    }
    // The type test has to come first, because get_ref throws on a value that is not a string.
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
      engine::Log::DataError(file, name, "is not a clip's resource path; that sound is not played");
      continue;
    }
    const std::string& clipPath = it->get_ref<const std::string&>();
    Clip clip = engine::AudioClip::TryLoad(clipPath);
    if (!clip) {
      engine::Log::DataError(file, name,
                             "names the clip '" + clipPath + "', which cannot be loaded; that sound is not played");
      continue;
    }
    *list.Field(name) = std::move(clip);
  }
  // A second pass, over the document's own keys, catches misspellings: "jmp" in place of "jump"
  // gives two messages, "jump" missing above and "jmp" not a field here.
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (!list.Field(it.key())) engine::Log::DataError(file, it.key(), "is not a field of the sound list; ignored");
  return list;
}
