#pragma once
// IInputSource: something that produces finger input - the desktop window's mouse and
// touches, a bot, a script. The Input facility (engine/input/Input.h) polls every source at
// the start of each Input phase; a source answers by calling PressFinger, ReleaseFinger or
// MoveFinger on it, which then apply in that same frame.

namespace varno::engine {

class Input;

class IInputSource {
public:
    virtual ~IInputSource() = default;
    virtual void PollInput(Input& input) = 0;
};

}  // namespace varno::engine
