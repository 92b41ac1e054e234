#pragma once
// The names the game's content asks the audio service for: entries of the audio database
// (content/resources/AudioDatabase.json).
namespace zaffle::sounds {

inline constexpr const char* kMenuMusic = "MenuMusic";
inline constexpr const char* kLevelMusic = "LevelMusic";
inline constexpr const char* kCandyGrow = "CandyGrow";
inline constexpr const char* kCandyShrink = "CandyShrink";
inline constexpr const char* kSplash = "Splash";
inline constexpr const char* kFan = "Fan";
inline constexpr const char* kCoinsLanded = "CoinsLanded";
inline constexpr const char* kWin = "Win";
inline constexpr const char* kLose = "Lose";
inline constexpr const char* kButtonTap = "ButtonTap";

}  // namespace zaffle::sounds
