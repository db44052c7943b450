/*
 * Proves that the shipped content loads and that small wrong edits to it are refused with the JSON
 * path of the mistake. Most cases replace one piece of text in a shipped file and read that file
 * alone, through the same reader list that GameContent offers. The trigger check needs two files,
 * as a segment refers to a trick by name. Because the edits match literal text, changing the
 * shipped files can mean changing the rows here too.
 */
#include "scenes/game_content.h"

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/content.h"
#include "tests/platform/content_edits.h"
#include "tests/platform/scoped_temp_dir.h"

namespace {

namespace fs = std::filesystem;
const fs::path CONTENT = fs::path(PELKA_SOURCE_DIR) / "content";

// Reads the one file `name` of `dir` the way GameContent::Load does.
auto ReadOne(const std::string& name) {
  // The name is captured by value because the returned function outlives this call. A name that
  // matches no reader reads nothing and raises no error, so spell it exactly.
  return [name](const fs::path& dir) {
    GameContent content;
    for (const GameContent::FileReader& file : GameContent::Files())
      if (file.name == name) file.read(content, ContentFile::Load(dir / name));
  };
}

TEST(GameContentTest, TheShippedContentLoads) { EXPECT_NO_THROW(GameContent::Load(CONTENT)); }

// A segment trigger may only name an environment trick that tricks.json holds.
TEST(GameContentTest, ATriggersTrickMustBeAnEnvironmentTrick) {
  // Both files are read into one GameContent, so the trigger names can be checked against the
  // tricks. Only segments.json comes from the edited directory; the tricks stay as shipped.
  auto withShippedTricks = [](const fs::path& dir) {
    GameContent content;
    for (const GameContent::FileReader& file : GameContent::Files()) {
      // Going through string_view compares the characters, even if the name is a plain char
      // pointer.
      if (std::string_view(file.name) == "tricks.json") file.read(content, ContentFile::Load(CONTENT / file.name));
      if (std::string_view(file.name) == "segments.json") file.read(content, ContentFile::Load(dir / file.name));
    }
  };
  // A row holds the text to find, its replacement and the path where the error must be reported.
  // The first edit names a trick that does not exist, the second one that is no environment trick.
  ExpectEditsRefused(CONTENT, "segments.json",
                     {
                         {R"("trick": "Ramp Leap")", R"("trick": "Ramp Lep")", "/templates/4/triggers/0/trick"},
                         {R"("trick": "Ramp Leap")", R"("trick": "Selfie")", "/templates/4/triggers/0/trick"},
                     },
                     withShippedTricks);
  // The unedited name does resolve, so the refusals above are due to the edits. The temporary
  // content lives until the end of this statement, long enough to read the score.
  EXPECT_EQ(GameContent::Load(CONTENT).FindEnvironmentTrick("Ramp Leap")->score, 300);
}

// Misspelt keys, duplicate keys, unknown names and absurd numbers, in every file.
TEST(GameContentTest, WrongButWellFormedContentIsRefusedAtItsPath) {
  // The duplicate key needs its own row because a JSON object built in the usual way silently
  // keeps a single value. 1e400 is beyond the range of a double, about 1.8e308, and must still be
  // reported at its key.
  ExpectEditsRefused(CONTENT, "pelka.json",
                     {
                         {R"("defaultSpeed": 12)", R"("defaultSped": 12)", "/pelka/defaultSped"},
                         {R"("defaultSpeed": 12)", R"("defaultSpeed": -12)", "/pelka/defaultSpeed"},
                         {R"("defaultSpeed": 12)", R"("defaultSpeed": 12, "defaultSpeed": 13)", "/pelka/defaultSpeed"},
                         {R"("gravity": -30)", R"("gravity": 1.8e19)", "/physics/gravity"},
                         {R"("jumpStrength": 14.5)", R"("jumpStrength": 1e400)", "/pelka/jumpStrength"},
                         {R"("timer": {)", R"("timers": {)", "/timers"},
                     },
                     ReadOne("pelka.json"));
  // 1e30 is a number a float can hold, so it takes an upper limit on the time, not just a parse
  // check, to refuse it.
  ExpectEditsRefused(CONTENT, "tricks.json",
                     {
                         {R"("score": 150)", R"("scroe": 150)", "/tricks/0/scroe"},
                         {R"("score": 150)", R"("score": -150)", "/tricks/0/score"},
                         {R"("time": 0.42)", R"("time": 1e30)", "/tricks/0/time"},
                     },
                     ReadOne("tricks.json"));
  // The limit of 500000 and the x of 6000.0 have the right type and sign; only their size is
  // wrong.
  ExpectEditsRefused(CONTENT, "segments.json",
                     {
                         {R"("type": "Coin")", R"("type": "Coni")", "/templates/0/elements/0/type"},
                         {R"("event": "GapJump")", R"("event": "GapJumps")", "/templates/4/triggers/0/event"},
                         {R"("scenery": "Forest")", R"("scenery": "Forrest")", "/templates/10/scenery"},
                         {R"("elements": [)", R"("elemnts": [)", "/templates/0/elemnts"},
                         {R"("segmentCountLimit": 5)", R"("segmentCountLimit": 500000)", "/segmentCountLimit"},
                         {R"("x": 6.0)", R"("x": 6000.0)", "/templates/0/elements/0/x"},
                         {R"("name": "Forest")", R"("name": "Flat")", "/templates/10/name"},
                     },
                     ReadOne("segments.json"));
  // The comma in the searched text matters: without it, "value": 1 would also match the start of
  // "value": 10.
  ExpectEditsRefused(CONTENT, "track_life.json",
                     {
                         {R"("value": 1,)", R"("vaule": 1,)", "/coin/vaule"},
                         {R"("value": 10,)", R"("value": 1000000000,)", "/coinBag/value"},
                         {R"("radarRadius": 6)", R"("radarRadius": 6e30)", "/radarRadius"},
                     },
                     ReadOne("track_life.json"));
  ExpectEditsRefused(CONTENT, "sky.json",
                     {
                         {R"("radius": 18.85)", R"("radus": 18.85)", "/orbit/radus"},
                         {R"("Dawn": [-18.59)", R"("Dwan": [-18.59)", "/timePoints/Dwan"},
                         {R"("scale": 0.32)", R"("scale": -0.32)", "/view/scale"},
                     },
                     ReadOne("sky.json"));
  // maxSpeed is a valid key for powerup 2, where only its size is refused, but not for powerup 1.
  // The allowed keys therefore depend on the entry.
  ExpectEditsRefused(CONTENT, "powerups.json",
                     {
                         {R"("spacing": 46)", R"("spacng": 46)", "/timers/spacng"},
                         {R"("hoverValue": 2.5)", R"("hoverValue": 2.5, "maxSpeed": 15)", "/powerups/1/maxSpeed"},
                         {R"("maxSpeed": 15)", R"("maxSpeed": 1.8e19)", "/powerups/2/maxSpeed"},
                     },
                     ReadOne("powerups.json"));
  ExpectEditsRefused(CONTENT, "world_variables.json",
                     {
                         {R"("start": 0)", R"("strat": 0)", "/variables/0/strat"},
                         {R"("variables": [)", R"("variable": [)", "/variable"},
                     },
                     ReadOne("world_variables.json"));
  ExpectEditsRefused(
      CONTENT, "missions.json",
      {
          {R"("coinReward": )", R"("coinReward": 1, "coinReward": )", "/levels/0/missionsThisLevel/0/coinReward"},
      },
      ReadOne("missions.json"));
}

// Every element of a segment is laid, and later checked, each frame it is out: the count is capped.
TEST(GameContentTest, ASegmentOfThousandsOfElementsIsRefused) {
  ScopedTempDir dir;
  auto segments = nlohmann::ordered_json::parse(ScopedTempDir::ReadBytes(CONTENT / "segments.json"));
  // A reference into the document, so the pushes below change what is dumped.
  nlohmann::ordered_json& elements = segments["templates"][0]["elements"];
  while (elements.size() < 10007) elements.push_back(elements[0]);
  ScopedTempDir::WriteBytes(dir / "segments.json", segments.dump());
  // Caught by hand because both the path and the wording are checked. Copies of an element that is
  // already valid leave the count, 10007 against a limit of 64, as the only thing to refuse.
  try {
    ReadOne("segments.json")(dir.Path());
    ADD_FAILURE() << "accepted";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.Path(), "/templates/0/elements") << e.what();
    EXPECT_NE(e.Problem().find("more than 64"), std::string::npos) << e.what();
  }
}

}  // namespace
