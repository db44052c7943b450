// The cloud save on the command line: --export-save writes the player's save data to a file and
// --import-save replaces it with a file's, after checking all of it.
#pragma once

#include <filesystem>
#include <string>

namespace save_transfer {

// Both throw BraceUI::SaveDataError (import: nothing changed) or ContentError.
void Export(const std::filesystem::path& contentDir, const std::string& dataDir, const std::filesystem::path& file);
void Import(const std::filesystem::path& contentDir, const std::string& dataDir, const std::filesystem::path& file);

}  // namespace save_transfer
