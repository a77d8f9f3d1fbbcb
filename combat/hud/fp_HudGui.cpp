/*
 * Polls the player's event handler and draws health, ammunition and a fading message from what it
 * finds. Update turns the polled values into panel offsets, colours and the low-health sound, and
 * OnGUI then draws from those fields, possibly several times per frame. Hub messages only alter
 * the same fields: a new text makes the message visible again, and the end of death moves the
 * health panel back to its starting offset. Awake must find the handler first, because
 * registration, updating and drawing are all skipped without it. Text styles are built on first
 * use and then kept.
 */
#include "combat/hud/fp_HudGui.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/device/Screen.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUISkin.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/utility/fp_MathUtility.h"

namespace fp {

// The strings are the names by which fields and methods are reached from outside C++. A method
// answers a message only if it is listed here, so renaming a handler means changing its entry as
// well.
void fp_HudGui::Describe(engine::reflection::ClassBuilder<fp_HudGui, engine::MonoBehaviour>& c) {
    using C = fp_HudGui;
    c.field("ShowHud", &C::ShowHud);
    c.field("BigFont", &C::BigFont);
    c.field("SmallFont", &C::SmallFont);
    c.field("MessageFont", &C::MessageFont);
    c.field("BigFontOffset", &C::BigFontOffset);
    c.field("SmallFontOffset", &C::SmallFontOffset);
    c.field("Background", &C::Background);
    c.field("HealthIcon", &C::HealthIcon);
    c.field("HealthMultiplier", &C::HealthMultiplier);
    c.field("HealthColor", &C::HealthColor);
    c.field("HealthLowLevel", &C::HealthLowLevel);
    c.field("HealthLowColor", &C::HealthLowColor);
    c.field("HealthLowSound", &C::HealthLowSound);
    c.field("HealthLowSoundInterval", &C::HealthLowSoundInterval);
    c.field("AmmoColor", &C::AmmoColor);
    c.field("AmmoLowColor", &C::AmmoLowColor);
    c.field("MessageColor", &C::MessageColor);
    c.field("MessageFadeColor", &C::MessageFadeColor);
    c.field("PanelColor", &C::PanelColor);
    c.method("Receive_HudText", &C::Receive_HudText);
    c.method("ResetHealthPanel", &C::ResetHealthPanel);
    c.method("Stopped_Dead", &C::Stopped_Dead);
    c.method("Started_SetWeapon", &C::Started_SetWeapon);
    c.method("Stopped_SetWeapon", &C::Stopped_SetWeapon);
}

void fp_HudGui::Awake() {
    player_ = GetComponent<fp_FirstPersonEventHandler>();
    // The warning sound plays through the audio source on the handler's object; without one the
    // HUD works but stays silent.
    if (fp_FirstPersonEventHandler* p = player_.get()) audio_ = p->GetComponent<engine::AudioSource>();
}

void fp_HudGui::OnEnable() {
    if (fp_FirstPersonEventHandler* p = Player()) p->Register(this);
}

void fp_HudGui::OnDisable() {
    if (fp_FirstPersonEventHandler* p = Player()) p->Unregister(this);
}

void fp_HudGui::OnHudText(const std::string& text) {
    // White has alpha 1, which undoes any fade so far, so a new text starts at full strength even
    // when it interrupts an older one.
    MessageColor = engine::Color::white;
    MessageText = text;
}

// Runs when the dead state stops. The offset jumps to -200 while the target is 0, so the following
// updates slide the panel in from the left edge.
void fp_HudGui::ResetHealthPanel() {
    HealthOffsetTarget = 0.0f;
    HealthOffset = -200.0f;
    HealthColor = engine::Color::white;
}

void fp_HudGui::Update() {
    fp_FirstPersonEventHandler* p = Player();
    if (!p) return;
    const float dt = engine::Time::deltaTime();
    // The offsets move before the ammunition target is chosen below, so a new target shows from
    // the next frame. With dt 0.02 the step is 0.2, a smoothstep weight of 0.104: an offset of 200
    // heading for 10 goes to about 180.
    AmmoOffset = engine::Mathf::SmoothStep(AmmoOffset, AmmoOffsetTarget, dt * 10.0f);
    HealthOffset = engine::Mathf::SmoothStep(HealthOffset, HealthOffsetTarget, dt * 10.0f);
    const int type = p->CurrentWeaponType->Get();
    // The condition groups as (index is 0 or type is 2). Either one sends the panel 200 to the
    // right, mostly or wholly past the screen edge; otherwise it rests at 10.
    AmmoOffsetTarget = p->CurrentWeaponIndex->Get() == 0 || type == 2 ? 200.0f : 10.0f;
    // Death is tested before low health, so a dead player with no health left gets a steady black
    // and no warning sound.
    if (p->Dead->Active()) {
        HealthColor = engine::Color::black;
    } else if (p->Health->Get() < HealthLowLevel) {
        // A wave between -0.1 and 0.1, times 5 plus 0.5, covers 0 to 1, so the colour swings the
        // whole way between white and the low colour.
        HealthColor = engine::Color::Lerp(engine::Color::white, HealthLowColor, fp_MathUtility::Sine(6.0f, 0.1f, 0.0f) * 5.0f + 0.5f);
        // Compared with an absolute time, so the sound repeats once per interval at most, whatever
        // the frame rate. Recovering does not clear that time: falling low again within the
        // interval waits for the rest of it.
        if (HealthLowSound && engine::Time::time() >= NextHealthLowSoundTime) {
            NextHealthLowSoundTime = engine::Time::time() + HealthLowSoundInterval;
            if (engine::AudioSource* audio = audio_.get()) {
                audio->setPitch(1.0f);
                audio->PlayOneShot(HealthLowSound.get());
            }
        }
    } else {
        HealthColor = engine::Color::white;
    }
    // Type 3 never pulses here, even at a count of 0; its panel shows the count and the clip count
    // added together.
    if (p->CurrentWeaponAmmoCount->Get() <= 0 && type != 3)
        AmmoColor = engine::Color::Lerp(engine::Color::white, AmmoLowColor, fp_MathUtility::Sine(8.0f, 0.1f, 0.0f) * 5.0f + 0.5f);
    else
        AmmoColor = engine::Color::white;
}

void fp_HudGui::OnGUI() {
    // The draw methods use the player without testing it, so this check has to stay ahead of them.
    if (!ShowHud || !Player()) return;
    DrawHealth();
    DrawAmmo();
    DrawMessage();
}

namespace {

// Builds a separate style from the skin's, so the font, size and alignment set here stay out of
// the skin itself.
std::unique_ptr<engine::GUIStyle> SkinStyle(engine::Font* font, engine::TextAnchor alignment, int size) {
    auto style = std::make_unique<engine::GUIStyle>(engine::GUI::skin()->GetStyle(fp_HudGui::kSkinStyle));
    style->font = font;
    style->alignment = alignment;
    style->fontSize = size;
    style->wordWrap = false;
    return style;
}

}  // namespace

// The font is read once, when the style is made; assigning another BigFont later does not change a
// style that already exists.
engine::GUIStyle& fp_HudGui::NumberStyle() {
    if (!numberStyle_) numberStyle_ = SkinStyle(BigFont.get(), engine::TextAnchor::MiddleRight, 28);
    return *numberStyle_;
}

engine::GUIStyle& fp_HudGui::LabelStyle() {
    if (!labelStyle_) labelStyle_ = SkinStyle(BigFont.get(), engine::TextAnchor::MiddleRight, 28);
    return *labelStyle_;
}

engine::GUIStyle& fp_HudGui::SuffixStyle() {
    if (!suffixStyle_) suffixStyle_ = SkinStyle(SmallFont.get(), engine::TextAnchor::UpperLeft, 15);
    return *suffixStyle_;
}

// One style serves all instances, so the font passed on the very first call is the one used; later
// arguments have no effect. The size is left as the skin has it.
engine::GUIStyle& fp_HudGui::MessageStyle(engine::Font* font) {
    // Shared by every HUD, made on first use.
    static std::unique_ptr<engine::GUIStyle> style;
    if (!style) {
        style = std::make_unique<engine::GUIStyle>(engine::GUI::skin()->GetStyle(kSkinStyle));
        style->font = font;
        style->alignment = engine::TextAnchor::MiddleCenter;
    }
    return *style;
}

// Scales the health and cuts it to a whole number. With the multiplier 10, a health of 7.25 gives
// "72", and 0.04 gives 0.4, which is raised to "1" while the player lives. The caller must make
// sure there is a player.
std::string fp_HudGui::HealthText() {
    fp_FirstPersonEventHandler* p = Player();
    const bool dead = p->Dead->Active();
    float v = p->Health->Get() * HealthMultiplier;
    if (!(v >= 1.0f)) v = dead ? std::min(v, 0.0f) : 1.0f;  // NaN too: the living never show 0
    // Health can still be 1 or more after scaling when Dead is already active; that counts as 0
    // too.
    if (dead && v > 0.0f) v = 0.0f;
    displayedHealth_ = v;
    // The dead show 0, however far below it a hit drove the health.
    if (dead) v = 0.0f;
    return std::to_string(fp_MathUtility::TruncateToInt(v));
}

engine::Vector2 fp_HudGui::HealthTextSize() { return NumberStyle().CalcSize(engine::GUIContent(HealthText())); }

// Draws an optional tinted background and then the text in the same rectangle. A size of 0 on
// either axis is replaced by the measured text size, a null texture by Background, and a fully
// clear background colour skips the texture. The GUI colour is shared state, so it is put back to
// white at the end.
void fp_HudGui::DrawLabel(const std::string& text, const engine::GUIStyle& style, engine::Texture* texture,
                          engine::Vector2 position, engine::Vector2 size, engine::Color textColor,
                          engine::Color backgroundColor) {
    if (!texture) texture = Background.get();
    const engine::Vector2 measured = style.CalcSize(engine::GUIContent(text));
    if (size.x == 0.0f) size.x = measured.x;
    if (size.y == 0.0f) size.y = measured.y;
    lastLabelRect_ = engine::Rect(position.x, position.y, size.x, size.y);
    if (backgroundColor != engine::Color::clear) {
        engine::GUI::setColor(backgroundColor);
        if (texture) engine::GUI::DrawTexture(lastLabelRect_, texture);
    }
    engine::GUI::setColor(textColor);
    engine::GUI::Label(lastLabelRect_, text, style);
    engine::GUI::setColor(engine::Color::white);
}

// Lays the panel out from the measured number. With a text 40 wide, the panel is 120 wide, the
// right-aligned number ends at hx + 87 and the suffix starts at hx + 90, so the two keep their gap
// as digits are added. The background goes first because later draws cover earlier ones.
void fp_HudGui::DrawHealth() {
    const float hx = HealthOffset;
    const float H = static_cast<float>(engine::Screen::height());
    const engine::Vector2 textSize = HealthTextSize();
    DrawLabel("", LabelStyle(), Background.get(), {hx, H - 68.0f}, {textSize.x + 80.0f, 52.0f}, engine::Color::white,
              PanelColor);
    if (HealthIcon)
        DrawLabel("", LabelStyle(), HealthIcon.get(), {hx + 10.0f, H - 58.0f}, {32.0f, 32.0f}, engine::Color::white,
                  HealthColor);
    DrawLabel(HealthText(), NumberStyle(), Background.get(), {hx - 63.0f + textSize.x, H - BigFontOffset}, {110.0f, 60.0f},
              HealthColor, engine::Color::clear);
    DrawLabel(kHealthSuffix, SuffixStyle(), Background.get(), {hx + 50.0f + textSize.x, H - SmallFontOffset},
              {110.0f, 60.0f}, HealthColor, engine::Color::clear);
    engine::GUI::setColor(engine::Color::white);
}

void fp_HudGui::DrawAmmo() {
    fp_FirstPersonEventHandler* p = Player();
    const float ax = AmmoOffset;
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    const int ammo = p->CurrentWeaponAmmoCount->Get();
    const std::string t = std::to_string(ammo);
    const float tw = LabelStyle().CalcSize(engine::GUIContent(t)).x;
    engine::Texture* icon = p->CurrentAmmoIcon->Get();
    // Type 3 has no separate clip display: 3 loaded and 5 in the clip count appear as a single
    // "8".
    if (p->CurrentWeaponType->Get() == 3) {
        DrawLabel("", LabelStyle(), Background.get(), {ax + W - 93.0f - tw, H - 68.0f}, {200.0f, 52.0f}, AmmoColor,
                  PanelColor);
        if (icon)
            DrawLabel("", LabelStyle(), icon, {ax + W - 83.0f - tw, H - 58.0f}, {32.0f, 32.0f}, engine::Color::white,
                      AmmoColor);
        DrawLabel(std::to_string(ammo + p->CurrentWeaponClipCount->Get()), LabelStyle(), Background.get(),
                  {ax + W - 145.0f, H - BigFontOffset}, {110.0f, 60.0f}, AmmoColor, engine::Color::clear);
        return;
    }
    DrawLabel("", LabelStyle(), Background.get(), {ax + W - 115.0f - tw, H - 68.0f}, {200.0f, 52.0f}, AmmoColor,
              PanelColor);
    if (icon)
        DrawLabel("", LabelStyle(), icon, {ax + W - 105.0f - tw, H - 58.0f}, {32.0f, 32.0f}, engine::Color::white,
                  AmmoColor);
    // The number's box ends at ax + W - 67 and the separator starts at ax + W - 60, so the count
    // grows to the left, and the panel and icon move left with its width.
    DrawLabel(t, LabelStyle(), Background.get(), {ax + W - 177.0f, H - BigFontOffset}, {110.0f, 60.0f}, AmmoColor,
              engine::Color::clear);
    DrawLabel(std::string(kClipSeparator) + std::to_string(p->CurrentWeaponClipCount->Get()), SuffixStyle(),
              Background.get(), {ax + W - 60.0f, H - SmallFontOffset}, {110.0f, 60.0f}, AmmoColor, engine::Color::clear);
}

void fp_HudGui::DrawMessage() {
    // Each fade step removes only a share of what remains, so alpha nears 0 without reaching it;
    // this cutoff ends the drawing. From alpha 1 toward a clear colour that takes about 11.5
    // seconds.
    if (MessageColor.a < 0.01f) return;
    const engine::Event* e = engine::Event::current();
    // Once a frame: the GUI runs several passes per frame, and the fade is per frame.
    if (e && e->type == engine::EventType::Repaint)
        MessageColor = engine::Color::Lerp(MessageColor, MessageFadeColor, engine::Time::deltaTime() * 0.4f);
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    engine::GUI::setColor(MessageColor);
    // The box leaves 200 free at each side, 150 above and 250 below.
    engine::GUI::Box(engine::Rect(200.0f, 150.0f, W - 400.0f, H - 400.0f), MessageText, MessageStyle(MessageFont.get()));
    engine::GUI::setColor(engine::Color::white);
}

}  // namespace fp
