#include "lua/values/GcObject.h"

#include "lua/values/Frame.h"
#include "lua/values/LuaTable.h"

#include <algorithm>
#include <vector>

namespace lua {
namespace {

// In slots (see Slots): some 1.6 MB of values.
constexpr std::size_t kMinimumThreshold = 100000;

struct GcState {
    std::vector<GcObject*> tracked;  // order of no meaning: a removal moves the last one in

    std::size_t live = 0;
    std::size_t allocationsSinceCollect = 0;
    std::size_t threshold = kMinimumThreshold;
    std::size_t survivors = 0;   // of the last cycle, in slots
    int bulkDepth = 0;           // open Gc::BulkBuild scopes
    std::size_t bulkSlots = 0;   // allocated inside them since the outermost opened
    std::size_t collections = 0;
    bool automatic = true;
    bool collecting = false;
    bool destroying = false;
    std::vector<const GcObject*> pendingFrees;
};

// Never destroyed: values held by statics may be released after other statics are gone.
GcState& state() {
    static GcState* s = new GcState();
    return *s;
}

}  // namespace

GcObject::GcObject(bool tracked) : tracked_(tracked) {
    GcState& s = state();
    ++s.live;
    if (tracked_) {
        if (s.bulkDepth > 0)
            ++s.bulkSlots;
        else if (s.automatic && !s.collecting && ++s.allocationsSinceCollect > s.threshold)
            Gc::Collect();
        Gc::Link(this);
    }
}

GcObject::~GcObject() {
    GcState& s = state();
    --s.live;
    if (tracked_) Gc::Unlink(this);
}

void GcObject::Traverse(const GcVisitor&) const {}
void GcObject::ClearReferences() {}

void GcObject::Destroy(const GcObject* object) noexcept {
    GcState& s = state();
    if (s.destroying) {
        s.pendingFrees.push_back(object);
        return;
    }
    s.destroying = true;
    delete object;
    while (!s.pendingFrees.empty()) {
        const GcObject* next = s.pendingFrees.back();
        s.pendingFrees.pop_back();
        delete next;
    }
    s.destroying = false;
}

void Gc::Link(GcObject* o) {
    GcState& s = state();
    o->trackedIndex_ = static_cast<std::int32_t>(s.tracked.size());
    s.tracked.push_back(o);
}

void Gc::Unlink(GcObject* o) {
    GcState& s = state();
    GcObject* last = s.tracked.back();
    last->trackedIndex_ = o->trackedIndex_;
    s.tracked[static_cast<std::size_t>(o->trackedIndex_)] = last;
    s.tracked.pop_back();
    o->trackedIndex_ = -1;
}

std::size_t Gc::Collect() {
    GcState& s = state();
    if (s.collecting) return 0;
    // Scopes kept for reuse are no one's: free them rather than count them as live.
    LuaTable::ReleaseRecycledScopes();
    Frame::ReleaseRecycled();
    s.collecting = true;
    ++s.collections;

    // Trial deletion: what remains of a count after internal references are taken away is
    // held from outside.
    const std::vector<GcObject*>& all = s.tracked;  // nothing is freed or made until the garbage is known
    for (GcObject* o : all) {
        o->gcRefs_ = o->refCount_;
        o->marked_ = false;
    }
    GcVisitor subtract(
        [](const GcObject* child, void*) {
            if (child->tracked_) --const_cast<GcObject*>(child)->gcRefs_;
        },
        nullptr);
    for (GcObject* o : all) o->Traverse(subtract);

    std::vector<GcObject*> work;
    for (GcObject* o : all) {
        if (o->gcRefs_ > 0) {
            o->marked_ = true;
            work.push_back(o);
        }
    }
    GcVisitor mark(
        [](const GcObject* child, void* context) {
            auto* c = const_cast<GcObject*>(child);
            if (c->tracked_ && !c->marked_) {
                c->marked_ = true;
                static_cast<std::vector<GcObject*>*>(context)->push_back(c);
            }
        },
        &work);
    while (!work.empty()) {
        GcObject* o = work.back();
        work.pop_back();
        o->Traverse(mark);
    }

    // Hold the garbage while its references are cleared, so that nothing in it is freed
    // half-way; letting go afterwards frees it through the ordinary counts.
    std::vector<GcObject*> garbage;
    std::size_t survivors = 0;
    for (GcObject* o : all) {
        if (!o->marked_) {
            o->Retain();
            garbage.push_back(o);
        } else {
            survivors += 1 + o->Slots();
        }
    }
    for (GcObject* o : garbage) o->ClearReferences();
    for (GcObject* o : garbage) o->Release();

    s.allocationsSinceCollect = 0;
    s.bulkSlots = 0;  // what an open build made so far was just counted among the survivors
    s.survivors = survivors;
    s.threshold = std::max(kMinimumThreshold, survivors);
    s.collecting = false;
    return garbage.size();
}

std::size_t Gc::TrackedCount() { return state().tracked.size(); }
std::size_t Gc::LiveCount() { return state().live; }
std::size_t Gc::CollectionCount() { return state().collections; }
void Gc::SetAutomatic(bool on) { state().automatic = on; }
bool Gc::Automatic() { return state().automatic; }
void Gc::NoteGrowth(std::size_t slots) noexcept {
    GcState& s = state();
    (s.bulkDepth > 0 ? s.bulkSlots : s.allocationsSinceCollect) += slots;
}
std::size_t Gc::Threshold() { return state().threshold; }

Gc::BulkBuild::BulkBuild() noexcept { ++state().bulkDepth; }

Gc::BulkBuild::~BulkBuild() {
    GcState& s = state();
    if (--s.bulkDepth > 0) return;
    // As after a cycle that kept the build. Each build is weighed on its own, not summed with
    // earlier ones since the cycle: those may have been freed meanwhile, so the pause stays
    // bounded by a heap that really existed.
    s.threshold = std::max(s.threshold, s.survivors + s.bulkSlots);
    s.bulkSlots = 0;
}

}  // namespace lua
