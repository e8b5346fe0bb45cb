#pragma once

#include "package/PakFileSystem.h"

#include <memory>
#include <string>

// The real file system with every change counted as a step: creating or truncating a file,
// each write, flush and sync, rename, remove, folder creation and folder sync. The step after
// the first `allowedSteps` fails, and so does every later one, as if the process had stopped
// there; or, for a one-off fault, that step alone fails (an I/O error the program lives
// through). A failing write puts half of its bytes down first.
class FaultyFileSystem : public pak::PakFileSystem
{
public:
    enum class Fault
    {
        kStop,
        kOneOff,
    };

    // A negative count allows every step (to count them).
    explicit FaultyFileSystem(int allowedSteps, Fault fault = Fault::kStop);

    std::unique_ptr<pak::PakFile> open(const std::string& path, const char* mode) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    bool exists(const std::string& path) override;
    bool createDirectory(const std::string& path) override;
    bool syncDirectory(const std::string& path) override;

    // Steps taken so far, failed ones included.
    int getStepCount() const;
    // Whether the process counts as stopped: a step failed and the fault is a stop.
    bool hasStopped() const;
    // Counts one step; false once the allowed steps are used up.
    bool takeStep();

private:
    pak::PakFileSystem& m_real;
    int m_allowedSteps;
    Fault m_fault;
    int m_stepCount = 0;
};
