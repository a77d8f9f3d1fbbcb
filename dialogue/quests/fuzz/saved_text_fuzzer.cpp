// Any saved text is applied or refused: never a crash, a hang or an exception. A refused text
// leaves the state as it was, with an error logged; CheckSaveData gives the same answer as
// ApplySaveData and changes nothing; an accepted text saved again, applied and saved once more
// gives the same text; and no function of the game's environment ever runs.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"

namespace {

using dialogue::DatabaseResetMode;
using dialogue::Lua;
using dialogue::PersistentDataManager;

[[noreturn]] void Fail(const char* what, std::string_view text, std::string_view detail = {}) {
    std::fprintf(stderr, "%s\n-- text:\n%.*s\n-- detail:\n%.*s\n", what, static_cast<int>(text.size()), text.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// A function of the game's environment that a saved text could only reach by running it.
constexpr std::string_view kTripwire =
    "function Tripwire() TripwireRan = true end Variable.Tripwire = nil TripwireRan = nil";

bool TripwireRan() { return Lua::Run("return TripwireRan == true").AsBool(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<dialogue::DialogueDatabase> database = [] {
        engine::Debug::setConsoleEnabled(false);
        engine::Runtime::reset();
        auto loaded = dialogue::DialogueDatabaseFile::Load(std::filesystem::path(DIALOGUE_TEST_DATA_DIR) /
                                                           "fixture_database.json");
        if (!loaded) Fail("The fixture database does not load", DIALOGUE_TEST_DATA_DIR);
        engine::LogCapture quiet;
        auto* manager = dialogue::DialogueManager::Instance();
        manager->GetDatabaseManager()->setDefaultDatabase(loaded.get());
        manager->AddDatabase(loaded.get());
        engine::Runtime::step();
        PersistentDataManager::includeSimStatus = true;
        PersistentDataManager::includeLocationData = true;
        return loaded;
    }();
    (void)database;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture log;
    dialogue::DialogueManager::ResetDatabase(DatabaseResetMode::ReloadAll);
    Lua::Run(kTripwire);
    const std::string before = PersistentDataManager::GetSaveData();
    if (before.empty()) Fail("The fixture's state does not save", text);

    std::string checkError;
    const bool checked = PersistentDataManager::CheckSaveData(text, DatabaseResetMode::ReloadAll, checkError);
    if (TripwireRan()) Fail("The check ran a function of the game", text);
    if (PersistentDataManager::GetSaveData() != before) Fail("The check changed the state", text);

    log.clear();
    const bool applied = PersistentDataManager::ApplySaveData(text);
    if (TripwireRan()) Fail("The saved text ran a function of the game", text);
    if (applied != checked) Fail(applied ? "Applied, yet the check refused it" : "Refused, yet the check took it", text,
                                 checkError);
    if (!applied) {
        if (log.count(engine::LogType::Error) == 0) Fail("Refused with no error", text);
        const std::string after = PersistentDataManager::GetSaveData();
        if (after != before) Fail("Refused, yet the state changed", text, after);
        return 0;
    }
    std::string first, saveError;
    if (!PersistentDataManager::TryGetSaveData(first, saveError)) Fail("Applied, and then the state does not save", text, saveError);
    dialogue::DialogueManager::ResetDatabase(DatabaseResetMode::ReloadAll);
    if (!PersistentDataManager::ApplySaveData(first)) Fail("Our own save is refused", text, first);
    const std::string second = PersistentDataManager::GetSaveData();
    if (second != first) Fail("Saved, applied and saved again, the text differs", first, second);
    return 0;
}
