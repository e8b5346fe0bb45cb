// Reads arbitrary bytes as a StageBuilder document: the whole document through the reader with
// the loaders of the classes that need no GL context (plain nodes, layers, colour and gradient
// layers, menus, sub-document placeholders) and, for inputs of even length, an owner to bind
// to, then the header, the string table and the sequences alone, decoding the
// rest as a run of every primitive until the cursor fails.
#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director/SGDirector.h"
#include "extension/sgb/format/DocumentCursor.h"
#include "extension/sgb/loaders/SGBFileLoader.h"
#include "extension/sgb/loaders/SGLayerColorLoader.h"
#include "extension/sgb/loaders/SGLayerGradientLoader.h"
#include "extension/sgb/loaders/SGMenuLoader.h"
#include "extension/sgb/reader/SGBReader.h"
#include "extension/sgb/reader/document_sections.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>

using engine2d::extension::sgb::DocumentCursor;

namespace
{

engine2d::extension::SGNodeLoaderLibrary* fuzzLibrary()
{
    using namespace engine2d::extension;
    static engine2d::Retained<SGNodeLoaderLibrary> library = [] {
        // Layers take their size from a director; one without a view draws nothing.
        engine2d::SGDirector::sharedDirector();
        engine2d::Retained<SGNodeLoaderLibrary> made(SGNodeLoaderLibrary::library());
        made->registerLoader("SGNode", SGNodeLoader::loader());
        made->registerLoader("SGLayer", SGLayerLoader::loader());
        made->registerLoader("SGLayerColor", SGLayerColorLoader::loader());
        made->registerLoader("SGLayerGradient", SGLayerGradientLoader::loader());
        made->registerLoader("SGMenu", SGMenuLoader::loader());
        made->registerLoader("SGBFile", SGBFileLoader::loader());
        return made;
    }();
    return library.get();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        auto reader = engine2d::Retained<engine2d::extension::SGBReader>::adopt(
            new engine2d::extension::SGBReader(fuzzLibrary()));
        auto document = engine2d::Retained<engine2d::extension::SGData>::adopt(
            new engine2d::extension::SGData(data, size));
        engine2d::Retained<engine2d::SGNode> owner(engine2d::SGNode::create());
        reader->loadFromData(document.get(), size % 2 == 0 ? owner.get() : nullptr,
                             engine2d::SGSize(480, 320));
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
