// The program as a user meets it: paths given relative to where it starts, failures that name
// the path and the reason with a non-zero exit, script errors located by bundle path with a
// traceback, help and flag forms, the writable folder: damaged, shared or unusable, and a
// machine without sound.
#include "program_runner.h"

#include "launch/launch_folders.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this: an array of NAME=VALUE strings ended by a null
// pointer, which the tests walk to build a changed environment for the child process.
extern char** environ;

namespace
{

constexpr const char* kProgram = GAME_CLIENT_PATH;
// Ends with a slash, since the tests append names such as "shadow.dat" to it directly.
constexpr const char* kSampleBundle = SAMPLE_BUNDLE_PATH;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An empty part is found in any text, so a case with an empty message would pass without checking
// anything.
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Each test gets its own temporary folder, and the program is started with that folder as its
// current one. Relative names in flags, such as "w" or "b", therefore land inside it and tests do
// not see each other's files.
class GameClientUseTest : public testing::Test
{
protected:
    void writeScript(const std::string& path, const std::string& source)
    {
        m_folder.write(path, toBytes(source));
    }

    // A headless run of two frames from the temporary folder, with any further flags.
    ProgramOutput run(std::vector<std::string> flags)
    {
        // The defaults go in front, so a flag given by the test comes later on the command line.
        // The fixed-step test passes its own --frames after the "2" here and relies on the later
        // value taking effect.
        flags.insert(flags.begin(), {"--headless", "--size", "32x24", "--frames", "2"});
        return runProgramCollecting(kProgram, flags, m_folder.getPath());
    }

    // A run of the sample bundle on the writable folder "w".
    ProgramOutput runSample()
    {
        return run({"--bundle", kSampleBundle, "--writable", "w"});
    }

    TempFolder m_folder;
};

TEST_F(GameClientUseTest, PathFlagsAreReadFromTheCurrentFolder)
{
    writeScript("games/b/scripts/main.lua", "print('main ran')");
    // "other/../games/b" is resolved by the file system, so "other" has to exist for that spelling
    // to reach the bundle.
    m_folder.makeFolder("other");
    for (const char* bundle : {"games/b", "./games/b", "games/b/", "other/../games/b"})
    {
        SCOPED_TRACE(bundle);
        // Neither "data" nor "data/w" is made by the test, so on the first pass the program has to
        // create both levels itself.
        const ProgramOutput output =
            run({"--bundle", bundle, "--writable", "data/w", "--screenshot=shot.png"});
        EXPECT_EQ(output.status, 0) << output.err;
        EXPECT_TRUE(contains(output.out, "main ran")) << output.out;
        EXPECT_TRUE(m_folder.exists("data/w/instance.lock"));
        EXPECT_TRUE(m_folder.exists("shot.png"));
    }
}

TEST_F(GameClientUseTest, UnusableStartExitsAtOnceNamingPathAndReason)
{
    writeScript("plain", "not a folder");
    writeScript("empty/readme.txt", "no scripts here");
    writeScript("good/scripts/main.lua", "print('main ran')");
    m_folder.makeFolder("locked");
    // Mode 0555 takes the write permission from the owner too, so nothing can be created inside.
    // The superuser is not held by these bits, so the expected message is left empty for root and
    // the loop skips that case.
    chmod(m_folder.file("locked").c_str(), 0555);
    const bool isRoot = geteuid() == 0;
    struct Case
    {
        std::vector<std::string> flags;
        std::string message;
    };
    // The flags are relative, but the messages must name the full path, with a closing slash for a
    // folder: "missing" is reported as the temporary folder's path followed by "missing/". The
    // last two cases use a working bundle, so that only the writable folder can be at fault.
    const std::vector<Case> cases = {
        {{"--bundle", "missing"}, m_folder.file("missing/") + " cannot be used: No such file"},
        {{"--bundle", "plain"}, m_folder.file("plain/") + " cannot be used: Not a directory"},
        {{"--bundle", "empty"},
         m_folder.file("empty/scripts/main.lua") + " cannot be read: No such file"},
        {{"--bundle", "good", "--writable", "plain"},
         "writable folder " + m_folder.file("plain/") + " cannot be used: Not a directory"},
        {{"--bundle", "good", "--writable", "locked"},
         isRoot ? ""
                : "writable folder " + m_folder.file("locked/") +
                      " cannot be used: Permission denied"},
    };
    for (const Case& c : cases)
    {
        if (c.message.empty())
        {
            continue; // the superuser may write anywhere
        }
        SCOPED_TRACE(c.message);
        const ProgramOutput output = run(c.flags);
        // Status 1 stands for a start or run that failed; flags that are refused give 2, as
        // HelpAndFlagForms checks.
        EXPECT_EQ(output.status, 1);
        EXPECT_TRUE(contains(output.err, c.message)) << output.err;
        EXPECT_FALSE(contains(output.out, "frame ticks run")) << "no frame runs";
    }
}

TEST_F(GameClientUseTest, ScriptErrorsNameBundlePathsAndFailAHeadlessRun)
{
    writeScript("b/scripts/main.lua", "local table_scene = require('game.table')\n"
                                      "table_scene.deal()\n");
    writeScript("b/scripts/game/table.lua", "local M = {}\n"
                                            "local function shuffle() error('no cards') end\n"
                                            "function M.deal() shuffle() end\n"
                                            "return M\n");
    writeScript("syntax/scripts/main.lua", "print('never'\n");
    const ProgramOutput raised = run({"--bundle", "b", "--writable", "w"});
    EXPECT_EQ(raised.status, 1);
    EXPECT_TRUE(contains(raised.err, "scripts/game/table.lua:2: no cards")) << raised.err;
    EXPECT_TRUE(contains(raised.err, "stack traceback:")) << raised.err;
    EXPECT_TRUE(contains(raised.err, "scripts/game/table.lua:3: in function 'deal'")) << raised.err;
    EXPECT_TRUE(contains(raised.err, "scripts/main.lua:2: in main chunk")) << raised.err;
    EXPECT_FALSE(contains(raised.err, m_folder.getPath() + "b/scripts")) << "paths are short";
    // An error raised while the script runs fails the exit status but does not stop the frames; a
    // script that cannot be parsed does stop them, as the second half shows.
    EXPECT_TRUE(contains(raised.out, "2 frame ticks run")) << "the frames still run";

    // A start-up script that does not load ends the run at once, whatever --frames asks.
    const ProgramOutput broken = run({"--bundle", "syntax", "--writable", "w"});
    EXPECT_EQ(broken.status, 1);
    EXPECT_TRUE(contains(broken.err, "scripts/main.lua:2:")) << broken.err;
    EXPECT_TRUE(contains(broken.err, "start-up script")) << broken.err;
    EXPECT_FALSE(contains(broken.out, "frame ticks run")) << "no frame runs";
}

TEST_F(GameClientUseTest, HelpAndFlagForms)
{
    writeScript("b/scripts/main.lua", "print('main ran')");
    const ProgramOutput help = runProgramCollecting(kProgram, {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* part :
         {"--writable DIR", "--frames N", "--wall-clock", "1 to 16384", "Exit status"})
    {
        EXPECT_TRUE(contains(help.out, part)) << part;
    }

    // Calls the program directly because run() would put its own flags, in the form with a space,
    // in front of these. Three frames instead of the usual two show that the value after "=" is
    // the one read.
    const ProgramOutput equals = runProgramCollecting(
        kProgram, {"--headless", "--frames=3", "--size=32x24", "--bundle=b", "--writable=w"},
        m_folder.getPath());
    EXPECT_EQ(equals.status, 0) << equals.err;
    EXPECT_TRUE(contains(equals.out, "main ran"));
    EXPECT_TRUE(contains(equals.out, "application: 3 frame ticks run"))
        << "the summary counts the frames asked for: " << equals.out;

    struct Case
    {
        std::vector<std::string> flags;
        const char* message;
    };
    // None of these cases names a bundle, so the message about the flag itself has to come out
    // before anything else is looked for.
    const std::vector<Case> refused = {
        {{"--headless", "--window"}, "--headless and --window exclude each other"},
        {{"--size", "100000x1"}, "each side from 1 to 16384"},
        {{"--frames", "0"}, "from 1 to 5184000"},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(c.message);
        const ProgramOutput output = runProgramCollecting(kProgram, c.flags);
        EXPECT_EQ(output.status, 2);
        EXPECT_TRUE(contains(output.err, c.message)) << output.err;
    }
}

TEST_F(GameClientUseTest, SampleRunsQuietlyAndRepairsADamagedGamePak)
{
    // The first run on an empty folder leaves w/game.pak behind, which is the material for the
    // damaged copies below.
    const ProgramOutput first = runSample();
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_FALSE(contains(first.out + first.err, "launcher.pak did not open"))
        << "no launcher pak is expected before a download";
    EXPECT_TRUE(contains(first.out, "sample: game pak version 2")) << first.out;

    // Damaged as a crash, a full disk or a bad sector leaves a pak; the header's length is
    // kept right where only the index is at fault.
    const std::string merged = readFile(m_folder.file("w/game.pak"));
    // Makes sure that the cuts below, to 10 bytes and by 3 bytes, really shorten the pak and that
    // the length field at bytes 4 to 7 is there to be changed.
    ASSERT_GT(merged.size(), 40u);
    std::string indexCut = merged.substr(0, merged.size() - 3);
    const uint32_t cutLength = static_cast<uint32_t>(indexCut.size());
    for (int i = 0; i < 4; ++i)
    {
        // Writes the new length into bytes 4 to 7, highest byte first: the shift goes 24, 16, 8,
        // 0. A length of 300, which is 0x012C, becomes 00 00 01 2C. With the length matching the
        // file, a check of size alone cannot notice the cut.
        indexCut[4 + i] = static_cast<char>(cutLength >> (24 - 8 * i));
    }
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a pak", "this is no pak"},
        {"zero length", ""},
        {"cut inside the header", merged.substr(0, 10)},
        {"cut inside the index", indexCut},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The previous pass left its own damaged pak under this name; without removing it, the
        // check for the moved file could be met by an old one. On the first pass there is nothing
        // to remove, which is not an error.
        std::filesystem::remove(m_folder.file("w/game.pak.damaged"));
        m_folder.write("w/game.pak", toBytes(c.bytes));
        const ProgramOutput repaired = runSample();
        EXPECT_EQ(repaired.status, 0) << repaired.err;
        EXPECT_TRUE(contains(repaired.err, m_folder.file("w/game.pak") + " is damaged"))
            << repaired.err;
        EXPECT_TRUE(contains(repaired.err, "moved to " + m_folder.file("w/game.pak.damaged")));
        // The damaged file must be kept byte for byte, even when it is empty, and not merely be
        // replaced.
        EXPECT_EQ(readFile(m_folder.file("w/game.pak.damaged")), c.bytes);
        EXPECT_FALSE(contains(repaired.err, "did not open")) << repaired.err;
        // After the repair the same run goes on to the version seen on the first start, so no
        // second start is needed.
        EXPECT_TRUE(contains(repaired.out, "sample: game pak version 2")) << repaired.out;
    }
}

// A first start of the sample prints nothing on standard error, neither of its own nor from the
// audio libraries it probes a device with, also when OpenAL Soft's log level is set to silence:
// no player pak yet and no kit settings are normal. The kit says once, in words, that it is not
// configured and how to configure it.
TEST_F(GameClientUseTest, AFirstStartPrintsNothingOnStandardError)
{
    // The empty string stands for the pass that leaves the log level unset; the other pass sets it
    // to 0.
    for (const char* audioLog : {"", "ALSOFT_LOGLEVEL=0"})
    {
        SCOPED_TRACE(audioLog);
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry)
        {
            // The counts 25 and 16 take in the "=" sign, so only these exact names are dropped. A
            // kit settings file named in the developer's own environment would configure the kit
            // and make the expected line vanish, and an inherited log level would blur the
            // difference between the two passes.
            if (std::strncmp(*entry, "GAME_CLIENT_KIT_SETTINGS=", 25) != 0 &&
                std::strncmp(*entry, "ALSOFT_LOGLEVEL=", 16) != 0)
            {
                environment.emplace_back(*entry);
            }
        }
        if (*audioLog != '\0')
        {
            environment.emplace_back(audioLog);
        }
        // Each pass needs a folder of its own, "w" and then "w_log"; a shared one would make the
        // second pass a later start and not a first one.
        const std::string writable = std::string("w") + (*audioLog != '\0' ? "_log" : "");
        const ProgramOutput first =
            runProgramCollecting(kProgram,
                                 {"--headless", "--size", "32x24", "--frames", "2", "--bundle",
                                  kSampleBundle, "--writable", writable},
                                 m_folder.getPath(), environment);
        ASSERT_EQ(first.status, 0) << first.out;
        EXPECT_EQ(first.err, "");
        std::vector<std::string> kitLines;
        std::istringstream lines(first.out);
        for (std::string line; std::getline(lines, line);)
        {
            // The expected kit line says "configured" and "configure" but not "configuration", so
            // it does not trip this check.
            EXPECT_FALSE(contains(line, "configuration")) << line;
            if (contains(line, "platform kit"))
            {
                kitLines.push_back(line);
            }
        }
        // Comparing the whole list checks the wording and the count together: a line printed twice
        // fails just as a missing one does.
        EXPECT_EQ(kitLines,
                  std::vector<std::string>{
                      "Engine2d: sdk: the platform kit is not configured, so login and payment "
                      "bring no answer; to configure it, put a kit settings file at " +
                      m_folder.file(writable + "/kit_settings.json") +
                      " or name one in GAME_CLIENT_KIT_SETTINGS (kit_server FOLDER writes one)"});
    }
}

// A first start whose seeding of the writable game pak fails (a full disk, a place that cannot
// take the file) ends at once with the cause on standard error, runs no frame and leaves no
// partial pak; the next start that can seed goes on as usual.
TEST_F(GameClientUseTest, AFirstStartThatCannotSeedTheGamePakEndsWithTheCause)
{
    m_folder.makeFolder("full");
    // The pak is first written under the name game.pak.part. Through this link every write goes to
    // /dev/full, a Linux device that can be opened but refuses each write as if the disk were
    // full.
    std::filesystem::create_symlink("/dev/full", m_folder.file("full/game.pak.part"));
    // Here a folder sits where the partial file should go, so opening it for writing fails. The
    // folder inside keeps it from being empty, and a plain remove does not delete a folder with
    // content.
    m_folder.makeFolder("blocked/game.pak.part/inside");
    struct Case
    {
        const char* folder;
        const char* reason;
    };
    const Case cases[] = {
        {"full", "No space left on device"},
        {"blocked", "Is a directory"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.folder);
        const ProgramOutput output = run({"--bundle", kSampleBundle, "--writable", c.folder});
        EXPECT_EQ(output.status, 1);
        const std::string cause = "game_client: cannot seed " + m_folder.file(c.folder) +
                                  "/game.pak from " + kSampleBundle + "shadow.dat: " + c.reason;
        EXPECT_TRUE(contains(output.err, cause)) << output.err;
        EXPECT_FALSE(contains(output.err, "framework.version")) << output.err;
        EXPECT_FALSE(contains(output.out, "sample: framework")) << "the script ends there";
        // The summary line may be absent or may report zero frames; both mean that no frame ran.
        EXPECT_FALSE(contains(output.out, "frame ticks run") &&
                     !contains(output.out, "0 frame ticks run"))
            << output.out;
        // The final name may appear only once the pak is complete, since a later start would take
        // whatever is there for a seeded pak.
        EXPECT_FALSE(m_folder.exists(std::string(c.folder) + "/game.pak"));
    }
    // Removes the link itself and not the device it points to, so the next start finds the same
    // folder with the obstacle gone.
    std::filesystem::remove(m_folder.file("full/game.pak.part"));
    const ProgramOutput next = run({"--bundle", kSampleBundle, "--writable", "full"});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_TRUE(contains(next.out, "sample: game pak version 2")) << next.out;
}

TEST_F(GameClientUseTest, TwoInstancesNeverShareAWritableFolder)
{
    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE(round);
        // The async policy is needed for a real race: with the default one the library may put the
        // call off until get(), and the two runs would follow each other.
        auto other = std::async(std::launch::async, [this] { return runSample(); });
        const ProgramOutput mine = runSample();
        const ProgramOutput theirs = other.get();
        // Timing decides the result. If one run ends before the other takes the folder, both
        // succeed; if they overlap, the later one must stop with status 1 and the message. Any
        // other failure is an error, and so is a round in which both lose, since one of them must
        // hold the folder.
        for (const ProgramOutput* output : {&mine, &theirs})
        {
            if (output->status != 0)
            {
                EXPECT_EQ(output->status, 1);
                EXPECT_TRUE(contains(output->err, "is in use by another game_client"))
                    << output->err;
            }
        }
        EXPECT_TRUE(mine.status == 0 || theirs.status == 0);
    }
    // The pak the rounds left is whole: it opens and needs no merge.
    const ProgramOutput last = runSample();
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_FALSE(contains(last.out, "merging the update")) << last.out;
    EXPECT_FALSE(contains(last.err, "damaged")) << last.err;
    EXPECT_FALSE(m_folder.exists("w/game.pak.part"));
}

// A machine without a sound device, made so on any machine: OpenAL Soft may try only ALSA,
// and ALSA finds no configuration, so both libraries have errors to print. The program says
// once that it runs without sound and nothing more about it, however much the scripts play.
TEST_F(GameClientUseTest, WithoutASoundDeviceOneLineSaysSoAndSoundsRunSilently)
{
    const std::string sounds = std::string(kSampleBundle) + "res/sounds/";
    // The closing print is reached only if none of the calls raises an error. In the loop the
    // second effect (i == 2) is started as a repeating one, and stopEffect is given what
    // playEffect returned, so without a device that value must still be accepted.
    writeScript("b/scripts/main.lua",
                "local audio = SimpleAudioEngine:sharedEngine()\n"
                "local click = '" + sounds + "card_pick.wav'\n"
                "audio:preloadEffect(click)\n"
                "audio:playBackgroundMusic('" + sounds + "table_music.ogg', true)\n"
                "for i = 1, 3 do audio:stopEffect(audio:playEffect(click, i == 2)) end\n"
                "audio:setEffectsVolume(0.5)\n"
                "audio:pauseAllEffects()\n"
                "audio:resumeAllEffects()\n"
                "audio:unloadEffect(click)\n"
                "audio:stopBackgroundMusic(true)\n"
                "print('every call made')\n");
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        // Drops every variable of both libraries by prefix, so that no setting of the machine
        // running the tests can bring a device back or quieten the errors.
        if (std::strncmp(*entry, "ALSOFT_", 7) != 0 && std::strncmp(*entry, "ALSA_", 5) != 0)
        {
            environment.emplace_back(*entry);
        }
    }
    environment.push_back("ALSOFT_DRIVERS=alsa");
    // The test does not create this file; naming a missing one is what leaves ALSA without a
    // configuration.
    environment.push_back("ALSA_CONFIG_PATH=" + m_folder.file("no_alsa.conf"));
    const ProgramOutput output = runProgramCollecting(
        kProgram, {"--headless", "--size", "32x24", "--frames", "2", "--bundle", "b", "--writable", "w"},
        m_folder.getPath(), environment);
    EXPECT_EQ(output.status, 0) << output.err;
    EXPECT_TRUE(contains(output.out, "every call made")) << output.out;

    std::vector<std::string> soundLines;
    // Both streams are searched together, since the line may stand on either and a second copy on
    // the other must count too. A message that named one of the sound files would be counted as
    // well, because their path contains "sounds".
    std::istringstream lines(output.out + output.err);
    for (std::string line; std::getline(lines, line);)
    {
        if (contains(line, "sound") || contains(line, "ALSA") || contains(line, "AL lib"))
        {
            soundLines.push_back(line);
        }
    }
    // An ASSERT, as the next line reads the first element and there has to be one.
    ASSERT_EQ(soundLines.size(), 1u) << output.out << output.err;
    EXPECT_EQ(soundLines[0], "Engine2d: sound: no audio output device; the game runs without sound");
}

// A headless run is a repeatable check: a slow start-up and a slow frame change nothing, since
// the first frame (where the scene enters) steps zero and every later one 1/60 s, so two runs
// draw the same last frame. --wall-clock steps by the clock instead: the slow frame shows, the
// start-up still does not.
TEST_F(GameClientUseTest, HeadlessRunsStepFixedTimeAndRepeat)
{
    // The block moves 60 units in one second, so a step of 1/60 s moves it by exactly 1 and the
    // printed x counts steps. The stall after runWithScene delays the first frame, and the one in
    // frame 3 lengthens the time before frame 4. Both are busy loops on os.clock, which measures
    // processor time and would not advance during a sleep.
    writeScript("steady/scripts/main.lua", R"(
local function stall(seconds)
    local start = os.clock()
    while os.clock() - start < seconds do end
end
local director = SGDirector:sharedDirector()
local scene = SGScene:create()
local block = SGLayerColor:create(sgc4(255, 255, 255, 255), 4, 24)
scene:addChild(block)
block:runAction(SGMoveBy:create(1, sgp(60, 0)))
scene:addNodeEventListener(NODE_EVENT, function(event)
    if event.name == "enter" then
        print(string.format("entered on a step of %.4f", director:getDeltaTime()))
    end
end)
local frame = 0
director:getScheduler():scheduleScriptFunc(function(dt)
    frame = frame + 1
    print(string.format("frame %d step %.4f x %.3f", frame, dt, block:getPositionX()))
    if frame == 3 then
        stall(0.2)
    end
end, 0, false)
director:runWithScene(scene)
stall(0.3)
)");
    std::vector<std::string> steps[2];
    std::string shots[2];
    for (int i = 0; i < 2; ++i)
    {
        // Each run writes its own picture, so the second cannot overwrite the first before they
        // are compared.
        const std::string shot = "shot" + std::to_string(i) + ".png";
        const ProgramOutput output = run({"--bundle", "steady", "--writable", "w", "--frames",
                                          "12", "--screenshot", shot});
        ASSERT_EQ(output.status, 0) << output.err;
        EXPECT_TRUE(contains(output.out, "entered on a step of 0.0000")) << output.out;
        std::istringstream lines(output.out);
        for (std::string line; std::getline(lines, line);)
        {
            // Picks the lines the script prints behind the log prefix; the closing summary has a
            // number in front of "frame" and does not match. The prefix is then cut off, so that
            // only the script's own text is compared between the runs.
            if (contains(line, "] frame "))
            {
                steps[i].push_back(line.substr(line.find("frame ")));
            }
        }
        shots[i] = readFile(m_folder.file(shot));
    }
    // Twelve frames give at least 11 printed lines, because the first frame is the one where the
    // scene enters. It also guards the access to element 4 below.
    ASSERT_GE(steps[0].size(), 11u);
    EXPECT_EQ(steps[0][0], "frame 1 step 0.0167 x 0.000");
    // x runs one step behind the frame count: frame 1 prints 0, and frame 5 prints 4 steps of 1
    // unit each. A 0.2 s stall that leaked into the step would push it well beyond 4.
    EXPECT_EQ(steps[0][4], "frame 5 step 0.0167 x 4.000");
    EXPECT_EQ(steps[0], steps[1]);
    // A picture that was not written reads as an empty string, and two missing pictures would
    // compare equal.
    EXPECT_FALSE(shots[0].empty());
    // EXPECT_TRUE on the comparison keeps the bytes of two image files out of the failure message,
    // where EXPECT_EQ would print them.
    EXPECT_TRUE(shots[0] == shots[1]) << "the two runs drew different last frames";

    const ProgramOutput measured =
        run({"--bundle", "steady", "--writable", "w", "--frames", "6", "--wall-clock"});
    ASSERT_EQ(measured.status, 0) << measured.err;
    EXPECT_TRUE(contains(measured.out, "entered on a step of 0.0000")) << measured.out;
    const size_t fourth = measured.out.find("frame 4 step ");
    ASSERT_NE(fourth, std::string::npos) << measured.out;
    // 13 is the length of "frame 4 step ", so the number starts right there, and stod stops at the
    // space before "x". The bound lies below the 0.2 s stall because processor time, summed over
    // all threads, can run ahead of the clock on the wall.
    EXPECT_GT(std::stod(measured.out.substr(fourth + 13)), 0.15) << measured.out;
}

TEST(ScriptApiReference, ListsEveryModuleWithScriptCallForms)
{
    const std::string folder = SCRIPT_API_REFERENCE_DIR;
    const std::string index = readFile(folder + "index.md");
    const size_t engine2d = index.find("| [Engine2d](Engine2d.md) |");
    const size_t network = index.find("| [network functions](network_functions.md) |");
    // Both rows must be found before their order is compared: npos is the largest size_t, so a
    // missing second row would otherwise pass the check as the later one.
    ASSERT_NE(engine2d, std::string::npos);
    ASSERT_NE(network, std::string::npos);
    EXPECT_LT(engine2d, network) << "modules in the order the program opens them";
    const std::string engine = readFile(folder + "Engine2d.md");
    EXPECT_TRUE(contains(engine, "### SGSprite\n\nBase: [SGNode](Engine2d.md#sgnode)."));
    // Three forms of create are joined by line breaks within one table cell; a row for each form
    // would not match this text.
    EXPECT_TRUE(contains(engine, "| `create` | `SGSprite:create(fileName, rect) -> SGSprite`<br>"
                                 "`SGSprite:create(fileName) -> SGSprite`<br>"
                                 "`SGSprite:create() -> SGSprite` |"))
        << "the forms of one name share its row";
    EXPECT_TRUE(contains(engine, "| `kSGDirectorProjection2D` | 0 |"));
    EXPECT_TRUE(contains(engine, "`node:setAnchorPoint(x, y)`")) << "tolua_outside and @ gone";
    EXPECT_FALSE(contains(engine, "lua_State")) << "no native parameters";
    EXPECT_TRUE(contains(engine, "| `event.name` | string |")) << "what a listener receives";
    EXPECT_TRUE(contains(readFile(folder + "network_functions.md"), "`__NetIO_MarshalInt8`"));
}

TEST(LaunchFolders, DefaultWritableFolderComesFromTheUsersHome)
{
    const char* savedHome = std::getenv("HOME");
    // The values are copied at once, since the pointers from getenv may no longer hold once the
    // environment is changed below.
    const std::string home = savedHome != nullptr ? savedHome : "";
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const std::string data = savedData != nullptr ? savedData : "";
    // With both variables gone, the user's entry in the password database is the remaining source
    // for the home folder, and the expected path is built from that entry.
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    std::string folder;
    std::string error;
    const passwd* entry = getpwuid(getuid());
    const bool found = app::findDefaultWritableFolder(folder, error);
    // The environment is put back before any ASSERT, because a failing one leaves the test at once
    // and later tests in this process would run without HOME. A variable that was not set stays
    // unset, as an empty value is not the same thing.
    if (savedHome != nullptr)
    {
        setenv("HOME", home.c_str(), 1);
    }
    if (savedData != nullptr)
    {
        setenv("XDG_DATA_HOME", data.c_str(), 1);
    }
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(found) << error;
    EXPECT_EQ(folder, std::string(entry->pw_dir) + "/.local/share/game_client/")
        << "never a shared folder under the temporary directory";
}

} // namespace
