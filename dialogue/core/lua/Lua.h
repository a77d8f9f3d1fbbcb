#pragma once
// The dialogue engine's one Lua environment and the facade that runs Lua text in it, tests
// conditions and registers host functions. Failing Lua text is logged and swallowed, or passed
// on when the caller asks for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "dialogue/core/OptionalText.h"
#include "dialogue/core/lua/LuaTableWrapper.h"
#include "lua/values/LuaFunction.h"
#include "lua/values/LuaTable.h"
#include "lua/values/LuaValue.h"

namespace lua {
class Chunk;
}

namespace dialogue {

// Put before an expression, makes a chunk that returns the expression's value.
inline constexpr std::string_view LuaReturnPrefix = "return ";

class Lua {
public:
    // What a run gave: a Lua value, or none (the absent value) when it gave nothing or failed.
    class Result {
    public:
        lua::LuaValue luaValue = lua::LuaValue::Absent();
        LuaTableWrapper luaTable;

        Result() = default;
        explicit Result(lua::LuaValue value);

        bool HasReturnValue() const { return !luaValue.IsAbsent(); }
        // The value's text; "" without a value (nil has its own text).
        std::string AsString() const;
        // A boolean as it is; anything else true when its text is TrueWord in any case.
        bool AsBool() const;
        // A Lua number as it is (AsInt: whole numbers only); any other value's text read as a
        // machine number (invariant, no digit groups); 0 when it is no number or there is none.
        float AsFloat() const;
        int AsInt() const;
        bool IsString() const { return luaValue.IsString(); }
        bool IsBool() const { return luaValue.IsBoolean(); }
        bool IsNumber() const { return luaValue.IsNumber(); }
        bool IsTable() const { return luaValue.IsTable(); }
    };

    static const Result NoResult;

    Lua() = default;

    // Runs the text in the environment. None or empty text gives none at once. With debug set
    // (and a debug build) the text is logged first; an error is logged and gives none, or is
    // raised again when allowExceptions is set.
    static lua::LuaValue RunRaw(OptionalText code, bool debug = false, bool allowExceptions = false);
    static Result Run(OptionalText code, bool debug = false, bool allowExceptions = false);
    // True for a blank condition; otherwise the Boolean reading of the expression's value.
    static bool IsTrue(OptionalText condition, bool debug = false, bool allowExceptions = false);

    // While one lives, Lua text runs under a step budget (0: none) and its errors name `where`
    // (a conversation and entry, say). Past the budget the run stops with an error, logged in
    // every build, and gives none. Scopes nest; the innermost applies.
    class DataScope {
    public:
        // `where` is asked only when an error is logged.
        DataScope(std::function<std::string()> where, std::int64_t stepBudget);
        ~DataScope();
        DataScope(const DataScope&) = delete;
        DataScope& operator=(const DataScope&) = delete;

    private:
        friend class Lua;
        std::function<std::string()> where_;
        std::int64_t stepBudget_;
        DataScope* outer_;
    };

    // Makes a host operation a Lua global function; a name already in the environment is kept.
    static void RegisterFunction(std::string_view name, lua::HostObject target, lua::HostMethod method);
    // Removes the global of that name, whatever it holds.
    static void UnregisterFunction(std::string_view name);

    // Created with the standard libraries on first use; the stand-in's reset makes a new one.
    static lua::LuaTable& Environment();
    static const lua::GcPtr<lua::LuaTable>& EnvironmentPtr();
    static bool WasInvoked();
    static void setWasInvoked(bool value);
    static bool SuppressErrorLogging();
    static void setSuppressErrorLogging(bool value);
    static bool WarnOnDuplicateFunction();
    static void setWarnOnDuplicateFunction(bool value);

    // Parsed chunks are kept by their text so that a condition is parsed once; on by default.
    static bool UseParseCache();
    static void setUseParseCache(bool value);
    static constexpr std::size_t MaxCachedChunks = 4096;
    static std::size_t CachedChunkCount();
    // Counts environments made so far; the bridge sets its tables up again for a new one.
    static int EnvironmentGeneration();

    // ---- saved text ----
    // Saved games are Lua text from a file the player can edit, so they never run in the
    // dialogue environment: a sandbox holds copies of the record tables (Variable, Item,
    // Location, Actor, Dialog) without their functions, and nothing else, no library and no
    // host function. The run is bounded by a step budget and a budget of string bytes, both in
    // proportion to the text, and by the interpreter's call depth. A record of Item, Location,
    // Actor or Dialog that the text addresses and the loaded databases lack is made empty on
    // first use, so a save made with a further database loaded still loads whole.
    struct SavedText {
        std::shared_ptr<const lua::Chunk> chunk;
        std::size_t size = 0;
        // Begins with SavedTextOpening: it must end with SavedTextClosing and run it.
        bool marked = false;
        // Why the text does not parse (with line and column); empty when it parsed.
        std::string error;
        bool ok() const { return chunk != nullptr; }
    };
    // Parses only: nothing runs and nothing changes. A text that begins like a marked save and
    // lacks its closing mark is refused with CutShortError.
    static SavedText ParseSavedText(std::string_view text);
    // Runs a parsed text in a new sandbox. When it ends without error, within its budgets, with
    // no function anywhere in what it left and no table nested deeper than SavedTableDepthLimit,
    // copies into the dialogue environment the record tables the sandbox then holds, the texts
    // StatusTableText and RelationshipTableText, and any other global the text set to a value
    // (custom save data; never over a name that holds the game's functions or libraries), and
    // answers true. Otherwise the dialogue environment is as it was and error says why.
    static bool RunSavedText(const SavedText& text, std::string& error, bool debug = false);
    // Parse and run in one.
    static bool RunSavedText(std::string_view text, std::string& error, bool debug = false);
    // The same run and checks, but nothing is copied back: the dialogue environment does not
    // change. variables, when given, receives the Variable table the sandbox was left with (nil
    // when none).
    static bool CheckSavedText(const SavedText& text, std::string& error, lua::LuaValue* variables = nullptr);
    static std::int64_t SavedTextStepBudget(std::size_t textBytes);
    static constexpr std::int64_t SavedTextBaseSteps = 10000;
    static constexpr std::int64_t SavedTextStepsPerByte = 2;
    static std::int64_t SavedTextStringBudget(std::size_t textBytes);
    static constexpr std::int64_t SavedTextBaseStringBytes = 64 * 1024;
    static constexpr std::int64_t SavedTextStringBytesPerByte = 4;
    static constexpr int SavedTableDepthLimit = 100;
    // First and last statements of every save written now; the sandbox checks that the last one
    // ran. Neither reaches the dialogue environment.
    static constexpr std::string_view SavedTextOpeningName = "SavedGameFormat";
    static constexpr std::string_view SavedTextOpening = "SavedGameFormat=2;\n";
    static constexpr std::string_view SavedTextClosingName = "SavedGameComplete";
    static constexpr std::string_view SavedTextClosing = "SavedGameComplete=true;\n";
    static constexpr std::string_view CutShortError = "saved game is cut short";

    // Fresh environment, empty cache, switches off; part of the stand-in's reset.
    static void Reset();

    // Message texts (each follows LogPrefix).
    static constexpr std::string_view RunMessage = " Lua(";
    static constexpr std::string_view ErrorMessage = " Lua code '";
    static constexpr std::string_view ErrorSeparator = "' threw exception '";
    static constexpr std::string_view SourcePrefix = "' in ";
    static constexpr std::string_view SourceErrorSeparator = " threw exception '";
    static constexpr std::string_view RegisterMessage = " Registering Lua function ";
    static constexpr std::string_view DuplicateMessage = " Can't register Lua function, the name already exists: ";
    static constexpr std::string_view UnregisterMessage = " Unregistering Lua function ";
};

}  // namespace dialogue
