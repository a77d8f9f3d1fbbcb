/*
 * Turns one finger's drag into the player's move axes. TouchesBegan claims the finger and places
 * the base, TouchesMoved moves the knob and derives Axis from its distance to rest, and AxisQuery
 * hands Axis out while the stick is subscribed. TouchesEnded does not clear Axis: JoystickUpdate
 * does that on a later pass, along with the fade and the knob's return. Awake has to record the
 * rest positions first, because ApplyMode moves the base to one and drags are measured against the
 * other.
 */
#include "player/touch/fp_TouchJoystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_PlayerNames.h"
#include "player/touch/fp_TouchUIManager.h"

namespace fp {

using engine::Color;
using engine::Vector3;

namespace {

engine::Renderer* RendererOf(engine::Component* c) { return c ? c->GetComponent<engine::Renderer>() : nullptr; }

Color ReadColor(engine::Renderer* r) {
    if (!r || !r->material()) return Color(0, 0, 0, 0);
    return fp_TouchJoystick::Quantised(r->material()->color());
}

void WriteColor(engine::Renderer* r, Color c) {
    if (r && r->material()) r->material()->setColor(fp_TouchJoystick::Quantised(c));
}

// The normalised offset on one axis: 0 for a half range of 0 or less (no NaN reaches the move).
float AxisValue(float offset, float half, float zone) {
    if (!(half > 0.0f)) return 0.0f;
    // Clamping to 1 + zone rather than 1 leaves room for the zone taken off below, so full
    // deflection still reads 1. With zone 0.25 and half 40, an offset of 50 gives 1.25 and then 1,
    // an offset of 20 gives 0.5 and then 0.25, and an offset of 10 gives 0.25 and then 0.
    const float c = engine::Mathf::Clamp(offset / half, -1.0f - zone, 1.0f + zone);
    if (c >= -zone && c <= zone) return 0.0f;
    // Taking the zone off lets the value grow from 0 at the zone's edge instead of jumping there.
    return c > zone ? c - zone : c + zone;
}

}  // namespace

void fp_TouchJoystick::Describe(engine::reflection::ClassBuilder<fp_TouchJoystick, fp_TouchControl>& c) {
    using C = fp_TouchJoystick;
    c.field("Knob", &C::Knob);
    c.field("Background", &C::Background);
    c.field("LerpSpeed", &C::LerpSpeed);
    c.field("DeadZone", &C::DeadZone);
    c.method("TouchesMoved", &C::TouchesMoved);
    c.method("AxisQuery", &C::AxisQuery);
}

// Copies the settings and the mode only. Base, bounds, rest positions and particles are taken from
// Knob again in Awake, the query handler is left out because it is bound to the other stick, and
// ModeChanged starts without subscribers.
fp_TouchJoystick::fp_TouchJoystick(const fp_TouchJoystick& other)
    : fp_TouchControl(other),
      Knob(other.Knob),
      Background(other.Background),
      LerpSpeed(other.LerpSpeed),
      DeadZone(other.DeadZone),
      TouchedKnobColor(other.TouchedKnobColor),
      TouchedBackgroundColor(other.TouchedBackgroundColor),
      IdleKnobColor(other.IdleKnobColor),
      IdleBackgroundColor(other.IdleBackgroundColor),
      mode_(other.mode_) {}

// The mode is stored first because ApplyMode reads mode_ and not its argument.
void fp_TouchJoystick::setMode(int value) {
    mode_ = value;
    ApplyMode(value);
}

Color fp_TouchJoystick::KnobColor() { return ReadColor(RendererOf(Knob.get())); }
void fp_TouchJoystick::setKnobColor(Color value) { WriteColor(RendererOf(Knob.get()), value); }
Color fp_TouchJoystick::BackgroundColor() { return ReadColor(RendererOf(Background.get())); }
void fp_TouchJoystick::setBackgroundColor(Color value) { WriteColor(RendererOf(Background.get()), value); }

void fp_TouchJoystick::Awake() {
    fp_TouchControl::Awake();
    // Kept in a member so that OnEnable adds and OnDisable removes the same handler.
    query_.value = fp_MobileInputManager::AxisQueryHandler::Method(this, &fp_TouchJoystick::AxisQuery);
    if (engine::Transform* knob = Knob.get()) {
        // The rest positions are read before ApplyMode runs below, since it moves the base to
        // BaseRestPosition; in the other order the base would go to that field's default.
        Base = knob->parent();
        KnobRestPosition = knob->localPosition();
        if (Base) BaseRestPosition = Base->localPosition();
        Particles = knob->GetComponent<engine::ParticleSystem>();
        if (engine::ParticleSystem* p = Particles.get()) p->emission().enabled = false;
        if (auto* collider = knob->GetComponent<engine::Collider>()) DragBounds = collider->bounds();
    }
    ApplyMode(mode_);
}

void fp_TouchJoystick::Start() {
    if (DragBounds.extents == Vector3::zero)
        if (auto* collider = Knob ? Knob->GetComponent<engine::Collider>() : nullptr) DragBounds = collider->bounds();
    fp_TouchControl::Start();
}

void fp_TouchJoystick::OnEnable() {
    if (!Started) return;
    fp_TouchControl::OnEnable();
    fp_MobileInputManager::MoveAxisQuery() += query_.value;
}

void fp_TouchJoystick::OnDisable() {
    fp_TouchControl::OnDisable();
    fp_MobileInputManager::MoveAxisQuery() -= query_.value;
}

void fp_TouchJoystick::ApplyMode(int) {
    if (!engine::Application::isPlaying()) return;
    // A base that moved to a finger stays where it was put, so a mode change brings it home.
    if (engine::Transform* base = Base.get()) base->setLocalPosition(BaseRestPosition);
    const bool hidden = mode_ == Hidden;
    if (hidden) TouchedKnobColor = TouchedBackgroundColor = IdleKnobColor = IdleBackgroundColor = Color::clear;
    for (engine::Renderer* r : {RendererOf(Knob.get()), RendererOf(Background.get())})
        if (r) r->setEnabled(!hidden);
    // Fixed wears its touched colours all the time, because JoystickUpdate fades colours in
    // Floating only.
    setKnobColor(mode_ == Fixed ? TouchedKnobColor : IdleKnobColor);
    setBackgroundColor(mode_ == Fixed ? TouchedBackgroundColor : IdleBackgroundColor);
    // Switched off directly: SetParticles does nothing unless the mode is Hidden, and the stick
    // may just have left it.
    if (engine::ParticleSystem* p = Particles.get()) p->emission().enabled = false;
    if (!ModeChanged.empty()) ModeChanged(mode_);
}

// Takes a finger only when none is held. The checks come before the first change, so a refused
// finger leaves the base, the bounds and the finger data alone.
void fp_TouchJoystick::TouchesBegan(const fp_TouchInfo& touch) {
    if (TouchId() != -1) return;
    engine::Camera* camera = UICamera.get();
    if (mode_ == Fixed) {
        engine::Collider* knob = Knob ? Knob->GetComponent<engine::Collider>() : nullptr;
        if (!camera || !knob) return;
        const engine::Ray ray = camera->ScreenPointToRay(Vector3(touch.Position.x, touch.Position.y, 0.0f));
        bool onKnob = false;
        // Goes through all hits along the ray, so another collider in front of the knob does not
        // block the press.
        for (const engine::RaycastHit& hit :
             engine::Physics::RaycastAll(ray, engine::Physics::kInfinity, static_cast<int>(0xFFFFFFFBu)))
            if (hit.collider.get() == knob) onKnob = true;
        if (!onKnob) return;
    }
    if (!IsTouchOver(touch)) return;
    fp_TouchControl::TouchesBegan(touch);
    engine::Transform* base = Base.get();
    if (mode_ != Fixed && base && camera)
        base->setPosition(camera->ScreenToWorldPoint(Vector3(touch.Position.x, touch.Position.y, 0.0f)));
    // The bounds are a world-space copy that does not follow the base, so they are centred again
    // after the move; otherwise ClampToBounds would hold the knob to the old place.
    if (base) DragBounds.center = base->position();
    fingerPoint_ = touch.Position;
    fingerOffset_ = base && camera ? camera->ScreenToWorldPoint(Vector3(touch.Position.x, touch.Position.y, 0.0f)) -
                                         base->position()
                                   : Vector3::zero;
}

void fp_TouchJoystick::TouchesMoved(const fp_TouchInfo& touch) {
    if (touch.FingerId != TouchId()) return;
    // The screen may have turned this frame before the manager's own check ran.
    if (fp_TouchUIManager* manager = Manager.get()) manager->CheckScreenSize();
    engine::Transform* knob = Knob.get();
    engine::Camera* camera = UICamera.get();
    if (!knob || !camera) return;
    const Vector3 point = camera->ScreenToWorldPoint(Vector3(touch.Position.x, touch.Position.y, 0.0f));
    // ScreenChanged uses the finger's point and offset as a pair, so both are renewed on each
    // move.
    fingerPoint_ = touch.Position;
    if (engine::Transform* base = Base.get()) fingerOffset_ = point - base->position();
    Vector3 p = ClampToBounds(point);
    if (mode_ == Hidden) {
        SetParticles(true);
        // Hidden lets the knob follow the finger past the bounds; AxisValue still limits the
        // reading to -1 to 1.
        p = point;
    }
    knob->setPosition(Vector3(p.x, p.y, knob->position().z));
    const engine::Vector2 half = HalfTravel();
    const Vector3 d = knob->localPosition() - KnobRestPosition;
    Axis = engine::Vector2(AxisValue(d.x, half.x, DeadZone.x), AxisValue(d.y, half.y, DeadZone.y));
}

engine::Vector2 fp_TouchJoystick::HalfTravel() {
    engine::Transform* knob = Knob.get();
    if (!knob) return engine::Vector2::zero;
    // The knob travels up to the extents from the bounds' centre, wherever they sit; the offset
    // is read in the base's space, so the reach is too.
    Vector3 reach = DragBounds.extents;
    // With an overall scale of 0.5 on the base, a world extent of 0.2 becomes 0.4 here, and a dead
    // zone of 0.25 makes the half travel 0.32. A knob at the rim then gives 0.4 / 0.32 = 1.25,
    // which AxisValue turns into 1.
    if (engine::Transform* base = knob->parent()) reach = base->InverseTransformVector(reach);
    // A rotated or mirrored base can make a component negative, and AxisValue answers 0 for a
    // negative half range.
    return engine::Vector2(std::abs(reach.x) / (1.0f + DeadZone.x), std::abs(reach.y) / (1.0f + DeadZone.y));
}

Vector3 fp_TouchJoystick::ClampToBounds(Vector3 point) {
    const Vector3 lo = DragBounds.min(), hi = DragBounds.max();
    return Vector3(engine::Mathf::Clamp(point.x, lo.x, hi.x), engine::Mathf::Clamp(point.y, lo.y, hi.y), point.z);
}

void fp_TouchJoystick::SetParticles(bool on) {
    if (mode_ != Hidden) return;
    if (engine::ParticleSystem* p = Particles.get()) p->emission().enabled = on;
}

float fp_TouchJoystick::AxisQuery(std::string axis) {
    if (axis == names::kMoveHorizontal) return Axis.x;
    if (axis == names::kMoveVertical) return Axis.y;
    return 0.0f;
}

bool fp_TouchJoystick::PlayerRunning() {
    fp_TouchUIManager* manager = Manager.get();
    fp_FirstPersonEventHandler* player = manager ? manager->Player.get() : nullptr;
    return player && player->Run->Active();
}

void fp_TouchJoystick::StopRun() {
    fp_TouchUIManager* manager = Manager.get();
    if (fp_FirstPersonEventHandler* player = manager ? manager->Player.get() : nullptr) player->Run->TryStop(true);
}

// Axis and the knob are left as they are; JoystickUpdate resets them once no finger is held.
void fp_TouchJoystick::TouchesEnded(const fp_TouchInfo& touch) {
    if (touch.FingerId != TouchId()) return;
    SetParticles(false);
    StopRun();
    setTouchId(-1);
}

void fp_TouchJoystick::DropTouch() {
    SetParticles(false);
    Axis = engine::Vector2::zero;
    // The run is stopped only if this stick held a finger, so dropping an idle stick does not end
    // a run.
    if (TouchId() == -1) return;
    StopRun();
    fp_TouchControl::DropTouch();
}

void fp_TouchJoystick::ScreenChanged() {
    engine::Transform* base = Base.get();
    engine::Camera* camera = UICamera.get();
    if (!base) return;
    // Solves for the base from the stored pair: if the finger's point now maps to x = 1.5 and its
    // offset was 0.1, the base goes to 1.4.
    if (TouchId() != -1 && mode_ != Fixed && camera)
        base->setPosition(camera->ScreenToWorldPoint(Vector3(fingerPoint_.x, fingerPoint_.y, 0.0f)) - fingerOffset_);
    DragBounds.center = base->position();
}

void fp_TouchJoystick::Update() { JoystickUpdate(); }

void fp_TouchJoystick::JoystickUpdate() {
    // The share of the remaining way covered this frame: 0.02 s at speed 20 gives 0.4.
    const float f = engine::Time::deltaTime() * LerpSpeed;
    const bool running = PlayerRunning();
    // A held stick stops here unless the player is running. During a run it takes the release path
    // even under a finger, so the knob is drawn back and the colours go idle.
    if (TouchId() != -1 && !running) {
        if (mode_ == Floating) {
            setKnobColor(Color::Lerp(KnobColor(), TouchedKnobColor, f));
            setBackgroundColor(Color::Lerp(BackgroundColor(), TouchedBackgroundColor, f));
        }
        return;
    }
    if (mode_ == Floating) {
        setKnobColor(Color::Lerp(KnobColor(), IdleKnobColor, f));
        setBackgroundColor(Color::Lerp(BackgroundColor(), IdleBackgroundColor, f));
    }
    if (mode_ != Hidden)
        if (engine::Transform* knob = Knob.get())
            knob->setLocalPosition(Vector3::Slerp(knob->localPosition(), KnobRestPosition, f));
    // Axis keeps its last value during a run, so the move query goes on answering it; it is zeroed
    // only when there is neither a finger nor a run.
    if (running) {
        if (mode_ != Fixed) {
            setKnobColor(IdleKnobColor);
            setBackgroundColor(IdleBackgroundColor);
        }
    } else {
        Axis = engine::Vector2::zero;
    }
}

}  // namespace fp
