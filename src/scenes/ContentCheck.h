#pragma once
// Every content file the game reads during play, checked before the first match: a damaged one stops
// the start with a message naming it instead of breaking a match later.
#include <string>
#include <vector>

namespace ContentCheck {

// One message per damaged or missing file (arenas, effects, skin database and display order).
std::vector<std::string> Problems();

}  // namespace ContentCheck
