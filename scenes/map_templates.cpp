/*
 * Builds the map's pieces in code and hands them out as spawn templates: a level icon, a blocker
 * and a whole world band. Icons and blockers are made of looks stacked on one root, and their
 * states list which looks to show and which to hide. A world carries nodes for its icons and
 * blocker, laid out by the same height and position functions that size its band, so these must
 * change together. World builds in the first tone with no title; Decorate then gives the spawned
 * world its own colours and title, finding the parts by the names World gave them.
 */
#include "scenes/map_templates.h"

#include <cmath>

#include "levelmap/level_blocker.h"
#include "levelmap/map_icon.h"
#include "levelmap/map_icon_group.h"
#include "levelmap/map_icon_property.h"
#include "levelmap/map_icon_state.h"
#include "levelmap/map_node_group.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "scenes/ui_parts.h"

namespace map_templates {

namespace {

using namespace BraceUI;
using ui_parts::Image;
using ui_parts::Node;
using ui_parts::Text;

// The farthest a node can stand from the middle line, to either side.
constexpr float PATH_SWING = 330;
// Height kept free at the top of a world. WorldHeight adds it and World centres the title in it.
constexpr float TITLE_ROOM = 170;
// Bands reach past the widest screen on either side.
constexpr float BAND_WIDTH = 6000;
const Color TITLE_COLOR{1, 0.92f, 0.6f, 1};

struct Tone {
  Color band, edge, dots;
};
// World builds with row 0 and Decorate picks a row by remainder, so adding a row changes the
// colours of tones from 4 up.
const Tone TONES[] = {
    {{0.16f, 0.36f, 0.22f, 1}, {0.1f, 0.26f, 0.15f, 1}, {0.9f, 0.86f, 0.6f, 0.8f}},  // meadow
    {{0.42f, 0.26f, 0.14f, 1}, {0.3f, 0.17f, 0.09f, 1}, {0.98f, 0.8f, 0.5f, 0.8f}},  // autumn
    {{0.2f, 0.32f, 0.5f, 1}, {0.13f, 0.22f, 0.38f, 1}, {0.9f, 0.95f, 1.0f, 0.8f}},   // snow
    {{0.3f, 0.2f, 0.42f, 1}, {0.2f, 0.13f, 0.3f, 1}, {0.95f, 0.8f, 1.0f, 0.8f}},     // dusk
};

// A look of an icon or blocker: an element that its states show and hide.
GameObject& Look(GameObject& parent, const std::string& name, UiAnimationKind animation) {
  GameObject& o = Node(parent, name, {0, 0});
  auto* e = o.AddComponent<UiElement>();
  e->elementName = name;
  e->animation = animation;
  e->showDuration = 0.35f;
  e->startHidden = true;
  // State looks this property up on the look, so it has to be here before the states are built.
  o.AddComponent<MapIconCanvasProperty>();
  return o;
}

// Makes a child that holds one state. The properties are fetched at once, so the objects in both
// lists must already carry theirs. `number` is the text that shows the level number in this state,
// or null if there is none.
MapIconState& State(GameObject& parent, const std::string& name, std::initializer_list<GameObject*> shown,
                    std::initializer_list<GameObject*> hidden, UiText* number) {
  auto* s = Node(parent, "State_" + name, {0, 0}).AddComponent<MapIconState>();
  s->stateName = name;
  for (GameObject* o : shown) s->shownProperties.push_back(o->GetComponent<MapIconProperty>());
  for (GameObject* o : hidden) s->hiddenProperties.push_back(o->GetComponent<MapIconProperty>());
  s->levelNumber = number;
  return *s;
}

UiText& Number(GameObject& look, float size, Color color) {
  UiText& t = Text(Node(look, "Number", {0, 4}), size, TextAlign::Center, color);
  t.bold = true;
  return t;
}

GameObject& BuildIcon(Scene& scene) {
  GameObject& root = scene.CreateObject(ICON_TEMPLATE);
  // The looks draw the icon; the root's picture is only there to take the touches.
  Image(root, {ICON_SIZE, ICON_SIZE}, {0, 0, 0, 0}, ImageShape::Circle);
  auto* button = root.AddComponent<UiButton>();
  button->size = {ICON_SIZE, ICON_SIZE};
  auto* icon = root.AddComponent<MapIcon>();
  button->onClick.Add(icon, &MapIcon::LoadLevel);
  float r = ICON_SIZE * 0.5f;

  GameObject& locked = Look(root, "LockedLook", UiAnimationKind::Fade);
  Image(locked, {ICON_SIZE, ICON_SIZE}, {0.32f, 0.34f, 0.4f, 1}, ImageShape::Circle);
  Image(Node(locked, "Lock", {0, 12}), {ICON_SIZE * 0.55f, ICON_SIZE * 0.55f}, {1, 1, 1, 1}, ImageShape::Rect).icon =
      "lock";
  // The lock takes the middle, so the number hangs on a node of its own lower down: 0.62 of the
  // radius below the centre, plus the 4 units up that Number adds.
  UiText& lockedNumber = Number(Node(locked, "Tag", {0, -r * 0.62f}), 34, {0.75f, 0.78f, 0.85f, 1});

  GameObject& unlocked = Look(root, "UnlockedLook", UiAnimationKind::Pop);
  Image(unlocked, {ICON_SIZE, ICON_SIZE}, {0.95f, 0.97f, 1, 1}, ImageShape::Circle);
  Image(Node(unlocked, "Face", {0, 0}), {ICON_SIZE * 0.84f, ICON_SIZE * 0.84f}, {0.2f, 0.55f, 0.9f, 1},
        ImageShape::Circle);
  UiText& unlockedNumber = Number(unlocked, 72, {1, 1, 1, 1});

  GameObject& completed = Look(root, "CompletedLook", UiAnimationKind::Pop);
  Image(completed, {ICON_SIZE, ICON_SIZE}, {0.98f, 0.84f, 0.3f, 1}, ImageShape::Circle);
  Image(Node(completed, "Face", {0, 0}), {ICON_SIZE * 0.84f, ICON_SIZE * 0.84f}, {0.9f, 0.55f, 0.12f, 1},
        ImageShape::Circle);
  UiText& completedNumber = Number(completed, 72, {1, 1, 1, 1});

  // Three places for stars below the icon; the earned ones light up over them.
  GameObject& slots = Look(root, "StarSlots", UiAnimationKind::Fade);
  GameObject& starsObject = Node(root, "Stars", {0, 0});
  // This object is not a Look: MapIconStars is the property that the states show or hide, while
  // each star below is an element with its own pop.
  auto* stars = starsObject.AddComponent<MapIconStars>();
  for (int i = 0; i < 3; ++i) {
    // Gives x of -58, 0 and 58, with the middle star 10 lower than its neighbours, so the row
    // follows the icon's round edge.
    Vec2 at{(static_cast<float>(i) - 1) * 58, -r - 22 + (i == 1 ? -10.0f : 0.0f)};
    Image(Node(slots, "Slot_" + std::to_string(i + 1), at), {56, 56}, {1, 1, 1, 1}, ImageShape::Star).fillAmount = 0;
    GameObject& star = Node(starsObject, "Star_" + std::to_string(i + 1), at);
    Image(star, {56, 56}, {1, 0.85f, 0.25f, 1}, ImageShape::Star);
    auto* e = star.AddComponent<UiElement>();
    e->elementName = "MapStar";
    e->animation = UiAnimationKind::Pop;
    e->showDuration = 0.3f;
    e->startHidden = true;
    stars->stars.push_back(e);
  }

  GameObject* lk = &locked;
  GameObject* un = &unlocked;
  GameObject* co = &completed;
  GameObject* sl = &slots;
  GameObject* st = &starsObject;
  // Each state names all five objects, in one list or the other, so nothing from the previous
  // state stays visible. Stars and their slots appear in the completed state alone. Each state has
  // its own number text because the number is part of the look.
  icon->iconStates = {&State(root, MapIcon::LOCKED, {lk}, {un, co, sl, st}, &lockedNumber),
                      &State(root, MapIcon::UNLOCKED, {un}, {lk, co, sl, st}, &unlockedNumber),
                      &State(root, MapIcon::COMPLETED, {co, sl, st}, {lk, un}, &completedNumber)};
  return root;
}

GameObject& BuildBlocker(Scene& scene, const std::function<void(LevelBlocker&)>& onBlocker) {
  GameObject& root = scene.CreateObject(BLOCKER_TEMPLATE);
  Vec2 size{980, 150};
  Image(root, size, {0, 0, 0, 0});
  auto* button = root.AddComponent<UiButton>();
  button->size = size;
  auto* blocker = root.AddComponent<LevelBlocker>();
  // The handler keeps its own copy of the callback, which is called unchecked and so must not be
  // empty.
  button->onClick.Add([blocker, onBlocker] { onBlocker(*blocker); });
  auto* labels = root.AddComponent<BlockerLabels>();

  // Makes a closed gate: lock on the left, text to its right. The text is handed back through
  // `label` into BlockerLabels, so that the wording can be set later.
  auto gate = [&](const std::string& name, Color color, UiText** label) -> GameObject& {
    GameObject& look = Look(root, name, UiAnimationKind::Pop);
    Image(look, size, color);
    Image(Node(look, "Lock", {-size.x * 0.5f + 80, 0}), {90, 90}, {1, 1, 1, 1}, ImageShape::Rect).icon = "lock";
    UiText& t = Text(Node(look, "Text", {40, 0}), 44, TextAlign::Center);
    t.bold = true;
    *label = &t;
    return look;
  };
  GameObject& blocked = gate("BlockedLook", {0.22f, 0.23f, 0.28f, 0.96f}, &labels->blocked);
  GameObject& active = gate("ActiveLook", {0.86f, 0.45f, 0.16f, 0.98f}, &labels->active);
  // The opened gate shrinks to a bar 16 high across the same width and has no text, so
  // BlockerLabels gets no entry for it.
  GameObject& open = Look(root, "OpenLook", UiAnimationKind::Fade);
  Image(open, {size.x, 16}, {0.4f, 0.85f, 0.45f, 0.8f});

  GameObject* b = &blocked;
  GameObject* a = &active;
  GameObject* o = &open;
  blocker->states = {&State(root, LevelBlocker::BLOCKED, {b}, {a, o}, nullptr),
                     &State(root, LevelBlocker::ACTIVE, {a}, {b, o}, nullptr),
                     &State(root, LevelBlocker::UNBLOCKED, {o}, {b, a}, nullptr)};
  return root;
}

}  // namespace

float WorldHeight(int nodes) { return static_cast<float>(nodes) * NODE_SPACING + BLOCKER_HEIGHT + TITLE_ROOM; }

// Position of node k, counted from 0 at the bottom, relative to the world's centre. Node 0 stands
// half a NODE_SPACING above the blocker's strip, and the last one half a NODE_SPACING below the
// title's room. The sine winds the path: x is 0 for k = 0, about 301 for k = 1, 246 for k = 2 and
// -100 for k = 3.
Vec2 NodePosition(int k, int nodes) {
  float bottom = -WorldHeight(nodes) * 0.5f + BLOCKER_HEIGHT;
  float y = bottom + NODE_SPACING * (static_cast<float>(k) + 0.5f);
  return {PATH_SWING * std::sin(static_cast<float>(k) * 1.15f), y};
}

// The middle of the strip of BLOCKER_HEIGHT at the world's foot, below node 0.
Vec2 BlockerPosition(int nodes) { return {0, -WorldHeight(nodes) * 0.5f + BLOCKER_HEIGHT * 0.5f}; }

// The template keeps the pointers `icon` and `blocker` and passes them to the worlds it builds, so
// both templates must outlive it and those worlds.
SpawnTemplate World(const std::string& name, int nodes, const SpawnTemplate* icon, const SpawnTemplate* blocker) {
  return {name, [nodes, icon, blocker](Scene& scene) -> GameObject& {
            GameObject& root = scene.CreateObject("World");
            float h = WorldHeight(nodes);
            Image(root, {BAND_WIDTH, h}, TONES[0].band, ImageShape::Rect);
            // Centred 6 below the top and 12 high, so its upper side lies flush with the band's.
            Image(Node(root, "Edge", {0, h * 0.5f - 6}), {BAND_WIDTH, 12}, TONES[0].edge, ImageShape::Rect);
            UiText& label =
                Text(Node(root, "WorldTitle", {0, h * 0.5f - TITLE_ROOM * 0.5f}), 64, TextAlign::Center, TITLE_COLOR);
            label.bold = true;
            // Dots along the path between neighbouring nodes.
            GameObject& path = Node(root, "Path", {0, 0});
            // Three dots per gap, at 1/4, 1/2 and 3/4 of the way. A world with one node or none
            // gets no dots.
            for (int k = 0; k + 1 < nodes; ++k) {
              Vec2 a = NodePosition(k, nodes), b = NodePosition(k + 1, nodes);
              for (int d = 1; d <= 3; ++d)
                Image(Node(path, "Dot", a + (b - a) * (static_cast<float>(d) / 4)), {22, 22}, TONES[0].dots,
                      ImageShape::Circle);
            }
            auto* group = root.AddComponent<MapNodeGroup>();
            root.AddComponent<MapNodeGroupConfig>();
            auto* icons = root.AddComponent<MapIconGroup>();
            icons->iconPrefab = icon;
            icons->blockerPrefab = blocker;
            for (int k = 0; k < nodes; ++k)
              group->nodes.push_back(
                  Node(root, "Node_" + std::to_string(k + 1), NodePosition(k, nodes)).AddComponent<MapNode>());
            // Made even when the world has no nodes.
            group->blockerNode = Node(root, "BlockerNode", BlockerPosition(nodes)).AddComponent<MapNode>();
            return root;
          }};
}

void Decorate(GameObject& world, const std::string& title, int tone) {
  // The remainder keeps the index in range: with four rows, tone 5 takes row 1, and -1 wraps round
  // to row 3.
  const Tone& t = TONES[static_cast<size_t>(tone) % std::size(TONES)];
  if (auto* band = world.GetComponent<UiImage>()) band->color = t.band;
  // Looks at direct children by name, so renaming a part in World without changing it here leaves
  // that part undecorated.
  for (Transform* child : world.transform().children()) {
    GameObject& o = child->gameObject();
    if (o.name() == "Edge") o.GetComponent<UiImage>()->color = t.edge;
    if (o.name() == "WorldTitle") o.GetComponent<UiText>()->SetText(title);
    if (o.name() != "Path") continue;
    // The dots are children of Path, one level deeper than the other parts.
    for (Transform* dot : child->children()) dot->gameObject().GetComponent<UiImage>()->color = t.dots;
  }
}

SpawnTemplate Icon() { return {ICON_TEMPLATE, BuildIcon}; }
// The builder holds a copy of `onBlocker`, so whatever the callback refers to must live as long as
// the blockers can be pressed.
SpawnTemplate Blocker(std::function<void(LevelBlocker&)> onBlocker) {
  return {BLOCKER_TEMPLATE, [onBlocker](Scene& scene) -> GameObject& { return BuildBlocker(scene, onBlocker); }};
}

}  // namespace map_templates
