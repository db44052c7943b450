// Everything the run scene is built from, read once from the content files and shared read-only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levelmap/level_map_content.h"
#include "missions/mission_content.h"
#include "platform/core/content.h"
#include "platform/core/math.h"
#include "run/continue_manager.h"
#include "run/pelka_data.h"
#include "run/trick_data.h"
#include "scenes/powerup_content.h"
#include "scenes/sky_content.h"
#include "scenes/track_life_content.h"
#include "shop/store_content.h"

struct SegmentElement {
  std::string type;  // pool template name
  Vec2 position{};   // local to the segment
  bool randomize = false;
};

struct SegmentTrigger {
  std::string event;  // environment event name
  Vec2 centre{};
  Vec2 size{1, 1};
  // The environment trick granted when she passes through; empty for none.
  std::string trick;
};

struct SegmentTemplate {
  std::string name;
  std::vector<Vec2> points;
  bool withGap = false;
  std::vector<Vec2> gapPoints;  // path after the gap, in the segment's local space
  float gapFrom = 0, gapTo = 0;
  std::string scenery;
  std::vector<SegmentElement> elements;
  std::vector<SegmentTrigger> triggers;
};

struct SlopeTuning {
  float accelerateThreshold = 20, deccelerateThreshold = 20;
  float maxAccelerationValue = 4, accelerationRate = 0.6f;
  float maxDeccelerationValue = 3, deccelerationRate = 0.6f;
};

struct ResultsTuning {
  float uiElementShowDuration = 0.3f;
  float textTweenDuration = 0.4f;
  float tweenStartPercent = 0;
  std::vector<int> starThresholds{2000, 6000, 15000};
};

struct GameContent {
  PelkaData pelka;
  float gravity = -30;
  SlopeTuning slope;
  float boostMaxSpeed = 15, boostAccelerationTime = 0.4f;
  BraceUI::ContinueConfig continueConfig;
  float continueSeconds = 5;
  // A crash plays in slow motion for this much game time before the offer or the results.
  struct SlowMotion {
    float timeScale = 0.35f;
    float seconds = 0.5f;
  } crashSlowMotion;
  ResultsTuning results;
  std::vector<TrickData> tricks;
  std::vector<TrickData> environmentTricks;
  bool tricksLoaded = false;
  std::vector<SegmentTemplate> segments;
  std::vector<std::string> tutorialSegments;
  int segmentCountLimit = 5;
  MissionContent missions;
  TrackLifeContent trackLife;
  SkyContent sky;
  PowerupContent powerups;
  StoreContent store;
  LevelMapContent levels;
  // The world-variable configuration, handed to the store as it is.
  std::optional<ContentFile> worldVariables;

  // Reads every file under `dir`; a bad file throws ContentError naming the file and JSON path.
  // Unknown and duplicate keys, unknown names and values out of range are errors too.
  static GameContent Load(const std::filesystem::path& dir);

  // Each content file and what reads it into the content; Load runs them all in this order.
  struct FileReader {
    const char* name;
    void (*read)(GameContent& content, const ContentFile& file);
  };
  static const std::vector<FileReader>& Files();
  const SegmentTemplate* FindSegment(const std::string& name) const;
  const TrickData* FindEnvironmentTrick(const std::string& name) const;
};
