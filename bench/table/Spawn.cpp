// Runs one program to its end and reports its exit code, wall time and peak resident memory
// on a descriptor the caller names: zaffle_bench_spawn <report-fd> <program> [args...].
//
// The table cannot take a child's peak itself: a process keeps the peak of the image it
// replaced, so a program started straight from the table would report the table's own peak
// (tens of megabytes after the in-process rows). Started from this small process instead,
// the program's peak is its own. Deliberately free of the game's libraries so it starts in
// well under a millisecond.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zaffle_bench_spawn <report-fd> <program> [args...]\n");
        return 2;
    }
    const int report = std::atoi(argv[1]);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return 3;
    if (pid == 0) {
        close(report);
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return 3;
    const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    dprintf(report, "%d %.3f %ld\n", code, wallMs, usage.ru_maxrss);
    return 0;
}
