/*
 * Runs colour, scale and rotation changes over time, each identified by a handle. The public entry
 * functions read a key/value table, get the handle's tween from Obtain, which creates it if
 * needed, and start it; UpdateTweens then advances the tweens and Finish runs their callbacks. The
 * manager owns the tweens, while a handle holds a plain pointer to its own, so Drop and both
 * destructors have to keep the two sides in step. Tweens made here stay listed after finishing,
 * ready for the next request with the same handle.
 */
#include "player/touch/fp_UITweenManager.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"

namespace fp {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;
using engine::reflection::Value;

namespace {

// The result points into the table and is valid only while that table lives unchanged.
const Value* Lookup(const fp_UITweenManager::Table& table, const char* key) {
    for (const auto& [k, v] : table)
        if (k == key) return &v;
    return nullptr;
}

// The stored type must match exactly; a value of another type is treated as missing, not
// converted.
template <class T>
std::optional<T> Read(const fp_UITweenManager::Table& table, const char* key) {
    const Value* v = Lookup(table, key);
    if (!v || !v->is<T>()) return std::nullopt;
    return T(v->get<T>());
}

// Accepts the three number types a caller is likely to pass, since Read converts nothing. A
// missing or other value gives 0, which ends the tween at its first step.
float ReadDuration(const fp_UITweenManager::Table& table) {
    if (auto f = Read<float>(table, fp_UITweenManager::kDuration)) return *f;
    if (auto d = Read<double>(table, fp_UITweenManager::kDuration)) return static_cast<float>(*d);
    if (auto i = Read<int>(table, fp_UITweenManager::kDuration)) return static_cast<float>(*i);
    return 0.0f;
}

fp_UITweenManager::Callback ReadCallback(const fp_UITweenManager::Table& table) {
    return Read<fp_UITweenManager::Callback>(table, fp_UITweenManager::kCallback).value_or(fp_UITweenManager::Callback());
}

void Refuse(const std::string& what) { engine::Debug::LogError("fp_UITweenManager: " + what + "; nothing starts."); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Handle and tween

fp_UITweenManager::Handle::~Handle() {
    // A handle takes its tween with it; otherwise the list would keep a pointer to a destroyed
    // handle. If the manager went first, there is nothing left to drop.
    if (fp_UITweenManager* manager = instance_.get()) manager->Drop(this);
}

void fp_UITweenManager::Handle::setActive(bool value) {
    active_ = value;
    // Switching on always starts from the beginning, whereas switching off leaves the elapsed time
    // as it was.
    if (value && tween_) tween_->Elapsed = 0.0f;
}

void fp_UITweenManager::Tween::StartColor(engine::GameObject* target, Color from, Color to, float duration,
                                          const Callback& cb) {
    // Repeating the request that is already under way must not restart it, or a caller asking
    // every frame would hold the tween at its start. ColorTo passes the material's present colour
    // as the start, and during a run that is the colour last applied.
    if (target == Target.get() && from == CurrentColor && to == ToColor && duration == Duration && cb == callback)
        return;
    Target = target;
    // Forgets the cached renderer so that ApplyColor looks it up on the new target.
    TargetRenderer = nullptr;
    FromColor = from;
    ToColor = to;
    Duration = duration;
    callback = cb;
    Elapsed = 0.0f;
    handle->setActive(true);
}

void fp_UITweenManager::Tween::StartScale(engine::GameObject* target, Vector3 to, float duration, const Callback& cb) {
    engine::Transform* t = TargetTransform.get();
    if (!t) return;
    // Compares the live scale with the one last applied: if something else has changed the scale
    // meanwhile, the same request counts as new and starts again.
    if (target == Target.get() && t->localScale() == CurrentScale && to == ToScale && duration == Duration &&
        cb == callback)
        return;
    Target = target;
    TargetRenderer = nullptr;
    // Starts from the live scale, so a tween redirected halfway goes on from where it stands
    // without a jump.
    FromScale = t->localScale();
    ToScale = to;
    Duration = duration;
    callback = cb;
    Elapsed = 0.0f;
    handle->setActive(true);
}

// Follows the same rules as StartScale: an identical request already running is left alone, and a
// new one starts from the live rotation.
void fp_UITweenManager::Tween::StartRotation(engine::GameObject* target, Quaternion to, float duration,
                                             const Callback& cb) {
    engine::Transform* t = TargetTransform.get();
    if (!t) return;
    if (target == Target.get() && t->localRotation() == CurrentRotation && to == ToRotation && duration == Duration &&
        cb == callback)
        return;
    Target = target;
    TargetRenderer = nullptr;
    FromRotation = t->localRotation();
    ToRotation = to;
    Duration = duration;
    callback = cb;
    Elapsed = 0.0f;
    handle->setActive(true);
}

void fp_UITweenManager::Tween::ApplyColor() {
    engine::Renderer* r = TargetRenderer.get();
    // Looks the renderer up once and again only when the cached reference is empty, which spares a
    // component search on each step.
    if (!r) {
        engine::GameObject* target = Target.get();
        r = target ? target->GetComponent<engine::Renderer>() : nullptr;
        TargetRenderer = r;
    }
    if (r && r->material()) r->material()->setColor(CurrentColor);
}

void fp_UITweenManager::Tween::ApplyScale() {
    if (engine::Transform* t = TargetTransform.get()) t->setLocalScale(CurrentScale);
}

// ---------------------------------------------------------------------------------------------
// Manager

fp_UITweenManager::~fp_UITweenManager() {
    // Handles may outlive the manager, so their pointers are cleared before the tweens are
    // destroyed with the list.
    for (auto& [handle, tween] : Tweens) {
        handle->tween_ = nullptr;
        handle->active_ = false;
    }
}

fp_UITweenManager* fp_UITweenManager::Instance() {
    // If the earlier manager is gone, the reference is empty and a new object is made.
    if (fp_UITweenManager* existing = instance_.get()) return existing;
    instance_ = engine::GameObject::Create(kObjectName)->AddComponent<fp_UITweenManager>();
    return instance_.get();
}

// Turns a flat list of alternating keys and values into a table, so four values make two entries.
// An odd count, a key that is no string or a repeated key gives no table at all, which the tween
// functions then refuse.
std::optional<fp_UITweenManager::Table> fp_UITweenManager::Hash(std::vector<Value> values) {
    if (values.size() % 2 != 0) {
        engine::Debug::LogError("fp_UITweenManager.Hash: keys and values must come in pairs.");
        return std::nullopt;
    }
    Table table;
    for (std::size_t i = 0; i < values.size(); i += 2) {
        if (!values[i].is<std::string>()) {
            // The number is the position in the flat list, so the second key is reported as 2.
            engine::Debug::LogError("fp_UITweenManager.Hash: the key at " + std::to_string(i) + " is no text.");
            return std::nullopt;
        }
        std::string key = values[i].get<std::string>();
        if (Lookup(table, key.c_str())) {
            engine::Debug::LogError("fp_UITweenManager.Hash: the key '" + key + "' is given twice.");
            return std::nullopt;
        }
        table.emplace_back(std::move(key), std::move(values[i + 1]));
    }
    return table;
}

fp_UITweenManager::Tween* fp_UITweenManager::Find(const Handle* handle) {
    for (auto& [h, tween] : Tweens)
        if (h == handle) return tween.get();
    return nullptr;
}

// Clears the handle's pointer before the erase destroys the tween. In the walk the handle is
// replaced by null instead of being removed, which keeps the positions that UpdateTweens is
// counting through.
void fp_UITweenManager::Drop(Handle* handle) {
    handle->tween_ = nullptr;
    std::erase_if(Tweens, [handle](const auto& entry) { return entry.first == handle; });
    std::replace(walk_.begin(), walk_.end(), handle, static_cast<Handle*>(nullptr));
}

// Finds the handle's tween or creates one from the table. An existing tween comes back unchanged,
// and made tells the caller whether the end value still has to be filled in.
fp_UITweenManager::Tween* fp_UITweenManager::Obtain(Handle* handle, engine::GameObject* target, int kind,
                                                     const Table& table, bool& made) {
    Tween* tween = Find(handle);
    made = tween == nullptr;
    if (tween) return tween;
    auto fresh = std::make_unique<Tween>();
    fresh->Kind = kind;
    fresh->Duration = ReadDuration(table);
    fresh->callback = ReadCallback(table);
    fresh->handle = handle;
    fresh->TargetTransform = target->transform();
    fresh->FromScale = target->transform()->localScale();
    // With this set, Finish only marks the handle inactive and the tween remains for reuse.
    handle->Kept = true;
    handle->tween_ = fresh.get();
    // The plain pointer stays good after the move, and when the list grows, because the tween
    // itself lives on the heap and only its owner moves.
    tween = fresh.get();
    Tweens.emplace_back(handle, std::move(fresh));
    return tween;
}

const engine::reflection::Value* fp_UITweenManager::TableEntry(const Table& table, const char* key) {
    return Lookup(table, key);
}
float fp_UITweenManager::TableDuration(const Table& table) { return ReadDuration(table); }
fp_UITweenManager::Callback fp_UITweenManager::TableCallback(const Table& table) { return ReadCallback(table); }

// Takes ownership of a tween built by the caller. If the handle already has one, that one is
// returned and the passed tween is destroyed on return.
fp_UITweenManager::Tween* fp_UITweenManager::Adopt(Handle* handle, std::unique_ptr<Tween> made) {
    if (Tween* existing = Find(handle)) return existing;
    made->handle = handle;
    handle->Kept = true;
    handle->tween_ = made.get();
    Tween* tween = made.get();
    Tweens.emplace_back(handle, std::move(made));
    return tween;
}

// All checks come before Instance, so a refused request creates neither a manager nor a tween.
void fp_UITweenManager::ColorTo(engine::Object* target, const std::optional<Table>& table) {
    auto* go = dynamic_cast<engine::GameObject*>(target);
    if (!go) return Refuse("a colour tween needs a game object");
    engine::Renderer* r = go->GetComponent<engine::Renderer>();
    if (!r || !r->material()) return Refuse("a colour tween needs a renderer on '" + go->name() + "'");
    if (!table) return Refuse("a colour tween needs its arguments");
    Handle* handle = Read<Handle*>(*table, kHandle).value_or(nullptr);
    if (!handle) return Refuse("a tween needs a handle");
    const Color current = r->material()->color();
    Color to;
    // A float under the colour key means alpha alone and keeps the present red, green and blue:
    // 0.25 on (1, 0.5, 0, 1) gives (1, 0.5, 0, 0.25).
    if (auto alpha = Read<float>(*table, kColor)) {
        to = Color(current.r, current.g, current.b, *alpha);
    } else if (auto color = Read<Color>(*table, kColor)) {
        to = *color;
    } else {
        return Refuse("a colour tween needs a colour or an alpha");
    }
    bool made = false;
    Tween* tween = Instance()->Obtain(handle, go, 1, *table, made);
    if (made) {
        tween->FromColor = current;
        tween->ToColor = to;
    }
    tween->StartColor(go, r->material()->color(), to, ReadDuration(*table), ReadCallback(*table));
}

// Shared checks for scale and rotation. The handle is read from the table, so a true result also
// guarantees that the table is present, and callers dereference it on that basis.
bool fp_UITweenManager::Check(engine::Object* target, const std::optional<Table>& table, engine::GameObject*& go,
                              Handle*& handle) {
    go = dynamic_cast<engine::GameObject*>(target);
    if (!go) {
        Refuse("a scale or rotation tween needs a game object");
        return false;
    }
    handle = table ? Read<Handle*>(*table, kHandle).value_or(nullptr) : nullptr;
    if (!handle) Refuse("a tween needs its arguments and a handle");
    return handle != nullptr;
}

void fp_UITweenManager::ScaleTo(engine::Object* target, const std::optional<Table>& table) {
    engine::GameObject* go = nullptr;
    Handle* handle = nullptr;
    if (!Check(target, table, go, handle)) return;
    // Without a usable scale in the table the present one is the goal, so nothing visibly changes
    // but the callback still follows.
    const Vector3 to = Read<Vector3>(*table, kScale).value_or(go->transform()->localScale());
    const float duration = ReadDuration(*table);
    bool made = false;
    Tween* tween = Instance()->Obtain(handle, go, 2, *table, made);
    if (made) tween->ToScale = to;
    // A zero duration shows the end scale immediately instead of at the next step. That step then
    // finds 0 < 0 false and goes straight to Finish, where the callback runs.
    if (duration == 0.0f)
        if (engine::Transform* t = tween->TargetTransform.get()) t->setLocalScale(to);
    tween->StartScale(go, to, duration, ReadCallback(*table));
}

void fp_UITweenManager::RotateTo(engine::Object* target, const std::optional<Table>& table) {
    engine::GameObject* go = nullptr;
    Handle* handle = nullptr;
    if (!Check(target, table, go, handle)) return;
    const Quaternion to = Read<Quaternion>(*table, kRotation).value_or(go->transform()->localRotation());
    const float duration = ReadDuration(*table);
    bool made = false;
    Tween* tween = Instance()->Obtain(handle, go, 3, *table, made);
    if (made) tween->ToRotation = to;
    // As in ScaleTo, a zero duration turns the object now and leaves the callback to the next
    // step.
    if (duration == 0.0f)
        if (engine::Transform* t = tween->TargetTransform.get()) t->setLocalRotation(to);
    tween->StartRotation(go, to, duration, ReadCallback(*table));
}

void fp_UITweenManager::AlphaToWithHandle(engine::Object* target, float alpha, float duration, Handle* handle) {
    AlphaToWithCallback(target, alpha, duration, handle, Callback());
}

void fp_UITweenManager::AlphaToWithCallback(engine::Object* target, float alpha, float duration, Handle* handle,
                                            const Callback& callback) {
    // Keys are wrapped in std::string because Hash rejects other key types. The alpha stays a
    // float, which is how ColorTo tells it from a full colour.
    ColorTo(target, Hash({std::string(kColor), alpha, std::string(kDuration), duration, std::string(kHandle), handle,
                          std::string(kCallback), callback}));
}

void fp_UITweenManager::ColorToWithHandle(engine::Object* target, Color color, float duration, Handle* handle) {
    ColorToWithCallback(target, color, duration, handle, Callback());
}

void fp_UITweenManager::ColorToWithCallback(engine::Object* target, Color color, float duration, Handle* handle,
                                            const Callback& callback) {
    ColorTo(target, Hash({std::string(kColor), color, std::string(kDuration), duration, std::string(kHandle), handle,
                          std::string(kCallback), callback}));
}

// Reads the instance directly so that a mere query creates no manager. If several handles animate
// the same target, the one earliest in the list is found.
fp_UITweenManager::Tween* fp_UITweenManager::FindTween(const engine::Object* target) {
    fp_UITweenManager* m = instance_.get();
    if (!m) return nullptr;
    for (auto& [h, tween] : m->Tweens)
        if (tween->Target.get() == target) return tween.get();
    return nullptr;
}

fp_UITweenManager::Handle* fp_UITweenManager::GetHandle(const engine::Object* target) {
    Tween* tween = FindTween(target);
    return tween ? tween->handle : nullptr;
}

void fp_UITweenManager::UpdateTweens() {
    // Walks a snapshot of the handles, since a callback may add or drop tweens and so change the
    // list. One added during the walk is first stepped on the next call.
    walk_.clear();
    for (auto& [h, tween] : Tweens) walk_.push_back(h);
    // The handle's own pointer, not a search of the list: a search per step made the walk quadratic.
    // A handle that ends inside a callback leaves a null in the walk.
    for (std::size_t i = 0; i < walk_.size(); ++i) {
        // The entry is read anew before each of the three steps, because a callback in one may
        // drop the handle and leave null for the next.
        if (Tween* tween = walk_[i] ? walk_[i]->tween_ : nullptr) UpdateColor(*tween);
        if (Tween* tween = walk_[i] ? walk_[i]->tween_ : nullptr) UpdateScale(*tween);
        if (Tween* tween = walk_[i] ? walk_[i]->tween_ : nullptr) UpdateRotation(*tween);
    }
    // Dropping waits until the walk is over, as it destroys the tween that Finish was called with.
    for (Handle* h : leaving_) Drop(h);
    leaving_.clear();
}

void fp_UITweenManager::Finish(Tween& tween) {
    if (tween.callback) tween.callback();
    if (tween.handle->Kept)
        tween.handle->active_ = false;
    else
        leaving_.push_back(tween.handle);
}

void fp_UITweenManager::UpdateColor(Tween& tween) {
    if (tween.Kind != 1) return;
    // Applies the present fraction first and adds the time afterwards. With a duration of 1 and
    // frames of 0.25 s the fractions are 0, 0.25, 0.5 and 0.75, and the fifth step ends the tween.
    // A zero duration never gets in here, so the division is never by zero.
    if (tween.Elapsed < tween.Duration) {
        tween.CurrentColor = Color::Lerp(tween.FromColor, tween.ToColor, tween.Elapsed / tween.Duration);
        tween.ApplyColor();
        tween.Elapsed += engine::Time::deltaTime();
        return;
    }
    // The fractions above stay below 1, so the exact end colour has to be set here.
    if (tween.CurrentColor != tween.ToColor) {
        tween.CurrentColor = tween.ToColor;
        tween.ApplyColor();
    }
    Finish(tween);
}

void fp_UITweenManager::UpdateScale(Tween& tween) {
    // An inactive handle is passed over, so a finished or switched-off tween stays listed without
    // moving its object.
    if (tween.Kind != 2 || !tween.handle->Active()) return;
    engine::Transform* t = tween.TargetTransform.get();
    if (!t) return;
    if (tween.Elapsed < tween.Duration) {
        // The value is remembered as well as applied, because StartScale compares it with the live
        // scale to recognise a repeated request.
        tween.CurrentScale = Vector3::Lerp(tween.FromScale, tween.ToScale, tween.Elapsed / tween.Duration);
        t->setLocalScale(tween.CurrentScale);
        tween.Elapsed += engine::Time::deltaTime();
        return;
    }
    if (t->localScale() != tween.ToScale) t->setLocalScale(tween.ToScale);
    Finish(tween);
}

// Steps like UpdateScale, including the pass over inactive handles and the exact end value written
// once the time is up.
void fp_UITweenManager::UpdateRotation(Tween& tween) {
    if (tween.Kind != 3 || !tween.handle->Active()) return;
    engine::Transform* t = tween.TargetTransform.get();
    if (!t) return;
    if (tween.Elapsed < tween.Duration) {
        tween.CurrentRotation = Quaternion::Lerp(tween.FromRotation, tween.ToRotation, tween.Elapsed / tween.Duration);
        t->setLocalRotation(tween.CurrentRotation);
        tween.Elapsed += engine::Time::deltaTime();
        return;
    }
    if (t->localRotation() != tween.ToRotation) t->setLocalRotation(tween.ToRotation);
    Finish(tween);
}

}  // namespace fp
