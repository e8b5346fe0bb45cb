#pragma once

#include "core/base/SGObject.h"
#include "core/base/sg_color.h"
#include "core/math/SGPoint.h"
#include "extension/ui_reader/WidgetReaderProtocol.h"

#include <cstdint>
#include <string>

namespace engine2d::extension
{

// Reads the properties every widget shares (size, position, name, tags, layout parameter,
// colour group) and is the reader of plain widgets. The class-specific readers derive from it:
// their JSON pass is the common properties, their own keys, then the colour group; their CSB
// pass captures the widget's state, visits the options once (common and own keys), then
// commits the pending size, position, colour and anchor point in a fixed order. One instance
// per class, made on first use and kept for the run. Main thread only; a CSB pass is not
// reentrant.
class WidgetReader : public SGObject, public WidgetReaderProtocol
{
public:
    static WidgetReader* instance();
    // The object-factory create function for "WidgetReader": the same single instance.
    static SGObject* createInstance();

    // The common properties only; the colour group is the caller's to add.
    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    virtual void applyJsonColorOptions(engine2d::ui::Widget* widget,
                                       const rapidjson::Value& options);
    // The common properties, each applied as its key is met.
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

    // Value texts as the CSB form stores them: atoi, "1" alone is true, atof.
    static int textToInt(const char* text);
    static bool textToBool(const char* text);
    static float textToFloat(const char* text);

    // The file name of a CSB resource object (path in its first child) of the given resource
    // type: the UI file's folder followed by the path for type 0, the path for type 1; empty
    // for other types, for paths of two characters or fewer and for objects without a path.
    static std::string resolveBinaryFilePath(const CSBLoader& loader, const CSBNode& resource,
                                             int resourceType);
    // The resource type of a CSB resource object (its third child); -1, which names no
    // resource, for an object with fewer than three members.
    static int binaryResourceType(const CSBLoader& loader, const CSBNode& resource);

protected:
    WidgetReader() = default;

    // Starts a class-specific CSB pass: takes the widget's position, opacity and anchor point,
    // turns it white, and clears the pending sizes and percentages (they never carry over from
    // the widget read before).
    void captureWidgetState(engine2d::ui::Widget* widget);
    // Applies one common key of a class-specific CSB pass, at once or into the pending state.
    // False when the key is not a common one.
    bool applyPendingBinaryKey(engine2d::ui::Widget* widget, const CSBLoader& loader,
                               const CSBNode& child);
    // Ends a class-specific CSB pass: percentages, size, opacity, colour, anchor point and
    // last the position.
    void commitWidgetState(engine2d::ui::Widget* widget);

    const sgColor3B& pendingColor() const;
    uint8_t pendingOpacity() const;

private:
    SGPoint m_sizePercent;
    SGPoint m_positionPercent;
    float m_width = 0.0f;
    float m_height = 0.0f;
    sgColor3B m_color = {255, 255, 255};
    uint8_t m_opacity = 0;
    SGPoint m_position;
    bool m_adaptScreen = false;
    SGPoint m_anchorPoint;
};

} // namespace engine2d::extension
