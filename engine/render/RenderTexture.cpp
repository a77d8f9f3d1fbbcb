/*
 * Implements render textures as bookkeeping only: a size, a format and a created flag, with no
 * device memory behind them here. Temporaries circulate through a single RenderTexturePool, where
 * GetTemporary marks an entry held, ReleaseTemporary clears the mark, and AgeRenderTexturePool
 * destroys entries left idle too long. The same pool object also holds the active target and its
 * cube face, so resetting the pool resets those too. Most descriptive properties can be set only
 * while the texture is not created, which checkNotCreated enforces.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <memory>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Time.h"

namespace engine {

// Sits outside the anonymous namespace because RenderTexture names it as a friend, and
// markTemporary needs that access to set a private flag.
struct RenderTexturePool {
    struct Entry {
        Ref<RenderTexture> texture;
        // A held entry is never aged out, however old its lastUsedFrame is.
        bool held = false;
        int lastUsedFrame = 0;
    };
    std::vector<Entry> entries;
    // Counts textures made, not entries present, so it does not drop when entries are freed. It
    // also numbers the "TempBuffer" names.
    int created = 0;
    Ref<RenderTexture> active;
    int activeFace = 0;

    static RenderTexturePool& get() {
        static RenderTexturePool pool;
        return pool;
    }
    static void markTemporary(RenderTexture* t) { t->temporary_ = true; }
};

namespace {
// A texture given back and not asked for again within this many frames is freed.
constexpr int kPoolKeepFrames = 15;
}  // namespace

namespace detail {

void ResetRenderTextures() { RenderTexturePool::get() = RenderTexturePool(); }

// Measures idle time from the frame of the last hand-out or return. A texture given back in frame
// 100 survives frame 115 (difference 15) and is freed by a call in frame 116.
void AgeRenderTexturePool() {
    auto& pool = RenderTexturePool::get();
    const int frame = Time::frameCount();
    // Collects the victims first and destroys them once erase_if has finished, so no destruction
    // runs while the entry vector is being compacted.
    std::vector<Ref<RenderTexture>> stale;
    std::erase_if(pool.entries, [&](const RenderTexturePool::Entry& e) {
        // The texture can be gone while its entry remains; such entries are dropped whether held
        // or not.
        if (!e.texture) return true;
        if (!e.held && frame - e.lastUsedFrame > kPoolKeepFrames) {
            stale.push_back(e.texture);
            return true;
        }
        return false;
    });
    for (const Ref<RenderTexture>& t : stale)
        if (RenderTexture* rt = t.get()) Object::DestroyImmediate(rt);
}

}  // namespace detail

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite)
    : format_(format), readWrite_(readWrite) {
    cloneFunction_ = [](const Object& o) -> Object* { return new RenderTexture(static_cast<const RenderTexture&>(o)); };
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rounds the depth to one of three values: 0 or less gives 0, 1 to 16 gives 16, and anything
    // above gives 24. A request for 8 becomes 16, and 32 becomes 24.
    depth_ = depth <= 0 ? 0 : (depth <= 16 ? 16 : 24);
}

// Leaves created_, temporary_ and discardCount_ at their defaults: a copy starts uncreated, does
// not count as a temporary even when its source is one, and can still be resized.
RenderTexture::RenderTexture(const RenderTexture& other)
    : Texture(other),
      depth_(other.depth_),
      format_(other.format_),
      readWrite_(other.readWrite_),
      antiAliasing_(other.antiAliasing_),
      useMipMap_(other.useMipMap_),
      autoGenerateMips_(other.autoGenerateMips_),
      dimension_(other.dimension_) {}

RenderTexture* RenderTexture::Create(int width, int height, int depth, RenderTextureFormat format,
                                     RenderTextureReadWrite readWrite) {
    detail::EnsureRenderHooks();
    auto texture = std::make_unique<RenderTexture>(width, height, depth, format, readWrite);
    // The raw pointer must be taken before the move, which leaves the unique_ptr empty.
    RenderTexture* raw = texture.get();
    detail::World::get().adoptAsset(std::move(texture));
    return raw;
}

// Looks for a free entry equal in size, depth, format, read/write mode and antialiasing, and makes
// a new texture only when none fits. The search is linear and the first match wins.
RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBuffer, RenderTextureFormat format,
                                           RenderTextureReadWrite readWrite, int antiAliasing) {
    detail::EnsureRenderHooks();
    auto& pool = RenderTexturePool::get();
    // Same rounding as the constructor. Without it a request for 32 bits would never match the
    // pooled texture that stored 24.
    const int depth = depthBuffer <= 0 ? 0 : (depthBuffer <= 16 ? 16 : 24);
    const int aa = antiAliasing < 1 ? 1 : antiAliasing;
    for (auto& e : pool.entries) {
        RenderTexture* t = e.texture.get();
        if (!t || e.held) continue;
        if (t->width_ == width && t->height_ == height && t->depth_ == depth && t->format_ == format &&
            t->readWrite_ == readWrite && t->antiAliasing_ == aa) {
            e.held = true;
            e.lastUsedFrame = Time::frameCount();
            // The previous holder may have changed filter and wrap, so both are put back before
            // reuse.
            t->setFilterMode(FilterMode::Bilinear);
            t->setWrapMode(TextureWrapMode::Repeat);
            return t;
        }
    }
    RenderTexture* t = Create(width, height, depth, format, readWrite);
    t->antiAliasing_ = aa;
    RenderTexturePool::markTemporary(t);
    ++pool.created;
    t->setName("TempBuffer " + std::to_string(pool.created) + " " + std::to_string(width) + "x" +
               std::to_string(height));
    // Runs last, since properties such as size and format are locked once the texture is created.
    t->Create();
    pool.entries.push_back({Ref<RenderTexture>(t), true, Time::frameCount()});
    return t;
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    if (!texture) return;
    auto& pool = RenderTexturePool::get();
    for (auto& e : pool.entries)
        if (e.texture.get() == texture) {
            // Leaves the loop for the error below, so a second release of the same texture is
            // reported like a foreign one.
            if (!e.held) break;
            e.held = false;
            e.lastUsedFrame = Time::frameCount();
            return;
        }
    Debug::LogError("Attempting to release RenderTexture '" + texture->name() +
                        "' that was not gotten as a temp buffer, or was released already",
                    texture);
}

int RenderTexture::temporariesHeld() {
    int n = 0;
    for (const auto& e : RenderTexturePool::get().entries)
        if (e.held && e.texture) ++n;
    return n;
}

std::vector<RenderTexture*> RenderTexture::heldTemporaries() {
    std::vector<RenderTexture*> out;
    for (const auto& e : RenderTexturePool::get().entries)
        if (e.held && e.texture) out.push_back(e.texture.get());
    return out;
}

int RenderTexture::temporariesCreated() { return RenderTexturePool::get().created; }

RenderTexture* RenderTexture::active() { return RenderTexturePool::get().active.get(); }

// Creates the texture on demand before making it the target. A face outside 0 to 5 falls back to
// 0.
void RenderTexture::setActive(RenderTexture* texture, int cubeFace) {
    if (texture && !texture->created_) texture->Create();
    RenderTexturePool::get().active = Ref<RenderTexture>(texture);
    RenderTexturePool::get().activeFace = cubeFace < 0 || cubeFace > 5 ? 0 : cubeFace;
}

int RenderTexture::activeCubeFace() { return RenderTexturePool::get().activeFace; }

void RenderTexture::setDimension(TextureDimension value) {
    if (value != TextureDimension::Tex2D && value != TextureDimension::Cube) {
        Debug::LogError("RenderTexture.dimension: only Tex2D and Cube are supported", this);
        return;
    }
    if (checkNotCreated("RenderTexture.dimension")) dimension_ = value;
}

// Returns true when the change may go ahead; otherwise it logs an error naming the property, and
// the caller keeps the old value.
bool RenderTexture::checkNotCreated(const char* what) const {
    if (!created_) return true;
    Debug::LogError(std::string("Setting ") + what + " of already created render texture is not supported!", this);
    return false;
}

void RenderTexture::setWidth(int value) {
    if (checkNotCreated("width")) width_ = std::max(value, 0);
}

void RenderTexture::setHeight(int value) {
    if (checkNotCreated("height")) height_ = std::max(value, 0);
}

void RenderTexture::setDepth(int value) {
    if (checkNotCreated("depth")) depth_ = value <= 0 ? 0 : (value <= 16 ? 16 : 24);
}

void RenderTexture::setFormat(RenderTextureFormat value) {
    if (checkNotCreated("format")) format_ = value;
}

void RenderTexture::setAntiAliasing(int value) {
    if (!checkNotCreated("antiAliasing")) return;
    if (value != 1 && value != 2 && value != 4 && value != 8) {
        Debug::LogError("Invalid antiAliasing value (must be 1, 2, 4 or 8)", this);
        return;
    }
    antiAliasing_ = value;
}

bool RenderTexture::isPowerOfTwo() const noexcept {
    return Mathf::IsPowerOfTwo(width_) && Mathf::IsPowerOfTwo(height_) && width_ > 0 && height_ > 0;
}

// Counts halvings of the larger side down to 1, plus the base level. For 256x64 that is 8
// halvings, so 9 levels; without mipmaps it is 1.
int RenderTexture::mipmapCount() const noexcept {
    if (!useMipMap_) return 1;
    int levels = 1;
    for (int size = std::max(width_, height_); size > 1; size /= 2) ++levels;
    return levels;
}

bool RenderTexture::Create() {
    if (width_ <= 0 || height_ <= 0) {
        Debug::LogError("RenderTexture.Create failed: width and height must be larger than 0.", this);
        return false;
    }
    created_ = true;
    return true;
}

// Clears only the flag, which unlocks the size, depth and format setters again. Size and the other
// properties stay as they were.
void RenderTexture::Release() { created_ = false; }

}  // namespace engine
