#pragma once
// What the game knows of the application it runs as: the running platform (the game
// keeps Android and iOS branches; the program chooses one, Android by default) and the
// application version.
#include <string>
#include <string_view>

namespace varno::engine {

enum class RuntimePlatform { Android, IPhonePlayer };

class Application {
public:
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsAndroid() { return Platform() == RuntimePlatform::Android; }
    static bool IsIos() { return Platform() == RuntimePlatform::IPhonePlayer; }

    static const std::string& Version();
    static void SetVersion(std::string version);
};

std::string_view ToString(RuntimePlatform platform);

}  // namespace varno::engine
