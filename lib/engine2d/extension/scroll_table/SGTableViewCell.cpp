/*
 * Keeps one number as both row index and sort key, so setIdx and setObjectID write the same field,
 * and a reset cell carries kSGInvalidIndex until it is given an index again.
 */
#include "extension/scroll_table/SGTableViewCell.h"

#include "core/layers/create_initialised.h"

namespace engine2d::extension
{

SGTableViewCell* SGTableViewCell::create()
{
    return createInitialised<SGTableViewCell>([](SGTableViewCell* cell) { return cell->init(); });
}

unsigned int SGTableViewCell::getIdx()
{
    return m_index;
}

void SGTableViewCell::setIdx(unsigned int index)
{
    m_index = index;
}

void SGTableViewCell::reset()
{
    m_index = kSGInvalidIndex;
}

void SGTableViewCell::setObjectID(unsigned int objectID)
{
    m_index = objectID;
}

unsigned int SGTableViewCell::getObjectID()
{
    return m_index;
}

} // namespace engine2d::extension
