#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/scheduler/SGTimer.h"
#include "core/workers/WorkerQueue.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine2d
{
class SGScheduler;
}

namespace engine2d::extension
{

struct _AsyncStruct;
struct _DataInfo;

// Turns armature configuration files into armature data and hands it to the data manager:
// ".xml", ".json" and ".ExportJson", ".csb", told apart by extension (case-sensitive). Keeps
// the list of files loaded, which are never read again until removed. Asynchronous loads are
// read and decoded on one loader thread into objects of its own; a per-frame callback on the
// main thread hands each result to the manager, loads its sprite sheets and reports progress.
// Main thread only, except the decoders, which any thread may run.
class SGDataReaderHelper : public SGObject
{
public:
    // Created on first use.
    static SGDataReaderHelper* sharedDataReaderHelper();
    // Empties the list of loaded files, ends the loader thread, drops what is still queued
    // (releasing the targets; no progress is reported for it) and releases the reader.
    static void purge();

    ~SGDataReaderHelper() override;

    // Reads and decodes the file now and adds its data to the manager.
    void addDataFromFile(const std::string& filePath);

    // Queues the file for the loader thread; the selector of the target (either may be null)
    // hears the fraction of this busy period's requests done, once per finished request. A
    // file already loaded reports at once and queues nothing. Files of an unknown extension
    // are decoded as XML.
    void addDataFromFileAsync(const std::string& imagePath, const std::string& plistPath,
                              const std::string& filePath, SGObject* target,
                              SGScheduleCallback selector);

    // Lets the file be loaded again; no effect when it is not in the list.
    void removeConfigFile(const std::string& filePath);
    bool isConfigFileLoaded(const std::string& filePath) const;

    // Decode one document into dataInfo. On a synchronous load (no request in dataInfo) the
    // data then goes to the manager, followed by the sprite sheets the document lists when the
    // manager loads sheets automatically.
    static void addDataFromCache(const char* text, size_t length, _DataInfo* dataInfo);
    static void addDataFromJsonCache(const char* text, size_t length, _DataInfo* dataInfo);
    static void addDataFromBinaryCache(unsigned char* bytes, size_t size, _DataInfo* dataInfo);

    // The main thread's per-frame step while requests are outstanding: hands over at most one
    // result.
    void addDataAsyncCallBack(float elapsed);

private:
    struct AsyncResult
    {
        std::unique_ptr<_AsyncStruct> request;
        std::unique_ptr<_DataInfo> dataInfo;
    };

    SGDataReaderHelper();

    // The loader thread's work: reads and decodes one file.
    static AsyncResult loadRequest(std::unique_ptr<_AsyncStruct>&& request);
    // Ends the thread after its current file and joins it, unschedules the callback and drops
    // every request and result, releasing their targets.
    void stopLoading();
    static void decode(int configType, std::string& content, _DataInfo* dataInfo);
    // Hands the decoded records to the manager and loads the sprite sheets (when autoLoad).
    static void addDecodedData(_DataInfo& dataInfo, bool autoLoadSpriteFile);

    std::vector<std::string> m_configFiles;

    WorkerQueue<std::unique_ptr<_AsyncStruct>, AsyncResult> m_loader;

    // Main thread only.
    unsigned int m_outstandingRequests = 0;
    unsigned int m_totalRequests = 0;
    Retained<SGScheduler> m_scheduler;
};

} // namespace engine2d::extension
