#pragma once
// The engine's preference store: ints, floats and strings by key, kept across runs in one file
// ("playerprefs.txt") in the user's data folder. Values are saved by Save() and when the
// application quits; each save replaces the file atomically. A key holds one type at a time:
// reading it as another type gives the default.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the store to its file now. False when that failed, with an error in the log naming
    // the file or folder and why; a failure like the last one is not logged again.
    static bool Save();

    // The user's data folder, shared with the phone's user defaults (the engine's
    // persistentDataPath). Changing it forgets unsaved values; the next read uses the new folder.
    static const std::filesystem::path& dataFolder();
    static void setDataFolder(std::filesystem::path folder);
    static std::filesystem::path filePath();
};

}  // namespace engine
