#pragma once
// DebugConsole: the engine facility behind the in-game debug console
// (`engine.Get<DebugConsole>()`). It holds the option containers, keeps the value each
// field shows (refreshed when its container reports a change), and answers the headless
// forms of every field and button:
//
//   console.Set("Game.LevelNumber", "5");
//   console.Press("Ads.ShowInterstitial");
//   console.Apply("User.CoinsCount=250");       // "path=value" sets, a bare path presses
//   console.Get("Game.LevelId");                // the live value
//
// Paths: "Category.Option", split at the first dot. An option without a category is
// reached as "Option" or ".Option". When several live containers offer the same path (each
// initialised level adds its own), the one added last answers, and it is the one the window
// shows. Unknown paths, values of the wrong form, writes to read-only fields and presses of
// fields (or sets of buttons) throw DebugConsoleError with a one-line message.
//
// A container added with an owner token leaves the console when the owner expires; one
// added by reference leaves when it is destroyed. Removal is safe from inside an option's
// own code: the entry is dropped at the console's next frame step.
//
// Commands given before the containers they name exist (the command line) are queued and
// applied in order by ApplyQueuedCommands; a failing one is logged as an error once and
// dropped, and the rest go on.
#include "engine/console/DebugOption.h"
#include "engine/console/OptionContainer.h"
#include "engine/runtime/Disposable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {

class Engine;

class DebugConsoleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the window draws: one section per category (in order of first appearance), one
// field per path, as answered by the newest live container.
struct ConsoleField {
    std::string path;
    DebugOption option;  // a copy of the description; its code reaches the live container
    std::string shown;   // the value the console shows (empty for buttons)
};
struct ConsoleSection {
    std::string category;
    std::vector<ConsoleField> fields;
};

class DebugConsole {
public:
    explicit DebugConsole(Engine& engine);
    ~DebugConsole();
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;

    // Turns the console on (the window draws it from now on). Idempotent.
    void Start();
    bool IsStarted() const { return m_started; }
    // The program asks for the console whatever the game's configuration says (a debug
    // option on the command line); whoever starts the console on that configuration reads it.
    void RequestStart() { m_startRequested = true; }
    bool IsStartRequested() const { return m_startRequested; }

    // The console keeps the container; with an owner, only while the owner lives.
    void AddOptionContainer(std::shared_ptr<OptionContainer> container, std::optional<std::weak_ptr<const void>> owner = {});
    // The caller keeps the container; the console forgets it when it is destroyed.
    void AddOptionContainer(OptionContainer& container);
    // False when it was not added (or was removed already).
    bool RemoveOptionContainer(const OptionContainer& container);
    // Containers added and still live.
    std::size_t OptionContainerCount() const;

    // ---- headless access ----------------------------------------------------------------
    void Set(std::string_view path, std::string_view value);
    void Press(std::string_view path);
    // "path=value" sets, "path" presses.
    void Apply(std::string_view command);
    // The live value of a field.
    std::string Get(std::string_view path) const;
    // The value the console shows for a field (refreshed on its container's notifications).
    std::string DisplayedValue(std::string_view path) const;
    bool HasOption(std::string_view path) const;

    // ---- queued commands (command line) -------------------------------------------------
    void QueueCommand(std::string command);
    std::size_t QueuedCommandCount() const { return m_queue.size(); }
    // Applies every queued command now, in order.
    void ApplyQueuedCommands();
    // The same at the console's step in the next frame (outside whatever asks for it).
    void ApplyQueuedCommandsNextFrame() { m_applyQueuedPending = true; }

    // ---- the view ---------------------------------------------------------------------
    std::vector<ConsoleSection> Sections() const;
    // Re-reads every shown value (the window calls it when it opens).
    void RefreshAll();

private:
    struct Entry;
    struct Match {
        Entry* entry = nullptr;
        std::size_t index = 0;
    };

    void Add(std::shared_ptr<OptionContainer> owned, OptionContainer& container,
             std::optional<std::weak_ptr<const void>> owner);
    static bool IsLive(const Entry& entry);
    // Splits a path into category and name ("A.B", ".B", "B").
    static std::pair<std::string, std::string> SplitPath(std::string_view path);
    std::optional<Match> Find(std::string_view path) const;
    Match Require(std::string_view path) const;
    void Reload(Entry& entry);
    void Refresh(Entry& entry, const std::string& name);
    static std::string ReadShown(const DebugOption& option);
    void Prune();
    void Step();

    Engine& m_engine;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<std::string> m_queue;
    std::uint64_t m_nextOrder = 0;
    int m_callDepth = 0;
    bool m_started = false;
    bool m_startRequested = false;
    bool m_applyQueuedPending = false;
    Subscription m_hook;
};

}  // namespace varno::engine
