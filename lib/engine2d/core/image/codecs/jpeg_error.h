#pragma once

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace engine2d
{

// libjpeg's error manager with the jump buffer its errors return to: the caller sets jump
// with setjmp in a function that holds only trivially destructible locals.
struct JpegErrorManager
{
    jpeg_error_mgr base;
    jmp_buf jump;
    // "decoding" or "encoding", for log lines.
    const char* action;
};

// Sets manager up and returns the pointer libjpeg's err field takes. Errors log
// "image jpeg: <action> failed: <message>" and jump; warnings are dropped.
jpeg_error_mgr* initJpegErrorManager(JpegErrorManager& manager, const char* action);

// Logs why the work failed and jumps back through the manager of info.
[[noreturn]] void failJpeg(j_common_ptr info, const char* why);

} // namespace engine2d
