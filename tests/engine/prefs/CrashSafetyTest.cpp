// A process killed in the middle of a run of saves must leave a store that opens and
// holds the last committed values: each flush is one transaction, all or nothing.
#include "PrefsTestSupport.h"
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

using varno::engine::PreferenceStore;

namespace {

std::string Record(int i) { return "{\n  \"Round\": " + std::to_string(i) + ",\n  \"Text\": \"" + std::string(200, 'x') + "\"\n}"; }

// Saves rounds forever; after each committed round it reports the round number.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int reportFd) {
    PreferenceStore store;
    if (!store.Open(file)) _exit(3);
    for (int round = 1;; ++round) {
        store.SetInt("round.a", round);
        store.SetString("record", Record(round));
        store.SetInt("round.b", round);
        if (!store.Flush()) _exit(4);
        if (write(reportFd, &round, sizeof round) != sizeof round) _exit(5);
    }
}

}  // namespace

TEST(PreferenceStoreCrash, KilledWhileSavingKeepsTheLastCommittedRound) {
    prefs_test::ScratchDir dir;
    const auto file = dir / "prefs.db";
    for (int wanted : {1, 50, 300}) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(file, fds[1]);
        }
        close(fds[1]);
        int committed = 0, round = 0;
        while (committed < wanted && read(fds[0], &round, sizeof round) == sizeof round) committed = round;
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself with status " << status;

        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        EXPECT_FALSE(store.KeptAsidePath().has_value()) << "a killed saver must not damage the file";
        int a = store.GetInt("round.a"), b = store.GetInt("round.b");
        EXPECT_EQ(a, b) << "a round was written half";
        EXPECT_GE(a, committed) << "a reported commit was lost";
        EXPECT_EQ(store.GetString("record"), Record(a));
        store.Close();
    }
}
