#pragma once

#include <initializer_list>

// Where the SDK facade delivers login and payment results, so the facade knows nothing of the
// script host behind them: the script side installs one that calls the script function a
// handler id names. Without one installed, results are dropped. Main thread only.
class SdkResultSink
{
public:
    virtual ~SdkResultSink() = default;

    // A result for the handler id (never -1): the code, then each text in order, a null text
    // standing for "no value".
    virtual void onResult(int handler, int code, std::initializer_list<const char*> texts) = 0;
};
