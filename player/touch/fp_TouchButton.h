#pragma once
// An on-screen button: answers the mobile input manager's held, down or up query for one action
// in one of five modes (press, release, hold, double press, double release), and raises the
// control callbacks for whatever is bound to it. A button whose action is kCallbacksOnly only
// raises callbacks.

#include <string>

#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"
#include "player/input/fp_MobileInputManager.h"
#include "player/touch/fp_TouchControl.h"

namespace fp {

class fp_TouchButton : public fp_TouchControl {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_TouchButton, fp_TouchControl>& c);

    enum ButtonMode { Press = 0, Release = 1, Hold = 2, DoublePress = 3, DoubleRelease = 4 };

    fp_TouchButton() = default;
    fp_TouchButton(const fp_TouchButton& other);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { HoldStep(); }
    void TouchesBegan(const fp_TouchInfo& touch) override;
    void TouchesEnded(const fp_TouchInfo& touch) override;
    void TouchesMoved(const fp_TouchInfo& touch);
    // Released without acting: no pending release is answered.
    void DropTouch() override;

    virtual void Register();
    virtual void Unregister();
    virtual void HoldStep();
    virtual bool HeldQuery(std::string action, bool flag);
    virtual bool DownQuery(std::string action, bool flag);
    virtual engine::IEnumerator PulseTimeout(int frames);
    virtual bool UpQuery(std::string action, bool flag);

    bool CancelOnSlideOff = false;
    bool CaptureOnSlideOn = false;
    std::string Action;
    int Mode = Press;
    bool Pulse = true;
    bool ReleasePending = false;
    bool CallbacksOnly = false;
    bool TookOverTouch = false;

private:
    // The table and query the mode selects; null for a mode outside 0 to 4.
    fp_MobileInputManager::ButtonHandlers* Table();
    fp_Uncopied<fp_MobileInputManager::ButtonQueryHandler> query_;
    // The query is in its table's entry for Action, so something can ask it.
    fp_Uncopied<bool> registered_;
};

}  // namespace fp
