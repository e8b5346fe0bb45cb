// Reads arbitrary bytes as a StageBuilder document: the whole document through the reader with
// a loader that makes a plain node for every class, then the header, the string table and the
// sequences alone, decoding the rest as a run of every primitive until the cursor fails.
#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "extension/sgb/format/DocumentCursor.h"
#include "extension/sgb/reader/SGBReader.h"
#include "extension/sgb/reader/document_sections.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

using engine2d::extension::sgb::DocumentCursor;

namespace
{

class PlainNodeLoader : public engine2d::extension::SGNodeLoader
{
public:
    engine2d::SGNode* createNode(const std::string&, engine2d::SGNode*) override
    {
        return engine2d::SGNode::create();
    }
    void applyProperty(engine2d::SGNode*, engine2d::SGNode*,
                       const engine2d::extension::SGBPropertyRecord&) override
    {
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        PlainNodeLoader loader;
        auto reader = engine2d::Retained<engine2d::extension::SGBReader>::adopt(
            new engine2d::extension::SGBReader(&loader));
        auto document = engine2d::Retained<engine2d::extension::SGData>::adopt(
            new engine2d::extension::SGData(data, size));
        reader->loadFromData(document.get());
    }
    {
        DocumentCursor cursor;
        cursor.reset(data, size, "fuzz");
        bool isScriptControlled = false;
        if (engine2d::extension::sgb::readHeader(cursor, isScriptControlled))
        {
            cursor.readStringTable();
            engine2d::Retained<engine2d::SGArray> sequences(engine2d::SGArray::create());
            engine2d::Retained<engine2d::SGArray> callbacks(engine2d::SGArray::create());
            int autoPlayId = 0;
            engine2d::extension::sgb::readSequences(cursor, isScriptControlled, *sequences,
                                                    *callbacks, autoPlayId);
        }
        while (!cursor.hasFailed())
        {
            cursor.readPropertyKind();
            cursor.readStringRef();
            cursor.readPackedFloat();
            cursor.readCompactSigned();
            cursor.readUTF8();
        }
    }
    engine2d::SGAutoreleasePoolManager::purgeSharedManager();
    return 0;
}
