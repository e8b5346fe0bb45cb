#pragma once

#include "net/OctetsStream.h"
#include "net/lua/netio_octets.h"
#include "scripting/lua/ScriptArgs.h"

namespace netio
{

// The arguments of one call of a network script function: the common checks plus the
// network's own values, stream handles and NetIOOctets blocks. A NetIOOctets value that fails
// a check is called "a malformed NetIOOctets" in the error.
class NetIOArgs : public engine2d::ScriptArgs
{
public:
    using ScriptArgs::ScriptArgs;

    // The live stream a handle argument points at; null for anything else, which the
    // functions ignore.
    GNET::Marshal::OctetsStream* stream(int index) const;
    // A NetIOOctets block; false when the argument is missing.
    bool octets(int index, OctetsView& view) const;

protected:
    const char* describeValue(int index) const override;
};

} // namespace netio
