/*
 * Turns libjpeg errors into a log line and a longjmp to the caller's setjmp point.
 */
#include "core/image/codecs/jpeg_error.h"

#include "core/log/SGLog.h"

namespace engine2d
{

namespace
{

[[noreturn]] void failWithMessage(j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX] = {};
    info->err->format_message(info, message);
    failJpeg(info, message);
}

void dropMessage(j_common_ptr info, int level)
{
}

} // namespace

jpeg_error_mgr* initJpegErrorManager(JpegErrorManager& manager, const char* action)
{
    // jpeg_std_error fills in the whole handler table, so the overrides must come after it.
    jpeg_error_mgr* base = jpeg_std_error(&manager.base);
    manager.base.error_exit = failWithMessage;
    manager.base.emit_message = dropMessage;
    manager.action = action;
    return base;
}

void failJpeg(j_common_ptr info, const char* why)
{
    // The cast holds only while base is the first member of JpegErrorManager and err points at it.
    JpegErrorManager* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    SGLogError("image jpeg: %s failed: %s", manager->action, why);
    std::longjmp(manager->jump, 1);
}

} // namespace engine2d
