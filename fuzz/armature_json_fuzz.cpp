// Decodes arbitrary bytes as a JSON armature document into armature data (as the loader
// thread does), then builds its armatures and plays their movements.
#include "armature_play.h"
#include "extension/armature/ArmatureJsonDecoder.h"
#include "extension/armature/DataInfo.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine2d::extension::_AsyncStruct request;
    engine2d::extension::_DataInfo dataInfo;
    dataInfo.asyncStruct = &request;
    dataInfo.baseFilePath = "res/";
    engine2d::extension::ArmatureJsonDecoder::decodeDocument(reinterpret_cast<const char*>(data),
                                                             size, dataInfo);
    playDecodedArmatures(dataInfo);
    return 0;
}
