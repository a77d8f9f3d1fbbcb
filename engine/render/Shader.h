#pragma once
// Shader: a named program with properties, passes, a render queue and tags. Nothing is compiled
// here; a shader is what the game can look up by name and what materials read their defaults
// from. Shaders are defined by name with Shader::Define (the engine's built-in ones are defined
// already); Find answers null for a name that was never defined. Definitions last for the process;
// the Shader objects, the global properties and keywords are per run and go with the reset.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

enum class ShaderPropertyType { Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4 };

struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    float defaultFloat = 0.0f;
    Vector4 defaultVector;  // colours and vectors
};

// What a shader is: everything a material reads from it.
struct ShaderDefinition {
    std::string name;
    std::vector<ShaderProperty> properties;
    int passCount = 1;
    int renderQueue = 2000;  // Geometry
    std::map<std::string, std::string> tags;
    bool isSupported = true;
    int maximumLOD = -1;  // -1: no limit
};

// The engine's queue numbers.
namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int GeometryLast = 2500;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Shader final : public Object {
public:
    // Adds or replaces the definition of a shader name (for the whole process).
    static void Define(ShaderDefinition definition);
    static bool IsDefined(std::string_view name);
    // The shader of that name, or null when none is defined.
    static Shader* Find(std::string_view name);

    // A stable id per property name for the whole process.
    static int PropertyToID(std::string_view name);
    // The name an id stands for ("" for an unknown id).
    static const std::string& IDToName(int id);

    bool isSupported() const noexcept { return definition_.isSupported; }
    int renderQueue() const noexcept { return definition_.renderQueue; }
    int passCount() const noexcept { return definition_.passCount; }
    int maximumLOD() const noexcept { return maximumLOD_; }
    void setMaximumLOD(int value) noexcept { maximumLOD_ = value; }
    static int globalMaximumLOD();
    static void setGlobalMaximumLOD(int value);
    // The level of detail this shader draws at most: the lower of its own and the global limit;
    // -1 when neither is set (a negative limit sets none).
    int lodLimit() const noexcept;
    const ShaderDefinition& definition() const noexcept { return definition_; }
    // The declared property, or null.
    const ShaderProperty* FindProperty(int id) const;
    // The tag's value, or "" when the shader has none.
    std::string GetTag(std::string_view tag) const;

    // Global shader state, read by every material that does not set the property itself.
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    static std::vector<std::string> globalKeywords();
    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static void SetGlobalFloat(int id, float value);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static float GetGlobalFloat(int id);
    static void SetGlobalInt(std::string_view name, int value) { SetGlobalFloat(name, static_cast<float>(value)); }
    static int GetGlobalInt(std::string_view name) { return static_cast<int>(GetGlobalFloat(name)); }
    static void SetGlobalColor(std::string_view name, Color value) { SetGlobalVector(name, Vector4(value)); }
    static void SetGlobalColor(int id, Color value) { SetGlobalVector(id, Vector4(value)); }
    static Color GetGlobalColor(std::string_view name) { return Color(GetGlobalVector(name)); }
    static void SetGlobalVector(std::string_view name, Vector4 value) { SetGlobalVector(PropertyToID(name), value); }
    static void SetGlobalVector(int id, Vector4 value);
    static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    static Vector4 GetGlobalVector(int id);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value) {
        SetGlobalMatrix(PropertyToID(name), value);
    }
    static void SetGlobalMatrix(int id, const Matrix4x4& value);
    static Matrix4x4 GetGlobalMatrix(std::string_view name) { return GetGlobalMatrix(PropertyToID(name)); }
    static Matrix4x4 GetGlobalMatrix(int id);
    static void SetGlobalTexture(std::string_view name, Texture* value) { SetGlobalTexture(PropertyToID(name), value); }
    static void SetGlobalTexture(int id, Texture* value);
    static Texture* GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }
    static Texture* GetGlobalTexture(int id);
    // True when a global float, vector, matrix or texture of the id was set in this run.
    static bool HasGlobal(int id);

    Shader(const Shader&) = delete;

private:
    explicit Shader(ShaderDefinition definition);
    friend struct ShaderAccess;

    ShaderDefinition definition_;
    int maximumLOD_;
};

}  // namespace engine
