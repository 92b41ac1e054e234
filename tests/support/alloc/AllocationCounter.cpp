// The program's global allocation functions, counting on the threads that have a live
// AllocationCounter. Everything here runs inside operator new, so it touches only
// thread-local fixed storage and never allocates itself.
#include "tests/support/alloc/AllocationCounter.h"

#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kStackDepth = 32;
constexpr int kSkippedFrames = 3;  // Record, Allocate and the operator new that called it

struct ThreadCount {
    bool counting = false;
    std::size_t count = 0;
    void* stacks[varno::test::AllocationCounter::kKeptStacks][kStackDepth] = {};
    int depths[varno::test::AllocationCounter::kKeptStacks] = {};
};

thread_local ThreadCount t_count;

[[gnu::noinline]] void Record() {
    ThreadCount& c = t_count;
    if (!c.counting) return;
    if (c.count < varno::test::AllocationCounter::kKeptStacks)
        c.depths[c.count] = backtrace(c.stacks[c.count], kStackDepth);
    ++c.count;
}

[[gnu::noinline]] void* Allocate(std::size_t size) {
    Record();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Record();
    const auto align = static_cast<std::size_t>(alignment);
    void* p = nullptr;
    if (posix_memalign(&p, align < sizeof(void*) ? sizeof(void*) : align, size ? size : 1) == 0) return p;
    throw std::bad_alloc();
}

// One frame, as addr2line wants it: the module it lies in and its address there (return
// addresses point past the call, so one byte back names the calling line).
struct Frame {
    std::string module;
    std::uintptr_t address = 0;
};

Frame Locate(void* returnAddress) {
    Dl_info info{};
    auto address = reinterpret_cast<std::uintptr_t>(returnAddress) - 1;
    if (!dladdr(returnAddress, &info) || !info.dli_fname || !info.dli_fbase) return {"", address};
    // Position-independent modules are read by offsets; a fixed-address program by address.
    const auto* header = static_cast<const Elf64_Ehdr*>(info.dli_fbase);
    if (header->e_type == ET_DYN) address -= reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    std::string module = info.dli_fname;
    if (module.empty() || module.find('/') == std::string::npos) module = "/proc/self/exe";
    return {module, address};
}

// What addr2line says of each address of one module: a line per address, and a line per
// call inlined into it (prefixed " (inlined by)").
std::vector<std::string> Describe(const std::string& module, const std::vector<std::uintptr_t>& addresses) {
    std::string command = "addr2line -C -f -i -p -e '" + module + "'";
    for (std::uintptr_t a : addresses) command += " 0x" + [a] {
        char text[32];
        std::snprintf(text, sizeof text, "%zx", static_cast<std::size_t>(a));
        return std::string(text);
    }();
    std::vector<std::string> described(addresses.size());
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return described;
    char line[1024];
    std::size_t index = 0;
    bool first = true;
    while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        const bool inlined = text.rfind(" (inlined by)", 0) == 0;
        if (!inlined && !first) ++index;
        first = false;
        if (index >= described.size()) break;
        described[index] += inlined ? "      " + text.substr(1) : text;
    }
    pclose(pipe);
    return described;
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return AllocateAligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

namespace varno::test {

AllocationCounter::AllocationCounter() {
    if (t_count.counting) throw std::logic_error("An AllocationCounter is already counting on this thread");
    // The first stack walk loads the unwinder, which allocates: do it before counting.
    void* warm[4];
    backtrace(warm, 4);
    t_count.count = 0;
    t_count.counting = true;
}

AllocationCounter::~AllocationCounter() { t_count.counting = false; }

std::size_t AllocationCounter::Count() const { return t_count.count; }

std::string AllocationCounter::Stacks() const {
    ThreadCount& c = t_count;
    const bool wasCounting = c.counting;
    c.counting = false;
    const std::size_t kept = c.count < kKeptStacks ? c.count : kKeptStacks;

    // One addr2line run per module over every frame that lies in it.
    std::vector<std::vector<Frame>> stacks(kept);
    std::map<std::string, std::vector<std::uintptr_t>> byModule;
    for (std::size_t s = 0; s < kept; ++s)
        for (int f = kSkippedFrames; f < c.depths[s]; ++f) {
            stacks[s].push_back(Locate(c.stacks[s][f]));
            if (!stacks[s].back().module.empty()) byModule[stacks[s].back().module].push_back(stacks[s].back().address);
        }
    std::map<std::pair<std::string, std::uintptr_t>, std::string> names;
    for (const auto& [module, addresses] : byModule) {
        std::vector<std::string> described = Describe(module, addresses);
        for (std::size_t i = 0; i < addresses.size(); ++i) names[{module, addresses[i]}] = described[i];
    }

    std::string text;
    for (std::size_t s = 0; s < kept; ++s) {
        text += "allocation " + std::to_string(s + 1) + " of " + std::to_string(c.count) + ":\n";
        for (const Frame& frame : stacks[s]) {
            const std::string& name = names[{frame.module, frame.address}];
            text += name.empty() ? "  ?? in " + frame.module + "\n" : "  " + name;
        }
    }
    c.counting = wasCounting;
    return text;
}

}  // namespace varno::test
