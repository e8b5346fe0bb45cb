// Start-up of the game program on the sample bundle, headless: from process start to the
// first frame presented (the screenshot of frame 1 is written right after its present), and
// the peak resident memory of the run, which ends right after that frame. Each round runs
// first_frame_floor beside it, the least a program does here to present a first frame (GL
// context, one clear, the same screenshot), so the ratio of the two holds on a loaded machine.
//
// Last figures, the build before running in the same rounds: first start 1.87 -> 1.82 x the
// floor, a later start 1.88 -> 1.80 x the floor; peak 127.5 -> 123.4 MB (the floor 77.4 MB).
// Of a start now: system libraries (about 100, half of them for the window, GL and the HTTP
// client) and the GL context as in the floor, the script modules, the first shader compiles,
// the GUI font page the driver clears (4 MB), font configuration, the sound device probe and
// the first frame. Of the peak over the floor's, at the first frame: code pages of the shader
// compiler (10 MB more than the floor's) and of the program (7 MB), the compiler's state for
// the four programs the frame draws with (about 10 MB, 7 of them for the first), the GUI font
// page (4 MB), other libraries' pages (10 MB), the script state (2.5 MB); the game's own
// allocations are under 3 MB.
#include "support/temporary_paths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

struct FirstFrame
{
    double seconds = -1.0;
    double peakMegabytes = 0.0;
};

// Starts the program, takes the time until it reports the first frame written, and waits for
// it to end; seconds stay negative when it failed.
FirstFrame runToFirstFrame(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
    {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
    {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    FirstFrame result;
    if (spawned != 0)
    {
        close(pipeEnds[0]);
        return result;
    }
    FILE* output = fdopen(pipeEnds[0], "r");
    char line[4096];
    while (std::fgets(line, sizeof(line), output) != nullptr)
    {
        const bool isFrameLine = std::string(line).find("screenshot written") != std::string::npos;
        if (result.seconds < 0.0 && isFrameLine)
        {
            result.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    std::fclose(output);
    int status = 0;
    rusage usage = {};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    {
        result.seconds = -1.0;
    }
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return result;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// The spread of the values: the distance between their first and third quartiles.
double interquartileRange(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() * 3 / 4] - values[values.size() / 4];
}

// The runs of one program over the rounds: milliseconds, peak megabytes and the ratio of each
// run's time to the floor's in the same round.
struct Runs
{
    std::vector<std::string> command;
    std::string writable;
    std::vector<double> milliseconds;
    std::vector<double> peakMegabytes;
    std::vector<double> floorRatios;

    void report(benchmark::State& state, const std::string& prefix) const
    {
        state.counters[prefix + "median_ms"] = median(milliseconds);
        state.counters[prefix + "iqr_ms"] = interquartileRange(milliseconds);
        state.counters[prefix + "peak_MB"] = median(peakMegabytes);
        state.counters[prefix + "x_floor"] = median(floorRatios);
    }
};

// Argument 1: a first start (fresh writable folder: the game pak is seeded and the update
// merged); 0: a later start on the same folder. The time is game_client's; the counters give
// its median and spread, the floor's median, the median of the rounds' ratios and the peaks.
// GAME_CLIENT_BEFORE names another game_client (a build before a change) that runs in the
// same rounds, its counters prefixed "before_".
void BM_GameClientStartToFirstFrame(benchmark::State& state)
{
    const engine2d::TemporaryFolder folder("game_client_bench_");
    const std::string screenshot = folder.getPath() + "first.png";
    const bool isFirstStart = state.range(0) == 1;
    if (folder.getPath().empty())
    {
        state.SkipWithError("no temporary folder could be made");
        return;
    }
    std::vector<Runs> games;
    std::vector<std::string> programs = {GAME_CLIENT_PATH};
    const char* before = std::getenv("GAME_CLIENT_BEFORE");
    if (before != nullptr && *before != '\0')
    {
        programs.emplace_back(before);
    }
    for (const std::string& program : programs)
    {
        Runs runs;
        runs.writable = folder.getPath() + "writable" + std::to_string(games.size());
        runs.command = {program,      "--headless",  "--frames",     "1",
                        "--writable", runs.writable, "--screenshot", screenshot};
        if (!isFirstStart && runToFirstFrame(runs.command).seconds < 0.0)
        {
            state.SkipWithError(("the program did not start: " + program).c_str());
            return;
        }
        games.push_back(std::move(runs));
    }
    Runs floor;
    floor.command = {FIRST_FRAME_FLOOR_PATH, screenshot};
    for (auto _ : state)
    {
        const FirstFrame yardstick = runToFirstFrame(floor.command);
        floor.milliseconds.push_back(yardstick.seconds * 1000.0);
        floor.peakMegabytes.push_back(yardstick.peakMegabytes);
        for (Runs& runs : games)
        {
            if (isFirstStart)
            {
                std::filesystem::remove_all(runs.writable);
            }
            const FirstFrame run = runToFirstFrame(runs.command);
            if (run.seconds < 0.0 || yardstick.seconds < 0.0)
            {
                state.SkipWithError("a program did not present a frame");
                return;
            }
            runs.milliseconds.push_back(run.seconds * 1000.0);
            runs.peakMegabytes.push_back(run.peakMegabytes);
            runs.floorRatios.push_back(run.seconds / yardstick.seconds);
        }
        state.SetIterationTime(games.front().milliseconds.back() / 1000.0);
    }
    games.front().report(state, "");
    if (games.size() > 1)
    {
        games.back().report(state, "before_");
    }
    state.counters["floor_ms"] = median(floor.milliseconds);
    state.counters["floor_peak_MB"] = median(floor.peakMegabytes);
}
BENCHMARK(BM_GameClientStartToFirstFrame)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
