#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/settings/FileSettings.h"
#include "TempFolder.h"

using engine::FileSettings;

namespace {

using std::chrono::microseconds;

constexpr int Rounds = 200;

// Odd rounds write a value of several pages, even rounds a short one, so a kill lands now in a long
// write and now between saves; the round number in it tells which save it belongs to.
std::string Filler(int round) {
    std::string piece = std::to_string(round) + ";";
    if (round % 2 == 0) return piece;
    std::string filler;
    while (filler.size() < 16 * 1024) filler += piece;
    return filler;
}

// Runs in the forked child: saves ever newer contents until it is killed. It never returns into
// the test framework, so no test teardown runs twice. One byte on `ready` says the store is open,
// so the parent's delay counts from the first save, however slowly a loaded machine starts it.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& path, int ready) {
    FileSettings store(path);
    if (::write(ready, "x", 1) != 1) ::_exit(1);
    for (int round = store.GetInt("ronda", 0) + 1;; ++round) {
        store.SetInt("ronda", round);
        store.SetString("relleno", Filler(round));
        if (!store.Save()) ::_exit(1);
    }
}

// How long one large save takes on this disk and build, so that the kills spread over the first
// few saves of each child whether fsync costs a tenth of a millisecond or twenty.
microseconds TypicalSave(const std::filesystem::path& path) {
    FileSettings probe(path);
    probe.SetString("relleno", Filler(1));
    std::vector<microseconds> times;
    for (int i = 0; i < 5; ++i) {
        auto start = std::chrono::steady_clock::now();
        probe.Save();
        times.push_back(std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - start));
    }
    std::filesystem::remove(path);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

TEST(FileSettingsKill, EveryReopenAfterAKillSeesOneWholeSave) {
    TempFolder folder;
    const std::filesystem::path path = folder / "ajustes.json";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("semilla " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to four saves after the child has opened the store.
    const auto maxDelay = static_cast<int>(4 * TypicalSave(folder / "medida.json").count());
    std::uniform_int_distribution<int> delay(0, maxDelay);

    int lastRound = 0;
    int roundsWithProgress = 0;
    for (int i = 0; i < Rounds; ++i) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveUntilKilled(path, ready[1]);
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child stopped by itself";

        engine::LogCapture log;
        FileSettings reopened(path);
        ASSERT_TRUE(log.Entries().empty()) << "round " << i << ": " << log.Entries().front().message;
        const int round = reopened.GetInt("ronda", 0);
        ASSERT_GE(round, lastRound) << "a completed save was lost";
        ASSERT_EQ(reopened.GetString("relleno", "<ausente>"), round == 0 ? "<ausente>" : Filler(round));
        if (round > lastRound) ++roundsWithProgress;
        lastRound = round;
    }
    EXPECT_GT(roundsWithProgress, Rounds / 4) << "too few kills came after a save to show anything";
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"ajustes.json"});
}

} // namespace
