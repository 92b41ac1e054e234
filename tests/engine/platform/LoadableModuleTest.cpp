#include "engine/platform/LoadableModule.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace varno::engine {
namespace {

TEST(LoadableModule, AMissingModuleIsLookedForBesideTheProgramAndSaysSo) {
    std::string error;
    EXPECT_EQ(LoadModuleEntry("libno-such-module.so", "entry", error), nullptr);
    EXPECT_NE(error.find(ProgramFolder() + "/libno-such-module.so"), std::string::npos) << error;
}

TEST(LoadableModule, ALibraryWithoutTheEntryPointIsRefusedByName) {
    // Any shared library beside the program would do; none is, so the C library stands in
    // through a link made for the test.
    const std::filesystem::path link = std::filesystem::path(ProgramFolder()) / "libstand-in-module.so";
    std::error_code ec;
    std::filesystem::remove(link, ec);
    std::filesystem::create_symlink("/lib/x86_64-linux-gnu/libc.so.6", link, ec);
    if (ec) GTEST_SKIP() << "no link beside the test program: " << ec.message();
    std::string error;
    EXPECT_EQ(LoadModuleEntry("libstand-in-module.so", "zaffle_NoSuchEntry", error), nullptr);
    std::filesystem::remove(link, ec);
    EXPECT_NE(error.find("zaffle_NoSuchEntry is missing"), std::string::npos) << error;
}

}  // namespace
}  // namespace varno::engine
