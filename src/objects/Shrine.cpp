/*
 * Swaps a gate's front and back sprites between normal and highlighted. The blink runs as a
 * routine whose id is kept in m_blinkRoutine, 0 meaning none, so a restart or a new spawn can stop
 * the old one.
 */
#include "objects/Shrine.h"

#include "engine/assets/Fields.h"
#include "engine/render/SpriteRenderer.h"

void Shrine::Deserialize(const engine::Fields& fields) {
  fields.Get("normalFrontSprite", normalFrontSprite);
  fields.Get("normalBackSprite", normalBackSprite);
  fields.Get("highlightFrontSprite", highlightFrontSprite);
  fields.Get("highlightBackSprite", highlightBackSprite);
}

void Shrine::OnDisable() { m_blinkRoutine = 0; }

void Shrine::ShowSprites(bool highlight) {
  if (frontSprite) frontSprite->SetSprite(highlight ? highlightFrontSprite : normalFrontSprite);
  if (backSprite) backSprite->SetSprite(highlight ? highlightBackSprite : normalBackSprite);
}

void Shrine::OnSpawn(std::span<LevelItem* const> items) {
  // Stopped before the sprites are reset, or a blink left running could light them again.
  if (m_blinkRoutine) StopRoutine(m_blinkRoutine);
  m_blinkRoutine = 0;
  entered = false;
  ShowSprites(false);
  LevelItem::OnSpawn(items);
}

void Shrine::EnteredGate() {
  entered = true;
  StartBlink();
}

void Shrine::StartBlink() {
  if (m_blinkRoutine) StopRoutine(m_blinkRoutine);
  m_blinkRoutine = StartRoutine(Blink());
}

engine::Routine Shrine::Blink() {
  // Three rounds of 0.1 s lit and 0.1 s normal take about 0.6 s and end unlit.
  for (int i = 0; i < 3; ++i) {
    ShowSprites(true);
    co_await engine::WaitForSeconds{0.1f};
    ShowSprites(false);
    co_await engine::WaitForSeconds{0.1f};
  }
  m_blinkRoutine = 0;
}
