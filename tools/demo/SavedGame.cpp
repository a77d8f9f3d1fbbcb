#include "tools/demo/SavedGame.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "dialogue/core/tools/Tools.h"
#include "dialogue/quests/GameSaver.h"
#include "dialogue/quests/LevelManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/core/Object.h"
#include "tools/demo/DemoLog.h"

namespace demo {

namespace {

// The first name beside `file` that no file holds yet, so nothing kept aside is overwritten.
std::filesystem::path FreeName(const std::filesystem::path& file, const std::string& suffix) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file;
        candidate += n == 1 ? suffix : suffix + "-" + std::to_string(n);
        if (!std::filesystem::exists(candidate, ec)) return candidate;
    }
}

// A parse error comes as a heading and a line per thing the parser looked for at the place; the
// log keeps the first of them, so that each event stays one line.
std::string OneLine(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        if (end > from) lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    if (lines.empty()) return text;
    std::string line = lines[0];
    if (lines.size() > 1) line += " " + lines[1];
    if (lines.size() > 2) line += " (and " + std::to_string(lines.size() - 2) + " more)";
    return line;
}

}  // namespace

SavedGame SavedGame::Find(int slot, DemoLog& log) {
    SavedGame save;
    save.file = engine::PlayerPrefs::filePath();
    const std::string key = std::string(dialogue::GameSaver::DefaultKeyBase) + std::to_string(slot);
    std::vector<std::string> problems;
    log.CaptureErrors(&problems);
    const bool has = engine::PlayerPrefs::HasKey(key);
    if (!problems.empty()) {
        // The store could not read its file; it starts empty and moves the file aside when it
        // saves: asked to now, so the log says where the file went only once it is there.
        save.found = Found::Broken;
        save.reason = problems.front();
        const std::filesystem::path aside = FreeName(save.file, ".unreadable");
        problems.clear();
        std::error_code ec;
        if (engine::PlayerPrefs::Save() && std::filesystem::exists(aside, ec))
            save.keptAs = aside;
        else
            save.reason += "; it could not be moved aside (" + (problems.empty() ? std::string("the store kept it") : problems.front()) + ")";
        log.CaptureErrors(nullptr);
        return save;
    }
    if (has) {
        save.text = engine::PlayerPrefs::GetString(key);
        std::string error;
        std::string level;
        const dialogue::LevelManager* levels = engine::Object::FindObjectOfType<dialogue::LevelManager>();
        if (dialogue::Tools::IsBlank(save.text)) {
            save.reason = "the slot " + key + " is empty";
        } else if (!levels) {
            save.reason = "the game has no level manager to load the save in " + key;
        } else if (!levels->CheckSavedGame(save.text, level, error)) {
            // The same checks the load makes, in the sandbox: the live state is not touched.
            save.reason = "the save in " + key + " cannot be used: " + OneLine(error);
        }
        if (!problems.empty() && save.reason.empty()) save.reason = problems.front();
        save.found = save.reason.empty() ? Found::Sound : Found::Broken;
        if (save.found == Found::Broken) save.KeepAside(key);
    }
    log.CaptureErrors(nullptr);
    return save;
}

void SavedGame::KeepAside(const std::string& key) {
    keptAs = FreeName(file, ".broken");
    std::error_code ec;
    std::filesystem::rename(file, keptAs, ec);
    if (ec) {
        // Left in place and unchanged: nothing may be written over it.
        reason += "; it could not be moved aside (" + ec.message() + ")";
        keptAs.clear();
        return;
    }
    engine::PlayerPrefs::DeleteKey(key);
}

}  // namespace demo
