/*
 * A node that retains another node beside its own children: setting the embedded node does not add
 * it to the child list.
 */
#include "extension/sgb/values/SGBFile.h"

namespace engine2d::extension
{

SGBFile* SGBFile::create()
{
    auto* file = new SGBFile();
    if (!file->init())
    {
        delete file;
        return nullptr;
    }
    file->autorelease();
    return file;
}

SGNode* SGBFile::getEmbeddedNode() const
{
    return m_embeddedNode.get();
}

void SGBFile::setEmbeddedNode(SGNode* node)
{
    m_embeddedNode.reset(node);
}

} // namespace engine2d::extension
