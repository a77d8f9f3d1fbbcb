#pragma once
// Switches the language of the dialogue engine and of every localized UI text, and remembers it
// in the preference store. At start it applies the remembered language, else the display
// settings' one; a language menu calls UpdateTexts with the chosen code.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/coroutines/IEnumerator.h"

namespace dialogue {

class UpdateLocalizedUITexts : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UpdateLocalizedUITexts, engine::MonoBehaviour>& c);

    // Empty: the language is not remembered.
    std::string languagePlayerPrefsKey = std::string(DefaultLanguagePlayerPrefsKey);

    void Start() override;
    void UpdateTexts(const std::string& languageCode);

    static constexpr std::string_view DefaultLanguagePlayerPrefsKey = "Language";

private:
    engine::IEnumerator StartAfterFrame();
};

}  // namespace dialogue
