// Start-up of the game program on the sample bundle, headless: from process start to the
// first frame presented (the screenshot of frame 1 is written right after its present).
#include "support/temporary_paths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{

// Starts the program, returns the seconds until it reports the first frame written, and
// waits for it to end; a negative result when it failed.
double timeToFirstFrame(const std::string& writable, const std::string& screenshot)
{
    std::vector<std::string> arguments = {
        GAME_CLIENT_PATH, "--headless", "--frames",     "1",
        "--writable",     writable,     "--screenshot", screenshot};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
    {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
    {
        return -1.0;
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
    double seconds = -1.0;
    if (spawned == 0)
    {
        FILE* output = fdopen(pipeEnds[0], "r");
        char line[4096];
        while (std::fgets(line, sizeof(line), output) != nullptr)
        {
            if (seconds < 0.0 && std::string(line).find("screenshot written") != std::string::npos)
            {
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            }
        }
        std::fclose(output);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            seconds = -1.0;
        }
    }
    else
    {
        close(pipeEnds[0]);
    }
    return seconds;
}

// Argument 1: a first start (fresh writable folder: the game pak is seeded and the update
// merged); 0: a later start on the same folder.
void BM_GameClientStartToFirstFrame(benchmark::State& state)
{
    const engine2d::TemporaryFolder folder("game_client_bench_");
    const std::string writable = folder.getPath() + "writable";
    const std::string screenshot = folder.getPath() + "first.png";
    const bool isFirstStart = state.range(0) == 1;
    if (folder.getPath().empty())
    {
        state.SkipWithError("no temporary folder could be made");
        return;
    }
    if (!isFirstStart && timeToFirstFrame(writable, screenshot) < 0.0)
    {
        state.SkipWithError("the program did not start");
    }
    for (auto _ : state)
    {
        if (isFirstStart)
        {
            std::filesystem::remove_all(writable);
        }
        const double seconds = timeToFirstFrame(writable, screenshot);
        if (seconds < 0.0)
        {
            state.SkipWithError("the program did not present a frame");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GameClientStartToFirstFrame)
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
