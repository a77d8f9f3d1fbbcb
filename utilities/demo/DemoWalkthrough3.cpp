/*
 * Drives two pages through one DemoPlayerControl, which Start creates and the later callbacks
 * need. Update and OnGUI let that control go first, then add the distance check or the page picked
 * by currentPage. A page changes the player, cursor and input once, on the call that finds
 * pageFirstFrame set, and draws its header on each call. hiddenObject links the pages: the title
 * page finds and hides it, the play page shows it again.
 */
#include "utilities/demo/DemoWalkthrough3.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "framework/utility/fp_Utility.h"
#include "player/input/fp_FirstPersonInput.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::Rect;
using engine::Vector3;

void DemoWalkthrough3::Describe(engine::reflection::ClassBuilder<DemoWalkthrough3, engine::MonoBehaviour>& c) {
    using C = DemoWalkthrough3;
    c.field("player", &C::player);
    c.field("startPosition", &C::startPosition);
    c.field("titlePosition", &C::titlePosition);
    c.field("startRotation", &C::startRotation);
    c.field("titleRotation", &C::titleRotation);
}

void DemoWalkthrough3::Start() {
    // When no control comes back, demo stays null and Update and OnGUI return at once.
    demo = DemoPlayerControl::Create(this, player.get(), "DemoWalkthrough3");
    if (!demo) return;
    demo->fadeTimeStamp = engine::Time::time();
    demo->SetInputEnabled(false);
    demo->dimWhenCursorLocked = false;
    demo->SetFreeCursorZones(false);
    fp::fp_Utility::setLockCursor(false);
}

void DemoWalkthrough3::Update() {
    if (!demo) return;
    demo->Update();
    // Distance counts height too, so a fall of more than 100 units also brings the player back.
    // The check runs on both pages, so titlePosition has to lie within that range of
    // startPosition.
    if (Vector3::Distance(player->transform()->position(), startPosition) > kStrayDistance)
        demo->Teleport(startPosition, startRotation);
}

void DemoWalkthrough3::OnGUI() {
    if (!demo) return;
    demo->OnGUI();
    if (demo->currentPage == 1)
        TitlePage();
    else if (demo->currentPage == 2)
        PlayPage();
}

void DemoWalkthrough3::TitlePage() {
    if (demo->pageFirstFrame) {
        demo->pageFirstFrame = false;
        demo->SetInputEnabled(false);
        demo->FreezeAt(true, titlePosition, titleRotation);
        demo->input->CursorAlwaysFree = true;
        hiddenObject = engine::Object::FindObjectOfType<TitleHiddenObject>();
        if (engine::Component* hidden = hiddenObject.get()) hidden->gameObject()->SetActive(false);
    }
    demo->DrawHeader("Free Play", "walk around the level as you like", nullptr, nextArrow.get(), {}, {}, true);
    demo->SetTitleSway();
}

void DemoWalkthrough3::PlayPage() {
    if (demo->pageFirstFrame) {
        demo->pageFirstFrame = false;
        demo->SetInputEnabled(true);
        demo->RestorePlayer();
        demo->Teleport(startPosition, startRotation);
        fp::fp_Utility::setLockCursor(true);
        demo->input->CursorAlwaysFree = false;
        if (engine::Component* hidden = hiddenObject.get()) hidden->gameObject()->SetActive(true);
    }
    demo->DrawHeader("Free Play", "the level is yours", previousArrow.get(), nextArrow.get(),
                     DemoGuiBase::ButtonCallback::Lambda(this, [this] { demo->LoadLevel(1); }, "DemoWalkthrough3"), {},
                     true);
    if (demo->guiEnabled && fp::fp_Utility::LockCursor() && !demo->loadingLevel) {
        engine::GUI::setColor(engine::Color::white);
        // Centred on the screen: at a width of 1280 the label runs from x 440 to 840.
        engine::GUI::Label(Rect(static_cast<float>(engine::Screen::width() / 2 - 200), 140, 400, 20),
                           names::kLockedCursorHint, demo->centeredLabelStyle);
        // Puts the page's fade alpha back, as the hint was drawn in opaque white.
        engine::GUI::setColor(engine::Color(1, 1, 1, demo->guiAlpha));
    }
}

}  // namespace utilities
