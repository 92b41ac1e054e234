#pragma once
// Play scripts: one command per line, `#` starts a comment.
//
//   wait SECONDS            game time passes
//   frames N                N frames pass
//   press / release         the finger goes down / up (at the screen's centre)
//   hold SECONDS            press, wait, release
//   drag DX DY SECONDS      press at the centre, move by DX, DY canvas units over SECONDS of game
//                           time (x right, y up), release
//   click Class.m_field [S] clicks the button held in that field of a panel of that class once
//                           it is there, shown and interactable, as a tester would (default
//                           limit 5 s)
//   wait-panel Class [S]    until a panel of that class is shown (default limit 30 s)
//   wait-state Class [S]    until the game state machine is in a state of that class (default 30 s)
//   screenshot FILE         writes a PNG of the window as it is drawn this frame (headless:
//                           a warning, and the script goes on); the next command runs in the
//                           next frame, so the picture is of the frame the script is at
//   quit                    ends the run (exit code 0)
//
// Replays (written by --record, played by --replay) are scripts too, one input a line:
//   at FRAME COMMAND        runs COMMAND in that frame (the first frame is 1), or at once if
//                           the run is past it
//   press X Y / release X Y the finger goes down / up at that point, in fractions of the
//                           screen from its bottom left (without X Y: the centre)
//   move X Y                the finger moves there
//   step SECONDS            the frames from the next one on last that long
//   pause / resume          the application goes to the background and comes back
//   check DIGEST            the run's state must have this digest here, or the replay has
//                           diverged (exit code 6)
//   content DIGEST          the content must have this digest, or the replay was recorded
//                           against other content (exit code 6)
//   options ARGS...         the options the run was recorded with (read by --replay)
//
// A panel answers to its class's short or full name and to the framework class it stands for
// in the game's panel table (see PanelLookup.h).
//
// A line that does not parse is a ScriptError "script:LINE: reason", quoting what it found
// shortened and escaped. Seconds and frame counts are bounded (kMaxScriptSeconds,
// kMaxScriptFrames).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zaffle::play {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptCommand {
    enum class Kind {
        Wait, Frames, Press, Release, Hold, Click, WaitPanel, WaitState, Screenshot, Quit,
        Move, Step, Pause, Resume, Check, Content, Options, Drag, AdvanceClock
    };
    Kind kind = Kind::Quit;
    int line = 0;
    std::optional<long long> atFrame;  // `at FRAME`: not before that frame
    std::optional<std::pair<float, float>> point;  // Press, Release, Move: fractions of the screen
    std::uint64_t digest = 0;          // Check, Content
    std::vector<std::string> args;     // Options
    double seconds = 0.0;      // Wait, Hold, Step, Drag, AdvanceClock, and the limit of Click, WaitPanel and WaitState
    float dx = 0.0f, dy = 0.0f;  // Drag, in canvas units
    long long frames = 0;      // Frames
    std::string target;        // Click: "Class.m_field"; WaitPanel / WaitState: the class; Screenshot: the file
};

inline constexpr double kDefaultWaitLimit = 30.0;
inline constexpr double kDefaultClickLimit = 5.0;
// The most a command may ask for: a day of game time, and as many frames as a day holds at
// a thousand frames a second. Past that a run only looks hung.
inline constexpr double kMaxScriptSeconds = 86'400.0;
inline constexpr long long kMaxScriptFrames = 86'400'000;

std::vector<ScriptCommand> ParseScript(const std::string& text);
// Reads and parses a file; a file that cannot be read is a ScriptError "script: cannot read FILE".
std::vector<ScriptCommand> LoadScript(const std::string& path);

}  // namespace zaffle::play
