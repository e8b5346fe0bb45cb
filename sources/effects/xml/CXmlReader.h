#pragma once

#include "effects/xml/CXmlNode.h"

#include <cstddef>
#include <memory>
#include <string>

namespace QKXML
{

// Loads one XML file (through the engine's file utilities, so pak members are found too) and
// hands out its root element. A missing, empty or malformed file leaves the reader empty and
// logs the file and the cause. Main thread only.
class CXmlReader
{
public:
    struct Data;

    CXmlReader();
    ~CXmlReader();
    CXmlReader(const CXmlReader&) = delete;
    CXmlReader& operator=(const CXmlReader&) = delete;

    // Drops what was loaded (invalidating its node handles), then reads the file.
    void load(const char* fileName);
    // Loads a document from bytes in memory, as load does from a file.
    void loadFromBytes(const char* bytes, size_t size);
    // False when nothing is loaded; otherwise copies the root element into root.
    bool getRoot(CXmlNode& root) const;

private:
    // Parses the text into m_data; the parser's message with its position when it fails.
    std::string parse(const char* bytes, size_t size);

    std::unique_ptr<Data> m_data;
};

} // namespace QKXML
