// Any preset text ends in a preset (maybe with no class) and errors that each name the text and
// the line: never a crash, a hang or an exception. A preset read with a class, written out and
// read again, holds the same written fields with the same values, and the second reading logs nothing;
// a value the format cannot hold is refused with a reason and nothing written.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/scene/TextAsset.h"
#include "framework/components/fp_Component.h"
#include "framework/components/fp_ComponentPreset.h"

namespace {

// One public field of each of the seven preset types, and one of none of them.
class FuzzProbe : public fp::fp_Component {
public:
    static void Describe(engine::reflection::ClassBuilder<FuzzProbe, fp::fp_Component>& c) {
        c.field("Speed", &FuzzProbe::Speed);
        c.field("Offset", &FuzzProbe::Offset);
        c.field("Tint", &FuzzProbe::Tint);
        c.field("Size", &FuzzProbe::Size);
        c.field("Count", &FuzzProbe::Count);
        c.field("Flag", &FuzzProbe::Flag);
        c.field("Title", &FuzzProbe::Title);
        c.field("Target", &FuzzProbe::Target);
    }
    float Speed = 1.0f;
    engine::Vector3 Offset{1, 2, 3};
    engine::Vector4 Tint{0.5f, 0.5f, 0.5f, 1};
    engine::Vector2 Size{2, 2};
    int Count = 4;
    bool Flag = false;
    std::string Title = "probe";
    engine::Ref<engine::Transform> Target;
};

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

// Every entry of the log names the text and a line.
void CheckPlaces(const engine::LogCapture& log, std::string_view name) {
    for (const engine::LogEntry& entry : log.entries())
        if (entry.message.find("'" + std::string(name) + "' line ") == std::string::npos)
            Fail("A message naming no place:", entry.message);
}

std::string Describe(const fp::fp_ComponentPreset& preset) {
    std::string text;
    for (const auto& f : preset.Fields)
        text += (f.Handle ? f.Handle->name() : std::string("?")) + " = " + fp::fp_ComponentPreset::ValueText(f.Value) +
                "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path written = [] {
        engine::Debug::setConsoleEnabled(false);
        engine::reflection::Register<FuzzProbe>();
        return std::filesystem::temp_directory_path() / ("preset-fuzz-" + std::to_string(::getpid()) + ".txt");
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture log;
    fp::fp_ComponentPreset preset;
    engine::TextAsset* asset = engine::TextAsset::Create(text, "fuzzed_preset");
    preset.LoadText(asset);
    engine::Object::DestroyImmediate(asset);
    CheckPlaces(log, "fuzzed_preset");
    if (!preset.TargetClass()) return 0;

    std::error_code ignored;
    std::filesystem::remove(written, ignored);
    // A value the format cannot hold (a line break, blanks at the ends) is refused with a reason.
    if (auto refused = fp::fp_ComponentPreset::WriteFile(preset, written, false)) {
        if (refused->empty() || std::filesystem::exists(written)) Fail("Refused, yet written or with no reason:", text);
        return 0;
    }
    log.clear();
    fp::fp_ComponentPreset again;
    again.LoadFile(written);
    std::filesystem::remove(written, ignored);
    if (log.count() != 0) Fail("The written text reads with messages:", log.entries().front().message);
    // The writer leaves out, by design, the reserved field and fields with no value text (of
    // another type, or an empty string); every other field comes back in order.
    std::vector<const fp::fp_ComponentPreset::FieldValue*> kept;
    for (const auto& f : preset.Fields)
        if (f.Handle && f.Handle->name() != fp::fp_ComponentPreset::kReservedFieldName &&
            !fp::fp_ComponentPreset::ValueText(f.Value).empty())
            kept.push_back(&f);
    bool same = again.TargetClass() == preset.TargetClass() && again.Fields.size() == kept.size();
    for (std::size_t i = 0; same && i < kept.size(); ++i)
        same = again.Fields[i].Handle == kept[i]->Handle &&
               fp::fp_ComponentPreset::ValueText(again.Fields[i].Value) == fp::fp_ComponentPreset::ValueText(kept[i]->Value);
    if (!same) Fail("Written and read again, the preset differs:", Describe(preset) + "--\n" + Describe(again));
    return 0;
}
