#pragma once
// Conversions from the export records into the import model that the three version loaders
// share: texts, pins, connection ends, references, the object tree and the features. A fault
// of the export (a repeated or missing id or language code) is an ImportError naming the source
// and the line of the record; nothing partial is returned.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "dialogue/core/database/Field.h"
#include "dialogue/import/ImportError.h"
#include "dialogue/import/articy/ArticyModel.h"
#include "dialogue/import/articy/ArticySchemaParts.h"
#include "dialogue/import/articy/ArticyTextTools.h"

namespace dialogue {

class ArticyLoaderTools {
public:
    // The warning on the engine's log, with the dialogue engine's prefix (not filtered by its level).
    static void Warn(std::string_view message);

    // Adds the object under its id; a repeated or missing id throws the ImportError of the record.
    template <class T>
    static T& Add(ArticyMap<T>& map, const std::optional<std::string>& id, T value, const std::string& source,
                  int line) {
        try {
            return map.Add(id.value_or(""), std::move(value));
        } catch (const std::invalid_argument& error) {
            throw ImportError(source, line, error.what());
        }
    }

    template <class Names>
    static ArticyLocalizedText LocalizedText(const std::optional<ArticyLocalizableTextRecord<Names>>& record,
                                             const std::string& source) {
        return LocalizedStrings(record ? &record->Strings : nullptr, source);
    }

    // Each string cleaned under its language code ("" the default text); without a code, or with
    // one given twice, an ImportError.
    template <class Names>
    static ArticyLocalizedText LocalizedStrings(
        const std::optional<std::vector<ArticyLocalizedStringRecord<Names>>>* strings, const std::string& source) {
        ArticyLocalizedText text;
        if (!strings || !*strings) return text;
        for (const ArticyLocalizedStringRecord<Names>& string : **strings) {
            if (!string.Language) throw ImportError(source, string.Line, "a LocalizedString without a language code");
            try {
                text.Add(*string.Language, ArticyTextTools::CleanText(string.Value.value_or("")));
            } catch (const std::invalid_argument& error) {
                throw ImportError(source, string.Line, error.what());
            }
        }
        return text;
    }

    // A plain text under the default code, cleaned.
    static ArticyLocalizedText PlainText(const std::optional<std::string>& text);

    // The first string's text as written; "" without one.
    template <class Names>
    static std::string FirstLocalizedText(const std::optional<ArticyLocalizableTextRecord<Names>>& record) {
        if (!record || !record->Strings || record->Strings->empty()) return {};
        return record->Strings->front().Value.value_or("");
    }

    // Semantics other than input and output warn, naming the value, and read as input.
    template <class Names>
    static std::vector<ArticyPin> Pins(const std::optional<ArticyPinsRecord<Names>>& record) {
        std::vector<ArticyPin> pins;
        if (!record || !record->Items) return pins;
        pins.reserve(record->Items->size());
        for (const ArticyPinRecord<Names>& pin : *record->Items)
            pins.push_back({pin.Id.value_or(""), pin.Index, PinSemantic(pin.Semantic), pin.Expression.value_or("")});
        return pins;
    }
    static ArticyPinSemantic PinSemantic(std::int32_t value);

    template <class Names>
    static ArticyConnectionEnd ConnectionEnd(const std::optional<ArticyConnectionRefRecord<Names>>& record) {
        if (!record) return {};
        return {record->ObjectId.value_or(""), record->PinId.value_or("")};
    }

    template <class Names>
    static std::vector<std::string> References(const std::optional<ArticyReferenceListRecord<Names>>& record) {
        std::vector<std::string> ids;
        if (!record || !record->Items) return ids;
        for (const ArticyReferenceRecord<Names>& reference : *record->Items)
            ids.push_back(reference.ObjectId.value_or(""));
        return ids;
    }

    template <class Names>
    static std::string ReferenceId(const std::optional<ArticyReferenceRecord<Names>>& record) {
        return record ? record->ObjectId.value_or("") : std::string();
    }

    // The tree converted with a stack of its own, whatever its depth; no node gives the empty
    // root (id "", Other, no children).
    template <class Names>
    static std::unique_ptr<ArticyHierarchyNode> Hierarchy(const ArticyNodeRecord<Names>* root,
                                                          ArticyNodeType (*typeFromText)(std::string_view)) {
        auto converted = std::make_unique<ArticyHierarchyNode>();
        if (!root) return converted;
        std::vector<std::pair<const ArticyNodeRecord<Names>*, ArticyHierarchyNode*>> pending{{root, converted.get()}};
        while (!pending.empty()) {
            auto [record, node] = pending.back();
            pending.pop_back();
            node->Id = record->Id.value_or("");
            node->Type = typeFromText(record->Type.value_or(""));
            node->Line = record->Line;
            if (!record->Children) continue;
            node->Children.resize(record->Children->size());
            for (std::size_t i = 0; i < record->Children->size(); ++i)
                pending.emplace_back(&(*record->Children)[i], &node->Children[i]);
        }
        return converted;
    }

    // The node types of the 2.x exports, compared exactly; any other text is Other.
    static ArticyNodeType NodeTypeFromText(std::string_view text);

    // One feature per "Feature", one property per group holding values, the fields that
    // `convertValue` appends for each value.
    template <class Names, class ConvertValue>
    static ArticyFeatures Features(const std::optional<ArticyFeaturesRecord<Names>>& record,
                                   ConvertValue convertValue) {
        ArticyFeatures features;
        if (!record || !record->Items) return features;
        for (const ArticyFeatureRecord<Names>& feature : *record->Items) {
            ArticyFeature& converted = features.Items.emplace_back();
            if (!feature.PropertyGroups) continue;
            for (const ArticyPropertiesRecord<Names>& group : *feature.PropertyGroups) {
                if (!group.Values || group.Values->empty()) continue;
                ArticyProperty& property = converted.Properties.emplace_back();
                for (const ArticyPropertyValue<Names>& value : *group.Values) convertValue(value, property.Fields);
            }
        }
        return features;
    }

    // The property kinds both 2.x loaders convert alike: Boolean, LocalizableText, Number,
    // References (a warning) and String. Returns false for the others (Enum, NamedReference)
    // and for a null entry, which the loader then decides.
    template <class Names>
    static bool CommonProperty(const ArticyPropertyValue<Names>& value, std::vector<Field>& fields,
                               const std::string& source) {
        if (const auto* boolean = std::get_if<ArticyBooleanPropertyRecord<Names>>(&value)) {
            fields.emplace_back(boolean->Name.value_or(""), std::string(BooleanText(boolean->Value)),
                                FieldType::Boolean);
            return true;
        }
        if (const auto* text = std::get_if<ArticyLocalizableTextPropertyRecord<Names>>(&value)) {
            const std::string name = text->Name.value_or("");
            if (name.empty()) return true;
            if (!text->Strings) return true;
            for (const ArticyLocalizedStringRecord<Names>& string : *text->Strings) {
                if (!string.Language)
                    throw ImportError(source, string.Line, "a LocalizedString without a language code");
                if (string.Language->empty())
                    fields.emplace_back(name, string.Value.value_or(""), FieldType::Text);
                else
                    fields.emplace_back(Field::LocalizedTitle(name, *string.Language), string.Value.value_or(""),
                                        FieldType::Localization);
            }
            return true;
        }
        if (const auto* number = std::get_if<ArticyNumberPropertyRecord<Names>>(&value)) {
            fields.emplace_back(number->Name.value_or(""), number->Value, FieldType::Number);
            return true;
        }
        if (const auto* references = std::get_if<ArticyReferencesPropertyRecord<Names>>(&value)) {
            Warn("the reference list property '" + references->Name.value_or("") +
                 "' is not imported; reference lists have no field kind.");
            return true;
        }
        if (const auto* string = std::get_if<ArticyStringPropertyRecord<Names>>(&value)) {
            fields.emplace_back(string->Name.value_or(""), string->Value, FieldType::Text);
            return true;
        }
        return false;
    }

    // "True" exactly for "1".
    static std::string_view BooleanText(const std::optional<std::string>& value);
};

}  // namespace dialogue
