// Replays every file of the given corpus folders (or single files) through the fuzz entry
// point, so the seed corpora run as ordinary tests without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace
{

bool replayFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "replay: cannot open %s\n", path.c_str());
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // An empty vector has no buffer; libFuzzer hands an empty input a valid pointer, which the
    // targets may pass on to calls that take no null (memcpy, fwrite), so the replay does too.
    static const uint8_t kEmptyInput = 0;
    LLVMFuzzerTestOneInput(bytes.empty() ? &kEmptyInput : bytes.data(), bytes.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    int replayed = 0;
    for (int i = 1; i < argc; ++i)
    {
        std::error_code error;
        const std::filesystem::path root(argv[i]);
        if (std::filesystem::is_directory(root, error))
        {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error))
            {
                if (entry.is_regular_file() && !replayFile(entry.path()))
                {
                    return 1;
                }
                replayed += entry.is_regular_file() ? 1 : 0;
            }
        }
        else if (!replayFile(root))
        {
            return 1;
        }
        else
        {
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return replayed > 0 ? 0 : 1;
}
