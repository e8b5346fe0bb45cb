/*
 * Swaps a thread-local file name in and out as guards open and close.
 */
#include "extension/reader/widgets/ui_document_in_read.h"

namespace engine2d::extension
{

namespace
{

thread_local std::string documentInRead;

} // namespace

UIDocumentInRead::UIDocumentInRead(const std::string& path) : m_previous(documentInRead)
{
    documentInRead = path;
}

UIDocumentInRead::~UIDocumentInRead()
{
    documentInRead = m_previous;
}

const char* UIDocumentInRead::current()
{
    // A pointer to the stored name may dangle once a guard opens or closes.
    return documentInRead.empty() ? "(no file)" : documentInRead.c_str();
}

} // namespace engine2d::extension
