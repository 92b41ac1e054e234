#pragma once
// The game's own flat art - the splash and loading screens' pictures, the game's icon, the
// progress bar, the video mark of reward buttons, the finish line's checks - painted in
// code at start-up (techart TexturePainter) and registered by the names that screens and
// materials use, so nothing is drawn plain for want of an image file.
#include "engine/render/Texture2D.h"

#include <memory>
#include <string_view>

namespace varno::engine {
class TextureLibrary;
}

namespace zaffle {

namespace engine = varno::engine;

namespace art {
inline constexpr std::string_view kSplashLogo = "tolvex_splash_logo";
inline constexpr std::string_view kLoadingBackground = "loading_background";
inline constexpr std::string_view kGameIconAndroid = "game_icon_android";
inline constexpr std::string_view kGameIconIos = "game_icon_ios";
inline constexpr std::string_view kPublisherLogo = "tolvex_logo";
inline constexpr std::string_view kProgressBack = "progress_back";
inline constexpr std::string_view kProgressFill = "progress_fill";
inline constexpr std::string_view kVideoMark = "icon_video";
inline constexpr std::string_view kFinishChecks = "finish_checks";
inline constexpr std::string_view kCloud = "cloud";
}  // namespace art

// Registers every picture above (again, replacing earlier ones, when called twice).
void RegisterGameArt(engine::TextureLibrary& library);

// The game's icon at `size` pixels square (the window's icon as well).
std::shared_ptr<engine::Texture2D> PaintGameIcon(int size);

}  // namespace zaffle
