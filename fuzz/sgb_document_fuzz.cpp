// Reads arbitrary bytes as a StageBuilder document: the header, the string table and the
// sequences, then decodes the rest as a run of every primitive until the cursor fails.
#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "extension/sgb/format/DocumentCursor.h"
#include "extension/sgb/reader/document_sections.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

using engine2d::extension::sgb::DocumentCursor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
