/*
 * Turns named sounds, playlists and events into SoundCommands and keeps its own record of what is
 * sounding. Names are resolved to indexes, and voices, delayed plays and the current playlist hold
 * on to those, so entries are replaced in place or appended until ClearConfiguration stops
 * everything. FireCustomEvent reaches the play and stop methods through React. Time moves only in
 * Update, which expires voices, starts delayed plays and changes tracks, so it has to be called
 * regularly with the elapsed seconds.
 */
#include "platform/audio/sound_manager.h"

#include <algorithm>

#include "platform/core/log.h"

SoundManager::SoundManager() {
  voices.reserve(32);
  pending.reserve(MAX_PENDING);
}

namespace {
template <class T>
int IndexByName(const std::vector<T>& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].name == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

int SoundManager::FindGroup(std::string_view name) const { return IndexByName(groups, name); }
int SoundManager::FindPlaylist(std::string_view name) const { return IndexByName(playlists, name); }
int SoundManager::FindEvent(std::string_view name) const { return IndexByName(events, name); }

int SoundManager::FindBus(std::string_view name) const {
  // An empty name means no bus, which voices carry as -1.
  if (name.empty()) return -1;
  for (size_t i = 0; i < buses.size(); ++i)
    if (buses[i] == name) return static_cast<int>(i);
  return -1;
}

void SoundManager::AddBus(std::string_view name) {
  if (name.empty() || FindBus(name) >= 0) return;
  buses.emplace_back(name);
}

void SoundManager::AddGroup(SoundGroup group) {
  AddBus(group.bus);
  int at = FindGroup(group.name);
  if (at >= 0) {
    // Replacing in place keeps the index, so voices, delayed plays and the variation turn still
    // refer to this group.
    groups[static_cast<size_t>(at)] = std::move(group);
    return;
  }
  groups.push_back(std::move(group));
  // Grows in step with `groups`; Start reads both by the same index.
  variationTurn.push_back(0);
}

void SoundManager::AddPlaylist(Playlist list) {
  int at = FindPlaylist(list.name);
  if (at >= 0) {
    playlists[static_cast<size_t>(at)] = std::move(list);
    return;
  }
  playlists.push_back(std::move(list));
}

void SoundManager::AddEvent(SoundEventConfig event) {
  int at = FindEvent(event.name);
  if (at >= 0) {
    events[static_cast<size_t>(at)] = std::move(event);
    return;
  }
  events.push_back(std::move(event));
}

void SoundManager::ClearConfiguration() {
  // Stopping comes before clearing: voices, delayed plays and the current playlist hold indexes
  // into the lists emptied below.
  StopAllSounds();
  StopPlaylist(0);
  buses.clear();
  groups.clear();
  playlists.clear();
  events.clear();
  variationTurn.clear();
}

bool SoundManager::FireCustomEvent(std::string_view name, Vec3) {
  // Raised before the lookup, so listeners also hear names that have no configuration.
  eventFired.Invoke(name);
  int at = FindEvent(name);
  if (at < 0) {
    if (isConfigured()) Log::Warn("Sound event not configured: {}", name);
    return false;
  }
  // Reactions may not change the configuration, so the event stays where it is.
  for (const SoundReaction& r : events[static_cast<size_t>(at)].reactions) React(r);
  return true;
}

void SoundManager::React(const SoundReaction& r) {
  switch (r.kind) {
    case SoundReactionKind::PlayPlaylist: StartPlaylist(r.target); break;
    case SoundReactionKind::StopPlaylist: StopPlaylist(); break;
    case SoundReactionKind::PlaySound: PlaySoundAndForget(r.target, r.volume); break;
    case SoundReactionKind::StopBus: StopBus(r.target); break;
    case SoundReactionKind::StopAllSounds: StopAllSounds(); break;
  }
}

bool SoundManager::PlaySoundAndForget(std::string_view name, float volume, std::optional<float> pitch, float delay) {
  int group = FindGroup(name);
  if (group < 0) {
    if (isConfigured()) Log::Warn("Sound group not configured: {}", name);
    return false;
  }
  // While muted, plays are dropped and not kept for later, delayed ones included.
  if (fxMuted) return false;
  float p = pitch.value_or(1.0f);
  if (delay > 0) {
    // A flood of delayed plays (a stuck loop in a graph) must not grow without bound.
    if (pending.size() >= static_cast<size_t>(MAX_PENDING)) pending.erase(pending.begin());
    pending.push_back({group, volume, p, delay});
    return true;
  }
  Start(group, volume, p);
  return true;
}

void SoundManager::Start(int groupIndex, float volume, float pitch) {
  const SoundGroup& g = groups[static_cast<size_t>(groupIndex)];
  if (g.variations.empty()) return;
  int sounding = 0;
  size_t oldest = voices.size();
  for (size_t i = 0; i < voices.size(); ++i) {
    if (voices[i].group != groupIndex) continue;
    // Voices are appended as they start, so the first match is the oldest of the group.
    if (sounding++ == 0) oldest = i;
  }
  // With a limit of 4, the fifth play stops the first voice. A limit of 0 or less means no limit.
  if (g.voiceLimit > 0 && sounding >= g.voiceLimit && oldest < voices.size()) StopVoice(oldest);
  uint32_t& turn = variationTurn[static_cast<size_t>(groupIndex)];
  // Three variations play as 0, 1, 2, 0 and so on; the turn belongs to the group and is shared by
  // all its plays.
  const SoundPatch& patch = g.variations[turn % g.variations.size()];
  ++turn;
  Voice v{nextVoice++, groupIndex, FindBus(g.bus), patch.duration};
  voices.push_back(v);
  SoundCommand c;
  c.kind = SoundCommand::Kind::PlayVoice;
  c.voice = v.id;
  c.bus = v.bus;
  c.patch = &patch;
  // Only the caller's volume is clamped, before the group's is applied: 5 on a group at 0.5 gives
  // 4 * 0.5 = 2. Pitch is floored at 0.01, so it never reaches zero or below.
  c.volume = std::clamp(volume, 0.0f, 4.0f) * g.volume;
  c.pitch = std::max(pitch * g.pitch, 0.01f);
  Send(c);
}

void SoundManager::StopVoice(size_t index) {
  SoundCommand c;
  c.kind = SoundCommand::Kind::StopVoice;
  c.voice = voices[index].id;
  Send(c);
  voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(index));
}

void SoundManager::StopBus(std::string_view name) {
  int bus = FindBus(name);
  // An unknown or empty name must stop here: its -1 would otherwise match each voice without a
  // bus.
  if (bus < 0) return;
  // Delayed plays go too, or they would start on the bus after it was stopped. They store no bus,
  // so it is looked up through their group.
  std::erase_if(pending,
                [&](const PendingPlay& p) { return FindBus(groups[static_cast<size_t>(p.group)].bus) == bus; });
  std::erase_if(voices, [bus](const Voice& v) { return v.bus == bus; });
  SoundCommand c;
  c.kind = SoundCommand::Kind::StopBus;
  c.bus = bus;
  Send(c);
}

void SoundManager::StopAllSounds() {
  pending.clear();
  voices.clear();
  SoundCommand c;
  c.kind = SoundCommand::Kind::StopAllVoices;
  Send(c);
}

void SoundManager::SetEffectsMuted(bool muted) {
  fxMuted = muted;
  // Delayed plays are discarded, so unmuting does not bring them back. Voices already started stay
  // recorded and run out in Update.
  if (muted) pending.clear();
  SoundCommand c;
  c.kind = SoundCommand::Kind::MuteEffects;
  c.muted = muted;
  Send(c);
}

void SoundManager::SetMusicMuted(bool muted) {
  musicMuted = muted;
  SoundCommand c;
  c.kind = SoundCommand::Kind::MuteMusic;
  c.muted = muted;
  Send(c);
}

bool SoundManager::StartPlaylist(std::string_view name) {
  int at = FindPlaylist(name);
  if (at < 0) return false;
  // Asking for the playlist already playing succeeds without restarting it.
  if (at == playlist) return true;
  playlist = at;
  trackIndex = 0;
  trackRepeat = 0;
  trackElapsed = 0;
  SendMusic(playlists[static_cast<size_t>(at)].crossFade);
  return true;
}

void SoundManager::StopPlaylist(float fade) {
  if (playlist < 0) return;
  playlist = -1;
  SoundCommand c;
  c.kind = SoundCommand::Kind::StopMusic;
  c.fade = fade;
  Send(c);
}

std::string_view SoundManager::currentPlaylist() const {
  if (playlist < 0) return {};
  return playlists[static_cast<size_t>(playlist)].name;
}

void SoundManager::SendMusic(float fade, bool queued) {
  // Needs a current playlist; callers check or set `playlist` first, as -1 would index out of
  // range.
  const Playlist& list = playlists[static_cast<size_t>(playlist)];
  if (list.tracks.empty()) return;
  SoundCommand c;
  c.kind = SoundCommand::Kind::PlayMusic;
  c.music = &list.tracks[static_cast<size_t>(trackIndex) % list.tracks.size()];
  c.fade = fade;
  c.queued = queued;
  Send(c);
}

void SoundManager::Update(float dt) {
  // A negative step counts as 0, so no voice or wait gets longer.
  if (dt < 0) dt = 0;
  for (Voice& v : voices) v.remaining -= dt;
  std::erase_if(voices, [](const Voice& v) { return v.remaining <= 0; });
  // Plays that come due are started after the loop: starting may stop other voices.
  for (size_t i = 0; i < pending.size();) {
    pending[i].wait -= dt;
    if (pending[i].wait > 0) {
      ++i;
      continue;
    }
    // Copied out before the erase, which moves the next entry into slot i; that is why i does not
    // advance here.
    PendingPlay due = pending[i];
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    if (!fxMuted) Start(due.group, due.volume, due.pitch);
  }
  if (playlist < 0) return;
  const Playlist& list = playlists[static_cast<size_t>(playlist)];
  // A list of fewer than two tracks has nothing to change to, so its time is not followed.
  if (list.tracks.size() < 2) return;
  trackElapsed += dt;
  float length = list.tracks[static_cast<size_t>(trackIndex)].LengthSeconds();
  if (length <= 0 || trackElapsed < length) return;
  // The overshoot is kept: 10.2 seconds into a 10 second track leaves 0.2 for the next pass, so
  // timing does not drift.
  trackElapsed -= length;
  // With 4 repeats, passes one to three return here and the fourth moves on. Zero or negative
  // repeats count as one.
  if (++trackRepeat < std::max(list.repeats, 1)) return;
  trackRepeat = 0;
  trackIndex = (trackIndex + 1) % static_cast<int>(list.tracks.size());
  SendMusic(0, true);
}

void SoundManager::SendVolume(SoundCommand::Kind kind, float volume) {
  SoundCommand c;
  c.kind = kind;
  c.volume = volume;
  Send(c);
}

void SoundManager::SetEffectsVolume(float volume) {
  fxVolume = std::clamp(volume, 0.0f, 1.0f);
  SendVolume(SoundCommand::Kind::EffectsVolume, fxVolume);
}

void SoundManager::SetMusicVolume(float volume) {
  musicLevel = std::clamp(volume, 0.0f, 1.0f);
  SendVolume(SoundCommand::Kind::MusicVolume, musicLevel);
}

void SoundManager::SetSink(SoundSink* sink) {
  output = sink;
  // Null detaches the sink. A new one is told the stored volumes and mutes first, then the current
  // track; voices already sounding are not sent again.
  if (!output) return;
  SendVolume(SoundCommand::Kind::EffectsVolume, fxVolume);
  SendVolume(SoundCommand::Kind::MusicVolume, musicLevel);
  SoundCommand c;
  c.kind = SoundCommand::Kind::MuteEffects;
  c.muted = fxMuted;
  Send(c);
  c.kind = SoundCommand::Kind::MuteMusic;
  c.muted = musicMuted;
  Send(c);
  if (playlist >= 0) SendMusic(0.5f);
}

int SoundManager::ActiveVoiceCount(std::string_view bus) const {
  // An empty name counts all voices, not just those without a bus. The count rests on the
  // durations tracked in Update, not on word from the sink.
  if (bus.empty()) return static_cast<int>(voices.size());
  int b = FindBus(bus);
  if (b < 0) return 0;
  return static_cast<int>(std::count_if(voices.begin(), voices.end(), [b](const Voice& v) { return v.bus == b; }));
}
