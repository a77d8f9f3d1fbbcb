#pragma once
// A frame: the locals of one private scope (a block, a loop pass, a call) as slots, each with a
// bound bit standing for "the local is declared". A declaration, a parameter and an assignment
// bind, nil included. Frames link to the frame their construct was entered in; closures keep
// the frame they were made in, and the collector traces both.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "lua/values/GcObject.h"
#include "lua/values/LuaValue.h"

namespace lua {

// A slot of a frame so many links out from the current one.
struct FrameSlot {
    std::uint32_t hops;
    std::uint32_t index;
};

// Where a name used at one place may be held: the enclosing private scopes that declare it,
// innermost first; when none holds it, the root table.
using NameSlots = std::vector<FrameSlot>;

class Frame final : public GcObject {
public:
    // A frame of that many unbound slots; a frame nothing else holds any more is reused.
    static GcPtr<Frame> Make(Frame* parent, std::size_t slots) {
        if (slots < kKeptSizes) {
            KeptList& k = kept_[slots];
            if (Frame* raw = k.first) {
                k.first = raw->nextKept_;
                --k.count;
                raw->nextKept_ = nullptr;
                if (parent) raw->parent_ = GcPtr<Frame>(parent);  // a kept frame has none
                return GcPtr<Frame>::Adopt(raw);  // the list's reference is now the caller's
            }
        }
        return MakeNew(parent, slots);
    }
    // Hands back a frame whose construct has ended; kept for reuse when nothing captured it.
    static void Recycle(GcPtr<Frame>&& frame) noexcept {
        Frame* raw = frame.get();
        if (raw && raw->refCount() == 1 && raw->size_ < kKeptSizes && kept_[raw->size_].count < kKeptPerSize)
            Keep(frame.Disown());
        else
            frame = nullptr;
    }
    // Frees the frames kept for reuse (the collector does so before it counts).
    static void ReleaseRecycled() noexcept;

    // Bodies of at most so many slots may run in a LocalFrame.
    static constexpr std::size_t kLocalSlots = 8;

    Frame* Parent() const noexcept { return parent_.get(); }
    Frame* Up(std::uint32_t hops) noexcept {
        Frame* f = this;
        for (; hops > 0; --hops) f = f->parent_.get();
        return f;
    }

    std::size_t size() const noexcept { return size_; }
    bool Bound(std::size_t i) const noexcept { return slots()[i].bound; }
    const LuaValue& Value(std::size_t i) const noexcept { return slots()[i].value; }
    void Bind(std::size_t i, const LuaValue& v) {
        slots()[i].value = v;
        slots()[i].bound = true;
    }
    void Bind(std::size_t i, LuaValue&& v) noexcept {
        slots()[i].value = std::move(v);
        slots()[i].bound = true;
    }
    void BindNumber(std::size_t i, double d) noexcept {
        slots()[i].value.SetNumber(d);
        slots()[i].bound = true;
    }
    void Unbind(std::size_t i) {
        slots()[i].value = LuaValue();
        slots()[i].bound = false;
    }
    // A definition: nil unbinds, as storing nil removes a name.
    void Define(std::size_t i, const LuaValue& v) {
        if (v.IsNil())
            Unbind(i);
        else
            Bind(i, v);
    }

    // The first bound candidate's value, or null when the name is for the root.
    static const LuaValue* Find(Frame* frame, const NameSlots& slots) noexcept {
        for (FrameSlot s : slots) {
            Slot& slot = frame->Up(s.hops)->slots()[s.index];
            if (slot.bound) return &slot.value;
        }
        return nullptr;
    }
    // Find's value, to be stored over in place (by a number, which never unbinds).
    static LuaValue* FindValue(Frame* frame, const NameSlots& slots) noexcept {
        return const_cast<LuaValue*>(Find(frame, slots));
    }
    // Assigns to the first bound candidate (nil included: the local stays bound); false when
    // the name is for the root.
    static bool Assign(Frame* frame, const NameSlots& slots, const LuaValue& v) {
        for (FrameSlot s : slots) {
            Frame* f = frame->Up(s.hops);
            if (f->slots()[s.index].bound) {
                f->Bind(s.index, v);
                return true;
            }
        }
        return false;
    }

    ~Frame() override;
    // The slots follow the frame in one block.
    static void operator delete(void* memory) noexcept { ::operator delete(memory); }

protected:
    void Traverse(const GcVisitor& visit) const override;
    void ClearReferences() override;

private:
    struct Slot {
        LuaValue value;
        bool bound = false;
    };
    friend class LocalFrame;
    Frame(Frame* parent, std::size_t slots);
    Frame(Frame* parent, std::size_t slots, OnStack) noexcept : GcObject(OnStack{}), parent_(parent), size_(slots) {
        for (std::size_t i = 0; i < slots; ++i) new (&this->slots()[i]) Slot();
    }
    static GcPtr<Frame> MakeNew(Frame* parent, std::size_t slots);
    // Emptied as a fresh frame: what it held is let go now, as its end would have done.
    // Takes over the one reference to the frame.
    static void Keep(Frame* raw) noexcept {
        bool letGo = raw->Clear();
        if (raw->parent_) {
            raw->parent_ = nullptr;
            letGo = true;
        }
        // Letting go of objects may have given other frames back meanwhile (or taken this one).
        KeptList& k = kept_[raw->size_];
        if (!letGo || (raw->refCount() == 1 && k.count < kKeptPerSize)) {
            raw->nextKept_ = k.first;  // the reference is the list's from here
            k.first = raw;
            ++k.count;
        } else {
            raw->Release();
        }
    }
    // Frames of calls and blocks that nothing captured, kept by size for the next construct of
    // that size: most frames have a few slots, and taking one is then a pop. Never freed, so
    // that frames may still be handed back while the program ends.
    static constexpr std::size_t kKeptSizes = 16;
    static constexpr std::size_t kKeptPerSize = 32;
    // A list through the kept frames themselves, each holding one reference (zero at start).
    struct KeptList {
        Frame* first;
        std::size_t count;
    };
    static inline KeptList kept_[kKeptSizes];
    Slot* slots() noexcept { return reinterpret_cast<Slot*>(this + 1); }
    const Slot* slots() const noexcept { return reinterpret_cast<const Slot*>(this + 1); }
    // Unbinds every slot; true when that let go of an object.
    bool Clear() noexcept {
        bool letGo = false;
        for (std::size_t i = 0; i < size_; ++i) {
            letGo = slots()[i].value.Reset() || letGo;
            slots()[i].bound = false;
        }
        return letGo;
    }

    GcPtr<Frame> parent_;
    std::size_t size_;
    Frame* nextKept_ = nullptr;
};
static_assert(sizeof(Frame) % alignof(LuaValue) == 0);

// A call's frame on the host stack, for a body that makes no function: nothing can then hold
// the frame past the call (block frames under it end with their blocks), so it needs no heap
// room, no reuse list and no tracking by the collector, for which it is a root like any other
// counted holder.
class LocalFrame {
public:
    LocalFrame(Frame* parent, std::size_t slots) : frame_(new (storage_) Frame(parent, slots, Frame::OnStack{})) {
        assert(slots <= Frame::kLocalSlots);
        frame_->Retain();
    }
    // What the frame holds is let go; the frame itself has nothing more to undo.
    ~LocalFrame() {
        // Only this holder may be left.
        assert(frame_->refCount() == 1);
        frame_->Clear();
        frame_->parent_ = nullptr;
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    Frame* get() noexcept { return frame_; }

private:
    alignas(Frame) unsigned char storage_[sizeof(Frame) + Frame::kLocalSlots * sizeof(Frame::Slot)];
    Frame* frame_;
};

}  // namespace lua
