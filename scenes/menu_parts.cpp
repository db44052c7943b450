/*
 * Builds the menus' canvases, panels, buttons and notification bodies, and wires them to the
 * engine's preferences, audio and interface elements. A canvas comes first: the notification
 * templates registered on it look up through their parents to it for their sizes. Panels start
 * hidden and are shown and hidden by element name. Settings rows keep no copy of the settings:
 * each change loads the stored ones, alters one value and saves them. The switches are set again
 * from stored values whenever their panel starts to show.
 */
#include "scenes/menu_parts.h"

#include <algorithm>

#include "audio/audio_buttons.h"
#include "audio/audio_buttons_sync.h"
#include "audio/audio_settings_manager.h"
#include "audio/button_toggle.h"
#include "common/ui_textures.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/storage/preferences.h"
#include "platform/ui/canvas.h"
#include "platform/ui/notification_service.h"
#include "platform/ui/screen_canvas.h"
#include "platform/ui/stack_layout.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_graphic_raycaster.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_material.h"
#include "platform/ui/ui_screen_anchor.h"
#include "platform/ui/ui_text.h"
#include "scenes/ui_parts.h"
#include "ui/android_back.h"
#include "ui/animate_image_uv.h"
#include "ui/notification_shown.h"
#include "ui/player_settings.h"
#include "ui/toggles.h"
#include "ui/tutorial_flow.h"

namespace menu_parts {

namespace {

using ui_parts::Image;
using ui_parts::Node;
using ui_parts::Text;

// Height of a row in canvas units, and the least height of a dialog's button; touch sizing may
// raise it but not lower it.
constexpr float ROW_HEIGHT = 110;
constexpr float DIALOG_MAX_WIDTH = 1100;
const Color DIALOG_BOX{0.08f, 0.12f, 0.24f, 0.98f};
const Color DIMMED_LABEL{0.62f, 0.66f, 0.75f, 1};
constexpr const char* ABOUT_TITLE = "About Pelka";
constexpr const char* ABOUT_MESSAGE = "A runner by the Pelka team.<br>Built with SDL2, Box2D, SQLite and Dear ImGui.";

// Without a screen canvas above the object, the fixed canvas size stands in, so callers need no
// null check.
Vec2 CanvasSize(const GameObject& o) {
  auto* canvas = o.GetComponentInParent<UiScreenCanvas>();
  return canvas ? canvas->size() : Vec2{Canvas::WIDTH, Canvas::HEIGHT};
}

// Returns `base` or more. If the touch target comes to 140 units on this screen, a base of 110
// becomes 140; if it comes to 90, 110 stays. Without a screen canvas, millimetres cannot be
// converted and `base` stands.
float TouchHeight(const GameObject& o, float base) {
  auto* canvas = o.GetComponentInParent<UiScreenCanvas>();
  return canvas ? std::max(base, canvas->MillimetresToUnits(UiScreenAnchor::TOUCH_TARGET_MM)) : base;
}

// The dialog's box; its height grows with the touch-sized buttons.
void DialogBody(GameObject& root, const NotificationRequest& r, Color box, bool modal) {
  // DialogButton works out the same width and height again to place the buttons in this box, so
  // change the sums in both. A canvas 1000 wide gives a box of 920; one 1920 wide would give 1766
  // and is held to 1100.
  Vec2 canvas = CanvasSize(root);
  float width = std::min(canvas.x * 0.92f, DIALOG_MAX_WIDTH);
  float buttons = TouchHeight(root, ROW_HEIGHT);
  // The fixed 300 is for the icon, title and message; the rest is the button row.
  float height = 300 + buttons;
  if (modal) {
    // The shade takes the touches that miss the dialog, so nothing behind it can be pressed.
    GameObject& shade = Node(root, "Shade", {0, 0});
    Image(shade, canvas, {0, 0, 0, 0.55f}, ImageShape::Rect);
    shade.AddComponent<UiButton>()->size = canvas;
  }
  Image(Node(root, "Box", {0, 0}), {width, height}, box);
  // Positions count from the box's centre. With buttons of 110 the box is 410 high, so `top` is
  // 205, the title stands at 135 and the message at 40.
  float top = height * 0.5f;
  if (!r.icon.empty())
    Image(Node(root, "Icon", {-width * 0.5f + 80, top - 70}), {90, 90}, {1, 0.85f, 0.25f, 1}, ImageShape::Circle).icon =
        r.icon;
  UiText& title = Text(Node(root, "Title", {0, top - 70}), 60, TextAlign::Center, {1, 0.9f, 0.45f, 1});
  title.bold = true;
  title.SetText(r.title);
  UiText& message = Text(Node(root, "Message", {0, top - 165}), 42, TextAlign::Center);
  // Leaves 40 units free on each side of the message.
  message.maxWidth = width - 80;
  message.SetText(r.message);
  if (!modal) return;
  root.AddComponent<NotificationShown>();
  // A dialog marked to be left alone waits for one of its buttons.
  if (!root.GetComponent<DontHideNotification>()) root.AddComponent<AndroidBackNotificationHide>();
}

GameObject* DialogButton(GameObject& root, const std::string& name, const std::string& text, size_t index,
                         size_t count) {
  Vec2 canvas = CanvasSize(root);
  float width = std::min(canvas.x * 0.92f, DIALOG_MAX_WIDTH);
  float h = TouchHeight(root, ROW_HEIGHT);
  float height = 300 + h;
  // The box less 20 at each end is shared evenly, and a count of zero is taken as one so nothing
  // divides by zero. In a box of 1100 with two buttons, a slot is 530 wide, the centres fall at
  // -265 and 265, and each button is 500 wide.
  float slot = (width - 40) / static_cast<float>(std::max<size_t>(count, 1));
  float x = -width * 0.5f + 20 + slot * (static_cast<float>(index) + 0.5f);
  // The first button alone is green, so the order of the button list decides which answer stands
  // out.
  Color c = index == 0 ? GREEN : GREY;
  // The button's lower edge is 24 above the box's foot: with a height of 410 and buttons of 110,
  // its centre is at -126 and its edge at -181, while the foot is at -205.
  return &ui_parts::Button(root, name, {x, -height * 0.5f + h * 0.5f + 24}, {slot - 30, h}, text, c).gameObject();
}

// The dialogs with buttons start as copies of the first one, so they share its button builder and
// change just their body or their list of buttons. The banner and the hint start from an empty
// template and set no button builder.
void RegisterTemplates(NotificationService& service) {
  NotificationTemplate dialog;
  dialog.buildBody = [](GameObject& root, const NotificationRequest& r) { DialogBody(root, r, DIALOG_BOX, true); };
  dialog.buildButton = DialogButton;
  service.RegisterTemplate(DIALOG, dialog);

  NotificationTemplate confirm = dialog;
  confirm.acceptedButtons = {"Yes", "No"};
  confirm.buildBody = [](GameObject& root, const NotificationRequest& r) {
    DialogBody(root, r, {0.16f, 0.1f, 0.2f, 0.98f}, true);
  };
  service.RegisterTemplate(CONFIRM, confirm);

  // Asked for by name alone: it brings its own texts.
  NotificationTemplate about = dialog;
  about.acceptedButtons = {"Back"};
  about.buildBody = [](GameObject& root, const NotificationRequest& r) {
    // The request is const, so a copy takes the fixed texts while its other fields, such as the
    // icon, stay as asked for.
    NotificationRequest texts = r;
    texts.title = ABOUT_TITLE;
    texts.message = ABOUT_MESSAGE;
    DialogBody(root, texts, DIALOG_BOX, true);
  };
  service.RegisterTemplate(ABOUT, about);

  NotificationTemplate sticky = dialog;
  sticky.buildBody = [](GameObject& root, const NotificationRequest& r) {
    // Must come before DialogBody, which looks for this component when it decides whether the back
    // key may hide the dialog.
    root.AddComponent<DontHideNotification>();
    DialogBody(root, r, DIALOG_BOX, true);
  };
  service.RegisterTemplate(STICKY_DIALOG, sticky);

  NotificationTemplate rate = dialog;
  rate.acceptedButtons = {"Rate", "Later", "No"};
  service.RegisterTemplate(RATE_PROMPT, rate);

  NotificationTemplate banner;
  banner.buildBody = [](GameObject& root, const NotificationRequest& r) {
    Vec2 canvas = CanvasSize(root);
    // At the foot of the screen, clear of the screens' titles.
    root.transform().SetLocalPosition({0, -canvas.y * 0.5f + 120, 0});
    // At 150 high and centred 120 above the canvas's foot, the box leaves 45 units free below it.
    Image(Node(root, "Box", {0, 0}), {std::min(canvas.x * 0.9f, 1000.0f), 150}, {0.1f, 0.45f, 0.2f, 0.95f});
    UiText& title = Text(Node(root, "Title", {0, 32}), 40, TextAlign::Center, {1, 0.92f, 0.5f, 1});
    title.bold = true;
    // A request without a title gets a default one, while an empty message stays empty.
    title.SetText(r.title.empty() ? "Mission complete" : r.title);
    UiText& message = Text(Node(root, "Message", {0, -28}), 38, TextAlign::Center);
    message.maxWidth = std::min(canvas.x * 0.9f, 1000.0f) - 60;
    message.SetText(r.message);
  };
  service.RegisterTemplate(BANNER, banner);

  NotificationTemplate hint;
  hint.buildBody = [](GameObject& root, const NotificationRequest& r) {
    Vec2 canvas = CanvasSize(root);
    // It takes no touches, but must hide neither a button nor the title: on a wide screen it stands
    // beside the menu's column of buttons (680 wide), else across the top, over the screen's title.
    constexpr float COLUMN_HALF = 340, MARGIN = 20;
    // The free width right of the button column, less a margin at both ends. On a 1920 by 1080
    // canvas it is 580, so the hint stands beside the column: 580 wide, centred at 650, its left
    // edge at 360, which is 20 clear of the column. On a 1080 by 1920 canvas it is 160, so the
    // hint goes across the top, 900 wide.
    float side = canvas.x * 0.5f - COLUMN_HALF - 2 * MARGIN;
    bool beside = canvas.x > canvas.y * 1.2f && side >= 540;
    float width = beside ? std::min(side, 600.0f) : std::min(canvas.x * 0.9f, 900.0f);
    float height = beside ? 200 : 160;
    root.transform().SetLocalPosition(
        beside ? Vec3{canvas.x * 0.5f - MARGIN - width * 0.5f, 0, 0} : Vec3{0, canvas.y * 0.5f - 100, 0});
    Image(Node(root, "Box", {0, 0}), {width, height}, {0.12f, 0.3f, 0.55f, 0.95f});
    UiText& title = Text(Node(root, "Title", {0, height * 0.5f - 40}), 40, TextAlign::Center, {1, 0.92f, 0.5f, 1});
    title.bold = true;
    title.SetText(r.title);
    UiText& message = Text(Node(root, "Message", {0, beside ? -25.0f : -22.0f}), beside ? 30 : 36, TextAlign::Center);
    message.maxWidth = width - 60;
    message.SetText(r.message);
  };
  service.RegisterTemplate(HINT, hint);
}

// A switch row: the whole row flips it; the knob slides between its two rest
// marks.
ButtonToggle& ToggleRow(GameObject& rows, const std::string& name, const std::string& label) {
  GameObject& row = Node(rows, name, {0, 0});
  Image(row, {760, ROW_HEIGHT}, {1, 1, 1, 0.08f});
  row.AddComponent<UiButton>()->size = {760, ROW_HEIGHT};
  UiText& text = Text(Node(row, name + "Label", {-340, 0}), 44, TextAlign::Left);
  text.SetText(label);
  GameObject& track = Node(row, name + "Track", {280, 0});
  Image(track, {130, 60}, {0, 0, 0, 0.45f});
  // Empty objects that only mark where the knob rests. At 35 from the centre, a knob 54 wide
  // reaches 62, inside the track's half width of 65.
  GameObject& on = Node(track, "On", {35, 0});
  GameObject& off = Node(track, "Off", {-35, 0});
  GameObject& knob = Node(track, name + "Knob", {35, 0});
  Image(knob, {54, 54}, {1, 1, 1, 1}, ImageShape::Circle);
  auto* toggle = row.AddComponent<ButtonToggle>();
  toggle->knob = &knob;
  toggle->onPos = &on;
  toggle->offPos = &off;
  // Any screen can follow the switch as "TOGGLE_UPDATED_" + its name; its label dims while off.
  auto* dispatcher = row.AddComponent<ToggleDispatcher>();
  // The name already has the panel's prefix in front, so a listener must include it: prefix "Run"
  // gives "TOGGLE_UPDATED_RunMusicToggle".
  dispatcher->toggleName = name;
  toggle->onValueChanged.Add([dispatcher](bool on) { dispatcher->SendToggle(on); }, dispatcher);
  auto* colour = row.AddComponent<ToggleTextColor>();
  colour->textMesh = &text;
  colour->offColor = DIMMED_LABEL;
  toggle->onValueChanged.Add(colour, &ToggleTextColor::Toggle);
  return *toggle;
}

// A volume row: label with the value, and "-" and "+" buttons; its filter follows the
// sound's switch, and the row dims and stops answering while that sound is off.
ToggleFilter& VolumeRow(GameObject& rows, const std::string& name, const std::string& label, bool music) {
  GameObject& row = Node(rows, name, {0, 0});
  Image(row, {760, ROW_HEIGHT}, {1, 1, 1, 0.08f});
  UiText& text = Text(Node(row, name + "Label", {-340, 0}), 40, TextAlign::Left);
  // Taken as a pointer because the lambdas below are kept by the buttons and run long after this
  // function has returned.
  Engine* engine = &rows.engine();
  // Reads the stored value each time, so the label shows what was saved. `text` refers to a
  // component on the row, not to a local, and the buttons that use it are children of that same
  // row.
  auto refresh = [engine, &text, label, music] {
    PlayerSettings s = PlayerSettings::Load(engine->preferences());
    text.SetText(label + " " + std::to_string(music ? s.musicVolume : s.sfxVolume) + "%");
  };
  auto step = [engine, refresh, music](int steps) {
    // Loaded afresh at each press, so a setting changed elsewhere in the meantime is not
    // overwritten with an old value.
    PlayerSettings s = PlayerSettings::Load(engine->preferences());
    // A reference into `s`, so the assignment below changes the very settings that are then saved
    // and applied.
    int& v = music ? s.musicVolume : s.sfxVolume;
    v = PlayerSettings::StepVolume(v, steps);
    s.Save(engine->preferences());
    s.Apply(*engine);
    // Must follow the save, as it reads the value back from the preferences.
    refresh();
  };
  // Fills in the label once at building; after that only the two buttons change it.
  refresh();
  UiButton& down = ui_parts::Button(row, name + "Down", {170, 0}, {110, ROW_HEIGHT}, "-", GREY, 60);
  down.onClick.Add([step] { step(-1); });
  UiButton& up = ui_parts::Button(row, name + "Up", {310, 0}, {110, ROW_HEIGHT}, "+", GREY, 60);
  up.onClick.Add([step] { step(1); });
  auto* filter = row.AddComponent<ToggleFilter>();
  // The buttons are faded as well as disabled, so a dead button also looks dead. Turning the sound
  // on restores both, and the stored volume is not touched either way.
  auto usable = [&text, &down, &up](bool on) {
    text.color = on ? Color{1, 1, 1, 1} : DIMMED_LABEL;
    for (UiButton* b : {&down, &up}) {
      b->interactable = on;
      b->gameObject().GetComponent<UiImage>()->color.a = on ? 1.0f : 0.4f;
    }
  };
  filter->OnToggleOn.Add([usable] { usable(true); }, filter);
  filter->OnToggleOff.Add([usable] { usable(false); }, filter);
  return *filter;
}

// A switch kept in the player's settings.
void SettingRow(GameObject& rows, const std::string& name, const std::string& label, bool PlayerSettings::*field) {
  // `field` points to a bool member of PlayerSettings, so this one function serves any on/off
  // setting.
  ButtonToggle& toggle = ToggleRow(rows, name, label);
  Engine* engine = &rows.engine();
  toggle.onValueChanged.Add([engine, field](bool value) {
    PlayerSettings s = PlayerSettings::Load(engine->preferences());
    // Nothing is written when the stored value is already the same, as when the switch is set from
    // the preferences while its panel opens.
    if (s.*field == value) return;
    s.*field = value;
    s.Save(engine->preferences());
    s.Apply(*engine);
  });
  // The rows must be a direct child of the object with the interface element. With no parent or no
  // element there, the switch still saves but is not set from the stored value on showing.
  GameObject* panel = rows.parent();
  if (auto* element = panel ? panel->GetComponent<UiElement>() : nullptr) {
    ButtonToggle* t = &toggle;
    element->onShowStarted.Add([engine, t, field] { t->SetIsOn(PlayerSettings::Load(engine->preferences()).*field); },
                               t);
  }
}

}  // namespace

GameObject& ScreenCanvas(Scene& scene, const std::string& name, int sortingOrder) {
  GameObject& o = scene.CreateObject(name);
  ui_parts::OrderedCanvas(o, sortingOrder);
  o.AddComponent<UiScreenCanvas>();
  o.AddComponent<UiGraphicRaycaster>();
  // Each canvas has a service of its own, so the templates are registered again for each one.
  RegisterTemplates(*o.AddComponent<NotificationService>());
  return o;
}

GameObject& Panel(GameObject& canvas, const std::string& elementName, bool withBackdrop) {
  GameObject& o = Node(canvas, elementName, {0, 0});
  auto* element = o.AddComponent<UiElement>();
  // This name is the key for showing the panel later, so a ScreenPanelAction for it must be given
  // exactly the same string.
  element->elementName = elementName;
  element->startHidden = true;
  if (withBackdrop) {
    // Added before the caller's widgets, so that it lies behind them.
    GameObject& back = Node(o, elementName + "Backdrop", {0, 0});
    // Backdrops cover any screen shape: the canvas never exceeds this on either
    // side.
    Image(back, {8000, 8000}, BACKDROP, ImageShape::Rect);
  }
  return o;
}

UiText& Title(GameObject& panel, const std::string& name, const std::string& text, float topShare) {
  GameObject& o = Node(panel, name, {0, 0});
  auto* anchor = o.AddComponent<UiScreenAnchor>();
  // The anchor decides where the title stands, so the node's own position is left at zero; a
  // larger share puts it nearer the top.
  anchor->anchor = {0, topShare};
  UiText& t = Text(o, 96, TextAlign::Center, {1, 0.88f, 0.4f, 1});
  t.bold = true;
  t.SetText(text);
  return t;
}

UiButton& StackButton(GameObject& panel, const std::string& name, const std::string& label, float row, Color color,
                      float anchorY) {
  UiButton& b = ui_parts::Button(panel, name, {0, 0}, {640, ROW_HEIGHT}, label, color, 52);
  auto* anchor = b.gameObject().AddComponent<UiScreenAnchor>();
  anchor->anchor = {0, anchorY};
  // A float, so a caller can leave part of a row as a gap between groups of buttons.
  anchor->stackIndex = row;
  anchor->widthShare = 0.8f;
  // On a canvas 1080 wide, 0.8 would give 864, so the button is held to 680; at 800 wide it is
  // 640. The hint's COLUMN_HALF is half of this cap and must change with it.
  anchor->maxWidth = 680;
  anchor->baseHeight = ROW_HEIGHT;
  anchor->minHeightMm = UiScreenAnchor::TOUCH_TARGET_MM;
  return b;
}

UiButton& BackButton(GameObject& panel, const std::string& name) {
  UiButton& b = ui_parts::Button(panel, name, {0, 0}, {300, ROW_HEIGHT}, "Back", GREY, 48);
  auto* anchor = b.gameObject().AddComponent<UiScreenAnchor>();
  anchor->anchor = {0, -1};
  // Lifts the button's centre off the bottom edge; at its base height of 110 that leaves 45 units
  // below it.
  anchor->offset = {0, 100};
  anchor->baseHeight = ROW_HEIGHT;
  anchor->minHeightMm = UiScreenAnchor::TOUCH_TARGET_MM;
  return b;
}

// The image gives the size and colour and the material the stripes; the animation shifts the
// texture's coordinates, so the band itself stays in place.
GameObject& ScrollingStripes(GameObject& parent, const std::string& name, Vec2 size, Color color) {
  GameObject& band = Node(parent, name, {0, 0});
  Image(band, size, color, ImageShape::Rect);
  band.AddComponent<UiMaterial>()->texture = ui_textures::STRIPES;
  band.AddComponent<BraceUI::AnimateImageUV>();
  return band;
}

// Several handlers are added to the panel's onShowStarted, and the order of adding matters: the
// layout first, then the audio switches, then the other settings.
GameObject& SettingsPanel(GameObject& canvas, const std::string& elementName, const SettingsOptions& o) {
  GameObject& panel = Panel(canvas, elementName);
  // Laid out before the switches are set, so their knobs slide to where the
  // rows really are.
  GameObject* panelObject = &panel;
  panel.GetComponent<UiElement>()->onShowStarted.Add([panelObject] { ApplyLayouts(*panelObject); }, panelObject);
  Title(panel, o.prefix + "SettingsTitle", "Settings", 0.82f);
  // Placed directly under the panel because SettingRow looks for the interface element on the
  // rows' parent.
  GameObject& rows = Node(panel, o.prefix + "SettingsRows", {0, 0});
  auto* anchor = rows.AddComponent<UiScreenAnchor>();
  anchor->anchor = {0, 0.68f};
  auto* stack = rows.AddComponent<UiStackLayout>();
  stack->rowHeight = ROW_HEIGHT;
  stack->columnWidth = 760;
  // Keeps the rows above the back button, whose top is 155 from the bottom edge at its base
  // height.
  stack->bottomMargin = 230;

  // Music and effects go through the audio settings, which keep "BgmStatus" and
  // "SfxStatus".
  auto* audio = panel.AddComponent<AudioButtons>();
  ButtonToggle& music = ToggleRow(rows, o.prefix + "MusicToggle", "Music");
  music.onValueChanged.Add(audio, &AudioButtons::ToggleBgm);
  ButtonToggle& effects = ToggleRow(rows, o.prefix + "SfxToggle", "Effects");
  effects.onValueChanged.Add(audio, &AudioButtons::ToggleSfx);
  auto* sync = panel.AddComponent<AudioButtonsSync>();
  // The sync sets these two switches when the panel shows, so they do not go through SettingRow.
  sync->bgmToggle = &music;
  sync->sfxToggle = &effects;
  panel.GetComponent<UiElement>()->onShowStarted.Add(sync, &AudioButtonsSync::SetAudioButtonStatus);
  // VolumeRow returns its filter, which is hooked to the switch so that the volume row follows it.
  // Rows stack in the order they are made, so both volumes come below both switches.
  music.onValueChanged.Add(&VolumeRow(rows, o.prefix + "MusicVolume", "Music volume", true), &ToggleFilter::OnToggled);
  effects.onValueChanged.Add(&VolumeRow(rows, o.prefix + "SfxVolume", "Effects volume", false),
                             &ToggleFilter::OnToggled);
  SettingRow(rows, o.prefix + "ShakeToggle", "Screen shake", &PlayerSettings::screenShake);
  SettingRow(rows, o.prefix + "ReducedMotionToggle", "Reduced motion", &PlayerSettings::reducedMotion);
  if (o.withTutorial) {
    // On: the tutorial runs at the next start.
    ButtonToggle& tutorial = ToggleRow(rows, o.prefix + "TutorialToggle", "Tutorial");
    Engine* engine = &canvas.engine();
    // Must be the same key under which the tutorial records that it is completed.
    std::string key = std::string(PlayerSettings::MENU_TUTORIAL) + TutorialFlow::COMPLETED_SUFFIX;
    tutorial.onValueChanged.Add([engine, key](bool on) {
      // The key says "completed", the opposite of the switch: on stores 0, off stores 1. A key
      // never written reads as 0, so a new player sees the switch on.
      engine->preferences().SetInt(key, on ? 0 : 1);
      engine->preferences().Save();
    });
    ButtonToggle* t = &tutorial;
    panel.GetComponent<UiElement>()->onShowStarted.Add(
        [engine, t, key] { t->SetIsOn(engine->preferences().GetInt(key, 0) == 0); }, t);
  }
  // Called after the panel's own rows are made, so that the added ones land below them.
  if (o.extraRows) o.extraRows(rows);
  UiButton& back = BackButton(panel, o.backButton);
  // An empty callback is not added, since it could not be called when the button is pressed.
  if (o.onBack) back.onClick.Add(o.onBack);
  return panel;
}

// The element is looked up by name on entering, so the action holds no pointer to the panel and
// may be made before it.
void ScreenPanelAction::OnEnter() { engine().uiElements().Show(elementName); }

void ScreenPanelAction::OnExit() { engine().uiElements().Hide(elementName, true); }

}  // namespace menu_parts
