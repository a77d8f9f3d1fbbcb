/*
 * Turns one parsed export into an ArticyModel in two passes over the same items: the first
 * collects asset file names, the second builds the model records, because a record may name a
 * preview image whose asset comes later in the document. Which members are copied is settled at
 * compile time by asking whether the record type has them, so one Build serves records of
 * different shapes. The finished records go through ArticyMapOf into the map for their kind, and
 * the hierarchy is converted last.
 */
#pragma once
// The conversion of an export's content records into the import model that the version loaders
// share. A loader names the record kinds it converts and the model record each becomes
// (ArticyKinds); every member a record declares is carried over to the model member of the same
// role, so a version converts exactly what its records hold. Preview images are resolved through
// an index of the assets built once, first match kept.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "dialogue/core/database/Field.h"
#include "dialogue/import/articy/ArticyLoaderTools.h"
#include "dialogue/import/articy/ArticyModel.h"

namespace dialogue {

template <class Record, class Model>
struct ArticyKind {};
template <class... Kinds>
struct ArticyKinds {};

// The model map a model record goes into.
inline ArticyMap<ArticyAsset>& ArticyMapOf(ArticyModel& m, const ArticyAsset*) { return m.Assets; }
// The pointer argument serves to pick the overload by its type. ConvertAs passes a null one, so an
// overload must not read through it, and a new model kind needs an overload of its own here before
// it can be listed.
inline ArticyMap<ArticyEntity>& ArticyMapOf(ArticyModel& m, const ArticyEntity*) { return m.Entities; }
inline ArticyMap<ArticyLocation>& ArticyMapOf(ArticyModel& m, const ArticyLocation*) { return m.Locations; }
inline ArticyMap<ArticyFlowFragment>& ArticyMapOf(ArticyModel& m, const ArticyFlowFragment*) { return m.FlowFragments; }
inline ArticyMap<ArticyDialogue>& ArticyMapOf(ArticyModel& m, const ArticyDialogue*) { return m.Dialogues; }
inline ArticyMap<ArticyDialogueFragment>& ArticyMapOf(ArticyModel& m, const ArticyDialogueFragment*) {
    return m.DialogueFragments;
}
inline ArticyMap<ArticyHub>& ArticyMapOf(ArticyModel& m, const ArticyHub*) { return m.Hubs; }
inline ArticyMap<ArticyJump>& ArticyMapOf(ArticyModel& m, const ArticyJump*) { return m.Jumps; }
inline ArticyMap<ArticyConnection>& ArticyMapOf(ArticyModel& m, const ArticyConnection*) { return m.Connections; }
inline ArticyMap<ArticyCondition>& ArticyMapOf(ArticyModel& m, const ArticyCondition*) { return m.Conditions; }
inline ArticyMap<ArticyInstruction>& ArticyMapOf(ArticyModel& m, const ArticyInstruction*) { return m.Instructions; }
inline ArticyMap<ArticyVariableSet>& ArticyMapOf(ArticyModel& m, const ArticyVariableSet*) { return m.VariableSets; }

// Declared without a body, so a second argument that is not an ArticyKinds list fails to compile.
template <class Names, class Kinds>
class ArticyContentConversion;

// Matching against the list yields two packs of equal length, in which the record and the model at
// the same place belong together; Convert expands them side by side.
template <class Names, class... Records, class... Models>
class ArticyContentConversion<Names, ArticyKinds<ArticyKind<Records, Models>...>> {
public:
    using PropertyConverter = std::function<void(const ArticyPropertyValue<Names>&, std::vector<Field>&)>;

    // `lastVariableType` is the highest variable type the version knows; others warn and read 0.
    ArticyContentConversion(std::string source, PropertyConverter convertProperty, int lastVariableType)
        : source_(std::move(source)),
          convertProperty_(std::move(convertProperty)),
          lastVariableType_(lastVariableType) {}

    // Projects, the listed kinds and the tree, in document order; nothing of the model when the
    // export holds a fault.
    template <class Export, class TypeFromText>
    std::unique_ptr<ArticyModel> Run(const Export& exported, TypeFromText typeFromText) {
        // Content and Items are read without a test, so the caller passes an export that has both.
        // The asset index must be complete before the second pass, since PreviewImage looks ids up
        // in it.
        for (const auto& item : *exported.Content->Items)
            std::visit([this](const auto& record) { IndexAsset(record); }, item);
        auto model = std::make_unique<ArticyModel>();
        model->Project.ExportTime = exported.ExportTime.ToString();
        model->Project.ExportTool = exported.ExportTool.value_or("");
        model->Project.ExportToolVersion = exported.ExportToolVersion.value_or("");
        for (const auto& item : *exported.Content->Items)
            std::visit([&](const auto& record) { Convert(record, *model); }, item);
        const auto* root = exported.Hierarchy && exported.Hierarchy->Root ? &*exported.Hierarchy->Root : nullptr;
        model->Hierarchy.Root = ArticyLoaderTools::Hierarchy(root, typeFromText);
        return model;
    }

private:
    template <class Record>
    void IndexAsset(const Record& record) {
        // Having an AssetFilename member is what marks a record as an asset here. try_emplace
        // leaves an id that is present alone: with "a.png" and then "b.png" under one id, "a.png"
        // stays. Run adds to the index and does not empty it.
        if constexpr (requires { record.AssetFilename; })
            if (record.Id) previewFiles_.try_emplace(*record.Id, record.AssetFilename.value_or(""));
    }

    template <class Record>
    void Convert(const Record& record, ArticyModel& model) const {
        // A record type with a Name member is taken as the project and reaches none of the listed
        // kinds, so a content record that gained such a member would stop being converted. For the
        // rest, the fold tries the listed pairs in turn; a record type that is not listed passes
        // without effect.
        if constexpr (requires { record.Name; }) {
            model.Project.Name = record.Name.value_or("");
        } else {
            (ConvertAs<Records, Models>(record, model), ...);
        }
    }

    template <class Kind, class Model, class Record>
    void ConvertAs(const Record& record, ArticyModel& model) const {
        if constexpr (std::is_same_v<Kind, Record>) {
            const Model* kind = nullptr;
            ArticyLoaderTools::Add(ArticyMapOf(model, kind), record.Id, Build<Model>(record), source_, record.Line);
        }
    }

    template <class Model, class Record>
    Model Build(const Record& r) const {
        using Tools = ArticyLoaderTools;
        // An optional that holds nothing becomes an empty string, whereas a member the record type
        // lacks leaves the model's own default in place. A record member that exists needs its
        // counterpart in the model type, or the instantiation fails to compile.
        Model m;
        m.Id = r.Id.value_or("");
        if constexpr (requires { r.TechnicalName; }) m.TechnicalName = r.TechnicalName.value_or("");
        if constexpr (requires { r.DisplayName; }) {
            if constexpr (std::is_same_v<decltype(r.DisplayName), std::optional<std::string>>)
                m.DisplayName = Tools::PlainText(r.DisplayName);
            else
                m.DisplayName = Tools::LocalizedText(r.DisplayName, source_);
        }
        if constexpr (requires { r.Text; }) m.Text = Tools::LocalizedText(r.Text, source_);
        if constexpr (requires { r.Features; }) m.Features = Tools::Features(r.Features, convertProperty_);
        if constexpr (requires { r.Position; })
            if (r.Position) m.Position = engine::Vector2(r.Position->X, r.Position->Y);
        if constexpr (requires { r.OriginalSource; }) m.FileName = r.OriginalSource.value_or("");
        if constexpr (requires { r.PreviewImage; }) m.PreviewImage = PreviewImage(r.PreviewImage);
        if constexpr (requires { r.Pins; }) m.Pins = Tools::Pins(r.Pins);
        if constexpr (requires { r.References; }) m.References = Tools::References(r.References);
        if constexpr (requires { r.MenuText; }) m.MenuText = Tools::LocalizedText(r.MenuText, source_);
        if constexpr (requires { r.StageDirections; })
            m.StageDirections = Tools::LocalizedText(r.StageDirections, source_);
        if constexpr (requires { r.Speaker; }) m.SpeakerId = Tools::ReferenceId(r.Speaker);
        if constexpr (requires { r.Target; }) m.Target = Tools::ConnectionEnd(r.Target);
        if constexpr (requires { r.Source; }) m.Source = Tools::ConnectionEnd(r.Source);
        if constexpr (requires { r.Color; }) m.Color = r.Color.value_or("");
        if constexpr (requires { r.Expression; }) m.Expression = r.Expression.value_or("");
        if constexpr (requires { r.Variables; }) {
            if (r.Variables && r.Variables->Items)
                for (const auto& variable : *r.Variables->Items) {
                    // The reference holds until the next emplace_back may move the vector's
                    // storage, so it is used within this one round.
                    ArticyVariable& converted = m.Variables.emplace_back();
                    converted.TechnicalName = variable.TechnicalName.value_or("");
                    converted.DefaultValue = variable.DefaultValue.value_or("");
                    converted.Type = VariableType(variable.Type);
                    if constexpr (requires { variable.Description; })
                        converted.Description = Tools::FirstLocalizedText(variable.Description);
                }
        }
        return m;
    }

    ArticyVariableType VariableType(std::int32_t value) const {
        // The range test comes before the cast. With lastVariableType_ at 1, the values 0 and 1
        // pass, while 2 and -1 are reported and become Boolean.
        if (value >= 0 && value <= lastVariableType_) return static_cast<ArticyVariableType>(value);
        ArticyLoaderTools::Warn("a variable type of " + std::to_string(value) +
                                " is not one this export version knows; the variable is boolean.");
        return ArticyVariableType::Boolean;
    }

    template <class Image>
    std::string PreviewImage(const std::optional<Image>& image) const {
        // No image, no asset id and an id missing from the index give the same empty string, which
        // the database converter takes as having no picture to set.
        if (!image || !image->AssetId) return {};
        const auto found = previewFiles_.find(*image->AssetId);
        return found == previewFiles_.end() ? std::string() : found->second;
    }

    std::string source_;
    PropertyConverter convertProperty_;
    int lastVariableType_;
    std::unordered_map<std::string, std::string> previewFiles_;
};

}  // namespace dialogue
