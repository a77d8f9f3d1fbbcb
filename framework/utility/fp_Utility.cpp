#include "framework/utility/fp_Utility.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/reflection/TypeInfo.h"

namespace fp {
namespace {

using engine::reflection::TypeInfo;
using engine::reflection::TypeOf;

constexpr std::string_view kLocationSeparator = " > ";
constexpr std::string_view kLocationJoiner = ".";

const std::unordered_map<const TypeInfo*, std::string>& TypeAliases() {
    static const std::unordered_map<const TypeInfo*, std::string> aliases = {
        {&TypeOf<void>(), "void"},
        {&TypeOf<std::uint8_t>(), "byte"},
        {&TypeOf<std::int8_t>(), "sbyte"},
        {&TypeOf<std::int16_t>(), "short"},
        {&TypeOf<std::uint16_t>(), "ushort"},
        {&TypeOf<std::int32_t>(), "int"},
        {&TypeOf<std::uint32_t>(), "uint"},
        {&TypeOf<std::int64_t>(), "long"},
        {&TypeOf<std::uint64_t>(), "ulong"},
        {&TypeOf<float>(), "float"},
        {&TypeOf<double>(), "double"},
        {&TypeOf<long double>(), "decimal"},
        {&TypeOf<engine::Object*>(), "object"},
        {&TypeOf<bool>(), "bool"},
        {&TypeOf<char>(), "char"},
        {&TypeOf<std::string>(), "string"},
        {&TypeOf<engine::Vector2>(), "Vector2"},
        {&TypeOf<engine::Vector3>(), "Vector3"},
        {&TypeOf<engine::Vector4>(), "Vector4"},
    };
    return aliases;
}

// "void fp::Foo::Bar(int) [with ...]" -> type "fp::Foo", method "Bar".
void SplitFunctionName(std::string_view pretty, std::string& type, std::string& method) {
    std::size_t open = pretty.find('(');
    std::string_view head = pretty.substr(0, open == std::string_view::npos ? pretty.size() : open);
    // The qualified name is the last word before the parameter list (templates aside).
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (head[i] == '<') ++depth;
        if (head[i] == '>') --depth;
        if (head[i] == ' ' && depth == 0) start = i + 1;
    }
    std::string_view qualified = head.substr(start);
    std::size_t sep = std::string_view::npos;
    depth = 0;
    for (std::size_t i = 0; i + 1 < qualified.size(); ++i) {
        if (qualified[i] == '<') ++depth;
        if (qualified[i] == '>') --depth;
        if (depth == 0 && qualified[i] == ':' && qualified[i + 1] == ':') sep = i;
    }
    if (sep == std::string_view::npos) {
        type.clear();
        method = std::string(qualified);
    } else {
        type = std::string(qualified.substr(0, sep));
        method = std::string(qualified.substr(sep + 2));
    }
}

}  // namespace

void fp_Utility::Activate(engine::GameObject* obj, bool activate) {
    if (obj) obj->SetActive(activate);
}

bool fp_Utility::IsActive(const engine::GameObject* obj) { return obj && obj->activeSelf(); }

bool fp_Utility::IsDescendant(const engine::Transform* descendant, const engine::Transform* ancestor) {
    if (!descendant || !ancestor) return false;
    for (const engine::Transform* t = descendant->parent(); t; t = t->parent()) {
        if (t == ancestor) return true;
        if (t->parent() == t) return false;
    }
    return false;
}

engine::Transform* fp_Utility::GetParent(const engine::Component* component) {
    if (!component) return nullptr;
    if (auto* t = dynamic_cast<const engine::Transform*>(component)) return t->parent();
    return component->transform();
}

std::string fp_Utility::GetErrorLocation(int level, bool lastOnly, std::source_location where) {
    std::string type;
    std::string method;
    SplitFunctionName(where.function_name(), type, method);
    std::string text = type.empty() ? method : type + std::string(kLocationJoiner) + method;
    if (lastOnly) {
        const std::size_t at = text.rfind(kLocationSeparator);
        if (at != std::string::npos) return text.substr(at + kLocationSeparator.size());
    }
    return text;
}

std::string fp_Utility::GetTypeAlias(const TypeInfo& type) {
    const auto& aliases = TypeAliases();
    if (auto it = aliases.find(&type); it != aliases.end()) return it->second;
    return type.fullName();
}

}  // namespace fp
