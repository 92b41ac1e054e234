#pragma once
// IAudioManager: the framework's audio service, as the game's content sees it. Sounds play
// by name from the audio database, once, over each other; music tracks cross-fade. The
// player's two switches are kept in the preference store.
#include <string_view>

namespace varno {

class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    // While false nothing new is played.
    virtual bool CanPlay() const = 0;
    virtual void SetCanPlay(bool canPlay) = 0;

    // The player's switches: stored, and the matching source muted while off.
    virtual bool IsSoundActive() const = 0;
    virtual void SetIsSoundActive(bool active) = 0;
    virtual bool IsMusicActive() const = 0;
    virtual void SetIsMusicActive(bool active) = 0;
    void MuteSounds() { SetIsSoundActive(false); }
    void UnMuteSounds() { SetIsSoundActive(true); }
    void MuteMusic() { SetIsMusicActive(false); }
    void UnMuteMusic() { SetIsMusicActive(true); }

    // Plays the sound once; a cooldown above 0 keeps every other sound from starting until
    // it has run out. Unknown and empty names are ignored.
    virtual void PlaySound(std::string_view soundName, float pitch = 1.0f, float cooldown = 0.0f) = 0;
    // Changes the track over `fadeTime` seconds; a name not in the database stops the music.
    virtual void PlayMusic(std::string_view musicName, float fadeTime) = 0;
};

}  // namespace varno
