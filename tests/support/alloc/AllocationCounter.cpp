// The program's global allocation functions, counting on the threads that have a live
// AllocationCounter. Everything here runs inside operator new, so it touches only
// thread-local fixed storage and never allocates itself.
#include "tests/support/alloc/AllocationCounter.h"

#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kStackDepth = 32;
constexpr int kSkippedFrames = 3;  // Note, Allocate and the operator new that called it
constexpr std::size_t kKept = varno::test::AllocationCounter::kKeptStacks;

// What one counter has seen. It lives in memory from malloc, which is not counted.
struct Record {
    std::size_t count = 0;
    int depths[kKept];
    void* frames[kKept][kStackDepth];
};

thread_local Record* t_record = nullptr;

[[gnu::noinline]] void Note() {
    Record* r = t_record;
    if (!r) return;
    if (r->count < kKept) r->depths[r->count] = backtrace(r->frames[r->count], kStackDepth);
    ++r->count;
}

[[gnu::noinline]] void* Allocate(std::size_t size) {
    Note();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Note();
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
    std::size_t index = 0;
    bool first = true;
    std::string text;
    // Whole lines, however long: template names run to thousands of characters.
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        text += static_cast<char>(c);
        if (c != '\n') continue;
        const bool inlined = text.rfind(" (inlined by)", 0) == 0;
        if (!inlined && !first) ++index;
        first = false;
        if (index >= described.size()) break;
        described[index] += inlined ? text.substr(1) : text;
        text.clear();
    }
    pclose(pipe);
    return described;
}

// The lines of one frame's description but those inside the standard library's headers
// (allocators, containers), which every stack shares.
std::string WithoutLibraryLines(const std::string& described) {
    std::string kept;
    std::size_t start = 0;
    while (start < described.size()) {
        std::size_t end = described.find('\n', start);
        end = end == std::string::npos ? described.size() : end + 1;
        std::string line = described.substr(start, end - start);
        if (line.find("/usr/include/c++/") == std::string::npos) kept += kept.empty() ? line : "      " + line;
        start = end;
    }
    return kept;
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
namespace {

// Counting stops while the stacks are named, and starts again after.
struct Pause {
    Record* record = t_record;
    Pause() { t_record = nullptr; }
    ~Pause() { t_record = record; }
};

// Every kept stack as text, the test framework's frames below the test left out.
std::vector<std::string> DescribeStacks(const Record& r) {
    const std::size_t kept = std::min(r.count, kKept);
    std::vector<std::vector<Frame>> stacks(kept);
    std::map<std::string, std::vector<std::uintptr_t>> byModule;
    for (std::size_t s = 0; s < kept; ++s)
        for (int f = kSkippedFrames; f < r.depths[s]; ++f) {
            Frame frame = Locate(r.frames[s][f]);
            if (!frame.module.empty()) byModule[frame.module].push_back(frame.address);
            stacks[s].push_back(std::move(frame));
        }
    // One addr2line run per module over every distinct frame that lies in it.
    std::map<std::pair<std::string, std::uintptr_t>, std::string> names;
    for (auto& [module, addresses] : byModule) {
        std::sort(addresses.begin(), addresses.end());
        addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
        std::vector<std::string> described = Describe(module, addresses);
        for (std::size_t i = 0; i < addresses.size(); ++i) names[{module, addresses[i]}] = described[i];
    }
    std::vector<std::string> texts(kept);
    for (std::size_t s = 0; s < kept; ++s)
        for (const Frame& frame : stacks[s]) {
            const std::string& name = names[{frame.module, frame.address}];
            if (name.find("testing::") != std::string::npos) break;
            if (name.empty()) texts[s] += "  ?? in " + frame.module + "\n";
            else if (std::string kept = WithoutLibraryLines(name); !kept.empty()) texts[s] += "  " + kept;
        }
    return texts;
}

// Whether the innermost call outside the standard library and this file's own allocation
// functions is in one of the places. Optimised builds may report the operator new above as
// inlined into its caller's frame, so its lines are passed over wherever they show.
bool MadeIn(const std::string& stack, std::initializer_list<std::string_view> places) {
    std::string_view rest = stack;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        if (line.find("support/alloc/AllocationCounter.cpp") != std::string_view::npos) continue;
        for (std::string_view place : places)
            if (line.find(place) != std::string_view::npos) return true;
        return false;
    }
    return false;
}

}  // namespace

AllocationCounter::AllocationCounter() {
    if (t_record) throw std::logic_error("An AllocationCounter is already counting on this thread");
    // The first stack walk loads the unwinder, which allocates: do it before counting.
    void* warm[4];
    backtrace(warm, 4);
    void* memory = std::malloc(sizeof(Record));
    if (!memory) throw std::bad_alloc();
    t_record = new (memory) Record;
}

AllocationCounter::~AllocationCounter() {
    std::free(t_record);
    t_record = nullptr;
}

std::size_t AllocationCounter::Count() const { return t_record->count; }

std::size_t AllocationCounter::CountExcept(std::initializer_list<std::string_view> places) const {
    Pause pause;
    std::size_t left = pause.record->count;
    for (const std::string& stack : DescribeStacks(*pause.record))
        if (MadeIn(stack, places)) --left;
    return left;
}

std::string AllocationCounter::Stacks(std::initializer_list<std::string_view> except, std::size_t limit) const {
    Pause pause;
    const std::vector<std::string> stacks = DescribeStacks(*pause.record);
    std::string text;
    std::size_t shown = 0;
    for (std::size_t s = 0; s < stacks.size() && shown < limit; ++s) {
        if (MadeIn(stacks[s], except)) continue;
        ++shown;
        text += "allocation " + std::to_string(s + 1) + " of " + std::to_string(pause.record->count) + ":\n" + stacks[s];
    }
    return text;
}

}  // namespace varno::test
