/*
 * Plays a main clip and overlapping one-shots for each source. Play and PlayOneShot start clips on
 * a free mixer channel and claim it under the source's serial; later calls touch a channel only
 * while OwnsChannel confirms that claim, because the mixer hands finished channels to others. On
 * the silent backend no channel is used and the clock decides whether the main clip is still
 * playing. Sources register themselves on construction, so a listener change can reach them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

std::vector<AudioSource*>& Sources() {
  static std::vector<AudioSource*> sources;
  return sources;
}

// Starts at 1 because 0 marks a channel without an owner.
std::uint64_t g_nextSerial = 1;

// Adding 0.5 rounds to the nearest step of the mixer's 0..128 scale: 0.4 gives 51.2 and becomes
// 51.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

int StartOnDevice(const AudioClip& clip, bool loop, float volume, std::uint64_t owner) {
  // Channel -1 asks for any free channel. The last argument counts repeats: -1 loops forever, 0
  // plays once.
  const int channel = Mixer::Get().PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
  if (channel < 0) {
    Log::Warningf("sound '{}' not played: {}", clip.name(), Mix_GetError());
    return -1;
  }
  // Set on every start, since a mixer channel keeps the volume of the sound it played before.
  Mixer::Get().Volume(channel, MixVolume(volume));
  Audio::ClaimChannel(channel, owner);
  return channel;
}

}  // namespace

// Serials are not reused, so a new source at a destroyed one's address cannot be mistaken for the
// owner of its channels.
AudioSource::AudioSource() : m_serial(g_nextSerial++) { Sources().push_back(this); }

AudioSource::~AudioSource() {
  Stop();
  auto& all = Sources();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void AudioSource::Deserialize(const Fields& fields) {
  std::string path;
  if (fields.Get("clip", path) && !path.empty()) {
    // TryLoad does not log, so the fault is reported once, through fields, with its place in the
    // data.
    m_clip = AudioClip::TryLoad(path);
    if (!m_clip) fields.Error("clip", fmt::format("sound '{}' is missing or unreadable", path));
  }
  fields.Get("loop", m_loop);
  fields.Get("mute", m_mute);
  if (fields.Get("volume", m_volume)) m_volume = std::clamp(m_volume, 0.0f, 1.0f);
  fields.Get("playOnAwake", m_playOnAwake);
  fields.Get("ignoreListenerVolume", m_ignoreListenerVolume);
}

// Runs on every enable, so a source switched off and on again starts its clip from the beginning.
void AudioSource::OnEnable() {
  if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the clip it already has does not interrupt it. A different one stops the one-shots
  // too.
  if (clip == m_clip) return;
  Stop();
  m_clip = std::move(clip);
}

// Restarts the main clip from its beginning and leaves the one-shots sounding.
void AudioSource::Play() {
  if (OwnsChannel(m_channel)) Mixer::Get().HaltChannel(m_channel);
  m_channel = -1;
  m_playing = false;
  if (!m_clip) return;
  m_playing = true;
  // Unscaled time, so a paused or slowed game does not stretch a silent clip.
  m_startedAt = Time::unscaledTime;
  if (!Audio::silent() && m_clip->chunk()) m_channel = StartOnDevice(*m_clip, m_loop, effectiveVolume(), m_serial);
}

void AudioSource::Stop() {
  if (OwnsChannel(m_channel)) Mixer::Get().HaltChannel(m_channel);
  m_channel = -1;
  m_playing = false;
  for (const OneShot& s : m_oneShots)
    if (OwnsChannel(s.channel)) Mixer::Get().HaltChannel(s.channel);
  m_oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  // Counted and remembered before the backend is asked, so both also work when silent.
  ++m_oneShotCount;
  m_lastOneShot = clip;
  if (Audio::silent() || !clip->chunk()) return;
  // Forget one-shots that finished or whose channel was reused, so the list stays short.
  std::erase_if(m_oneShots,
                [this](const OneShot& s) { return !OwnsChannel(s.channel) || !Mixer::Get().Playing(s.channel); });
  // The scale may exceed 1, as MixVolume clamps the product: 0.5 * 1.5 plays at 0.75. It is stored
  // so that ApplyVolume can apply it again.
  const float scale = std::max(0.0f, volumeScale);
  const int channel = StartOnDevice(*clip, false, effectiveVolume() * scale, m_serial);
  if (channel >= 0) m_oneShots.push_back({channel, scale});
}

bool AudioSource::isPlaying() const {
  if (!m_playing || !m_clip) return false;
  // One-shots of this source carry the same serial, so ownership alone does not prove that the
  // channel still plays the main clip; its chunk is compared as well.
  if (m_channel >= 0)
    return OwnsChannel(m_channel) && Mixer::Get().Playing(m_channel) &&
           Mixer::Get().GetChunk(m_channel) == m_clip->chunk();
  if (!Audio::silent() && m_clip->chunk()) return false;  // the device had no channel for it
  // Only the clock is left to ask: a 2-second clip started at 10.0 plays until 12.0, a looping one
  // until it is stopped.
  return m_loop || Time::unscaledTime < m_startedAt + m_clip->length();
}

void AudioSource::SetMute(bool mute) {
  m_mute = mute;
  ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
  m_volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
  m_ignoreListenerVolume = ignore;
  ApplyVolume();
}

// A volume of 0.8 under a listener at 0.5 gives 0.4. Muting wins over everything else.
float AudioSource::effectiveVolume() const {
  if (m_mute) return 0.0f;
  return m_volume * (m_ignoreListenerVolume ? 1.0f : AudioListener::volume());
}

void AudioSource::ApplyVolume() {
  // Nothing is lost when silent, as the next start computes its volume afresh.
  if (Audio::silent()) return;
  const float v = effectiveVolume();
  if (OwnsChannel(m_channel)) Mixer::Get().Volume(m_channel, MixVolume(v));
  for (const OneShot& s : m_oneShots)
    if (OwnsChannel(s.channel)) Mixer::Get().Volume(s.channel, MixVolume(v * s.volumeScale));
}

void AudioSource::ApplyVolumeToAll() {
  for (AudioSource* s : Sources()) s->ApplyVolume();
}

bool AudioSource::OwnsChannel(int channel) const {
  return channel >= 0 && !Audio::silent() && Audio::ChannelOwner(channel) == m_serial;
}

}  // namespace engine
