#pragma once
// Memory of the interpreter's heap values.
//
// Every heap value (string, table, function, userdata, multi-value) is a GcObject with an
// intrusive reference count: a LuaValue or GcPtr that holds it counts once, so host code keeps
// a value alive simply by holding a LuaValue (the handle type) or a GcPtr. Acyclic garbage is
// freed when its count drops to zero; frees cascade through a queue, never recursion, so a
// million-long chain of tables cannot exhaust the stack.
//
// Objects that can hold references (tables, functions, userdata, multi-values) are also
// "tracked": they sit in one array that the cycle collector scans by trial deletion (an array
// rather than a linked list, so that its walks do not wait on one object to find the next). For each
// tracked object it subtracts the references coming from other tracked objects; whatever still
// has references left is held from outside (the C++ stack, host handles, the syntax tree, host
// callbacks) and is a root. Everything reachable from a root survives; the rest is cyclic
// garbage (a closure stored in the scope it captured, a table holding itself), whose references
// are cleared so that the ordinary counts free it. References the collector cannot see (those
// captured inside a host callback) only ever count as outside references: they may keep a cycle
// alive, never free a live value. The collector runs by itself after a number of tracked
// allocations proportional to the survivors of the previous run, and on demand (Gc::Collect).
// Both are counted in slots: an object counts one, plus the room for values it holds (Slots),
// and a table part that grows counts its new room as allocations.
// All of it runs on the main thread, like the rest of the interpreter.

#include <cstddef>
#include <cstdint>
#include <utility>

namespace lua {

class GcObject;

// Called by Traverse for every object referenced.
class GcVisitor {
public:
    using Fn = void (*)(const GcObject* child, void* context);
    GcVisitor(Fn fn, void* context) : fn_(fn), context_(context) {}
    void operator()(const GcObject* child) const {
        if (child) fn_(child, context_);
    }

private:
    Fn fn_;
    void* context_;
};

class GcObject {
public:
    GcObject(const GcObject&) = delete;
    GcObject& operator=(const GcObject&) = delete;

    void Retain() const noexcept { ++refCount_; }
    void Release() const noexcept {
        if (--refCount_ == 0) Destroy(this);
    }
    std::int32_t refCount() const noexcept { return refCount_; }
    bool tracked() const noexcept { return tracked_; }

protected:
    // Tracked objects take part in cycle collection; only objects that can hold references
    // need to be tracked.
    explicit GcObject(bool tracked);
    // An object that lives on the host stack: neither tracked nor counted among the heap values,
    // and ended by its holder without the destructor (which has nothing of it to undo).
    struct OnStack {};
    explicit GcObject(OnStack) noexcept {}
    virtual ~GcObject();

    // Visits every heap value this object references.
    virtual void Traverse(const GcVisitor& visit) const;
    // Drops every reference this object holds; called on cyclic garbage only.
    virtual void ClearReferences();
    // Room for values this object holds beside itself (a table's list and hash parts): what it
    // weighs, beyond one, for the collector's pacing.
    virtual std::size_t Slots() const noexcept { return 0; }

private:
    friend class Gc;
    static void Destroy(const GcObject* object) noexcept;

    mutable std::int32_t refCount_ = 0;
    std::int32_t gcRefs_ = 0;
    bool tracked_ = false;
    bool marked_ = false;
    std::int32_t trackedIndex_ = -1;  // position in the collector's array
};

// The cycle collector and its statistics.
class Gc {
public:
    // Runs a full cycle collection now; returns the number of objects freed as cyclic garbage.
    static std::size_t Collect();
    // Tracked objects alive now.
    static std::size_t TrackedCount();
    // Heap values of every kind alive now.
    static std::size_t LiveCount();
    static std::size_t CollectionCount();
    // Automatic collection can be switched off (tests of the collector itself).
    static void SetAutomatic(bool on);
    static bool Automatic();
    // A tracked object took room for so many more values: the automatic run comes that much
    // sooner (checked at the next tracked allocation), so that a few big tables left as garbage
    // cannot pile up unseen.
    static void NoteGrowth(std::size_t slots) noexcept;

    // Holds automatic collection off while the caller builds data it keeps (many tables, no
    // garbage). What is allocated meanwhile counts as if a cycle had found it alive: at the end
    // of the outermost scope the next automatic run waits until the survivors of the last cycle
    // plus this build have been allocated again (never sooner than it was due already), instead
    // of walking the freshly built heap at the next allocation. Allocations made outside such
    // scopes keep counting toward it, so repeated builds cannot put a cycle off for ever.
    class BulkBuild {
    public:
        BulkBuild() noexcept;
        ~BulkBuild();
        BulkBuild(const BulkBuild&) = delete;
        BulkBuild& operator=(const BulkBuild&) = delete;
    };
    // Tracked allocations (in slots) after which the next automatic run starts.
    static std::size_t Threshold();

private:
    friend class GcObject;
    static void Link(GcObject* object);
    static void Unlink(GcObject* object);
};

// Counted pointer to a heap value.
template <class T>
class GcPtr {
public:
    GcPtr() noexcept = default;
    GcPtr(std::nullptr_t) noexcept {}
    explicit GcPtr(T* p) noexcept : p_(p) {
        if (p_) p_->Retain();
    }
    GcPtr(const GcPtr& o) noexcept : p_(o.p_) {
        if (p_) p_->Retain();
    }
    GcPtr(GcPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    GcPtr(const GcPtr<U>& o) noexcept : p_(o.get()) {
        if (p_) p_->Retain();
    }
    ~GcPtr() {
        if (p_) p_->Release();
    }
    GcPtr& operator=(const GcPtr& o) noexcept {
        GcPtr(o).swap(*this);
        return *this;
    }
    GcPtr& operator=(GcPtr&& o) noexcept {
        GcPtr(std::move(o)).swap(*this);
        return *this;
    }
    GcPtr& operator=(std::nullptr_t) noexcept {
        GcPtr().swap(*this);
        return *this;
    }
    void swap(GcPtr& o) noexcept { std::swap(p_, o.p_); }
    // Takes over a reference already counted for it / hands its reference to the caller.
    static GcPtr Adopt(T* p) noexcept {
        GcPtr g;
        g.p_ = p;
        return g;
    }
    T* Disown() noexcept { return std::exchange(p_, nullptr); }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    friend bool operator==(const GcPtr& a, const GcPtr& b) noexcept { return a.p_ == b.p_; }

private:
    T* p_ = nullptr;
};

template <class T, class... Args>
GcPtr<T> MakeGc(Args&&... args) {
    return GcPtr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace lua
