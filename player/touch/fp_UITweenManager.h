#pragma once
// Animates the look of on-screen elements: a renderer's material colour, or a transform's local
// scale or rotation, from where it is to a target over a duration, with an optional completion
// callback. Each tween belongs to a handle the caller keeps: starting again with the same handle
// restarts that tween toward the new target, and the same request again leaves it running, so
// callers may ask for the end state every frame.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"
#include "engine/reflection/Value.h"
#include "engine/render/Renderer.h"

namespace fp {

class fp_UITweenManager : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_UITweenManager, engine::MonoBehaviour>&) {}

    using Callback = engine::Delegate<void()>;
    // Key and value pairs, in the order given.
    using Table = std::vector<std::pair<std::string, engine::reflection::Value>>;
    class Tween;

    // Keys one tween by its identity; a handle that ends takes its tween with it.
    class Handle {
    public:
        Handle() = default;
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle();
        // Supplied by a caller: the tween stays after it finishes.
        bool Kept = false;
        Tween* tween() const noexcept { return tween_; }
        bool Active() const noexcept { return active_; }
        // True replays the tween from its start.
        void setActive(bool value);

    private:
        friend class fp_UITweenManager;
        Tween* tween_ = nullptr;
        bool active_ = false;
    };

    class Tween {
    public:
        virtual ~Tween() = default;
        virtual void StartColor(engine::GameObject* target, engine::Color from, engine::Color to, float duration,
                                const Callback& callback);
        virtual void StartScale(engine::GameObject* target, engine::Vector3 to, float duration, const Callback& callback);
        virtual void StartRotation(engine::GameObject* target, engine::Quaternion to, float duration,
                                   const Callback& callback);
        virtual void ApplyColor();
        virtual void ApplyScale();

        engine::Ref<engine::GameObject> Target;
        engine::Ref<engine::Transform> TargetTransform;
        // Found at the first colour step after each start, not searched for on every step.
        engine::Ref<engine::Renderer> TargetRenderer;
        Handle* handle = nullptr;
        float Elapsed = 0.0f;
        float Duration = 0.0f;
        Callback callback;
        engine::Color FromColor, ToColor, CurrentColor;
        engine::Vector3 FromScale, ToScale, CurrentScale;
        engine::Quaternion FromRotation, ToRotation, CurrentRotation;
        // 1 colour, 2 scale, 3 rotation; fixed at creation.
        int Kind = 0;
    };

    // Table keys.
    static constexpr const char* kColor = "Color";
    static constexpr const char* kScale = "Scale";
    static constexpr const char* kRotation = "Rotation";
    static constexpr const char* kDuration = "Duration";
    static constexpr const char* kHandle = "Handle";
    static constexpr const char* kCallback = "Callback";
    static constexpr const char* kObjectName = "UITweenManager";

    fp_UITweenManager() = default;
    // A copy runs no tweens of its own.
    fp_UITweenManager(const fp_UITweenManager& other) : engine::MonoBehaviour(other) {}
    ~fp_UITweenManager() override;

    // Made on first use on an object of its own.
    static fp_UITweenManager* Instance();
    // Alternating string keys and values; an odd count, a key that is no string or a repeated
    // key logs an error and gives none.
    static std::optional<Table> Hash(std::vector<engine::reflection::Value> values);
    // Each logs an error and starts nothing without a game object, a handle, or (colour) a
    // renderer and a colour or alpha.
    static void ColorTo(engine::Object* target, const std::optional<Table>& table);
    static void ScaleTo(engine::Object* target, const std::optional<Table>& table);
    static void RotateTo(engine::Object* target, const std::optional<Table>& table);
    static void AlphaToWithHandle(engine::Object* target, float alpha, float duration, Handle* handle);
    static void AlphaToWithCallback(engine::Object* target, float alpha, float duration, Handle* handle,
                                    const Callback& callback);
    static void ColorToWithHandle(engine::Object* target, engine::Color color, float duration, Handle* handle);
    static void ColorToWithCallback(engine::Object* target, engine::Color color, float duration, Handle* handle,
                                    const Callback& callback);
    static Tween* FindTween(const engine::Object* target);
    static Handle* GetHandle(const engine::Object* target);
    // A table's entries as the tweens read them: the value of a key (null without it), the
    // duration (float, double or int; 0 without it) and the completion callback.
    static const engine::reflection::Value* TableEntry(const Table& table, const char* key);
    static float TableDuration(const Table& table);
    static Callback TableCallback(const Table& table);
    // The handle's tween; without one, `made` (a tween of another class, kind set) is registered
    // under the handle, kept, and returned.
    Tween* Adopt(Handle* handle, std::unique_ptr<Tween> made);

    void Update() override { UpdateTweens(); }
    // Walks the tweens as they stood when the walk began; finished ones leave after it.
    virtual void UpdateTweens();
    virtual void UpdateColor(Tween& tween);
    virtual void UpdateScale(Tween& tween);
    virtual void UpdateRotation(Tween& tween);

    // In the order the handles were first used.
    std::vector<std::pair<Handle*, std::unique_ptr<Tween>>> Tweens;

private:
    Tween* Find(const Handle* handle);
    // The handle's tween, made for the target when there is none (made tells which).
    Tween* Obtain(Handle* handle, engine::GameObject* target, int kind, const Table& table, bool& made);
    // A game object and a handle in the arguments, else an error.
    static bool Check(engine::Object* target, const std::optional<Table>& table, engine::GameObject*& go,
                      Handle*& handle);
    // Finished and not kept: leaves after the walk.
    void Finish(Tween& tween);
    void Drop(Handle* handle);

    std::vector<Handle*> walk_;
    std::vector<Handle*> leaving_;
    static inline engine::Ref<fp_UITweenManager> instance_;
};

}  // namespace fp
