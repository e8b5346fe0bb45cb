#pragma once

#include "core/base/SGObject.h"

namespace engine2d
{

// Owns a script handler id: the script function stays alive as long as this object does.
class SGScriptListenerHandle : public SGObject
{
public:
    explicit SGScriptListenerHandle(int handler);

    // Asks the active script engine, when one is set, to drop the handler.
    ~SGScriptListenerHandle() override;

    int getHandler() const;

private:
    int m_handler;
};

} // namespace engine2d
