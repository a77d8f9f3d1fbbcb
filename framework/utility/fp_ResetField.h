#pragma once
// A public static field that joins the global reset the first time it is written. A plain
// static would only be put back once its class had registered its reset hook through some other
// use, so a value one run writes could leak into the next; hooks are never registered from
// static initialisers, hence the write itself does it.

namespace fp {

// `Join` registers the owner's reset hook (once); the owner's reset writes the default back.
template <class T, void (*Join)()>
class fp_ResetField {
public:
    constexpr explicit fp_ResetField(T value) noexcept : value_(value) {}
    fp_ResetField(const fp_ResetField&) = delete;
    fp_ResetField& operator=(const fp_ResetField&) = delete;

    fp_ResetField& operator=(T value) {
        Join();
        value_ = value;
        return *this;
    }
    constexpr operator T() const noexcept { return value_; }

private:
    T value_;
};

}  // namespace fp
