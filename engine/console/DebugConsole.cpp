/*
 * Keeps a list of option containers and lets their options be read, set and pressed by a path of
 * category and name. Each container has an Entry that caches its options and their shown text;
 * PropertyChanged reloads or refreshes that cache. Lookups go through Find, which prefers the
 * newest live entry. Option code may call back into the console, so removal only marks an entry
 * while m_callDepth is above zero, and Prune erases it later. Step runs in the frame's update
 * phase, pruning first and then applying queued commands if they are pending.
 */
#include "engine/console/DebugConsole.h"

#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace varno::engine {

// One registered container with its cached options. shown[i] is the text of options[i], so the two
// lists have to be rebuilt together.
struct DebugConsole::Entry {
    std::shared_ptr<OptionContainer> owned;  // set when the console keeps the container
    OptionContainer* container = nullptr;
    // Tells whether the container still exists, which the raw pointer cannot; it is checked before
    // that pointer is used.
    std::weak_ptr<const void> containerAlive;
    // Without a value the entry depends on its container alone; with one, it also dies when the
    // owner does.
    std::optional<std::weak_ptr<const void>> owner;
    std::vector<DebugOption> options;
    std::vector<std::string> shown;
    Subscription changed;
    std::uint64_t order = 0;
    // Set in place of erasing at once, so that an Entry in use further up the call stack stays
    // valid.
    bool removed = false;
};

namespace {

// Keeps the console from dropping entries while one of their options runs.
struct CallGuard {
    explicit CallGuard(int& depth) : depth(depth) { ++depth; }
    ~CallGuard() { --depth; }
    int& depth;
};

}  // namespace

DebugConsole::DebugConsole(Engine& engine) : m_engine(engine) {
    m_hook = m_engine.Loop().AddScopedHook(FramePhase::Update, "debug console", [this] { Step(); }, 200);
}

// Defaulted here because destroying the entries needs the full definition of Entry.
DebugConsole::~DebugConsole() = default;

// The constructor has already installed the frame hook, so this only sets the flag and logs the
// first time.
void DebugConsole::Start() {
    if (m_started) return;
    m_started = true;
    Log::Info("Debug console started");
}

void DebugConsole::AddOptionContainer(std::shared_ptr<OptionContainer> container,
                                      std::optional<std::weak_ptr<const void>> owner) {
    if (!container) throw std::invalid_argument("AddOptionContainer needs a container");
    // Taken before the move, which leaves `container` empty.
    OptionContainer& ref = *container;
    Add(std::move(container), ref, std::move(owner));
}

void DebugConsole::AddOptionContainer(OptionContainer& container) { Add(nullptr, container, std::nullopt); }

void DebugConsole::Add(std::shared_ptr<OptionContainer> owned, OptionContainer& container,
                       std::optional<std::weak_ptr<const void>> owner) {
    auto entry = std::make_unique<Entry>();
    entry->owned = std::move(owned);
    entry->container = &container;
    entry->containerAlive = container.LifetimeToken();
    entry->owner = std::move(owner);
    entry->order = ++m_nextOrder;
    // The handler needs an address that stays the same; the Entry sits on the heap, so it does not
    // move when m_entries grows.
    Entry* raw = entry.get();
    entry->changed = container.PropertyChanged.SubscribeScoped([this, raw](const std::string& name) {
        if (!IsLive(*raw)) return;
        // An empty name stands for a change to the whole container, such as its list of options.
        if (name.empty()) Reload(*raw);
        else Refresh(*raw, name);
    });
    // Filled before it joins the list, so a container whose Options() throws is not added.
    Reload(*raw);
    m_entries.push_back(std::move(entry));
}

bool DebugConsole::RemoveOptionContainer(const OptionContainer& container) {
    for (auto& entry : m_entries) {
        // An expired entry is skipped because a new container may have been created at the same
        // address.
        if (entry->removed || entry->container != &container || entry->containerAlive.expired()) continue;
        entry->removed = true;
        entry->changed.Dispose();
        if (m_callDepth == 0) Prune();
        return true;
    }
    return false;
}

std::size_t DebugConsole::OptionContainerCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return IsLive(*e); }));
}

bool DebugConsole::IsLive(const Entry& entry) {
    if (entry.removed || entry.containerAlive.expired()) return false;
    return !entry.owner || !entry.owner->expired();
}

std::pair<std::string, std::string> DebugConsole::SplitPath(std::string_view path) {
    // Splits at the first dot only: "Audio.Music.Volume" gives the category "Audio" and the name
    // "Music.Volume". Without a dot the category is empty.
    auto dot = path.find('.');
    if (dot == std::string_view::npos) return {std::string(), std::string(path)};
    return {std::string(path.substr(0, dot)), std::string(path.substr(dot + 1))};
}

std::optional<DebugConsole::Match> DebugConsole::Find(std::string_view path) const {
    auto [category, name] = SplitPath(path);
    // Walks from newest to oldest, so a container added later hides an equal path in an earlier
    // one. The Match points into the entry and holds until that entry is pruned or reloaded.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        Entry& entry = **it;
        if (!IsLive(entry)) continue;
        for (std::size_t i = 0; i < entry.options.size(); ++i)
            if (entry.options[i].category == category && entry.options[i].name == name) return Match{&entry, i};
    }
    return std::nullopt;
}

DebugConsole::Match DebugConsole::Require(std::string_view path) const {
    if (auto match = Find(path)) return *match;
    throw DebugConsoleError(fmt::format("Unknown debug option '{}'", path));
}

// Turns a failing getter into text, so that one bad option does not keep the others from being
// shown.
std::string DebugConsole::ReadShown(const DebugOption& option) {
    if (option.IsButton() || !option.read) return {};
    try {
        return option.read();
    } catch (const std::exception& e) {
        return fmt::format("(unavailable: {})", e.what());
    }
}

void DebugConsole::Reload(Entry& entry) {
    CallGuard guard(m_callDepth);
    entry.options = entry.container->Options();
    entry.shown.clear();
    for (const auto& option : entry.options) entry.shown.push_back(ReadShown(option));
}

void DebugConsole::Refresh(Entry& entry, const std::string& name) {
    CallGuard guard(m_callDepth);
    // Compares the name alone, so options of the same name in several categories of this container
    // are all refreshed.
    for (std::size_t i = 0; i < entry.options.size(); ++i)
        if (entry.options[i].name == name) entry.shown[i] = ReadShown(entry.options[i]);
}

void DebugConsole::Set(std::string_view path, std::string_view value) {
    Match match = Require(path);
    // The option is copied: its code may add or drop containers while it runs.
    DebugOption option = match.entry->options[match.index];
    if (option.IsButton())
        throw DebugConsoleError(fmt::format("Debug option '{}' is a button: press it instead of setting it", path));
    if (option.IsReadOnly() || !option.write)
        throw DebugConsoleError(fmt::format("Debug option '{}' is read-only", path));
    {
        CallGuard guard(m_callDepth);
        try {
            option.write(value);
        } catch (const OptionValueError& e) {
            throw DebugConsoleError(fmt::format("Wrong value '{}' for debug option '{}': {}", value, path, e.what()));
        }
    }
    // A setter may adjust what it was given: show what the field holds now.
    if (auto again = Find(path)) Refresh(*again->entry, option.name);
}

void DebugConsole::Press(std::string_view path) {
    Match match = Require(path);
    DebugOption option = match.entry->options[match.index];
    if (!option.IsButton() || !option.press)
        throw DebugConsoleError(fmt::format("Debug option '{}' is a field, not a button: give it a value", path));
    CallGuard guard(m_callDepth);
    // Shown texts are not refreshed here; that is left to PropertyChanged or RefreshAll.
    option.press();
}

void DebugConsole::Apply(std::string_view command) {
    // Only the first equals sign separates, so "Cheats.Name=a=b" sets the value "a=b". Nothing is
    // trimmed: a space before the sign becomes part of the path.
    auto equals = command.find('=');
    if (equals == std::string_view::npos) Press(command);
    else Set(command.substr(0, equals), command.substr(equals + 1));
}

std::string DebugConsole::Get(std::string_view path) const {
    Match match = Require(path);
    const DebugOption& option = match.entry->options[match.index];
    if (option.IsButton() || !option.read) throw DebugConsoleError(fmt::format("Debug option '{}' is a button: it has no value", path));
    // Reads the live value and lets the getter's exceptions through, unlike DisplayedValue, which
    // returns the cached text.
    return option.read();
}

std::string DebugConsole::DisplayedValue(std::string_view path) const {
    Match match = Require(path);
    return match.entry->shown[match.index];
}

bool DebugConsole::HasOption(std::string_view path) const { return Find(path).has_value(); }

void DebugConsole::QueueCommand(std::string command) { m_queue.push_back(std::move(command)); }

void DebugConsole::ApplyQueuedCommands() {
    m_applyQueuedPending = false;
    // Takes the whole queue first, so a command that queues another does not disturb this loop;
    // the new one waits for a later call.
    auto queue = std::exchange(m_queue, {});
    for (const auto& command : queue) {
        try {
            Apply(command);
            Log::Info("Debug option applied: {}", command);
        } catch (const std::exception& e) {
            Log::Error("Debug option '{}' not applied: {}", command, e.what());
        }
    }
}

std::vector<ConsoleSection> DebugConsole::Sections() const {
    std::vector<ConsoleSection> sections;
    std::vector<std::string> seen;
    for (const auto& entry : m_entries) {
        if (!IsLive(*entry)) continue;
        for (const auto& option : entry->options) {
            std::string path = option.Path();
            // A path held by several containers is listed once, in the place of the oldest, but
            // with the option and text of the newest, which Find returns.
            if (std::find(seen.begin(), seen.end(), path) != seen.end()) continue;
            seen.push_back(path);
            auto match = Find(path);
            if (!match) continue;
            auto section = std::find_if(sections.begin(), sections.end(),
                                        [&](const ConsoleSection& s) { return s.category == option.category; });
            if (section == sections.end()) {
                sections.push_back({option.category, {}});
                section = std::prev(sections.end());
            }
            section->fields.push_back(
                {std::move(path), match->entry->options[match->index], match->entry->shown[match->index]});
        }
    }
    return sections;
}

void DebugConsole::RefreshAll() {
    for (auto& entry : m_entries)
        if (IsLive(*entry)) Reload(*entry);
}

void DebugConsole::Prune() {
    // Step calls this without looking at the depth, so the check is made here too.
    if (m_callDepth > 0) return;
    std::erase_if(m_entries, [](const std::unique_ptr<Entry>& entry) { return !IsLive(*entry); });
}

void DebugConsole::Step() {
    Prune();
    if (m_applyQueuedPending) ApplyQueuedCommands();
}

}  // namespace varno::engine
