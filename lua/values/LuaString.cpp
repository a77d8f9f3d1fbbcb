/*
 * Makes, pools, compares and converts the interpreter's strings. Make checks the limits, cleans
 * invalid UTF-8 and counts UTF-16 units in one pass; Intern looks in the pool by hash first and
 * calls Make only on a miss. A pooled string is not owned by the pool: its destructor takes it
 * out, using the hash stored when it went in.
 */
#include "lua/values/LuaString.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/text/Utf8.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaRuntime.h"

namespace lua {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point (lone surrogates in their three-byte forms accepted); returns the
// number of bytes used, 0 for an invalid sequence.
int decode(std::string_view s, std::size_t i, char32_t& cp) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    int n;
    char32_t min;
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        cp = c & 0x1F;
        // The smallest code point that needs this many bytes. Longer spellings of smaller ones are
        // refused at the end: C0 80 decodes to 0, which is below 0x80.
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // Tested before any continuation byte is read, so a sequence cut off by the end of the text is
    // invalid rather than read past.
    if (i + n > s.size()) return 0;
    for (int k = 1; k < n; ++k) {
        unsigned char cc = b(i + k);
        if ((cc & 0xC0) != 0x80) return 0;
        // For C3 A9, cp starts as 3 and becomes (3 << 6) | 0x29, which is 0xE9.
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF) return 0;
    return n;
}

}  // namespace

std::size_t HashText(std::string_view text) noexcept {
    // Eight bytes a step, each mixed in by a multiplication: names and keys are short, and the
    // pools and buckets take the low bits, so the end mixes the high bits down.
    const char* p = text.data();
    std::size_t n = text.size();
    // The length is part of the seed because the tail is padded with zero bytes: otherwise a text
    // and the same text with a zero byte added could hash alike.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    if (n > 0) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, n);
        h = (h ^ w) * 0x94D049BB133111EBull;
    }
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 29;
    return static_cast<std::size_t>(h);
}

LuaString::LuaString(std::string text, bool ascii, int utf16Length)
    : GcObject(false), text_(std::move(text)), utf16Length_(utf16Length), ascii_(ascii) {}

void LuaString::RaiseTooLong(std::size_t bytes) {
    throw LuaError("String too long: " + std::to_string(bytes) + " bytes");
}

GcPtr<LuaString> LuaString::Make(std::string_view utf8) {
    // Both limits are checked on the incoming size, before the text is copied.
    CheckLength(utf8.size());
    LuaRuntime::CountStringBytes(utf8.size());
    bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return MakeGc<LuaString>(std::string(utf8), true, static_cast<int>(utf8.size()));
    std::string clean;
    clean.reserve(utf8.size());
    int units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp;
        int n = decode(utf8, i, cp);
        if (n == 0) {
            // Only one byte is skipped, so decoding resumes at the next byte and a valid character
            // after a broken one is kept.
            engine::AppendUtf8(clean, kReplacement);
            ++units;
            ++i;
            continue;
        }
        clean.append(utf8.substr(i, static_cast<std::size_t>(n)));
        // Code points from 0x10000 up take a surrogate pair in UTF-16, hence two units.
        units += cp >= 0x10000 ? 2 : 1;
        i += static_cast<std::size_t>(n);
    }
    return MakeGc<LuaString>(std::move(clean), false, units);
}

namespace {

// Interned strings by text, open addressing with the hashes kept beside them, so that a probe
// compares texts only on a hash match; a string leaves the pool when it dies, so the pool holds
// no counts.
class InternPool {
public:
    LuaString* Find(std::string_view text, std::size_t hash) const noexcept {
        if (slots_.empty()) return nullptr;
        // The probe ends because Insert keeps at least half of the slots empty.
        for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (!slot.string) return nullptr;
            if (slot.hash == hash && slot.string->Text() == text) return slot.string;
        }
    }
    void Insert(LuaString* string, std::size_t hash) {
        // The first insertion makes 1024 slots; these serve 512 strings, and the 513th doubles
        // them.
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Place(string, hash);
        ++count_;
    }
    void Erase(const LuaString* string, std::size_t hash) noexcept {
        // The string must be in the pool under this hash, as the search has no other end.
        std::size_t i = hash & mask_;
        while (slots_[i].string != string) i = (i + 1) & mask_;
        // Moves later entries of the run back, so that no probe stops short at the hole.
        for (std::size_t j = (i + 1) & mask_; slots_[j].string; j = (j + 1) & mask_) {
            std::size_t home = slots_[j].hash & mask_;
            // An entry stays if its home lies after the hole, up to its own place, counted around
            // the end. With the hole at 5 and an entry at 7, home 6 stays, while home 4 or 5 moves
            // to slot 5 and leaves the hole at 7.
            bool between = i <= j ? (i < home && home <= j) : (i < home || home <= j);
            if (!between) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = Slot{};
        --count_;
    }

private:
    struct Slot {
        std::size_t hash = 0;
        LuaString* string = nullptr;
    };
    void Place(LuaString* string, std::size_t hash) noexcept {
        std::size_t i = hash & mask_;
        while (slots_[i].string) i = (i + 1) & mask_;
        slots_[i] = Slot{hash, string};
    }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        // The size stays a power of two, which lets mask_ replace a division.
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        for (const Slot& slot : old)
            if (slot.string) Place(slot.string, slot.hash);
    }
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t count_ = 0;
};

InternPool& internPool() {
    // Never destroyed: strings held by statics can die during exit and still have to take
    // themselves out.
    static auto* pool = new InternPool();
    return *pool;
}

}  // namespace

LuaString::~LuaString() {
    if (interned_) internPool().Erase(this, hash_);
}

GcPtr<LuaString> LuaString::Intern(std::string_view utf8) { return Intern(utf8, HashText(utf8)); }

GcPtr<LuaString> LuaString::Intern(std::string_view utf8, std::size_t hash) {
    InternPool& pool = internPool();
    if (LuaString* found = pool.Find(utf8, hash)) return GcPtr<LuaString>(found);
    GcPtr<LuaString> s = Make(utf8);
    // Invalid UTF-8 was replaced: the string is pooled under its own text, unless that is there.
    if (s->text_.size() != utf8.size() || s->text_ != utf8) {
        hash = HashText(s->text_);
        if (pool.Find(s->text_, hash)) return s;
    }
    // The destructor erases by hash_, so it must be the very hash the string is pooled under.
    s->hash_ = hash;
    s->hashed_ = true;
    pool.Insert(s.get(), hash);
    // Set after Insert has succeeded; if growing the pool threw, the destructor would otherwise
    // search for a string that is not there.
    s->interned_ = true;
    return s;
}

GcPtr<LuaString> LuaString::FromUtf16(std::u16string_view utf16) { return Make(Utf16ToUtf8(utf16)); }

const LuaValue& LuaString::Empty() {
    static const LuaValue* empty = new LuaValue(LuaValue::From(Make("")));
    return *empty;
}

std::u16string LuaString::ToUtf16() const {
    if (ascii_) return std::u16string(text_.begin(), text_.end());
    return Utf8ToUtf16(text_);
}

int LuaString::CompareOrdinal(const LuaString& a, const LuaString& b) noexcept {
    // For ASCII, byte order and code unit order are the same, so no conversion is needed.
    if (a.ascii_ && b.ascii_) {
        int c = a.text_.compare(b.text_);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Byte order would differ here: U+FFFD sorts before U+10000 in UTF-8, but after it in UTF-16,
    // where the latter begins with the unit 0xD800.
    std::u16string x = a.ToUtf16();
    std::u16string y = b.ToUtf16();
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::u16string Utf8ToUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp;
        int n = decode(s, i, cp);
        if (n == 0) {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give the pair
            // D83D DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        // Only a high surrogate directly followed by a low one is joined; any other surrogate goes
        // on alone as its own code point.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        engine::AppendUtf8(out, c);
    }
    return out;
}

}  // namespace lua
