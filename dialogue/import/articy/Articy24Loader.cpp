/*
 * Converts 2.4 export text into an ArticyModel in two steps: Deserialize parses the XML into
 * records, and Convert walks the records to build the model. The walk is done by
 * ArticyContentConversion, which calls back into PropertyValues for each feature property.
 * PropertyValues indexes the content list first, since an entry may refer to one that stands later
 * in it. The options of the running conversion sit in one static LoaderState, so Convert must set
 * them before any property is converted, and conversions must not overlap.
 */
#include "dialogue/import/articy/Articy24Loader.h"

#include <map>
#include <unordered_map>
#include <utility>

#include "dialogue/core/tools/Tools.h"
#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/articy/ArticyContentConversion.h"
#include "dialogue/import/articy/ArticyExportReader.h"
#include "dialogue/import/articy/ArticyImportSettings.h"
#include "dialogue/import/articy/ArticyLoaderTools.h"
#include "dialogue/import/articy/ArticyModel.h"
#include "dialogue/import/articy/ArticyTextTools.h"
#include "engine/runtime/FrameHooks.h"

namespace dialogue {
namespace {

using Tools24 = ArticyLoaderTools;

// The two pointers are borrowed from the caller of Convert and are valid only while
// CurrentConversion lives. The other two members keep their last values after a conversion ends.
struct LoaderState {
    bool enumsAsText = true;
    int referenceMode = 0;
    const Articy24Export* currentExport = nullptr;
    ArticyImportSettings* currentSettings = nullptr;
};

LoaderState& State() {
    static LoaderState state;
    // Runs once, on the first call of State, so the reset hook is added a single time and only if
    // the loader state is used at all.
    static const bool registered = (engine::detail::FrameHooks::AddReset(&Articy24Loader::Reset), true);
    (void)registered;
    return state;
}

// Clears the export and settings when the conversion ends, however it ends.
struct CurrentConversion {
    CurrentConversion(const Articy24Export* exported, ArticyImportSettings* settings) {
        State().currentExport = exported;
        State().currentSettings = settings;
    }
    // Sets the pointers to null and does not bring back earlier values, so a conversion started
    // inside another would leave the outer one without its export and settings.
    ~CurrentConversion() {
        State().currentExport = nullptr;
        State().currentSettings = nullptr;
    }
    // A copy would clear the pointers a second time, when the first of the two objects is
    // destroyed.
    CurrentConversion(const CurrentConversion&) = delete;
    CurrentConversion& operator=(const CurrentConversion&) = delete;
};

template <class Record>
std::string DisplayNameOf(const Record& record) {
    // DialogueFragment and Jump hold a plain string, the other named records a localizable text.
    // Without extra parentheses decltype gives the declared member type, so the comparison holds
    // although record is const.
    if constexpr (std::is_same_v<decltype(record.DisplayName), std::optional<std::string>>)
        return record.DisplayName.value_or("");
    else
        return Tools24::FirstLocalizedText(record.DisplayName);
}

using Kinds =
    ArticyKinds<ArticyKind<Articy24Asset, ArticyAsset>, ArticyKind<Articy24Entity, ArticyEntity>,
                ArticyKind<Articy24Location, ArticyLocation>, ArticyKind<Articy24FlowFragment, ArticyFlowFragment>,
                ArticyKind<Articy24Dialogue, ArticyDialogue>,
                ArticyKind<Articy24DialogueFragment, ArticyDialogueFragment>, ArticyKind<Articy24Hub, ArticyHub>,
                ArticyKind<Articy24Jump, ArticyJump>, ArticyKind<Articy24Connection, ArticyConnection>,
                ArticyKind<Articy24Condition, ArticyCondition>, ArticyKind<Articy24Instruction, ArticyInstruction>,
                ArticyKind<Articy24VariableSet, ArticyVariableSet>>;

// The kinds whose display names a named reference resolves to, tried in this order.
template <class Record>
constexpr bool kNamesReferences =
    std::is_same_v<Record, Articy24Entity> || std::is_same_v<Record, Articy24FlowFragment> ||
    std::is_same_v<Record, Articy24Dialogue> || std::is_same_v<Record, Articy24DialogueFragment> ||
    std::is_same_v<Record, Articy24Hub> || std::is_same_v<Record, Articy24Jump> ||
    std::is_same_v<Record, Articy24Zone> || std::is_same_v<Record, Articy24Location> ||
    std::is_same_v<Record, Articy24Spot> || std::is_same_v<Record, Articy24Journey> ||
    std::is_same_v<Record, Articy24Asset>;

// The enumeration and named-reference values of one conversion: the export's value names and
// object names indexed once, first match kept.
class PropertyValues {
public:
    // Needs Content and Items to be present, as both are dereferenced here; Convert tests them
    // before it builds this object.
    explicit PropertyValues(const Articy24Export& exported) : source_(exported.Source) {
        for (const Articy24ContentItem& item : *exported.Content->Items)
            std::visit([this](const auto& record) { Index(record); }, item);
    }

    // Adds at most one field for an enumeration or a named reference. Kinds that CommonProperty
    // does not take and that are neither of these two add nothing.
    void Convert(const Articy24PropertyValue& value, std::vector<Field>& fields) const {
        if (Tools24::CommonProperty(value, fields, source_)) return;
        if (const auto* enumeration = std::get_if<Articy24EnumProperty>(&value)) {
            const std::string name = enumeration->Name.value_or("");
            const int number = Tools::StringToInt(enumeration->Value);
            // Tested before AsText, so a quest state becomes text whatever the settings say, and
            // the property is not registered with the settings on this path.
            if (ArticyTextTools::IsQuestStateTitle(name)) {
                fields.emplace_back(name, ArticyTextTools::QuestStateText(number, EnumValueText(name, number)),
                                    FieldType::Text);
                return;
            }
            if (AsText(name))
                fields.emplace_back(name, EnumValueText(name, number), FieldType::Text);
            else
                fields.emplace_back(name, enumeration->Value, FieldType::Number);
            return;
        }
        if (const auto* reference = std::get_if<Articy24NamedReferenceProperty>(&value)) {
            // With reference mode 0 the field gets the display name of the target, with any other
            // mode the id itself.
            const std::string target = reference->TargetId.value_or("");
            fields.emplace_back(reference->Name.value_or(""),
                                State().referenceMode != 0 ? target : ReferencedObjectName(target), FieldType::Text);
        }
    }

private:
    // Instantiated for every alternative of the variant, including monostate and the folder types,
    // for which both branches compile away.
    template <class Record>
    void Index(const Record& record) {
        if constexpr (std::is_same_v<Record, Articy24EnumerationPropertyDefinition>) {
            if (record.TechnicalName && record.Values && record.Values->Items)
                for (const Articy24EnumValue& value : *record.Values->Items)
                    enumNames_.try_emplace({*record.TechnicalName, value.Value}, value.DisplayName.value_or(""));
        }
        if constexpr (kNamesReferences<Record>) {
            // When records share an id, the one that stands first in the content list gives the
            // name, whatever its kind.
            if (record.Id) objectNames_.try_emplace(*record.Id, DisplayNameOf(record));
        }
    }

    // The settings' mode for the property (registering it), else the global choice.
    static bool AsText(const std::string& name) {
        ArticyImportSettings* settings = State().currentSettings;
        if (!settings || !settings->ObjectSettings) return State().enumsAsText;
        const ArticyPropertySetting* setting = settings->ObjectSettings->GetPropertySetting(name);
        // A property without a name has no setting to choose by and stays a number.
        if (!setting) return false;
        // Mode 1 forces the number and mode 2 the text; any other mode falls through to the global
        // choice.
        if (setting->Mode == 1) return false;
        if (setting->Mode == 2) return true;
        return State().enumsAsText;
    }

    // A number without a definition is returned as its digits, so an undefined 7 gives "7". A
    // defined value without a display name gives an empty text instead.
    std::string EnumValueText(const std::string& name, int number) const {
        const auto found = enumNames_.find({name, number});
        return found == enumNames_.end() ? std::to_string(number) : found->second;
    }

    // Connections, conditions, instructions and variable sets are not indexed, so a reference to
    // one of them yields its id.
    std::string ReferencedObjectName(const std::string& id) const {
        const auto found = objectNames_.find(id);
        return found == objectNames_.end() ? id : found->second;
    }

    std::string source_;
    std::map<std::pair<std::string, int>, std::string> enumNames_;
    std::unordered_map<std::string, std::string> objectNames_;
};

}  // namespace

// Looks only for the version marker, so a text that passes here can still make Deserialize throw.
bool Articy24Loader::IsSchema(std::string_view text) {
    return ArticyTextTools::FirstLinesContain(text, ArticyExportReader::VersionMarker(Articy24Names::Version));
}

std::unique_ptr<ArticyModel> Articy24Loader::Load(std::string_view text, const TextEncoding&, bool enumsAsText,
                                                  ArticyImportSettings* settings, std::string source) {
    // The export lives only in this call. That is enough, because Convert clears the pointer to it
    // before it returns.
    const Articy24Export exported = Deserialize(text, std::move(source));
    return Convert(&exported, enumsAsText, settings);
}

Articy24Export Articy24Loader::Deserialize(std::string_view text, std::string source) {
    return Articy24Schema::Read(ArticyExportReader::ParseExport(text, std::move(source), Articy24Names::Version));
}

std::unique_ptr<ArticyModel> Articy24Loader::Convert(const Articy24Export* exported, bool enumsAsText,
                                                     ArticyImportSettings* settings) {
    // Returns before any state is written, so a rejected export leaves the options of the previous
    // conversion in place.
    if (!exported || !exported->Content || !exported->Content->Items) return nullptr;
    State().enumsAsText = enumsAsText;
    State().referenceMode = settings ? settings->ReferenceMode : 0;
    // Declared before the objects that use the state, so it is destroyed after them, also when Run
    // throws.
    const CurrentConversion current(exported, settings);
    const PropertyValues values(*exported);
    ArticyContentConversion<Articy24Names, Kinds> conversion(
        exported->Source,
        [&](const Articy24PropertyValue& value, std::vector<Field>& fields) { values.Convert(value, fields); },
        static_cast<int>(ArticyVariableType::String));
    return conversion.Run(*exported, &ArticyLoaderTools::NodeTypeFromText);
}

bool Articy24Loader::EnumsAsText() { return State().enumsAsText; }
int Articy24Loader::ReferenceMode() { return State().referenceMode; }
const Articy24Export* Articy24Loader::CurrentExport() { return State().currentExport; }
ArticyImportSettings* Articy24Loader::CurrentSettings() { return State().currentSettings; }
// Also drops the pointers, so a conversion must not be running when this is called.
void Articy24Loader::Reset() { State() = LoaderState{}; }

}  // namespace dialogue
