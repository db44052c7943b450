// A plain Box2D world rebuilt from the game's live one (every body and fixture as they stand, the
// layer matrix as category bits), then stepped with the movers placed where the game placed them:
// the floor under the game's physics, what Box2D alone costs for the same world and motion.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include <box2d/box2d.h>

class Physics;

class BareWorld {
 public:
  // With `probesAsBodies` the game's probes (bodies it keeps out of the broad phase) come back as
  // the plain Box2D bodies they stand for, placed where the game placed them: the world as Box2D
  // alone would have to run it. Without, the world is copied exactly as the game runs it.
  BareWorld(const Physics& physics, bool probesAsBodies);
  ~BareWorld();
  BareWorld(const BareWorld&) = delete;
  BareWorld& operator=(const BareWorld&) = delete;

  // Notes where the game's bodies stand after one of its steps; call after every step recorded.
  void Record(const b2World& live);
  // One step: the recorded movers of the next step (round and round) are placed, then the world steps.
  void Step();

  size_t recordedSteps() const { return steps.size(); }
  size_t bodyCount() const { return static_cast<size_t>(world->GetBodyCount()); }
  size_t fixtureCount() const { return fixtures; }
  size_t proxyCount() const { return static_cast<size_t>(world->GetProxyCount()); }

 private:
  struct Place {
    b2Body* body;
    b2Transform pose;
  };
  struct Copy {
    b2Body* body;
    b2Transform last;
  };
  class LayerFilter;

  std::unique_ptr<LayerFilter> filter;
  std::unique_ptr<b2World> world;
  std::unordered_map<const b2Body*, Copy> copies;
  std::vector<std::vector<Place>> steps;
  size_t next = 0;
  size_t fixtures = 0;
};
