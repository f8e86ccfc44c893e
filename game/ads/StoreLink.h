#pragma once
// Store pages of the publisher's games: "market://details?id=" followed by an
// application id. An id comes from outside (the web-view plug-in, a
// configuration) and is taken only when it is a package name: letters,
// digits, '.' and '_', not empty, at most 255 characters.
#include <string>
#include <string_view>

namespace eng {
class Engine;
}

namespace game {

bool IsPackageName(std::string_view id);
// Opens the store page of `id` through the link service; a refused id is
// logged ("------ not a package name: ...") and nothing opens.
bool OpenStorePage(eng::Engine& engine, const std::string& id);

}  // namespace game
