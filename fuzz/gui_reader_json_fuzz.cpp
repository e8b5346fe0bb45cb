// JSON UI documents, legacy and current, through the GUI reader; seeds written by uiwriter.
#include "gui_reader_fuzz.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    readUiDocument(data, size, false);
    return 0;
}
