#pragma once

#include <string>

namespace engine2d::extension
{

// The folder of the Studio file being read (through its last "/", or empty), which the
// resource names of that file are relative to. The GUI reader keeps it while it reads UI
// files; the timeline node reader sets it for the widgets of node files. Main thread only;
// tests set it back to empty.
const std::string& getReaderFilePath();
void setReaderFilePath(const std::string& folder);

} // namespace engine2d::extension
