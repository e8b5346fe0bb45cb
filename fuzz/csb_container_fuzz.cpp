// Reads arbitrary bytes as a CSB file: walks every node it attaches (names, values, types,
// children) and turns the tree into JSON, then decodes the same bytes as a CSB armature, builds
// its armatures and plays their movements.
#include "armature_play.h"
#include "extension/armature/ArmatureCsbDecoder.h"
#include "extension/armature/DataInfo.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/csb_json.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using engine2d::extension::CSBChildren;
using engine2d::extension::CSBLoader;
using engine2d::extension::CSBNode;

namespace
{

size_t walk(const CSBLoader& loader, const CSBNode& node)
{
    size_t sum = std::strlen(node.getName(loader)) + std::strlen(node.getValue(loader)) +
                 static_cast<size_t>(node.getType(loader));
    for (const CSBNode& child : CSBChildren(loader, node))
    {
        sum += walk(loader, child);
    }
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The loader writes into the body ("null" strings), so it reads a copy.
    std::vector<unsigned char> bytes(data, data + size);
    CSBLoader loader;
    if (loader.parse(bytes.data(), bytes.size()))
    {
        volatile size_t sum = walk(loader, *loader.getRootNode());
        (void)sum;
        rapidjson::Document json;
        std::string failure;
        engine2d::extension::csbToJson(loader, json, failure);
    }

    std::vector<unsigned char> copy(data, data + size);
    engine2d::extension::_AsyncStruct request;
    engine2d::extension::_DataInfo dataInfo;
    dataInfo.asyncStruct = &request;
    engine2d::extension::ArmatureCsbDecoder::decodeDocument(copy.data(), copy.size(), dataInfo);
    playDecodedArmatures(dataInfo);
    return 0;
}
