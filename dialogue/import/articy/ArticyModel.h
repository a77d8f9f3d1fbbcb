#pragma once
// The content of one articy:draft export, whatever its schema version: plain data that the
// version loaders fill and the converter reads. Objects refer to one another by id text only.
// Classes are aggregates (`T{}` empty, `T{field, ...}` every field in declaration order, the
// ArticyObject base first); conditions, instructions and variables also take their leading fields.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dialogue/core/database/Field.h"
#include "engine/math/Vector2.h"

namespace dialogue {

// Objects by id text, in the order they were added. An empty or repeated id is refused.
template <class T>
class ArticyMap {
public:
    using Entry = std::pair<std::string, T>;

    // Throws std::invalid_argument naming the id.
    T& Add(std::string id, T value) {
        if (id.empty()) throw std::invalid_argument("an object without an id");
        if (!index_.try_emplace(id, entries_.size()).second)
            throw std::invalid_argument("the id '" + id + "' is used twice");
        entries_.emplace_back(std::move(id), std::move(value));
        return entries_.back().second;
    }
    const T* Find(std::string_view id) const {
        const auto found = index_.find(std::string(id));
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }
    bool Contains(std::string_view id) const { return Find(id) != nullptr; }
    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    auto begin() const noexcept { return entries_.begin(); }
    auto end() const noexcept { return entries_.end(); }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

// Texts by language code; "" holds the default text.
struct ArticyLocalizedText {
    std::vector<std::pair<std::string, std::string>> Texts;

    // The text under "", or "".
    std::string DefaultText() const;
    // Appends a text; a code held already throws std::invalid_argument naming it.
    void Add(std::string code, std::string text);
};

struct ArticyProperty {
    std::vector<Field> Fields;
};

struct ArticyFeature {
    std::vector<ArticyProperty> Properties;
};

struct ArticyFeatures {
    std::vector<ArticyFeature> Items;
};

enum class ArticyPinSemantic : std::int32_t { Input = 0, Output = 1 };

struct ArticyPin {
    std::string Id;
    std::int32_t Index = 0;
    ArticyPinSemantic Semantic = ArticyPinSemantic::Input;
    std::string Expression;
};

struct ArticyConnectionEnd {
    std::string NodeId;
    std::string PinId;
};

struct ArticyObject {
    std::string Id;
    std::string TechnicalName;
    ArticyLocalizedText DisplayName;
    ArticyLocalizedText Text;
    ArticyFeatures Features;
    engine::Vector2 Position{0.0f, 0.0f};
};

struct ArticyAsset : ArticyObject {
    std::string FileName;
};

struct ArticyEntity : ArticyObject {
    std::string PreviewImage;
};

struct ArticyLocation : ArticyObject {};

struct ArticyFlowFragment : ArticyObject {
    std::vector<ArticyPin> Pins;
};

struct ArticyDialogue : ArticyObject {
    std::vector<ArticyPin> Pins;
    // Attached entities: the first is the actor, the second the conversant.
    std::vector<std::string> References;
};

struct ArticyDialogueFragment : ArticyObject {
    ArticyLocalizedText MenuText;
    ArticyLocalizedText StageDirections;
    std::string SpeakerId;
    std::vector<ArticyPin> Pins;
};

struct ArticyHub : ArticyObject {
    std::vector<ArticyPin> Pins;
};

struct ArticyJump : ArticyObject {
    ArticyConnectionEnd Target;
    std::vector<ArticyPin> Pins;
};

struct ArticyConnection {
    std::string Id;
    std::string Color;
    ArticyConnectionEnd Source;
    ArticyConnectionEnd Target;
};

struct ArticyCondition {
    std::string Id;
    std::string Expression;
    std::vector<ArticyPin> Pins;
    engine::Vector2 Position{0.0f, 0.0f};

    ArticyCondition() = default;
    ArticyCondition(std::string id, std::string expression, std::vector<ArticyPin> pins, engine::Vector2 position = {0.0f, 0.0f})
        : Id(std::move(id)), Expression(std::move(expression)), Pins(std::move(pins)), Position(position) {}
};

struct ArticyInstruction {
    std::string Id;
    std::string Expression;
    std::vector<ArticyPin> Pins;
    engine::Vector2 Position{0.0f, 0.0f};

    ArticyInstruction() = default;
    ArticyInstruction(std::string id, std::string expression, std::vector<ArticyPin> pins, engine::Vector2 position = {0.0f, 0.0f})
        : Id(std::move(id)), Expression(std::move(expression)), Pins(std::move(pins)), Position(position) {}
};

enum class ArticyVariableType : std::int32_t { Boolean = 0, Integer = 1, String = 2 };

struct ArticyVariable {
    std::string TechnicalName;
    std::string DefaultValue;
    ArticyVariableType Type = ArticyVariableType::Boolean;
    std::string Description;

    ArticyVariable() = default;
    ArticyVariable(std::string technicalName, std::string defaultValue, ArticyVariableType type,
                   std::string description = {})
        : TechnicalName(std::move(technicalName)),
          DefaultValue(std::move(defaultValue)),
          Type(type),
          Description(std::move(description)) {}
};

struct ArticyVariableSet {
    std::string Id;
    std::string TechnicalName;
    std::vector<ArticyVariable> Variables;
};

enum class ArticyNodeType : std::int32_t {
    FlowFragment = 0,
    Dialogue = 1,
    DialogueFragment = 2,
    Hub = 3,
    Jump = 4,
    Connection = 5,
    Condition = 6,
    Instruction = 7,
    Other = 8,
};

struct ArticyHierarchyNode {
    std::string Id;
    ArticyNodeType Type = ArticyNodeType::Other;
    std::vector<ArticyHierarchyNode> Children;
    int Line = 0;  // of the export it was read from; 0 for a node made otherwise
};

struct ArticyHierarchy {
    // None until a loader sets it.
    std::unique_ptr<ArticyHierarchyNode> Root;
};

struct ArticyProject {
    std::string Name;
    std::string ExportTime;
    std::string ExportTool;
    std::string ExportToolVersion;
};

struct ArticyModel {
    ArticyProject Project;
    ArticyMap<ArticyAsset> Assets;
    ArticyMap<ArticyEntity> Entities;
    ArticyMap<ArticyLocation> Locations;
    ArticyMap<ArticyFlowFragment> FlowFragments;
    ArticyMap<ArticyDialogue> Dialogues;
    ArticyMap<ArticyDialogueFragment> DialogueFragments;
    ArticyMap<ArticyHub> Hubs;
    ArticyMap<ArticyJump> Jumps;
    ArticyMap<ArticyConnection> Connections;
    ArticyMap<ArticyCondition> Conditions;
    ArticyMap<ArticyInstruction> Instructions;
    ArticyMap<ArticyVariableSet> VariableSets;
    ArticyHierarchy Hierarchy;

    const std::string& ProjectName() const noexcept { return Project.Name; }
    const std::string& ProjectExportTime() const noexcept { return Project.ExportTime; }
    // Tool and version joined like a localized field title ("<tool> <version>").
    std::string ExportToolText() const;

    // "<set>.<variable>"; "" when either is missing.
    static std::string FullVariableName(const ArticyVariableSet* set, const ArticyVariable* variable);
    // 4, 3, 1, 0 for the four priority colours, 2 for any other.
    static int PriorityFromColor(std::string_view color);
};

}  // namespace dialogue
