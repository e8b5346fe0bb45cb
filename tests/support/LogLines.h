/*
 * Captures log text by switching the shared debug sink to its overlay, with a label that ignores
 * its calls. The text lives in the sink, so keep one object at a time: making or destroying
 * another resets it.
 */
#pragma once

#include "core/log/DebugLogSink.h"

#include <memory>
#include <string>

// Collects the log lines written while it lives.
class LogLines
{
public:
    LogLines()
    {
        engine2d::DebugLogSink* sink = engine2d::DebugLogSink::getInstance();
        sink->reset();
        sink->setOverlayLabelFactory([] { return std::make_unique<NoLabel>(); });
        sink->setPrintToLabel(true);
    }
    ~LogLines()
    {
        engine2d::DebugLogSink::getInstance()->reset();
    }
    // The lines so far, joined by "\n".
    std::string text() const
    {
        return engine2d::DebugLogSink::getInstance()->getOverlayText();
    }
    bool contains(const std::string& part) const
    {
        return text().find(part) != std::string::npos;
    }

private:
    // Can drop the text it is given, because text() reads from the sink.
    struct NoLabel : engine2d::DebugLogSink::OverlayLabel
    {
        void setString(const std::string&) override
        {
        }
        void visit() override
        {
        }
    };
};
