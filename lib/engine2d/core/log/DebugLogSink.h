#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine2d
{

// Where every log line goes after the standard output: optionally the file "qdebug.log" in
// the writable folder, and optionally an on-screen overlay showing the most recent lines.
// Both start off. Lines may come from any thread; the overlay is drawn on the main thread.
class DebugLogSink
{
public:
    // The label the overlay draws its text with. The label layer provides it through the
    // factory; destroying it takes it off the screen.
    class OverlayLabel
    {
    public:
        virtual ~OverlayLabel() = default;
        // Main thread: the label's texture is rebuilt here.
        virtual void setString(const std::string& text) = 0;
        virtual void visit() = 0;
    };
    // Makes the overlay label, on the main thread: an empty system-font label of size 12, half
    // the visible width wide and the visible height high, text aligned top left, anchored at
    // its top centre 10 points below the top edge of the screen. Null when it cannot be made.
    using OverlayLabelFactory = std::function<std::unique_ptr<OverlayLabel>()>;

    // Most lines the overlay keeps.
    static constexpr int kDefaultLineLimit = 20;

    // The sink, created on first use. It stays until the process ends, so lines logged while
    // the process shuts down still have somewhere to go.
    static DebugLogSink* getInstance();

    // appendToOverlay, then writeLine.
    void log(const char* text);
    // Keeps the line for the overlay (dropping the oldest beyond the limit) when the overlay
    // label exists; the label shows it from the next visitOverlay.
    void appendToOverlay(const char* text);
    // Writes the line and a newline to the log file when it is open, and flushes.
    void writeLine(const char* text);

    // On: opens the log file unless open. Off: closes it.
    void setWriteToFile(bool isOn);
    // Opens (truncating) the log file path unless a file is open; a failure, or no path yet,
    // leaves file logging off.
    void openLogFile();
    // The file openLogFile opens: "qdebug.log" in the writable folder, which the file
    // utilities set whenever they learn that folder. An open file stays open.
    void setLogFilePath(const std::string& path);
    bool isWritingToFile() const;

    // Main thread. Nothing when already in that state; else creates or removes the overlay.
    void setPrintToLabel(bool isOn);
    bool isPrintingToLabel() const;
    // Main thread. Makes the label through the factory unless it exists.
    void createOverlay();
    // Main thread. Destroys the label; the kept lines stay.
    void removeOverlay();
    // Main thread, once per frame after the scene: updates the label's text when lines came
    // in since the last visit, then draws it.
    void visitOverlay();

    void setOverlayLabelFactory(OverlayLabelFactory factory);
    // The kept lines joined with "\n".
    std::string getOverlayText() const;

    // Back to the state after creation: file closed, overlay off and removed, no lines, no
    // label factory. The log file path stays, since it belongs to the file utilities. For test
    // fixtures.
    void reset();

private:
    DebugLogSink() = default;

    void appendLocked(const char* text);
    void writeLocked(const char* text);

    mutable std::mutex m_mutex;
    FILE* m_logFile = nullptr;
    std::string m_logFilePath;
    bool m_isOverlayShown = false;
    int m_lineLimit = kDefaultLineLimit;
    std::string m_overlayText;
    std::vector<std::string> m_lines;
    // Set and cleared on the main thread under the lock; other threads only test it.
    std::unique_ptr<OverlayLabel> m_label;
    bool m_isLabelOutdated = false;
    OverlayLabelFactory m_labelFactory;
};

} // namespace engine2d
