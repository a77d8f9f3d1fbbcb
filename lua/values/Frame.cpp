/*
 * Builds, tears down and traces frames whose slots lie in the same memory block, directly behind
 * the object. Slots are therefore constructed and destroyed by hand, and size_ is the bound for
 * each such walk.
 */
#include "lua/values/Frame.h"

namespace lua {

Frame::Frame(Frame* parent, std::size_t slots) : GcObject(true), parent_(parent), size_(slots) {
    // The memory behind the object is raw, so each Slot must be constructed before anything
    // assigns to it.
    for (std::size_t i = 0; i < slots; ++i) new (&this->slots()[i]) Slot();
}

Frame::~Frame() {
    for (std::size_t i = 0; i < size_; ++i) slots()[i].~Slot();
}

GcPtr<Frame> Frame::MakeNew(Frame* parent, std::size_t slots) {
    void* memory = ::operator new(sizeof(Frame) + slots * sizeof(Slot));
    // The count starts at zero; this GcPtr makes it one.
    return GcPtr<Frame>(new (memory) Frame(parent, slots));
}

void Frame::ReleaseRecycled() noexcept {
    for (KeptList& k : kept_) {
        while (Frame* raw = k.first) {
            // Unlinked before Release, which may destroy raw and its nextKept_ with it.
            k.first = raw->nextKept_;
            --k.count;
            raw->nextKept_ = nullptr;
            raw->Release();
        }
    }
}

void Frame::Traverse(const GcVisitor& visit) const {
    // The parent is a counted reference, so the collector must see it to subtract it; the visitor
    // skips null.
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
