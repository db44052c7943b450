/*
 * Lets the player type a rider name, stores it in the preferences and shows it again in the form,
 * on a settings row and in the main menu greeting. Showing the panel sends "Open" to the form's
 * own state machine, which loads the name into the field and then waits for a submission. Enter in
 * the field and the Save button both arrive as that submission; the name is trimmed, stored and
 * answered on the status line before the machine waits again. The settings row and the greeting
 * share only the preference with the form and read it afresh whenever their panel starts to show.
 */
#include "scenes/rider_name_screen.h"

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/storage/preferences.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_screen_anchor.h"
#include "platform/ui/ui_text.h"
#include "scenes/menu_parts.h"
#include "scenes/ui_parts.h"
#include "ui/event_bridges.h"
#include "ui/input_field_forms.h"

namespace rider_name_screen {

namespace {

using namespace menu_parts;
using ui_parts::Image;
using ui_parts::Node;
using ui_parts::Text;

constexpr const char* FORM = "RiderNameForm";
// The machine's one working copy of the name: the load and listen actions write it, and the open
// and save actions read it.
constexpr const char* NAME_VARIABLE = "riderName";
constexpr float ROW_HEIGHT = 110;
constexpr float FIELD_WIDTH = 760;

// Drops spaces at both ends only; inner spaces and other whitespace such as tabs stay. "  Ace Fox
// " has its first non-space at 2 and its last at 8, so 8 - 2 + 1 = 7 characters remain: "Ace Fox".
std::string Trimmed(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  // An all-blank or empty string must leave here, because substr throws when its start is npos.
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The node's own offset stays at zero and the height comes from the screen anchor, so the panel's
// parts are spaced in anchor units: hint 0.46, field 0.3, count 0.16, status 0.03.
GameObject& Anchored(GameObject& parent, const std::string& name, float y) {
  GameObject& o = Node(parent, name, {0, 0});
  o.AddComponent<UiScreenAnchor>()->anchor = {0, y};
  return o;
}

// Keeps the submitted name (blanks around it dropped) and says which status to
// show.
class SaveRiderNameAction : public StateAction {
 public:
  UiInputField* field = nullptr;
  void OnEnter() override {
    std::string name = Trimmed(variables().Get<std::string>(NAME_VARIABLE));
    // A blank submission leaves before the preferences are touched, so the name kept earlier
    // survives. The return also keeps "Saved" from following "Empty".
    if (name.empty()) {
      SendEvent("Empty");
      return;
    }
    engine().preferences().SetString(KEY, name);
    engine().preferences().Save();
    // The field then shows exactly what was stored, without the dropped blanks.
    field->SetText(name);
    SendEvent("Saved");
  }
};

// While the form is open its field has the focus and starts from the name
// kept (loaded into the machine's variable just before); the status line
// starts blank.
class OpenFormAction : public StateAction {
 public:
  UiInputField* field = nullptr;
  ClearText* status = nullptr;
  void OnEnter() override {
    field->SetText(variables().Get<std::string>(NAME_VARIABLE));
    field->focused = true;
    status->Clear();
    Finish();
  }
};

// Runs when the machine starts as well as on each "Close", so the field has no focus until the
// panel is shown.
class CloseFormAction : public StateAction {
 public:
  UiInputField* field = nullptr;
  void OnEnter() override {
    field->focused = false;
    Finish();
  }
};

// Builds the loop Open, Listen, Save, then Saved or Empty, and back to Listen. The machine keeps
// plain pointers to `field` and `status`, so both must live as long as it does.
StateMachineHost& BuildForm(GameObject& panel, UiInputField& field, ClearText& status) {
  GameObject& o = Node(panel, FORM, {0, 0});
  auto* form = o.AddComponent<StateMachineHost>();
  form->fsmName = FORM;
  form->AddState("Closed").AddAction<CloseFormAction>().field = &field;
  FsmState& open = form->AddState("Open");
  // The name kept (none yet: empty) goes into the machine's variable, then into the field.
  auto& load = open.AddAction<LoadStringPrefsAction>();
  load.keyString = KEY;
  load.storeString.BindTo(form->variables(), NAME_VARIABLE);
  load.successEvent = "Loaded";
  auto& opening = open.AddAction<OpenFormAction>();
  opening.field = &field;
  opening.status = &status;
  open.AddTransition("Loaded", "Listen");
  auto& listen = form->AddState("Listen").AddAction<ListenInputField>();
  // Must equal the name given to the InputFieldSubmit in Build, since that is how this state
  // recognises the form's submission.
  listen.inputFieldName = FIELD;
  listen.saveInputField.BindTo(form->variables(), NAME_VARIABLE);
  form->FindState("Listen")->AddTransition(std::string(StateMachineHost::FINISHED), "Save");
  form->AddState("Save").AddAction<SaveRiderNameAction>().field = &field;
  form->FindState("Save")->AddTransition("Saved", "Saved").AddTransition("Empty", "Empty");
  form->AddState("Saved").AddAction<UpdateInputFieldStatus>().message = SAVED;
  form->AddState("Empty").AddAction<UpdateInputFieldStatus>().message = EMPTY;
  // Both outcomes return to Listen, so the player can correct a blank name or change a saved one
  // without reopening the form.
  form->FindState("Saved")->AddTransition(std::string(StateMachineHost::FINISHED), "Listen");
  form->FindState("Empty")->AddTransition(std::string(StateMachineHost::FINISHED), "Listen");
  // Global, so they apply whatever state the form is in: closing while it listens needs no
  // transition of its own, and reopening loads the stored name again instead of keeping unsaved
  // typing.
  form->AddGlobalTransition("Open", "Open");
  form->AddGlobalTransition("Close", "Closed");
  form->SetStartState("Closed");
  return *form;
}

}  // namespace

// `flow` must already have its "Settings" state, because the last line looks it up and uses the
// result unchecked. The back button captures `flow` by reference, so the flow must outlive the
// panel.
void Build(GameObject& canvas, StateMachineHost& flow) {
  GameObject& panel = Panel(canvas, PANEL);
  Title(panel, "RiderNameTitle", "Rider name", 0.78f);

  // A floating label over the field, up only while something is typed.
  GameObject& hint = Anchored(panel, "RiderNameHint", 0.46f);
  Text(hint, 38, TextAlign::Center, {0.7f, 0.85f, 1, 1}).SetText("Your rider's name");
  auto* hintFollower = hint.AddComponent<InputFieldHint>();
  hintFollower->hideAtStart = true;

  GameObject& fieldObject = Anchored(panel, "RiderNameField", 0.3f);
  auto* field = fieldObject.AddComponent<UiInputField>();
  field->characterLimit = NAME_LIMIT;
  field->placeholder = "Type a name";
  field->size = {FIELD_WIDTH, ROW_HEIGHT};
  // Pressing the field gives it the focus (it has it already while the form is
  // open; a second field would take it away).
  auto* press = fieldObject.AddComponent<UiButton>();
  press->size = field->size;
  press->onClick.Add([field] { field->focused = true; });

  GameObject& countObject = Anchored(panel, "RiderNameCount", 0.16f);
  auto* count = countObject.AddComponent<InputFieldCount>();
  count->inputField = field;
  count->textMesh = &Text(countObject, 36, TextAlign::Center);
  // Gives the count its text before the first value change: "0/14" with the present limit.
  count->textMesh->SetText("0/" + std::to_string(NAME_LIMIT));

  GameObject& statusObject = Anchored(panel, "RiderNameStatus", 0.03f);
  auto* status = statusObject.AddComponent<InputFieldStatus>();
  status->statusField = &Text(statusObject, 42, TextAlign::Center, {0.6f, 1, 0.7f, 1});
  auto* clear = statusObject.AddComponent<ClearText>();
  clear->textMesh = status->statusField;

  field->onValueChanged.Add(count, &InputFieldCount::OnInputFieldValueChanged);
  field->onValueChanged.Add(hintFollower, &InputFieldHint::OnInputFieldValueChanged);
  auto* submit = fieldObject.AddComponent<InputFieldSubmit>();
  submit->name = FIELD;
  submit->inputField = field;
  // The text handed over by the event is ignored; the submit component works from its own field
  // pointer, which lets the Save button call the same method.
  field->onSubmit.Add([submit](const std::string&) { submit->Submit(); });
  StackButton(panel, "RiderNameSaveButton", "Save", 0, GREEN, -0.2f).onClick.Add(submit, &InputFieldSubmit::Submit);
  BackButton(panel, "RiderNameBackButton").onClick.Add([&flow] { flow.SendEvent("Back"); });

  // The menu flow opens and closes the form through its own machine.
  StateMachineHost& form = BuildForm(panel, *field, *clear);
  auto* opener = panel.AddComponent<FsmEventDispatcher>();
  opener->target = &form;
  auto* element = panel.GetComponent<UiElement>();
  // Opening at the start of the show has the field filled while the panel is still appearing;
  // closing waits until the hide has finished.
  element->onShowStarted.Add([opener] { opener->SendEvent("Open"); }, opener);
  element->onHideFinished.Add([opener] { opener->SendEvent("Close"); }, opener);

  FsmState& state = flow.AddState(STATE);
  state.AddAction<ScreenPanelAction>(PANEL);
  state.AddTransition("Back", "Settings");
  // STATE serves as both event and state name: the settings row sends "RiderName", which leads
  // from "Settings" to the state of that name.
  flow.FindState("Settings")->AddTransition(STATE, STATE);
}

void AddSettingsRow(GameObject& rows, StateMachineHost& flow) {
  GameObject& row = Node(rows, "RiderNameButton", {0, 0});
  Image(row, {FIELD_WIDTH, ROW_HEIGHT}, {1, 1, 1, 0.08f});
  auto* button = row.AddComponent<UiButton>();
  button->size = {FIELD_WIDTH, ROW_HEIGHT};
  button->onClick.Add([&flow] { flow.SendEvent(STATE); });
  // Label and value start 340 to either side of the middle of a 760-wide row, which leaves 40
  // inside each edge.
  UiText& label = Text(Node(row, "RiderNameButtonLabel", {-340, 0}), 44, TextAlign::Left);
  label.SetText("Rider name");
  // The name kept, at the row's end (blank while there is none); the label is shortened beside it
  // so that a name at the limit fits.
  GameObject& value = Node(row, "RiderNameButtonValue", {340, 0});
  auto* name = value.AddComponent<NewLineAdapter>();
  name->textMesh = &Text(value, 40, TextAlign::Right, {0.7f, 0.85f, 1, 1});
  GameObject* panel = rows.parent();
  auto* element = panel ? panel->GetComponent<UiElement>() : nullptr;
  // Without a UiElement on the parent of `rows` nothing announces a show: the row still opens the
  // form, but keeps its full label and never displays the name.
  if (!element) return;
  Engine* engine = &rows.engine();
  UiText* shown = &label;
  // Reading at each show, not once here, lets a name just saved in the form appear on return to
  // the settings. The lambda outlives this function, so it captures pointers by value.
  element->onShowStarted.Add(
      [engine, shown, name] {
        std::string kept = engine->preferences().GetString(KEY);
        shown->SetText(kept.empty() ? "Rider name" : "Rider");
        name->Adapt(kept);
      },
      name);
}

void AddGreeting(GameObject& mainMenuPanel) {
  GameObject& o = Anchored(mainMenuPanel, "MainMenuGreeting", 0.5f);
  UiText* greeting = &Text(o, 48, TextAlign::Center, {0.7f, 0.85f, 1, 1});
  auto* element = mainMenuPanel.GetComponent<UiElement>();
  if (!element) return;
  Engine* engine = &mainMenuPanel.engine();
  element->onShowStarted.Add(
      [engine, greeting] {
        std::string name = engine->preferences().GetString(KEY);
        // With "Ace" kept this reads "Ride on, Ace!"; setting an empty text otherwise avoids a
        // greeting with a gap in it.
        greeting->SetText(name.empty() ? std::string() : "Ride on, " + name + "!");
      },
      greeting);
}

}  // namespace rider_name_screen
