/*
 * Runs the GUI each frame: input is gathered at frame start, then OnGUI is called on the eligible
 * behaviours once per event, with Layout first, input next and Repaint last. Nothing runs until
 * EnsureGUIHooks has registered these steps. State lives in one GUIGlobal, whose pass part
 * describes the event and behaviour being served; BeginOwnerPass sets it up and EndOwnerPass
 * closes it. During OnGUI, controls draw ids, clips and coordinates from that pass, and Record
 * adds their draws to a list rebuilt each frame.
 */
#include "engine/gui/GUISystem.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIInputSource.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"

namespace engine::detail {
namespace {

// Input measures y upwards from the bottom, the GUI downwards from the top: on a 600 high screen,
// y = 100 becomes 500.
Vector2 PointerOnGUIScreen() {
    Vector3 mouse = Input::mousePosition();
    return {mouse.x, static_cast<float>(Screen::height()) - mouse.y};
}

void GatherFrameInput() {
    GUIGlobal& g = gui();
    g.frameEvents.clear();
    g.frameEventsTaken = false;
    GatherDeviceInput(g.frameEvents);
}

// A class counts as having OnGUI until RunOwner has tried it once. The key is the dynamic type, so
// one failed try rules out all instances of that class.
bool ImplementsOnGUI(MonoBehaviour* b) { return !gui().withoutGUI.contains(&typeid(*b)); }

// Marks all records unseen, lets each eligible behaviour mark its own, then drops the rest. A
// behaviour that is disabled for a frame thus loses its cached layout and gets a new index when it
// returns.
std::vector<GUIOwnerState*> CollectOwners() {
    GUIGlobal& g = gui();
    for (auto& [id, owner] : g.owners) owner->seen = false;
    std::vector<GUIOwnerState*> owners;
    // Over the world's behaviour list: no allocation per frame while nothing draws.
    World::get().forEachBehaviour([&](MonoBehaviour* b) {
        if (!b->isActiveAndEnabled() || !b->started() || b->isDestroyed() || !ImplementsOnGUI(b)) return;
        auto& slot = g.owners[b->GetInstanceID()];
        if (!slot) {
            slot = std::make_unique<GUIOwnerState>();
            slot->behaviour = Ref<MonoBehaviour>(b);
            slot->index = g.nextOwnerIndex++;
            // The index becomes the upper 16 bits of control ids, so wrapping here keeps the
            // shifted value within a positive 32-bit int.
            if (g.nextOwnerIndex >= 0x7fff) g.nextOwnerIndex = 1;
        }
        slot->seen = true;
        owners.push_back(slot.get());
    });
    // Records sit behind unique_ptr and the collected ones were just marked seen, so the pointers
    // in owners survive this erase.
    std::erase_if(g.owners, [](const auto& entry) { return !entry.second->seen || !entry.second->behaviour; });
    return owners;
}

// Resets what one OnGUI may have changed, so colours, matrix, skin and open clips do not leak into
// the next behaviour or event.
void BeginOwnerPass(GUIOwnerState& owner, Event& e, Vector2 screenMouse) {
    GUIGlobal& g = gui();
    GUIPassState& p = g.pass;
    p.event = &e;
    p.owner = &owner;
    p.screenMouse = screenMouse;
    // Restarting from the same base for each event gives the same sequence of controls the same
    // ids. Index 3 yields 0x30001, 0x30002 and so on.
    p.nextControlId = owner.index << 16;
    p.color = p.backgroundColor = p.contentColor = Color::white;
    p.enabled = true;
    p.changed = false;
    p.matrix = p.inverseMatrix = Matrix4x4::identity;
    p.skin.reset();
    p.clips.clear();
    p.scrollViews.clear();
    p.windows.clear();
    p.nextControlName.clear();
    // The event is shared between owners, and the previous one's clips may have left a local
    // position in it.
    e.mousePosition = screenMouse;
    if (e.type == EventType::Repaint) g.tooltip.clear();

    GUILayoutCache& layout = owner.layout;
    layout.stack.clear();
    layout.transients.clear();
    layout.rootCursor = 0;
    // Layout builds a new tree; the other events reuse it, because its sizes are computed only at
    // the end of the Layout pass.
    if (e.type == EventType::Layout || !layout.topLevel) {
        layout.topLevel = std::make_unique<GUILayoutEntry>();
        layout.topLevel->kind = GUILayoutEntry::Kind::Group;
        layout.topLevel->stretchWidth = 1;
        layout.roots.clear();
    } else {
        RewindLayout(*layout.topLevel);
        for (auto& root : layout.roots) RewindLayout(*root);
    }
    layout.stack.push_back(layout.topLevel.get());
}

void EndOwnerPass(GUIOwnerState& owner, MonoBehaviour* b) {
    GUIGlobal& g = gui();
    GUIPassState& p = g.pass;
    if (!p.clips.empty() || !p.scrollViews.empty() || !p.windows.empty()) {
        Debug::LogError("GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced.",
                        b);
        p.clips.clear();
        p.scrollViews.clear();
        p.windows.clear();
    }
    GUILayoutCache& layout = owner.layout;
    // One entry is normal: the top-level group pushed by BeginOwnerPass.
    if (layout.stack.size() > 1)
        Debug::LogError("GUI Error: Invalid GUILayout state: a layout group was begun and not ended.", b);
    // The raw type still says Layout if OnGUI used the event up, and later events depend on the
    // sizes computed here.
    if (p.event->rawType() == EventType::Layout) {
        LayoutRoot(*layout.topLevel, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()), true);
        for (auto& root : layout.roots) LayoutRoot(*root, root->rect.width, root->rect.height, false);
    }
    layout.stack.clear();
    layout.transients.clear();
    // A null event is what marks "not in a pass": from here on Record drops its commands and
    // NextControlId gives 0.
    p.event = nullptr;
    p.owner = nullptr;
    p.skin.reset();
}

void RunOwner(GUIOwnerState& owner, Event& e, Vector2 screenMouse) {
    MonoBehaviour* b = owner.behaviour.get();
    // Checked again for each event, since an earlier OnGUI in this frame may have changed the
    // answer. Another instance of the same class may also have just been listed in withoutGUI.
    if (!b || !b->isActiveAndEnabled() || !ImplementsOnGUI(b)) return;
    BeginOwnerPass(owner, e, screenMouse);
    messageNotHandled = false;
    World::call(b, [b] {
        // ExitGUIException ends only this OnGUI call; EndOwnerPass still runs after it.
        try {
            b->OnGUI();
        } catch (const ExitGUIException&) {
        }
    });
    if (messageNotHandled) {
        messageNotHandled = false;
        gui().withoutGUI.insert(&typeid(*b));
    }
    EndOwnerPass(owner, b);
}

void RunGUIPasses() {
    GUIGlobal& g = gui();
    // Cleared before the early return, so that a frame without owners does not keep the last
    // frame's draws.
    g.drawList.clear();
    g.controlNames.clear();
    std::vector<GUIOwnerState*> owners = CollectOwners();
    if (owners.empty()) return;

    // Layout and Repaint surround the input, hence the two extra places: three input events mean
    // five calls per owner. Repaint comes last so that it draws the state the input left behind.
    std::vector<Event> events;
    events.reserve(g.frameEvents.size() + 2);
    events.emplace_back(EventType::Layout);
    events.back().mousePosition = PointerOnGUIScreen();
    for (const Event& e : g.frameEvents) events.push_back(e);
    events.emplace_back(EventType::Repaint);
    events.back().mousePosition = PointerOnGUIScreen();

    std::vector<GUIOwnerState*> ordered;
    for (Event& proto : events) {
        // Starting again from the collected order keeps ties in world order, and sorting for each
        // event picks up a depth changed during an earlier one.
        ordered = owners;
        // Drawing goes from the highest depth to the lowest, so the lowest ends on top; input
        // reaches the lowest depth first.
        bool input = proto.type != EventType::Layout && proto.type != EventType::Repaint;
        std::stable_sort(ordered.begin(), ordered.end(), [input](const GUIOwnerState* a, const GUIOwnerState* b) {
            return input ? a->depth < b->depth : a->depth > b->depth;
        });
        // All owners get this same copy, so once one of them uses the event, those after it see it
        // as Used. The raw type keeps what it was.
        Event e = proto;
        GUIEventAccess::setRawType(e, e.type);
        const Vector2 screenMouse = proto.mousePosition;
        for (GUIOwnerState* owner : ordered) {
            // A behaviour may destroy or disable another; the owner map only changes between frames.
            RunOwner(*owner, e, screenMouse);
        }
        // A release no control took (the one holding the mouse is gone) lets go of the mouse,
        // so that other controls are not locked out.
        if (proto.type == EventType::MouseUp && e.type != EventType::Used) g.hotControl = 0;
    }
}

// Drops all owners, cached layouts, focus and the list of classes without OnGUI. The flag in
// EnsureGUIHooks is separate and stays set.
void ResetGUI() {
    GUIGlobal& g = gui();
    g = GUIGlobal{};
    ResetDeviceInput();
}

}  // namespace

GUIGlobal& gui() {
    static GUIGlobal g;
    return g;
}

void EnsureGUIHooks() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The input area registers its own frame start on first use; it must run before ours.
    Input::mousePresent();
    // After the input area has taken this frame's edges.
    FrameHooks::Add(FramePhase::FrameStart, &GatherFrameInput, 100);
    FrameHooks::Add(FramePhase::GUI, &RunGUIPasses);
    FrameHooks::AddReset(&ResetGUI);
}

// Gives a copy of the frame's events to the first caller only; later calls in the same frame get
// an empty list. The GUI passes read the stored list directly, so taking it does not deprive them.
std::vector<Event> TakeFrameEvents() {
    EnsureGUIHooks();
    GUIGlobal& g = gui();
    if (g.frameEventsTaken) return {};
    g.frameEventsTaken = true;
    return g.frameEvents;
}

bool InGUIPass() noexcept { return gui().pass.event != nullptr; }

GUIPassState& pass() { return gui().pass; }

// The skin set for this pass, or else the built-in one.
GUISkin& CurrentSkin() {
    GUIPassState& p = pass();
    if (GUISkin* s = p.skin.get()) return *s;
    return *GUISkin::builtin();
}

// Outside a pass this is Ignore, so tests for Repaint or Layout simply fail.
EventType CurrentType() noexcept {
    const GUIPassState& p = gui().pass;
    return p.event ? p.event->type : EventType::Ignore;
}

Vector2 GUIMouse() noexcept {
    const GUIPassState& p = gui().pass;
    return p.event ? p.event->mousePosition : Vector2::zero;
}

// The mouse is local to the clip while the visible area is not, so the offset is added back: local
// x = 20 in a clip starting at 100 is tested as 120. Only the innermost clip is tested because
// PushClip already cut it to its parents.
bool GUIVisibleHit() noexcept {
    const GUIPassState& p = gui().pass;
    if (p.clips.empty()) return true;
    const GUIClip& clip = p.clips.back();
    return clip.visible.Contains(GUIMouse() + clip.offset);
}

bool GUIHit(Rect rect) noexcept { return rect.Contains(GUIMouse()) && GUIVisibleHit(); }

// Clip offset first, then matrix; ScreenToGUI undoes them in reverse order and relies on
// inverseMatrix matching matrix.
Vector2 GUIToScreen(Vector2 point) noexcept {
    const GUIPassState& p = gui().pass;
    Vector2 unclipped = p.clips.empty() ? point : point + p.clips.back().offset;
    return p.matrix.MultiplyPoint3x4(Vector3(unclipped.x, unclipped.y, 0.0f));
}

// The matrix may rotate, so all four corners are mapped and the result is their bounding box: a
// 100 by 100 square turned by 45 degrees gives about 141 by 141.
Rect GUIToScreen(Rect rect) noexcept {
    Vector2 corners[4] = {
        GUIToScreen(Vector2(rect.xMin(), rect.yMin())), GUIToScreen(Vector2(rect.xMax(), rect.yMin())),
        GUIToScreen(Vector2(rect.xMin(), rect.yMax())), GUIToScreen(Vector2(rect.xMax(), rect.yMax()))};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = Vector2::Min(lo, c);
        hi = Vector2::Max(hi, c);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Vector2 ScreenToGUI(Vector2 point) noexcept {
    const GUIPassState& p = gui().pass;
    Vector2 unclipped = p.inverseMatrix.MultiplyPoint3x4(Vector3(point.x, point.y, 0.0f));
    return p.clips.empty() ? unclipped : unclipped - p.clips.back().offset;
}

// Starts from the stored screen position rather than the last local one, so repeated pushes and
// pops add no drift. It is needed after any change of clips or matrix.
void RefreshMouse() {
    GUIPassState& p = pass();
    if (p.event) p.event->mousePosition = ScreenToGUI(p.screenMouse);
}

// With a parent offset of (100, 50), a rect at (10, 10) and a contentOffset of (0, -30), the new
// offset is (110, 30). The contentOffset scrolls what is inside but does not move the visible
// area.
void PushClip(Rect rect, Vector2 contentOffset) {
    GUIPassState& p = pass();
    Vector2 parentOffset = p.clips.empty() ? Vector2::zero : p.clips.back().offset;
    Rect unclipped(rect.x + parentOffset.x, rect.y + parentOffset.y, rect.width, rect.height);
    Rect visible = unclipped;
    if (!p.clips.empty()) {
        const Rect& parent = p.clips.back().visible;
        float x0 = std::max(parent.xMin(), unclipped.xMin());
        float y0 = std::max(parent.yMin(), unclipped.yMin());
        float x1 = std::min(parent.xMax(), unclipped.xMax());
        float y1 = std::min(parent.yMax(), unclipped.yMax());
        // When the rect lies wholly outside its parent, the inner max calls collapse the area to
        // zero size instead of a negative one.
        visible = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    p.clips.push_back({parentOffset + rect.position() + contentOffset, visible});
    RefreshMouse();
}

bool PopClip() {
    GUIPassState& p = pass();
    if (p.clips.empty()) return false;
    p.clips.pop_back();
    RefreshMouse();
    return true;
}

// Ids follow call order, so OnGUI must ask for them in the same order in each event, or a held or
// focused id will pass to another control.
int NextControlId(FocusType) {
    GUIGlobal& g = gui();
    GUIPassState& p = g.pass;
    if (!p.event) return 0;
    int id = ++p.nextControlId;
    // A name belongs to the next id only and is then cleared. A pending focus request waits here
    // until a control with that name appears.
    if (!p.nextControlName.empty()) {
        g.controlNames[p.nextControlName] = id;
        if (g.hasPendingFocus && g.pendingFocus == p.nextControlName) {
            g.keyboardControl = id;
            g.hasPendingFocus = false;
        }
        p.nextControlName.clear();
    }
    return id;
}

// Adds the parts that depend on the pass, so callers fill in only the control's own. Outside
// Repaint the command is dropped silently.
void Record(GUIDrawCommand command) {
    GUIGlobal& g = gui();
    GUIPassState& p = g.pass;
    if (!p.event || p.event->type != EventType::Repaint) return;
    command.screenRect = GUIToScreen(command.rect);
    if (p.clips.empty()) {
        command.clipRect = Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    } else {
        const Rect& v = p.clips.back().visible;
        // The visible area already includes clip offsets, so only the matrix is applied. The min
        // and max calls put the corners in order when the matrix mirrors an axis.
        Vector2 a = p.matrix.MultiplyPoint3x4(Vector3(v.xMin(), v.yMin(), 0.0f));
        Vector2 b = p.matrix.MultiplyPoint3x4(Vector3(v.xMax(), v.yMax(), 0.0f));
        command.clipRect =
            Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    command.color = p.color;
    command.backgroundColor = p.backgroundColor;
    command.contentColor = p.contentColor;
    command.enabled = p.enabled;
    command.depth = p.owner ? p.owner->depth : 0;
    command.matrix = p.matrix;
    if (p.owner && p.owner->behaviour) command.ownerInstanceId = p.owner->behaviour->GetInstanceID();
    g.drawList.push_back(std::move(command));
}

GUIDrawCommand StyleCommand(GUIDrawKind kind, Rect rect, const GUIContent& content, const GUIStyle& style,
                            int controlId, bool on) {
    GUIGlobal& g = gui();
    GUIPassState& p = g.pass;
    GUIDrawCommand c;
    c.kind = kind;
    c.rect = rect;
    c.text = content.text;
    c.tooltip = content.tooltip;
    c.styleName = style.name;
    c.fontSize =
        TextMetrics::EffectiveSize(style.font.get() ? style.font.get() : CurrentSkin().font.get(), style.fontSize);
    c.fontStyle = style.fontStyle;
    c.alignment = style.alignment;
    c.wordWrap = style.wordWrap;
    c.richText = style.richText;
    c.controlId = controlId;
    // hotControl is 0 while nothing is held, so without the first test a draw with id 0 would look
    // pressed.
    c.active = controlId != 0 && g.hotControl == controlId;
    // While one control is held, others do not light up as the pointer crosses them. A disabled
    // GUI shows no hover and, through the check below, sets no tooltip.
    c.hover = p.enabled && GUIHit(rect) && (g.hotControl == 0 || c.active);
    c.focused = controlId != 0 && g.keyboardControl == controlId;
    c.on = on;
    const GUIStyleState& state = style.stateFor(c.hover, c.active, on, c.focused);
    c.textColor = state.textColor * p.color * p.contentColor;
    // The content's image takes the single texture slot, ahead of the state's background.
    if (content.image)
        c.texture = content.image;
    else if (state.background)
        c.texture = Ref<Texture>(state.background.get());
    // Later hovered controls overwrite earlier ones, so the last one drawn under the pointer
    // supplies the tooltip.
    if (c.hover && !content.tooltip.empty()) g.tooltip = content.tooltip;
    return c;
}

}  // namespace engine::detail
