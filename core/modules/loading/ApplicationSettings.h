#pragma once
// Frame pacing the game asks of the platform: the target frame rate and vertical sync.
// The desktop frame loop reads them; headless runs ignore them (their clock is simulated).
namespace varno {

class ApplicationSettings {
public:
    static int TargetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int frameRate) { s_targetFrameRate = frameRate; }
    // 0: off; n: wait for n vertical blanks per frame.
    static int VSyncCount() { return s_vSyncCount; }
    static void SetVSyncCount(int count) { s_vSyncCount = count; }

private:
    static inline int s_targetFrameRate = -1;  // platform default
    static inline int s_vSyncCount = 1;
};

}  // namespace varno
