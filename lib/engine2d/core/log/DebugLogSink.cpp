#include "core/log/DebugLogSink.h"

#include <utility>

namespace engine2d
{

// Lock order: the log functions hold their lock while they call in here, so nothing here logs
// or calls out (label, factory) while holding m_mutex.

DebugLogSink* DebugLogSink::getInstance()
{
    static DebugLogSink* instance = new DebugLogSink();
    return instance;
}

void DebugLogSink::log(const char* text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    appendLocked(text);
    writeLocked(text);
}

void DebugLogSink::appendToOverlay(const char* text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    appendLocked(text);
}

void DebugLogSink::writeLine(const char* text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    writeLocked(text);
}

void DebugLogSink::setWriteToFile(bool isOn)
{
    if (isOn)
    {
        openLogFile();
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_logFile != nullptr)
    {
        std::fclose(m_logFile);
        m_logFile = nullptr;
    }
}

void DebugLogSink::openLogFile()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_logFile == nullptr && !m_logFilePath.empty())
    {
        m_logFile = std::fopen(m_logFilePath.c_str(), "w");
    }
}

void DebugLogSink::setLogFilePath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_logFilePath = path;
}

bool DebugLogSink::isWritingToFile() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_logFile != nullptr;
}

void DebugLogSink::setPrintToLabel(bool isOn)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_isOverlayShown == isOn)
        {
            return;
        }
        m_isOverlayShown = isOn;
    }
    if (isOn)
    {
        createOverlay();
    }
    else
    {
        removeOverlay();
    }
}

bool DebugLogSink::isPrintingToLabel() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_isOverlayShown;
}

void DebugLogSink::createOverlay()
{
    OverlayLabelFactory factory;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_label != nullptr || !m_labelFactory)
        {
            return;
        }
        factory = m_labelFactory;
    }
    std::unique_ptr<OverlayLabel> label = factory();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The new label starts empty; kept lines show with the next one.
    m_label = std::move(label);
    m_isLabelOutdated = false;
}

void DebugLogSink::removeOverlay()
{
    std::unique_ptr<OverlayLabel> label;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        label = std::move(m_label);
    }
    // Destroyed outside the lock: taking a label off the screen may log.
}

void DebugLogSink::visitOverlay()
{
    OverlayLabel* label = nullptr;
    std::string text;
    bool isOutdated = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_isOverlayShown || m_label == nullptr)
        {
            return;
        }
        // Only the main thread replaces the label, so it stays valid after unlocking.
        label = m_label.get();
        isOutdated = m_isLabelOutdated;
        if (isOutdated)
        {
            text = m_overlayText;
            m_isLabelOutdated = false;
        }
    }
    // The label is set on this thread, outside the lock, so building its texture may log.
    if (isOutdated)
    {
        label->setString(text);
    }
    label->visit();
}

void DebugLogSink::setOverlayLabelFactory(OverlayLabelFactory factory)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_labelFactory = std::move(factory);
}

std::string DebugLogSink::getOverlayText() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_overlayText;
}

void DebugLogSink::reset()
{
    setWriteToFile(false);
    std::unique_ptr<OverlayLabel> label;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        label = std::move(m_label);
        m_isOverlayShown = false;
        m_lineLimit = kDefaultLineLimit;
        m_overlayText.clear();
        m_lines.clear();
        m_isLabelOutdated = false;
        m_labelFactory = nullptr;
    }
}

void DebugLogSink::appendLocked(const char* text)
{
    if (m_label == nullptr || text == nullptr)
    {
        return;
    }
    while (!m_lines.empty() && static_cast<int>(m_lines.size()) >= m_lineLimit)
    {
        m_lines.erase(m_lines.begin());
    }
    m_lines.emplace_back(text);
    m_overlayText.clear();
    for (size_t i = 0; i < m_lines.size(); ++i)
    {
        m_overlayText += i > 0 ? "\n" : "";
        m_overlayText += m_lines[i];
    }
    m_isLabelOutdated = true;
}

void DebugLogSink::writeLocked(const char* text)
{
    if (m_logFile == nullptr || text == nullptr)
    {
        return;
    }
    std::fputs(text, m_logFile);
    std::fputc('\n', m_logFile);
    // Flushed per line, so the file is complete if the process dies.
    std::fflush(m_logFile);
}

} // namespace engine2d
