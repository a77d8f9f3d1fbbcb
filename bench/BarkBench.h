#pragma once
// For bark benchmarks: a bark UI that lets each line go at once and counts them, and a
// conversation "Barks" of 20 guard lines after START, each with the sequence None().

#include <memory>
#include <string>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/quests/IBarkUI.h"
#include "engine/core/MonoBehaviour.h"

namespace bench {

class BenchBarkUI : public engine::MonoBehaviour, public dialogue::IBarkUI {
public:
    void Bark(const dialogue::Subtitle&) override { ++shown; }
    void Hide() override {}
    bool IsPlaying() const override { return false; }
    long shown = 0;
};

inline std::unique_ptr<dialogue::DialogueDatabase> TwentyLines() {
    const dialogue::Template t = dialogue::Template::WithDefaultFields();
    auto db = std::make_unique<dialogue::DialogueDatabase>("Barks");
    db->actors = {t.CreateActor(1, "Player", true), t.CreateActor(2, "Guard", false)};
    auto c = t.CreateConversation(1, "Barks");
    c->SetActorID(2);
    c->SetConversantID(1);
    for (int i = 0; i <= 20; ++i) {
        auto e = t.CreateDialogueEntry(i, 1, i == 0 ? "START" : "");
        e->SetActorID(i == 0 ? 1 : 2);
        e->SetConversantID(i == 0 ? 2 : 1);
        e->SetDefaultDialogueText(i == 0 ? "" : "Halt! Line " + std::to_string(i) + " of the guard.");
        e->SetSequence("None()");
        c->dialogueEntries.push_back(std::move(e));
    }
    for (int i = 1; i <= 20; ++i) c->dialogueEntries[0]->outgoingLinks.emplace_back(1, 0, 1, i);
    db->AddConversation(c);
    return db;
}

}  // namespace bench
