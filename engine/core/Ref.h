#pragma once
// A checked reference to an engine object: the pointer plus the object's slot and
// generation in the live table. Once the object is destroyed the reference reads as null,
// and following it raises NullReferenceException instead of touching freed memory.

#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* object) noexcept { assign(object); }
    Ref(T& object) noexcept { assign(&object); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
    noexcept { assign(static_cast<T*>(other.get())); }

    // The object, or nullptr when there is none or it was destroyed.
    T* get() const noexcept { return ptr_ && detail::ObjectTable::Alive(slot_, generation_) ? ptr_ : nullptr; }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }
    explicit operator bool() const noexcept { return get() != nullptr; }
    operator T*() const noexcept { return get(); }

    void reset() noexcept {
        ptr_ = nullptr;
        slot_ = 0;
        generation_ = 0;
    }

    // The referenced object as another class, or null when it is not one.
    template <class U>
    Ref<U> as() const noexcept {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    // Destroyed objects compare equal to null and to each other, as the engine's null test does.
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) noexcept {
        return static_cast<const Object*>(a.get()) == static_cast<const Object*>(b.get());
    }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.get() == b; }

private:
    void assign(T* object) noexcept {
        ptr_ = object;
        if (!object) return;
        const Object* base = object;
        slot_ = base->slot_;
        generation_ = base->generation_;
    }
    T* checked() const {
        T* p = get();
        if (!p)
            throw NullReferenceException(ptr_ ? "The object has been destroyed but you are still trying to access it."
                                              : "Object reference not set to an instance of an object.");
        return p;
    }

    T* ptr_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
