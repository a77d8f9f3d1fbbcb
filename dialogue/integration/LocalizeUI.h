#pragma once
// Translates a UI Text and/or a Dropdown on its object into the current language through a
// localized text table. The key is `fieldName`, by default the text the widget holds when it is
// first localized (so designers type the key into the widget); the drop-down's keys are its
// options' texts at that time. LocalizeTextMesh does the same for a TextMesh. A language switch
// re-reads every localizer through the UI text refresh hook, which the first one installs.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Dropdown;
class Text;
class TextMesh;
}  // namespace engine

namespace dialogue {

class LocalizedTextTable;

class LocalizeUI : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LocalizeUI, engine::MonoBehaviour>& c);

    // None: the dialogue manager's localization table, taken on first use.
    engine::Ref<LocalizedTextTable> textTable;
    // Empty: the widget's current text, taken on first use.
    std::string fieldName;
    engine::Ref<engine::Text> text;
    // The drop-down's keys in option order.
    std::vector<std::string> fieldNames;
    bool started = false;
    engine::Ref<engine::Dropdown> dropdown;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // Nothing before Start, nor without a current language; a warning (and the widget keeps
    // its text) for a missing table, language, widget or field.
    virtual void UpdateText();
    virtual bool HasCurrentLanguage() const;
    // Stores the key (empty: the UI text's current text); does not localize.
    void SetFieldName(const std::string& newFieldName = {});
    // Reads the drop-down's keys again from its options' current texts, then localizes.
    void RefreshOptions();

    // Re-reads every localizer of the scene for the current language.
    static void RefreshAll();

protected:
    // Steps shared with LocalizeTextMesh: started, a language, a table that has it.
    bool Ready();
    void Warn(std::string_view format, const std::string& a, const std::string& b = {}) const;
};

class LocalizeTextMesh : public LocalizeUI {
public:
    static void Describe(engine::reflection::ClassBuilder<LocalizeTextMesh, LocalizeUI>& c);

    engine::Ref<engine::TextMesh> textMesh;

    void UpdateText() override;
    // Empty: the text mesh's current text.
    void SetFieldName(const std::string& newFieldName = {});
};

}  // namespace dialogue
