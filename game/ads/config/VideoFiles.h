#pragma once
// Downloads of the promotional and mini videos into the data folder. A
// video's name is stored under its key only once its file is whole on disk:
// the reply (at most 50 MB) goes to a temporary file that is flushed and
// renamed; "Download Success" is logged after the rename. A failed or cut-off
// download leaves neither a file nor a stored name.
#include <cstdint>
#include <functional>
#include <string>

namespace eng {
class Engine;
}

namespace game {

// The cache file of a video: the data folder, "/", and the name stored under
// `key` (so the folder itself while no name is stored).
std::string VideoCachePath(eng::Engine& engine, const std::string& key);
// Whether that path is a regular file (the folder itself is not).
bool VideoCached(eng::Engine& engine, const std::string& key);

// Fetches `url` into the data folder as `name` and then stores `name` under
// `key`; `done(true)` once the file is there, `done(false)` on any failure.
// Returns the request's id (0 when none could start; `done` has then run).
std::uint64_t FetchVideo(eng::Engine& engine, const std::string& url, const std::string& name,
                         const std::string& key, std::function<void(bool)> done);

}  // namespace game
