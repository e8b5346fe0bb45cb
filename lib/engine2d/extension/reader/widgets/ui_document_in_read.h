#pragma once

#include <string>

namespace engine2d::extension
{

// Names the UI file read on this thread for the time of one read, so the lines that report a
// part of it the readers refuse name the file. Reads nest: each restores the name before it.
class UIDocumentInRead
{
public:
    explicit UIDocumentInRead(const std::string& path);
    ~UIDocumentInRead();
    UIDocumentInRead(const UIDocumentInRead&) = delete;
    UIDocumentInRead& operator=(const UIDocumentInRead&) = delete;

    // The file read now, or "(no file)" outside a read.
    static const char* current();

private:
    std::string m_previous;
};

} // namespace engine2d::extension
