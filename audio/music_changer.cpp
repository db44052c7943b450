/*
 * Turns bus messages into music events fired at this object's position. A time change is stored
 * and fires the music it calls for; a powerup's message names its own music, and its end goes back
 * to the music of the stored time. There are two mappings because a time change may let the music
 * play on, while the end of a powerup has to start something.
 */
#include "audio/music_changer.h"

#include "common/pelka_constants.h"
#include "platform/audio/sound_manager.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/core/transform.h"
#include "platform/engine/engine.h"

// The reported time selects the music that comes after it: Dawn fires "Day", Day fires "Dusk" and
// Dusk fires "Night".
std::string_view MusicChanger::EventForTimeChange(TimeEvent time) {
  switch (time) {
    case TimeEvent::Dawn: return "Day";
    case TimeEvent::Day: return "Dusk";
    case TimeEvent::Dusk: return "Night";
    case TimeEvent::NightToDawn: return "Dawn";
    // The night music started at dusk keeps playing.
    case TimeEvent::DuskToNight1:
    case TimeEvent::DuskToNight2:
    case TimeEvent::Night: return {};
  }
  return {};
}

std::string_view MusicChanger::EventForTimeOfDay(TimeEvent time) {
  switch (time) {
    case TimeEvent::Dawn: return "Day";
    case TimeEvent::Day: return "Dusk";
    case TimeEvent::NightToDawn: return "Dawn";
    // The later night phases need a name here, unlike in EventForTimeChange, because a powerup's
    // music has taken the place of the night music.
    case TimeEvent::Dusk:
    case TimeEvent::DuskToNight1:
    case TimeEvent::DuskToNight2:
    case TimeEvent::Night: return "Night";
  }
  return "Night";
}

void MusicChanger::OnEnable() {
  MessageBus& bus = engine().messageBus();
  bus.Listen(PelkaConstants::TIME_CHANGED, this, &MusicChanger::OnTimeChanged);
  bus.Listen(PelkaConstants::POWERUP_ACTIVATED, this, &MusicChanger::OnPowerupActivated);
  bus.Listen(PelkaConstants::POWERUP_DEACTIVATED, this, &MusicChanger::OnPowerupDeactivated);
}

// Agrees with the initial currentTime, since EventForTimeOfDay(Dawn) is "Day" too.
void MusicChanger::Start() { Fire("Day"); }

void MusicChanger::OnDestroy() {
  MessageBus& bus = engine().messageBus();
  bus.StopListening(PelkaConstants::TIME_CHANGED, this, &MusicChanger::OnTimeChanged);
  bus.StopListening(PelkaConstants::POWERUP_ACTIVATED, this, &MusicChanger::OnPowerupActivated);
  bus.StopListening(PelkaConstants::POWERUP_DEACTIVATED, this, &MusicChanger::OnPowerupDeactivated);
}

void MusicChanger::OnTimeChanged(const Message& message) {
  std::optional<TimeEvent> time = TimeEventFrom(message.data);
  // A message that cannot be read leaves both currentTime and the music as they were.
  if (!time) {
    Log::Warn("MusicChanger: TimeChanged without a time of day: {}", message.data.Text());
    return;
  }
  // Stored even when no event follows, so that a powerup ending during DuskToNight1 still returns
  // to "Night".
  currentTime = *time;
  std::string_view e = EventForTimeChange(currentTime);
  if (!e.empty()) Fire(e);
}

void MusicChanger::OnPowerupActivated(const Message& message) {
  // The text itself is the event name, so it has to match an event such as the sound bank's
  // "Magnet".
  std::string name = message.data.Text();
  if (name.empty()) return;
  Fire(name);
}

void MusicChanger::OnPowerupDeactivated(const Message&) { Fire(EventForTimeOfDay(currentTime)); }

void MusicChanger::Fire(std::string_view soundEvent) {
  engine().sound().FireCustomEvent(soundEvent, transform().position());
}
