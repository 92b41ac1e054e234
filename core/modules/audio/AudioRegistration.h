#pragma once
// What the program registers for the audio service before the application context
// installs: the database's asset type and two templates - "AudioManager" (the service with
// its "Sounds" and "Music" sources) and "AudioInstaller" (the installer template the core
// loader's configuration names).
#include <string_view>

namespace varno::engine {
class TemplateRegistry;
}

namespace varno {

inline constexpr std::string_view kAudioManagerTemplate = "AudioManager";
inline constexpr std::string_view kAudioInstallerTemplate = "AudioInstaller";

void RegisterAudio(engine::TemplateRegistry& templates);

}  // namespace varno
