#pragma once
// The life of the OpenGL context the renderer draws with. Meshes and textures are shared
// objects of the render model that outlive any one context (built-in shapes live for the
// whole process, tests open and close windows), so every GPU object a backend keeps in
// their slots is stamped with the context it was made in:
//   - a stamp that is not the live context's is stale, and the object is made again;
//   - a deleter frees its GL names only while its own context is the live one (names of a
//     context that is gone died with it, and freeing them in another would free others).
#include <cstdint>
#include <functional>
#include <memory>

namespace varno::engine::gl {

// 0 when no renderer holds a context.
std::uint64_t LiveContext();
// A new stamp for a context the caller now draws with; Release ends it.
std::uint64_t BeginContext();
void EndContext(std::uint64_t context);

// A backend slot's content: `free` runs at destruction if `context` is still live.
struct GlObject {
    std::uint64_t context = 0;
    std::uint64_t version = 0;  // of the model object it was made from
    std::function<void()> free;
    GlObject() = default;
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;
    ~GlObject() {
        if (free && context != 0 && context == LiveContext()) free();
    }
    bool IsCurrent(std::uint64_t modelVersion) const { return context == LiveContext() && version == modelVersion; }
};

// The slot content as T (a GlObject subclass), or nullptr when it holds something else.
template <typename T>
T* SlotAs(const std::shared_ptr<void>& slot) {
    return static_cast<T*>(slot.get());
}

}  // namespace varno::engine::gl
