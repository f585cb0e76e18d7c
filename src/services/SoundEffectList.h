// The table of the game's one-shot sound clips, a data asset ("Sounds/SoundEffectList") that
// maps each field to a clip's resource path.
#pragma once

#include <memory>
#include <string_view>

namespace engine {
class AudioClip;
}

struct SoundEffectList {
  using Clip = std::shared_ptr<engine::AudioClip>;

  Clip lanternPop;
  Clip coinCollect;
  Clip coinHitGround;
  Clip jump;
  Clip jumpLand;
  Clip starThrow;
  Clip starHitsWall;
  Clip flyingGoombaDeath;
  Clip goombaDeath;
  Clip enemyBounceOff;
  Clip generalExplosion;
  Clip ninjaDive;
  Clip ninjaDamage;
  Clip ninjaLost;
  Clip winFanfare;
  Clip bridgeBreak;
  Clip cannonFire;
  Clip scrollCollect;
  Clip stoneLanternBreak;
  Clip buttonPress;
  Clip ninjaSlideStart;
  Clip ninjaSlideLoop;
  Clip lightning;
  Clip powerupPickup;
  Clip shrineEnter;
  Clip powerUpLoop;
  Clip starThrowWithPower;
  Clip levelUp;
  Clip openChest;
  Clip countDown;
  Clip upgradeSFX;

  static constexpr int kFieldCount = 31;
  /// The field names, in the table's order.
  static const std::string_view kFieldNames[kFieldCount];

  /// Reads the table. A missing or malformed asset, a missing field, a value that is not a
  /// resource path, or a clip that cannot be loaded is reported (the file and the field); that
  /// clip stays empty and is simply not played. Unknown fields are reported and ignored.
  static SoundEffectList Load(std::string_view resourcePath);

  /// The clip of a field by its name; nullptr for an unknown name.
  Clip* Field(std::string_view name);
};
