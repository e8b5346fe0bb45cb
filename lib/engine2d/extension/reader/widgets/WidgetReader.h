#pragma once

#include "core/base/SGObject.h"
#include "core/base/sg_color.h"
#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"
#include "extension/ui/base/ui_types.h"
#include "extension/reader/widgets/WidgetReaderProtocol.h"
#include "extension/reader/widgets/widget_property_rows.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace engine2d::extension
{

// The one instance of a reader class, made on first use and kept for the run.
template <typename Reader> Reader* sharedReader()
{
    // Readers have protected constructors; a class derived from one may call it.
    struct Instance : Reader
    {
    };
    static Reader* const reader = new Instance();
    return reader;
}

// Reads the properties every widget shares (size, position, name, tags, layout parameter,
// colour group) and is the reader of plain widgets. The class-specific readers derive from it:
// their JSON pass is the common properties, their own keys, then the colour group; their CSB
// pass captures the widget's state, visits the options once (common and own keys), then
// commits the pending size, position, colour and anchor point in a fixed order. Main thread
// only; a CSB pass is not reentrant.
class WidgetReader : public SGObject, public WidgetReaderProtocol
{
public:
    static WidgetReader* instance()
    {
        return sharedReader<WidgetReader>();
    }

    // The common properties only; the colour group is the caller's to add.
    void applyJsonOptions(engine2d::ui::Widget* widget, const rapidjson::Value& options) override;
    virtual void applyJsonColorOptions(engine2d::ui::Widget* widget,
                                       const rapidjson::Value& options);
    // The common properties, each applied as its key is met.
    void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                            const CSBNode& options) override;

    // The parts of the common properties' table, in the order a JSON pass applies them, with
    // code between them: sizing (size and position types, before the size), state (tags,
    // touch, scale, rotation, visibility, z-order), opacity (before the colour) and flips
    // (after the anchor point).
    enum class CommonRows
    {
        kSizing,
        kState,
        kOpacity,
        kFlips,
    };
    // The part's rows walked over JSON options with the dialect's defaults.
    static void applyJsonCommonRows(engine2d::ui::Widget& widget, const rapidjson::Value& options,
                                    CommonRows part, JsonDialect dialect);

    // Value texts as the CSB form stores them: atoi, "1" alone is true, atof.
    static int textToInt(const char* text);
    static bool textToBool(const char* text);
    static float textToFloat(const char* text);

    // A CSB key whose value a pass keeps for a later step, and where the pass keeps it.
    template <typename Value> struct KeptKey
    {
        const char* key;
        Value* target;
    };
    // Stores the value text into the target of key, read as the target's type (a byte keeps
    // the low eight bits of a whole number). False when no target has that key.
    template <typename Value, size_t Count>
    static bool keepBinaryValue(const char* key, const char* value,
                                const KeptKey<Value> (&keys)[Count])
    {
        for (const KeptKey<Value>& kept : keys)
        {
            if (std::strcmp(key, kept.key) == 0)
            {
                readBinaryValue(value, *kept.target);
                return true;
            }
        }
        return false;
    }

    // The file name of a CSB resource object (path in its first child) of the given resource
    // type: the UI file's folder followed by the path for type 0, the path for type 1; empty
    // for other types, for paths of two characters or fewer and for objects without a path.
    static std::string resolveBinaryFilePath(const CSBLoader& loader, const CSBNode& resource,
                                             int resourceType);
    // The resource type of a CSB resource object (its third child); -1, which names no
    // resource, for an object with fewer than three members.
    static int binaryResourceType(const CSBLoader& loader, const CSBNode& resource);

    // The image named by the JSON resource object options[key] ("resourceType", "path"): the
    // UI file's folder followed by the path for type 0, the path for type 1. False, leaving
    // the outputs alone, when there is no name to load (no path, an empty one, another type).
    static bool readJsonResource(const rapidjson::Value& options, const char* key,
                                 std::string& name, engine2d::ui::TextureResType& type);
    // The same for a CSB resource object.
    static bool readBinaryResource(const CSBLoader& loader, const CSBNode& resource,
                                   std::string& name, engine2d::ui::TextureResType& type);

    // The file named by the JSON resource object options[key] when it lies beside the UI file
    // (resource type 0): the UI file's folder followed by the path, a missing path read as
    // empty. False, leaving file alone, for another type.
    static bool readJsonLocalFile(const rapidjson::Value& options, const char* key,
                                  std::string& file);

    // The size (options[widthKey], options[heightKey]) when both members are there; false,
    // leaving size alone, otherwise.
    static bool readJsonSize(const rapidjson::Value& options, const char* widthKey,
                             const char* heightKey, SGSize& size);

    // The cap insets of a Scale9 image from the JSON members "capInsetsX", "capInsetsY" (default
    // 0), "capInsetsWidth" and "capInsetsHeight" (default sizeDefault).
    static SGRect readJsonCapInsets(const rapidjson::Value& options, float sizeDefault);
    // Stores a CSB cap-inset key ("capInsetsX" and the others) into insets. False for other
    // keys.
    static bool readBinaryCapInset(const char* key, const char* value, SGRect& insets);

protected:
    WidgetReader() = default;

    // Starts a class-specific CSB pass: takes the widget's size, size and position
    // percentages, position, opacity and anchor point, and turns it white. Options without a
    // key for one of these leave the widget's own value; nothing carries over from the widget
    // read before.
    void captureWidgetState(engine2d::ui::Widget* widget);
    // Applies one common key of a class-specific CSB pass, at once or into the pending state.
    // False when the key is not a common one.
    bool applyPendingBinaryKey(engine2d::ui::Widget* widget, const CSBLoader& loader,
                               const CSBNode& child);
    // Ends a class-specific CSB pass: percentages, size, opacity, colour, anchor point and
    // last the position.
    void commitWidgetState(engine2d::ui::Widget* widget);

    // The JSON pass of a class-specific reader: the common properties, own(widget) on a widget
    // of the class, then the colour group.
    template <typename WidgetType, typename Own>
    void applyJsonKind(engine2d::ui::Widget* widget, const rapidjson::Value& options, Own&& own)
    {
        WidgetReader::applyJsonOptions(widget, options);
        if (auto* typed = dynamic_cast<WidgetType*>(widget))
        {
            own(*typed);
        }
        applyJsonColorOptions(widget, options);
    }

    // Whether a class-specific CSB pass runs the plain widget pass on every widget first, or
    // only on a widget of another class. Readers differ here; the files depend on each one's.
    enum class PlainPass
    {
        kAlways,
        kOtherClassOnly,
    };
    // The CSB pass of a class-specific reader: on a widget of the class, walk(widget) between
    // the capture and the commit of the common state, then finish(widget).
    template <typename WidgetType, typename Walk, typename Finish>
    void applyBinaryKind(engine2d::ui::Widget* widget, const CSBLoader& loader,
                         const CSBNode& options, PlainPass plain, Walk&& walk, Finish&& finish)
    {
        auto* typed = dynamic_cast<WidgetType*>(widget);
        if (plain == PlainPass::kAlways || typed == nullptr)
        {
            WidgetReader::applyBinaryOptions(widget, loader, options);
        }
        if (typed == nullptr)
        {
            return;
        }
        captureWidgetState(typed);
        walk(*typed);
        commitWidgetState(typed);
        finish(*typed);
    }
    // The same with nothing after the commit.
    template <typename WidgetType, typename Walk>
    void applyBinaryKind(engine2d::ui::Widget* widget, const CSBLoader& loader,
                         const CSBNode& options, PlainPass plain, Walk&& walk)
    {
        applyBinaryKind<WidgetType>(widget, loader, options, plain, walk, [](WidgetType&) {});
    }

    // The same for a class whose every own CSB key is a row.
    template <typename WidgetType, size_t Count>
    void applyBinaryKindRows(engine2d::ui::Widget* widget, const CSBLoader& loader,
                             const CSBNode& options, PlainPass plain,
                             const PropertyRow<WidgetType> (&rows)[Count])
    {
        applyBinaryKind<WidgetType>(widget, loader, options, plain,
                                    [&](WidgetType& typed)
                                    { walkBinaryOptions(typed, loader, options, rows); });
    }

    // The loop of a class-specific CSB pass: each member goes to the common keys, and
    // otherwise to rest(key, value, member), in the file's order.
    template <typename Rest>
    void walkBinaryMembers(engine2d::ui::Widget& widget, const CSBLoader& loader,
                           const CSBNode& options, Rest&& rest)
    {
        for (const CSBNode& member : CSBChildren(loader, options))
        {
            if (!applyPendingBinaryKey(&widget, loader, member))
            {
                rest(member.getName(loader), member.getValue(loader), member);
            }
        }
    }
    // The same with the kind's rows between the common keys and rest.
    template <typename WidgetType, size_t Count, typename Rest>
    void walkBinaryOptions(WidgetType& widget, const CSBLoader& loader, const CSBNode& options,
                           const PropertyRow<WidgetType> (&rows)[Count], Rest&& rest)
    {
        walkBinaryMembers(widget, loader, options,
                          [&](const char* key, const char* value, const CSBNode& member)
                          {
                              if (!applyBinaryRow(widget, loader, member, rows))
                              {
                                  rest(key, value, member);
                              }
                          });
    }
    // The same for a kind whose every own key is a row.
    template <typename WidgetType, size_t Count>
    void walkBinaryOptions(WidgetType& widget, const CSBLoader& loader, const CSBNode& options,
                           const PropertyRow<WidgetType> (&rows)[Count])
    {
        walkBinaryOptions(widget, loader, options, rows,
                          [](const char*, const char*, const CSBNode&) {});
    }

    const sgColor3B& pendingColor() const;
    uint8_t pendingOpacity() const;

    // The keys that act on the widget at once in both CSB passes (flags, tags, name, scale,
    // rotation, visibility, z-order, layout parameter). False for other keys.
    static bool applyImmediateBinaryKey(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                        const char* key, const CSBNode& child);

private:
    static void readBinaryValue(const char* text, float& value);
    static void readBinaryValue(const char* text, int& value);
    static void readBinaryValue(const char* text, uint8_t& value);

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
