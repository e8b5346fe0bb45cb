#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace uiwriter
{

// One member of a widget's options or of a UI action's key frame: a number, a flag, a text,
// or a resource object (its path, an empty sheet name and its resource type, in the order
// the binary form reads them by position).
struct Field
{
    enum class Kind
    {
        kInteger,
        kNumber,
        kFlag,
        kText,
        kResource,
    };

    std::string key;
    Kind kind = Kind::kNumber;
    double number = 0.0;
    bool flag = false;
    std::string text;
};

Field integer(const std::string& key, int value);
Field number(const std::string& key, double value);
Field flag(const std::string& key, bool value);
Field text(const std::string& key, const std::string& value);
// resourceType 0: a file beside the UI file; 1: a sprite-frame name.
Field resource(const std::string& key, const std::string& path, int resourceType = 0);

struct WidgetLayout
{
    std::string className = "Widget";
    std::vector<Field> options;
    std::vector<WidgetLayout> children;
};

struct ActionFrameLayout
{
    int frameId = 0;
    // "positionx", "positiony", "scalex", "scaley", "rotation", "opacity", "colorr", ...
    std::vector<Field> values;
};

struct ActionNodeLayout
{
    int actionTag = 0;
    std::vector<ActionFrameLayout> frames;
};

struct ActionLayout
{
    std::string name;
    bool loop = false;
    double unitTime = 0.1;
    std::vector<ActionNodeLayout> nodes;
};

// A UI document: the version ("" leaves it out), the design size, the sprite sheets, the widget
// tree and the UI actions. Members are written in this order, except that designSizeLast puts
// the design size after the widget tree (the binary form's readers see it too late then).
struct UiDocumentLayout
{
    std::string version = "1.0.0.0";
    double designWidth = 0.0;
    double designHeight = 0.0;
    bool designSizeLast = false;
    std::vector<std::string> textures;
    WidgetLayout widgetTree;
    std::vector<ActionLayout> actions;
};

std::string writeUiJson(const UiDocumentLayout& layout);
// The same tree as a CSB file; no bytes for a tree the format cannot hold (a node of more than
// 255 children).
std::vector<uint8_t> writeUiCsb(const UiDocumentLayout& layout, bool compress = false);

// A widget of the current format's common keys: name, tags, position, size; the action tag is
// also the tag.
WidgetLayout widget(const std::string& className, const std::string& name, int actionTag,
                    double x, double y, double width, double height);
// A layout of one background colour (colour type 1, opacity 255).
WidgetLayout colourPanel(const std::string& name, int actionTag, double x, double y,
                         double width, double height, int red, int green, int blue);

// The sample's card dialog: a dark panel of 360 x 160 with a title, a text and a button, and
// an "open" action that slides the panel in from below while it fades in.
UiDocumentLayout makeCardDialogLayout();
// A root layout holding rows of image views, labels and buttons: widgetCount widgets in all
// (the root among them), in rows of at most 200.
UiDocumentLayout makeWideTreeLayout(int widgetCount);
// The same document as a legacy file (no version), with the legacy keys.
UiDocumentLayout makeLegacyLayout();

} // namespace uiwriter
