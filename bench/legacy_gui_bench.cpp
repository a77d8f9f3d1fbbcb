// The legacy GUI toolkit's frame. Measured: one frame of the engine loop (the GUI's layout pass,
// one input pass for a key press and the repaint pass) over a GUIRoot whose tree of 200 controls
// (10 panels, each with 9 labels, 9 buttons and an image; one panel navigates its buttons) is
// marked for a full layout first; and one frame of a 500-character centred label whose
// typewriter adds a character each frame, so each pass wraps and draws the partial text again.
// The target for both is under 1 ms a frame in a release build.

#include <benchmark/benchmark.h>

#include <string>

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/ui/legacy/GUIButton.h"
#include "dialogue/ui/legacy/GUIImage.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/GUIRoot.h"
#include "dialogue/ui/legacy/TypewriterEffect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIHooks.h"
#include "engine/gui/GUISkin.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"

namespace {

using namespace dialogue;

ScaledRect Pixels(float x, float y, float w, float h) {
    return ScaledRect(ScaledRectAlignment::TopLeft, ScaledRectAlignment::TopLeft, ScaledValue::FromPixelValue(x),
                      ScaledValue::FromPixelValue(y), ScaledValue::FromPixelValue(w), ScaledValue::FromPixelValue(h));
}

template <class T>
T* Add(const std::string& name, engine::GameObject* parent, ScaledRect rect) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    T* control = go->AddComponent<T>();
    control->scaledRect = rect;
    return control;
}

GUIRoot* Prepare() {
    engine::Runtime::reset();
    engine::Debug::setConsoleEnabled(false);
    engine::detail::EnsureGUIHooks();
    engine::Screen::SetResolution(1024, 768, true);
    DialogueManager::Instance();
    DialogueTime::setMode(TimeMode::Custom);
    return engine::GameObject::Create("Root")->AddComponent<GUIRoot>();
}

void BM_TreeOf200ControlsFrame(benchmark::State& state) {
    GUIRoot* root = Prepare();
    auto* texture = engine::Texture2D::Create(64, 64);
    int controls = 0;
    for (int p = 0; p < 10; ++p) {
        auto* panel = Add<GUIControl>("Panel " + std::to_string(p), root->gameObject(),
                                      Pixels(static_cast<float>(p % 5) * 200, static_cast<float>(p / 5) * 380, 200, 380));
        ++controls;
        if (p == 0) {
            panel->navigation = Navigation{};
            panel->navigation->enabled = true;
        }
        for (int i = 0; i < 9; ++i) {
            const float y = static_cast<float>(i) * 40;
            auto* label = Add<GUILabel>("Label " + std::to_string(i), panel->gameObject(), Pixels(0, y, 100, 20));
            label->text = "Label number " + std::to_string(i);
            label->textStyle = TextStyle::Shadow;
            auto* button = Add<GUIButton>("Button " + std::to_string(i), panel->gameObject(), Pixels(100, y, 100, 30));
            button->text = "Choice " + std::to_string(i);
            if (panel->navigation) panel->navigation->buttons.emplace_back(button);
            controls += 2;
        }
        auto* image = Add<GUIImage>("Image", panel->gameObject(), Pixels(0, 360, 20, 20));
        image->image->texture = texture;
        ++controls;
    }
    engine::Runtime::step();
    for (auto _ : state) {
        root->ManualRefresh();
        engine::InputInjection::TapKey(engine::KeyCode::DownArrow);
        engine::Runtime::step();
    }
    state.counters["controls"] = controls;
}
BENCHMARK(BM_TreeOf200ControlsFrame)->Unit(benchmark::kMicrosecond);

void BM_Typing500CharacterCentredLabelFrame(benchmark::State& state) {
    GUIRoot* root = Prepare();
    auto* skin = engine::GUISkin::Create("Centred");
    skin->label.alignment = engine::TextAnchor::MiddleCenter;
    root->guiSkin = skin;
    auto* label = Add<GUILabel>("Subtitle", root->gameObject(), Pixels(112, 500, 800, 240));
    std::string text;
    while (text.size() < 500) text += "<b>The</b> road north is closed until the snow melts, so go round. ";
    text.resize(500);
    label->text = text;
    float now = 0.0f;
    DialogueTime::setTime(now);
    auto* typewriter = label->gameObject()->AddComponent<TypewriterEffect>();
    for (auto _ : state) {
        if (!typewriter->IsPlaying()) {
            state.PauseTiming();
            typewriter->Stop();
            typewriter->StartCoroutine(typewriter->Play());
            state.ResumeTiming();
        }
        now += 0.02f;
        DialogueTime::setTime(now);
        engine::Runtime::step();
    }
    state.counters["characters"] = static_cast<double>(text.size());
}
BENCHMARK(BM_Typing500CharacterCentredLabelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
