#include "lua/values/Frame.h"

namespace lua {
namespace {

// Frames of calls and blocks that nothing captured, kept for the next construct of their size.
constexpr std::size_t kKeptFrames = 64;

std::vector<GcPtr<Frame>>& kept() {
    static auto* frames = new std::vector<GcPtr<Frame>>();
    return *frames;
}

}  // namespace

Frame::Frame(Frame* parent, std::size_t slots) : GcObject(true), parent_(parent), slots_(slots) {}
Frame::~Frame() = default;

GcPtr<Frame> Frame::Make(Frame* parent, std::size_t slots) {
    auto& k = kept();
    for (std::size_t i = k.size(); i-- > 0;) {
        if (k[i]->slots_.size() != slots) continue;
        GcPtr<Frame> f = std::move(k[i]);
        k[i] = std::move(k.back());
        k.pop_back();
        f->parent_ = GcPtr<Frame>(parent);
        return f;
    }
    return MakeGc<Frame>(parent, slots);
}

void Frame::Recycle(GcPtr<Frame>&& frame) noexcept {
    GcPtr<Frame> f = std::move(frame);
    auto& k = kept();
    if (!f || f->refCount() != 1 || k.size() >= kKeptFrames) return;
    // Emptied as a fresh frame: what it held is let go now, as its end would have done.
    for (Slot& s : f->slots_) {
        s.value = LuaValue();
        s.bound = false;
    }
    f->parent_ = nullptr;
    if (f->refCount() == 1 && k.size() < kKeptFrames) k.push_back(std::move(f));
}

void Frame::ReleaseRecycled() noexcept {
    std::vector<GcPtr<Frame>> frames;
    frames.swap(kept());
}

void Frame::Traverse(const GcVisitor& visit) const {
    visit(parent_.get());
    for (const Slot& s : slots_) visit(s.value.object());
}

void Frame::ClearReferences() {
    std::vector<Slot> slots;
    slots.swap(slots_);
    slots_.resize(slots.size());
    parent_ = nullptr;
}

}  // namespace lua
