#pragma once
// The dialogue database file: a JSON document holding every record, field, conversation, entry
// and link of one database (layout in docs/dialogue-database-format.md). Saving and loading are
// exact round trips; a malformed file is rejected whole with an error naming the file and the
// place (line and column for syntax, a JSON pointer for content), never half read.

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dialogue/core/database/DialogueDatabase.h"

namespace engine {
class TextAsset;
class Texture2D;
}  // namespace engine

namespace dialogue {

// A database file that cannot be read or written. what() is "<file>: <place>: <reason>".
class DatabaseFileError : public std::runtime_error {
public:
    DatabaseFileError(std::string file, std::string place, const std::string& reason);
    const std::string& file() const noexcept { return file_; }
    // "line L, column C", a JSON pointer such as "/actors/0/fields/2/type", or "" for the whole file.
    const std::string& place() const noexcept { return place_; }

private:
    std::string file_;
    std::string place_;
};

// How a file's references to other assets (portrait textures, sync-source databases), stored by
// asset name, are found again. Null functions, or ones that answer null, leave a reference
// unresolved, which is an error.
struct DatabaseFileAssets {
    std::function<engine::Texture2D*(std::string_view name)> findTexture;
    std::function<DialogueDatabase*(std::string_view name)> findDatabase;
};

class DialogueDatabaseFile {
public:
    static constexpr std::string_view FormatName = "dialogue-database";
    static constexpr int FormatVersion = 1;

    // The JSON text of a database: two-space indentation, keys in a fixed order, a final line
    // break. Throws DatabaseFileError for what JSON cannot hold (text that is not UTF-8, a
    // record list with an empty slot).
    static std::string Serialize(const DialogueDatabase& database, std::string_view fileName = "(database)");
    // The same text handed to `sink` in pieces as it is made (a record or an entry at a time), so
    // that it is never whole in memory; what Serialize throws is thrown part way.
    static void Write(const DialogueDatabase& database, std::string_view fileName,
                      const std::function<void(std::string_view)>& sink);
    // A new database from JSON text; `fileName` names the source in errors.
    static std::unique_ptr<DialogueDatabase> Parse(std::string_view text, std::string_view fileName,
                                                   const DatabaseFileAssets& assets = {});

    // Writes atomically: a new file beside the target, flushed, then renamed over it.
    static void Save(const DialogueDatabase& database, const std::filesystem::path& file);
    static std::unique_ptr<DialogueDatabase> Load(const std::filesystem::path& file,
                                                  const DatabaseFileAssets& assets = {});
    // A database from a text asset holding the file's text, named after the asset.
    static std::unique_ptr<DialogueDatabase> Load(const engine::TextAsset& text,
                                                  const DatabaseFileAssets& assets = EngineAssets());

    // Registers a database file among the engine's resources, so that Resources::Load of
    // `resourcePath` (and scene data naming it) gives the database. The file is read when the
    // asset is first loaded; a file that cannot be read logs the error, naming the file and the
    // place, and loads null.
    static void RegisterResource(std::string resourcePath, std::filesystem::path file);
    // References found among the engine's assets: a resource at the name, else a loaded object
    // of that name.
    static DatabaseFileAssets EngineAssets();
};

}  // namespace dialogue
