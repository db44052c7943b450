// Settings rows that open a web page in the desktop's browser (the privacy
// policy); only http and https addresses are ever opened.
#pragma once

#include <string>

class GameObject;

namespace settings_links {

inline constexpr const char* PRIVACY_URL = "https://example.com/pelka/privacy";

// A row named `name` whose press opens `url` through a HyperlinkDispatcher.
void LinkRow(GameObject& rows, const std::string& name, const std::string& label, const std::string& url);

}  // namespace settings_links
