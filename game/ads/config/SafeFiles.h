#pragma once
// Files of the persistent data folder named by downloaded configuration: a
// name is used only when it is a plain file name directly inside the folder,
// and every file is written to a temporary file and then renamed.
#include <string>
#include <string_view>

namespace game {

// Not empty, not "." or "..", no '/', '\\' or NUL, no "..".
bool IsPlainFileName(std::string_view name);

// Writes `bytes` to folder/name through folder/name.part and a rename; false
// (nothing left behind) when the name is not plain or a step fails.
bool WriteFileAtomically(const std::string& folder, const std::string& name, std::string_view bytes);

}  // namespace game
