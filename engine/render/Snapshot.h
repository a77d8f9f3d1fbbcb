#pragma once
// Snapshot: the last drawn frame of the screen as a PNG file. Needs a drawing backend; without
// one nothing is drawn, and Save logs a warning and answers false. A backend drawing on demand
// draws the frame it kept when the screen is read, so Save sees the same pixels either way. The file is written whole or
// not at all (a new file, flushed, then renamed over the old one).

#include <filesystem>

namespace engine {

class Snapshot {
public:
    static bool Save(const std::filesystem::path& path);
};

}  // namespace engine
