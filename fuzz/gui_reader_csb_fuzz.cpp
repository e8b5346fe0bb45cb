// CSB UI documents through the GUI reader; seeds written by uiwriter.
#include "gui_reader_fuzz.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readUiDocument(data, size, true);
    return 0;
}
