#pragma once
// The saved game a run continues from: read from its slot in the preference store and checked
// before the level manager is given it, so that a broken save is told apart from a sound one.
// A broken text is kept aside: the preference file holding it is renamed and the slot forgotten,
// so the fresh run's save never overwrites it. A preference file that cannot be read at all is
// moved aside by the store, asked to save at once. keptAs is set only once the file has moved;
// where it could not, the reason says so.

#include <filesystem>
#include <string>

namespace demo {

class DemoLog;

class SavedGame {
public:
    enum class Found { None, Sound, Broken };

    // Looks in the slot; the dialogue database and the level manager must be there (the check is
    // the level manager's own, run in the save service's sandbox: nothing changes).
    static SavedGame Find(int slot, DemoLog& log);

    Found found = Found::None;
    std::string text;
    std::filesystem::path file;    // the preference file
    std::string reason;            // why a broken save cannot be used
    std::filesystem::path keptAs;  // where a broken save was put; empty when it could not move

private:
    void KeepAside(const std::string& key);
};

}  // namespace demo
