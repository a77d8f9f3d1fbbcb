#pragma once
// The mechanism behind the preference store and the phone's user defaults: typed values by key,
// kept in memory and persisted in one file in the user's data folder. Internal to engine/prefs.
//
// The file is read on first use. A missing file is an empty store. A file that cannot be read is
// reported once (an error in the log), the store starts empty, and the file is left as it is until
// the next save, which first moves it aside to the first free "<file>.unreadable",
// "<file>.unreadable-2", ... so that nothing is lost.
// Saving writes a new file next to the old one, flushes it to the disk, then renames it over the
// old one: a crash at any point leaves either the old file or the new one, never a mix. A save
// that fails is reported once (an error naming the file or folder and why); the same failure
// again is not logged until a save succeeds.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine::detail {

using PrefValue = std::variant<std::int32_t, float, std::string, std::int64_t, double, bool>;

class PrefStore {
public:
    // `fileName` inside the data folder; `owner` names the store in log messages.
    PrefStore(std::string fileName, std::string owner);

    const PrefValue* find(std::string_view key);
    void set(std::string_view key, PrefValue value);
    void erase(std::string_view key);
    void clear();
    // Writes the file when something changed since the last save, or when the file on disk could
    // not be read (it is kept aside first). False when it failed (see above for the log).
    bool save();
    bool dirty() const noexcept { return dirty_; }

    std::filesystem::path path() const;
    // Forgets the values in memory without saving; the next use reads the file again.
    void unload();

    // The folder both stores live in (a setting; the stand-in's reset restores the default).
    static const std::filesystem::path& dataFolder();
    static void setDataFolder(std::filesystem::path folder);
    static std::filesystem::path defaultDataFolder();

    // Tests: runs between writing the new file and renaming it over the old one. Throwing there
    // leaves things as a crash at that moment would.
    using RenameHook = std::function<void(const std::filesystem::path& written)>;
    static void setBeforeRenameHook(RenameHook hook);

private:
    void load();
    bool write(const std::filesystem::path& target);
    // Logs `why` unless it is the failure already reported; answers false.
    bool Failed(const std::string& why);

    std::string fileName_;
    std::string owner_;
    std::map<std::string, PrefValue, std::less<>> values_;
    bool loaded_ = false;
    bool dirty_ = false;
    bool unreadable_ = false;  // the file on disk could not be read and is kept as it is
    std::string reported_;     // the failure last logged, until a save succeeds
};

// Registers the stores' reset and the save at quit with the main loop; idempotent.
void EnsurePrefsHooks();

}  // namespace engine::detail
