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
// A panel answers to its class's short or full name and to the framework class it stands for
// in the game's panel table (see PanelLookup.h).
//
// A line that does not parse is a ScriptError "script:LINE: reason".
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zaffle::play {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptCommand {
    enum class Kind { Wait, Frames, Press, Release, Hold, Click, WaitPanel, WaitState, Screenshot, Quit, Drag };
    Kind kind = Kind::Quit;
    int line = 0;
    double seconds = 0.0;      // Wait, Hold, Drag, and the limit of Click, WaitPanel and WaitState
    float dx = 0.0f, dy = 0.0f;  // Drag, in canvas units
    long long frames = 0;      // Frames
    std::string target;        // Click: "Class.m_field"; WaitPanel / WaitState: the class; Screenshot: the file
};

inline constexpr double kDefaultWaitLimit = 30.0;
inline constexpr double kDefaultClickLimit = 5.0;

std::vector<ScriptCommand> ParseScript(const std::string& text);
// Reads and parses a file; a file that cannot be read is a ScriptError "script: cannot read FILE".
std::vector<ScriptCommand> LoadScript(const std::string& path);

}  // namespace zaffle::play
