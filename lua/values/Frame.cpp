#include "lua/values/Frame.h"

#include <array>

namespace lua {
namespace {

// Frames of calls and blocks that nothing captured, kept by size for the next construct of
// that size: most frames have a few slots, and taking one is then a pop.
constexpr std::size_t kSizes = 16;
constexpr std::size_t kKeptPerSize = 32;

std::array<std::vector<GcPtr<Frame>>, kSizes>& kept() {
    static auto* frames = new std::array<std::vector<GcPtr<Frame>>, kSizes>();
    return *frames;
}

}  // namespace

Frame::Frame(Frame* parent, std::size_t slots) : GcObject(true), parent_(parent), size_(slots) {
    for (std::size_t i = 0; i < slots; ++i) new (&this->slots()[i]) Slot();
}

Frame::~Frame() {
    for (std::size_t i = 0; i < size_; ++i) slots()[i].~Slot();
}

GcPtr<Frame> Frame::Make(Frame* parent, std::size_t slots) {
    if (slots < kSizes) {
        auto& k = kept()[slots];
        if (!k.empty()) {
            GcPtr<Frame> f = std::move(k.back());
            k.pop_back();
            f->parent_ = GcPtr<Frame>(parent);
            return f;
        }
    }
    void* memory = ::operator new(sizeof(Frame) + slots * sizeof(Slot));
    return GcPtr<Frame>(new (memory) Frame(parent, slots));
}

void Frame::Clear() noexcept {
    for (std::size_t i = 0; i < size_; ++i) {
        slots()[i].value = LuaValue();
        slots()[i].bound = false;
    }
}

void Frame::Recycle(GcPtr<Frame>&& frame) noexcept {
    GcPtr<Frame> f = std::move(frame);
    if (!f || f->refCount() != 1 || f->size_ >= kSizes) return;
    auto& k = kept()[f->size_];
    if (k.size() >= kKeptPerSize) return;
    // Emptied as a fresh frame: what it held is let go now, as its end would have done.
    f->Clear();
    f->parent_ = nullptr;
    if (f->refCount() == 1 && k.size() < kKeptPerSize) k.push_back(std::move(f));
}

void Frame::ReleaseRecycled() noexcept {
    std::array<std::vector<GcPtr<Frame>>, kSizes> frames;
    frames.swap(kept());
}

void Frame::Traverse(const GcVisitor& visit) const {
    visit(parent_.get());
    for (std::size_t i = 0; i < size_; ++i) visit(slots()[i].value.object());
}

void Frame::ClearReferences() {
    // Values are let go after the frame no longer holds them.
    std::vector<LuaValue> values;
    values.reserve(size_);
    for (std::size_t i = 0; i < size_; ++i) {
        values.push_back(std::move(slots()[i].value));
        slots()[i].value = LuaValue();
        slots()[i].bound = false;
    }
    GcPtr<Frame> parent = std::move(parent_);
}

}  // namespace lua
