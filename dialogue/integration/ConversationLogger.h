#pragma once
// Writes a readable trace of the conversations that reach its object to the engine log: start
// and end, each line as it starts, is cancelled and ends (coloured by whether the player
// speaks), each dialogue entry the model prepares, the response menu, its timeout and pauses.

#include <string>

#include "dialogue/core/conversation/Subtitle.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Transform;
}

namespace dialogue {

class DialogueEntry;
class Response;

class ConversationLogger : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ConversationLogger, engine::MonoBehaviour>& c);

    engine::Color playerColor = engine::Color(0, 0, 1, 1);
    engine::Color npcColor = engine::Color(1, 0, 0, 1);

    void OnConversationStart(engine::Transform* actor);
    void OnConversationEnd(engine::Transform* actor);
    void OnConversationLine(Subtitle subtitle);
    void OnConversationLineCancelled(Subtitle subtitle);
    void OnConversationLineEnd(Subtitle subtitle);
    void OnPrepareConversationLine(DialogueEntry* entry);
    void OnConversationResponseMenu(std::vector<Response> responses);
    void OnConversationTimeout();
    void OnDialoguePause();

    // The object's name, or the placeholder for none.
    static std::string GetActorName(engine::Transform* actor);
    // The default colour text for a subtitle without speaker information (no database name and
    // no transform), else the web colour of the player's or the others' colour.
    std::string GetActorColor(const Subtitle& subtitle) const;

private:
    void LogLine(std::string_view format, const Subtitle& subtitle) const;
};

}  // namespace dialogue
