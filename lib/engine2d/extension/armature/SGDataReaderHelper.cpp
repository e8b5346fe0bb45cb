/*
 * Reads configuration files, has the decoder for their format fill a _DataInfo, and passes its
 * records to the data manager. A synchronous load does all of this in one call. An asynchronous
 * load resolves the path on the main thread, reads and decodes on the loader thread, and waits for
 * addDataAsyncCallBack to hand the result over on the main thread. Both ways share the list of
 * loaded paths, decode and addDecodedData; a request attached to the _DataInfo tells the decoding
 * step to leave the manager alone. The two request counters drive the progress fraction and decide
 * when the callback is scheduled and unscheduled.
 */
#include "extension/armature/SGDataReaderHelper.h"

#include "core/director_services/DirectorServices.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/file_utils/file_read_failure.h"
#include "core/log/SGLog.h"
#include "core/scheduler/SGScheduler.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "extension/armature/ArmatureCsbDecoder.h"
#include "extension/armature/ArmatureJsonDecoder.h"
#include "extension/armature/ArmatureXmlDecoder.h"
#include "extension/armature/DataInfo.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"
#include "extension/armature/armature_decoding.h"

#include <algorithm>
#include <utility>

namespace engine2d::extension
{

namespace
{

SGDataReaderHelper* sharedInstance = nullptr;

// The whole file as bytes; empty, with the cause logged, when it cannot be read. Any thread
// for an absolute path.
std::string readFile(const std::string& path)
{
    const ByteBuffer bytes = SGFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb");
    // An empty file counts as unreadable too, since both arrive as no bytes.
    if (bytes.empty())
    {
        SGLogUnreadFile(kArmatureReaderName, path);
        return std::string();
    }
    // The explicit size keeps zero bytes inside binary files, where a plain C string would end
    // early.
    return std::string(bytes.chars(), bytes.size());
}

// Unknown extensions read as XML, as the loader thread has always decoded them.
int configTypeOf(const std::string& extension)
{
    if (extension == ".json" || extension == ".ExportJson")
    {
        return kArmatureConfigJson;
    }
    if (extension == ".csb")
    {
        return kArmatureConfigBinary;
    }
    return kArmatureConfigXml;
}

// Balances the retain made when the request was queued. Clearing the pointer makes a second call
// harmless.
void releaseTarget(_AsyncStruct& request)
{
    if (request.target != nullptr)
    {
        request.target->release();
        request.target = nullptr;
    }
}

} // namespace

SGDataReaderHelper* SGDataReaderHelper::sharedDataReaderHelper()
{
    if (sharedInstance == nullptr)
    {
        sharedInstance = new SGDataReaderHelper();
    }
    return sharedInstance;
}

void SGDataReaderHelper::purge()
{
    if (sharedInstance == nullptr)
    {
        return;
    }
    SGDataReaderHelper* reader = sharedInstance;
    // Cleared first, so that a target destroyed while loading stops cannot get hold of the reader
    // being torn down.
    sharedInstance = nullptr;
    reader->m_configFiles.clear();
    // The scheduled callback holds a reference: stopping drops it before the last release.
    reader->stopLoading();
    reader->release();
}

SGDataReaderHelper::SGDataReaderHelper() : m_loader(&SGDataReaderHelper::loadRequest)
{
}

SGDataReaderHelper::~SGDataReaderHelper()
{
    // After purge this is the second stop, so stopLoading has to cope with a reader that is
    // already stopped.
    stopLoading();
}

void SGDataReaderHelper::addDataFromFile(const std::string& filePath)
{
    if (isConfigFileLoaded(filePath))
    {
        return;
    }
    // Listed before the read, so a file that cannot be read, or whose extension is rejected below,
    // also counts as loaded until removeConfigFile. The path is compared as given, not as
    // resolved.
    m_configFiles.push_back(filePath);

    const std::string extension = extensionOf(filePath);
    // Stricter than the asynchronous load, which passes unknown extensions to the XML decoder.
    if (extension != ".xml" && extension != ".json" && extension != ".ExportJson" &&
        extension != ".csb")
    {
        return;
    }
    const std::string fullPath = SGFileUtils::sharedFileUtils()->fullPathForFilename(filePath);
    // A failed read goes on to the decoder as empty content.
    std::string content = readFile(fullPath);
    _DataInfo dataInfo;
    // The path as the caller gave it, because the manager keys its per-file records by it.
    dataInfo.filename = filePath;
    dataInfo.fullPath = fullPath;
    dataInfo.baseFilePath = basePathOf(filePath);
    decode(configTypeOf(extension), content, &dataInfo);
}

void SGDataReaderHelper::decode(int configType, std::string& content, _DataInfo* dataInfo)
{
    switch (configType)
    {
    case kArmatureConfigJson:
        addDataFromJsonCache(content.c_str(), content.size(), dataInfo);
        break;
    case kArmatureConfigBinary:
        // The binary decoder takes a non-const pointer, which is why content is not a const
        // reference.
        addDataFromBinaryCache(reinterpret_cast<unsigned char*>(content.data()), content.size(),
                               dataInfo);
        break;
    default:
        addDataFromCache(content.c_str(), content.size(), dataInfo);
        break;
    }
}

void SGDataReaderHelper::addDataFromCache(const char* text, size_t length, _DataInfo* dataInfo)
{
    ArmatureXmlDecoder::decodeDocument(text, length, *dataInfo);
    // With a request attached this runs on the loader thread, so the records stay in dataInfo
    // until the main thread collects them.
    if (dataInfo->asyncStruct == nullptr)
    {
        // A synchronous XML load does not load the sheets it lists, whatever the manager's flag
        // says; for an asynchronous one the flag stored in the request decides.
        addDecodedData(*dataInfo, false);
    }
}

void SGDataReaderHelper::addDataFromJsonCache(const char* text, size_t length, _DataInfo* dataInfo)
{
    ArmatureJsonDecoder::decodeDocument(text, length, *dataInfo);
    if (dataInfo->asyncStruct == nullptr)
    {
        // Reads the flag that the manager set just before it called the reader.
        addDecodedData(*dataInfo,
                       SGArmatureDataManager::sharedArmatureDataManager()->isAutoLoadSpriteFile());
    }
}

void SGDataReaderHelper::addDataFromBinaryCache(unsigned char* bytes, size_t size,
                                                _DataInfo* dataInfo)
{
    ArmatureCsbDecoder::decodeDocument(bytes, size, *dataInfo);
    if (dataInfo->asyncStruct == nullptr)
    {
        addDecodedData(*dataInfo,
                       SGArmatureDataManager::sharedArmatureDataManager()->isAutoLoadSpriteFile());
    }
}

void SGDataReaderHelper::addDecodedData(_DataInfo& dataInfo, bool autoLoadSpriteFile)
{
    SGArmatureDataManager* manager = SGArmatureDataManager::sharedArmatureDataManager();
    // A failure does not end the hand-over: the records that dataInfo does hold are still stored
    // below.
    if (dataInfo.hasFailed)
    {
        manager->noteFailedLoad(dataInfo.filename);
    }
    for (const _DataInfo::Record& record : dataInfo.records)
    {
        // The casts are unchecked, so the kind a decoder writes must match the class of the object
        // it stores.
        switch (record.kind)
        {
        case _DataInfo::RecordKind::kArmature:
            manager->addArmatureData(record.name, static_cast<SGArmatureData*>(record.object.get()),
                                     dataInfo.filename);
            break;
        case _DataInfo::RecordKind::kAnimation:
            manager->addAnimationData(
                record.name, static_cast<SGAnimationData*>(record.object.get()), dataInfo.filename);
            break;
        case _DataInfo::RecordKind::kTexture:
            manager->addTextureData(record.name, static_cast<SGTextureData*>(record.object.get()),
                                    dataInfo.filename);
            break;
        }
    }
    dataInfo.records.clear();
    if (!autoLoadSpriteFile)
    {
        return;
    }
    // Sheets are recorded under the file that lists them, so unloading the file unloads them.
    // Each is read with the image of its own name, whatever the sheet itself names.
    for (const std::string& sheet : dataInfo.configFileQueue)
    {
        // With the base path "ui/" and a sheet "hero0" this loads ui/hero0.plist with
        // ui/hero0.png.
        const std::string base = dataInfo.baseFilePath + sheet;
        SGSpriteFrameCache::sharedSpriteFrameCache()->noteDerivedTexture(
            kArmatureReaderName, base + ".plist", base + ".png");
        manager->addSpriteFrameFromFile(base + ".plist", base + ".png", dataInfo.filename);
    }
}

void SGDataReaderHelper::removeConfigFile(const std::string& filePath)
{
    const auto entry = std::find(m_configFiles.begin(), m_configFiles.end(), filePath);
    if (entry != m_configFiles.end())
    {
        // Erasing one entry is enough: both load methods check the list before they add a path.
        m_configFiles.erase(entry);
    }
}

bool SGDataReaderHelper::isConfigFileLoaded(const std::string& filePath) const
{
    return std::find(m_configFiles.begin(), m_configFiles.end(), filePath) != m_configFiles.end();
}

void SGDataReaderHelper::addDataFromFileAsync(const std::string& imagePath,
                                              const std::string& plistPath,
                                              const std::string& filePath, SGObject* target,
                                              SGScheduleCallback selector)
{
    // Also true for a file still waiting in the queue, so this immediate report can come before
    // its data is in the manager.
    if (isConfigFileLoaded(filePath))
    {
        if (target != nullptr && selector != nullptr)
        {
            // An idle reader has a total of 0, and the fixed 1 avoids dividing by it. With four
            // requests of which one is outstanding the report is 3 / 4 = 0.75.
            const float progress =
                m_totalRequests == 0 ? 1.0f
                                     : static_cast<float>(m_totalRequests - m_outstandingRequests) /
                                           static_cast<float>(m_totalRequests);
            (target->*selector)(progress);
        }
        return;
    }
    // The first request of a busy period schedules the callback, and later ones rely on it.
    // Without a scheduler the method returns before the path is listed or counted, so the load can
    // be tried again.
    if (m_outstandingRequests == 0)
    {
        DirectorServices* services = DirectorServices::current();
        SGScheduler* scheduler = services != nullptr ? services->getScheduler() : nullptr;
        if (scheduler == nullptr)
        {
            SGLogError("armature reader: no scheduler to hand %s over on; it is not loaded",
                        filePath.c_str());
            return;
        }
        m_scheduler.reset(scheduler);
        m_scheduler->scheduleCallback(scheduleCallbackOf(&SGDataReaderHelper::addDataAsyncCallBack),
                                      this, 0.0f, false);
    }
    // Listed at queueing time, so a second call for the same path does not queue it twice.
    m_configFiles.push_back(filePath);
    ++m_outstandingRequests;
    ++m_totalRequests;
    if (target != nullptr)
    {
        // Keeps the target alive until its progress call; the callback or stopLoading releases it.
        target->retain();
    }

    auto request = std::make_unique<_AsyncStruct>();
    request->filename = filePath;
    request->baseFilePath = basePathOf(filePath);
    request->target = target;
    request->selector = selector;
    // Copied now, because another load call may change the manager's flag before this result
    // arrives.
    request->autoLoadSpriteFile =
        SGArmatureDataManager::sharedArmatureDataManager()->isAutoLoadSpriteFile();
    request->imagePath = imagePath;
    request->plistPath = plistPath;
    request->configType = configTypeOf(extensionOf(filePath));
    // Names resolve on this thread only. A name that resolves to no disk path (a pak entry)
    // is read here, so the loader thread only ever reads absolute paths.
    const std::string fullPath = SGFileUtils::sharedFileUtils()->fullPathForFilename(filePath);
    if (SGFileUtils::sharedFileUtils()->isAbsolutePath(fullPath))
    {
        request->fullPath = fullPath;
    }
    else
    {
        // fullPath stays unset here, which tells loadRequest that the content is already present.
        request->fileContent = readFile(fullPath);
    }

    // Ownership passes to the loader thread, so the request has to be complete by now.
    m_loader.push(std::move(request));
}

// Static, so the loader thread works on the request alone and has no access to the reader's
// counters or file list.
SGDataReaderHelper::AsyncResult SGDataReaderHelper::loadRequest(
    std::unique_ptr<_AsyncStruct>&& asyncRequest)
{
    AsyncResult result;
    result.request = std::move(asyncRequest);
    _AsyncStruct& request = *result.request;
    if (!request.fullPath.empty())
    {
        request.fileContent = readFile(request.fullPath);
    }
    result.dataInfo = std::make_unique<_DataInfo>();
    // Marks the load as asynchronous for the decoders. The pointer stays valid when the result is
    // moved, because the request lives on the heap and just its unique_ptr moves.
    result.dataInfo->asyncStruct = &request;
    result.dataInfo->filename = request.filename;
    result.dataInfo->fullPath = request.fullPath;
    result.dataInfo->baseFilePath = request.baseFilePath;
    decode(request.configType, request.fileContent, result.dataInfo.get());
    return result;
}

void SGDataReaderHelper::addDataAsyncCallBack(float /*elapsed*/)
{
    // The progress callback may purge the reader: it stays alive until this step returns.
    const Retained<SGDataReaderHelper> self(this);
    AsyncResult result;
    // One result per step spreads the hand-over: three finished files take three frames.
    if (!m_loader.popResult(result))
    {
        return;
    }
    _AsyncStruct& request = *result.request;
    // Data and sheets go in before progress is reported, so the target can already use them in its
    // selector.
    addDecodedData(*result.dataInfo, request.autoLoadSpriteFile);
    if (!request.imagePath.empty() && !request.plistPath.empty())
    {
        SGArmatureDataManager::sharedArmatureDataManager()->addSpriteFrameFromFile(
            request.plistPath, request.imagePath, request.filename);
    }

    // Counted before the report, so that the last request reports 1. The fraction can fall when
    // files are added meanwhile: after 1 of 2, three more make the next report 2 of 5, or 0.4.
    --m_outstandingRequests;
    if (request.target != nullptr && request.selector != nullptr)
    {
        (request.target->*request.selector)(
            static_cast<float>(m_totalRequests - m_outstandingRequests) /
            static_cast<float>(m_totalRequests));
    }
    // The request belongs to the local result and no longer to the queue, so a purge made by the
    // selector has not released this target.
    releaseTarget(request);

    // Tested after the selector has run, because it may have queued another file; the callback
    // then stays scheduled and the total keeps counting.
    if (m_outstandingRequests == 0)
    {
        m_totalRequests = 0;
        // Empty when the selector purged the reader, as stopLoading has then unscheduled the
        // callback already.
        if (m_scheduler)
        {
            Retained<SGScheduler> scheduler = std::move(m_scheduler);
            scheduler->unscheduleCallback(
                scheduleCallbackOf(&SGDataReaderHelper::addDataAsyncCallBack), this);
        }
    }
}

void SGDataReaderHelper::stopLoading()
{
    // Returns both the requests not yet started and the results not yet handed over. Each still
    // owns a request whose target may be retained, and the decoded data is dropped without
    // reaching the manager.
    auto leftovers = m_loader.stop();
    for (std::unique_ptr<_AsyncStruct>& request : leftovers.requests)
    {
        releaseTarget(*request);
    }
    for (AsyncResult& result : leftovers.results)
    {
        releaseTarget(*result.request);
    }
    // Zero counts also tell a callback step that is still running, when its selector led here,
    // that nothing is left to wait for.
    m_outstandingRequests = 0;
    m_totalRequests = 0;
    if (m_scheduler)
    {
        Retained<SGScheduler> scheduler = std::move(m_scheduler);
        scheduler->unscheduleCallback(scheduleCallbackOf(&SGDataReaderHelper::addDataAsyncCallBack),
                                      this);
    }
}

} // namespace engine2d::extension
