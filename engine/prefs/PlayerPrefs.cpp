/*
 * Forwards each static call to one PrefStore, which reads its file on first access and keeps
 * values in memory until a save. The numeric and string getters go through Typed, which turns both
 * a missing key and a value of another type into null, so the caller's default covers both.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/PrefStore.h"

namespace engine {
namespace {

// Built on the first call; the constructor enters it in the registry for the quit save. Setting
// the data folder alone does not create it.
detail::PrefStore& store() {
    static detail::PrefStore s("playerprefs.txt", "PlayerPrefs");
    return s;
}

// The result points into the store's map, so the getters copy the value before anything can change
// the entry.
template <class T>
const T* Typed(std::string_view key) {
    const detail::PrefValue* value = store().find(key);
    return value ? std::get_if<T>(value) : nullptr;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { store().set(key, static_cast<std::int32_t>(value)); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const std::int32_t* v = Typed<std::int32_t>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { store().set(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Typed<float>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { store().set(key, std::string(value)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Typed<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return store().find(key) != nullptr; }
void PlayerPrefs::DeleteKey(std::string_view key) { store().erase(key); }
void PlayerPrefs::DeleteAll() { store().clear(); }
bool PlayerPrefs::Save() { return store().save(); }

const std::filesystem::path& PlayerPrefs::dataFolder() { return detail::PrefStore::dataFolder(); }
void PlayerPrefs::setDataFolder(std::filesystem::path folder) { detail::PrefStore::setDataFolder(std::move(folder)); }
std::filesystem::path PlayerPrefs::filePath() { return store().path(); }

}  // namespace engine
