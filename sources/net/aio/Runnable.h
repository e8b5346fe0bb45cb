#pragma once

namespace aio
{

// A task for the network thread. The queue that runs it calls run, then destroy.
class Runnable
{
public:
    virtual void run() = 0;
    virtual void destroy()
    {
        delete this;
    }
    virtual ~Runnable() = default;
};

} // namespace aio
