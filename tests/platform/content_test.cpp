/*
 * Parses JSON from strings and files, then checks the typed reads of its nodes and the text and
 * JSON pointer of the errors. Many tests read one shared document that holds good and bad values
 * side by side, parsed afresh on each call so that no test depends on another. Failing reads are
 * run through a helper that turns the thrown error into its message, which lets them be compared
 * as plain strings. The last tests turn to hostile text and to paths that are not regular files.
 */
#include "platform/core/content.h"

#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/platform/scoped_temp_dir.h"

namespace {

const char* PELKA = R"({
  "pelka": {"defaultSpeed": 8.5, "jumpStrength": "high", "lives": 3, "half": 2.5, "whole": 4.0,
            "flag": true, "maybe": null, "a/b~c": 1},
  "tricks": [{"points": 10}, {"points": 20}, {"name": "flip"}],
  "colours": {"sky": "#3366ccff", "sun": "#FFAA00", "fog": [0.5, 0.5, 0.5], "bad": "#12345",
              "hexless": "#zz0000", "over": [1.5, 0, 0]},
  "vectors": {"two": [1, 2], "three": [1, 2, 3], "named": {"x": 4, "y": 5}, "one": [1]}
})";

// The file object is a temporary that is gone when this returns, so the node must keep the parsed
// document alive by itself.
ContentNode Root() { return ContentFile::Parse(PELKA, "content/pelka.json").Root(); }

// Only ContentError is caught; another exception type passes through and fails the test. A read
// that succeeds gives "no error", which matches none of the expected messages.
std::string ErrorOf(const std::function<void()>& read) {
  try {
    read();
  } catch (const ContentError& error) {
    return error.what();
  }
  return "no error";
}

TEST(Content, ReadsTypedValues) {
  ContentNode root = Root();
  ContentNode pelka = root["pelka"];
  EXPECT_EQ(pelka["defaultSpeed"].Get<float>(), 8.5f);
  EXPECT_EQ(pelka["lives"].Get<int>(), 3);
  EXPECT_EQ(pelka["lives"].Get<float>(), 3.0f);
  EXPECT_EQ(pelka["whole"].Get<int>(), 4);  // an integral number written with a point is fine
  EXPECT_TRUE(pelka["flag"].Get<bool>());
  EXPECT_EQ(pelka["jumpStrength"].Get<std::string>(), "high");
  EXPECT_EQ(pelka.GetOr("absent", 1.25f), 1.25f);
  // A null member counts as absent for GetOr and Optional, yet Has reports it as present, and a
  // plain Get of it is an error.
  EXPECT_EQ(pelka.GetOr("maybe", 7), 7);
  EXPECT_EQ(pelka.GetOr("lives", 7), 3);
  EXPECT_EQ(pelka.GetOr("absent", "fallback"), "fallback");
  EXPECT_FALSE(pelka.Optional("maybe").has_value());
  EXPECT_TRUE(pelka.Has("maybe"));
  // JSON Pointer writes "~" as "~0" and "/" as "~1", so a slash inside a key can't be taken for a
  // step in the path.
  EXPECT_EQ(pelka["a/b~c"].Path(), "/pelka/a~1b~0c");
}

TEST(Content, ErrorsNameFileAndPointer) {
  ContentNode root = Root();
  struct Case {
    const char* what;
    std::function<void()> read;
    std::string message;
  };
  // A message is the file, the pointer and the problem, joined by colons; at the root the pointer
  // is empty and its part drops out. Indexing past the end and taking a member of a number fail in
  // the subscript itself, with no Get. GetOr falls back only for an absent or null value, so a
  // wrong type is still an error.
  const Case cases[] = {
      {"missing field", [&] { root["pelka"]["speed"].Get<float>(); },
       "content/pelka.json: /pelka/speed: missing field"},
      {"wrong type", [&] { root["pelka"]["jumpStrength"].Get<float>(); },
       "content/pelka.json: /pelka/jumpStrength: expected number, got string"},
      {"not integral", [&] { root["pelka"]["half"].Get<int>(); },
       "content/pelka.json: /pelka/half: expected integer, got 2.5"},
      {"bool from number", [&] { root["pelka"]["lives"].Get<bool>(); },
       "content/pelka.json: /pelka/lives: expected boolean, got number"},
      {"null is not a value", [&] { root["pelka"]["maybe"].Get<int>(); },
       "content/pelka.json: /pelka/maybe: expected integer, got null"},
      {"member of non-object", [&] { root["pelka"]["lives"]["x"]; },
       "content/pelka.json: /pelka/lives: expected object, got number"},
      {"array index in path", [&] { root["tricks"].AsArray()[2]["points"].Get<int>(); },
       "content/pelka.json: /tricks/2/points: missing field"},
      {"index past the end", [&] { root["tricks"][5]; }, "content/pelka.json: /tricks/5: missing element"},
      {"optional still checks type", [&] { root["pelka"].GetOr("jumpStrength", 1); },
       "content/pelka.json: /pelka/jumpStrength: expected integer, got string"},
      {"array of an object", [&] { root["pelka"].AsArray(); },
       "content/pelka.json: /pelka: expected array, got object"},
      {"at the root", [&] { root.AsArray(); }, "content/pelka.json: expected array, got object"},
      {"caller check", [&] { root["pelka"]["lives"].Fail("must be at least 5"); },
       "content/pelka.json: /pelka/lives: must be at least 5"},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.read), c.message) << c.what;
}

TEST(Content, IntegersOutOfRangeAreErrors) {
  // 3000000000 is above the largest 32-bit int, 2147483647, but fits in 64 bits. 1e300 fits a
  // double but not a float, which ends near 3.4e38.
  ContentNode root = ContentFile::Parse(R"({"big": 3000000000, "huge": 1e300})", "t.json").Root();
  EXPECT_EQ(root["big"].Get<std::int64_t>(), 3000000000LL);
  EXPECT_EQ(ErrorOf([&] { root["big"].Get<int>(); }), "t.json: /big: integer out of range");
  EXPECT_EQ(ErrorOf([&] { root["huge"].Get<float>(); }), "t.json: /huge: number out of range");
}

TEST(Content, SyntaxErrorsGiveLineAndColumn) {
  const char* text = "{\n  \"a\": 1,\n  \"b\": tru\n}\n";
  std::string message = ErrorOf([&] { ContentFile::Parse(text, "content/bad.json"); });
  // Searching backwards from position 0 matches only at the very start, so this is a prefix test.
  // The column number is left out of the comparison.
  EXPECT_EQ(message.rfind("content/bad.json: /b: line 3, column ", 0), 0u) << message;
  EXPECT_NE(message.find("syntax error"), std::string::npos) << message;
  // The parser library starts its own messages with this tag, which must not reach the reader of
  // the error.
  EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;

  // Empty text has no element to point at, so the message goes from the file straight to the
  // position.
  std::string empty = ErrorOf([] { ContentFile::Parse("", "content/empty.json"); });
  EXPECT_EQ(empty.rfind("content/empty.json: line 1, column 1: ", 0), 0u) << empty;
}

TEST(Content, ColoursAndVectors) {
  ContentNode colours = Root()["colours"];
  // Each pair of hex digits is divided by 255, so 33 is 51 / 255 = 0.2. Without a fourth
  // component, as in "sun" and "fog", alpha is 1.
  EXPECT_EQ(colours["sky"].AsColor(), Color(0x33 / 255.0f, 0x66 / 255.0f, 0xcc / 255.0f, 1.0f));
  EXPECT_EQ(colours["sun"].AsColor(), Color(1.0f, 0xaa / 255.0f, 0.0f, 1.0f));
  EXPECT_EQ(colours["fog"].AsColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(ErrorOf([&] { colours["bad"].AsColor(); }),
            "content/pelka.json: /colours/bad: expected colour \"#rrggbb\" or \"#rrggbbaa\", got \"#12345\"");
  EXPECT_NE(ErrorOf([&] { colours["hexless"].AsColor(); }).find("/colours/hexless: expected colour"),
            std::string::npos);
  // The pointer goes down to the component at fault, index 0 with its 1.5, and not just to the
  // colour.
  EXPECT_EQ(ErrorOf([&] { colours["over"].AsColor(); }),
            "content/pelka.json: /colours/over/0: colour component out of range 0..1");

  ContentNode vectors = Root()["vectors"];
  EXPECT_EQ(vectors["two"].AsVec2(), Vec2(1, 2));
  EXPECT_EQ(vectors["named"].AsVec2(), Vec2(4, 5));
  EXPECT_EQ(vectors["three"].AsVec3(), Vec3(1, 2, 3));
  // Two numbers are enough for a Vec3, with z set to 0, but a Vec2 refuses a third number instead
  // of dropping it.
  EXPECT_EQ(vectors["two"].AsVec3(), Vec3(1, 2, 0));
  EXPECT_EQ(vectors["named"].AsVec3(), Vec3(4, 5, 0));
  EXPECT_EQ(ErrorOf([&] { vectors["three"].AsVec2(); }),
            "content/pelka.json: /vectors/three: expected 2 numbers, got 3");
  EXPECT_EQ(ErrorOf([&] { vectors["one"].AsVec3(); }),
            "content/pelka.json: /vectors/one: expected 2 or 3 numbers, got 1");
}

TEST(Content, ObjectsKeepTheFilesOrder) {
  // The keys are not in alphabetical order, the order in which a default nlohmann::json object
  // would give them back.
  ContentNode root = ContentFile::Parse(R"({"zeta": 1, "alpha": 2, "mid": 3})", "t.json").Root();
  std::vector<std::string> keys;
  for (const auto& [key, node] : root.AsObject()) keys.push_back(key + "@" + node.Path());
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta@/zeta", "alpha@/alpha", "mid@/mid"}));
}

TEST(Content, LoadsFilesAndNodesOutliveTheirFileObject) {
  ScopedTempDir dir;
  ScopedTempDir::WriteBytes(dir / "tuning.json", R"({"speed": 3})");
  ContentNode speed = ContentFile::Load(dir / "tuning.json").Root()["speed"];
  EXPECT_EQ(speed.Get<int>(), 3);
  EXPECT_EQ(speed.File(), (dir / "tuning.json").generic_string());

  std::string missing = ErrorOf([&] { ContentFile::Load(dir / "nope.json"); });
  EXPECT_EQ(missing.rfind((dir / "nope.json").generic_string() + ": cannot open file", 0), 0u) << missing;
}

// What nlohmann's parser crashes on, lets through or throws unnamed: each becomes an error at its place.
TEST(Content, HostileTextIsRefusedAtItsPlace) {
  struct Case {
    const char* what;
    std::string text;
    std::string path;
    std::string problem;  // part of the problem
  };
  // The brackets balance, so the text is valid JSON and its depth is the only thing to refuse.
  const std::string deep = "{\"a\": " + std::string(50000, '[') + std::string(50000, ']') + "}";
  std::string deepPath = "/a";
  // The object is level 1 and the array at "/a" level 2, so 63 more steps lead to level 65, the
  // first past the limit.
  for (int i = 0; i < 63; ++i) deepPath += "/0";
  // 1e400 is beyond the largest double, about 1.8e308. After the trailing comma the error points
  // to index 2, where the next element should start. The last text is a single byte over the size
  // limit.
  const Case cases[] = {
      {"nesting past the limit", deep, deepPath, "nested deeper than 64 levels"},
      {"a duplicate key", R"({"a": {"b": 1, "c": 2, "b": 3}})", "/a/b", "duplicate key"},
      {"a duplicate key at the root", R"({"b": 1, "b": 1})", "/b", "duplicate key"},
      {"a number beyond a double", R"({"a": [1, 1e400]})", "/a/1", "number out of range"},
      {"a negative one", R"({"a": {"b": -1e400}})", "/a/b", "number out of range"},
      {"a syntax error in an array", R"({"a": [1, 2,]})", "/a/2", "syntax error"},
      {"a long bad token", "{\"a\": \"" + std::string(100000, 'x'), "/a", "..."},
      {"too large", std::string(ContentFile::MAX_FILE_BYTES + 1, ' '), "", "file larger than 1024 KiB"},
  };
  for (const Case& c : cases) {
    try {
      ContentFile::Parse(c.text, "t.json");
      ADD_FAILURE() << "accepted " << c.what;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.Path(), c.path) << c.what << ": " << e.what();
      EXPECT_NE(e.Problem().find(c.problem), std::string::npos) << c.what << ": " << e.what();
      // The bad token is 100000 characters long, so the problem must quote a shortened form of it
      // and not the whole.
      EXPECT_LT(e.Problem().size(), 300u) << c.what;
    }
  }
  // Exactly at the limit: 64 arrays with no object around them.
  ContentNode shallow = ContentFile::Parse(std::string(64, '[') + std::string(64, ']'), "t.json").Root();
  EXPECT_TRUE(shallow.IsArray()) << "64 levels are fine";
}

TEST(Content, OnlyRegularFilesAreRead) {
  ScopedTempDir dir;
  std::filesystem::create_directory(dir / "folder.json");
  // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero has no end, so
  // the kind of file has to be checked before it is opened and read.
  ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  const std::pair<std::filesystem::path, const char*> cases[] = {
      {dir / "folder.json", "not a regular file (a directory)"},
      {dir / "fifo.json", "not a regular file (a FIFO)"},
      {"/dev/zero", "not a regular file (a character device)"},
  };
  for (const auto& [path, message] : cases)
    EXPECT_EQ(ErrorOf([&] { ContentFile::Load(path); }), path.generic_string() + ": " + message);
}

}  // namespace
