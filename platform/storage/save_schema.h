// What makes a SQLite file a Pelka save: the application id and schema version stamped in its header,
// the tables its participants keep, and the steps that bring an older save up to this build's version.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

// A table a participant keeps, with the columns it reads and writes.
struct SaveTableShape {
  std::string name;
  std::vector<std::string> columns;
};

class SaveSchema {
 public:
  static constexpr std::int32_t APPLICATION_ID = 0x504c4b41;  // "PLKA"
  // Version 1 is the first layout. Saves written before versions were stamped hold version 1 without a
  // stamp (application id and user_version both 0).
  static constexpr int VERSION = 1;

  enum class Kind { Fresh, Ours, Newer, Foreign };
  struct Verdict {
    Kind kind = Kind::Fresh;
    int version = 0;
    bool stamped = false;  // carries our application id and version
    std::string problem;   // why it is foreign or newer
  };

  // Reads the header and the list of tables; never writes. `known` are the tables of the registered
  // participants: an unstamped file must hold nothing else, and every file must give them their columns.
  static Verdict Classify(sqlite3* db, const std::vector<SaveTableShape>& known);
  // Runs the steps from `verdict.version` to VERSION and stamps the id and the version, in one
  // transaction. Does nothing for a stamped save of this version.
  static bool Upgrade(sqlite3* db, const Verdict& verdict, std::string& problem);
};
