#pragma once

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/base/SGObject.h"
#include "core/math/SGSize.h"
#include "core/node/SGNode.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "extension/sgb/animation/SGBAnimationManager.h"
#include "extension/sgb/binding/SGBMemberVariableAssigner.h"
#include "extension/sgb/binding/SGBSelectorResolver.h"
#include "extension/sgb/binding/SGNodeLoaderListener.h"
#include "extension/sgb/format/DocumentCursor.h"
#include "extension/sgb/format/sgb_format.h"
#include "extension/sgb/loaders/SGNodeLoaderLibrary.h"
#include "extension/sgb/values/SGData.h"

#include <set>
#include <string>
#include <vector>

namespace engine2d::extension
{

// Reads StageBuilder documents into node trees. For each node record the loader registered
// for its class makes the node and reads its properties; the document's timelines, animated
// nodes and base values go to the document's animation manager, which the root node keeps as
// its user object. Named nodes and callbacks bind natively (to the owner or the document root,
// through `SGBMemberVariableAssigner` and `SGBSelectorResolver`) or, in a script-controlled
// document, are collected by name for scripts. A sub-document named by a property is read by a
// child reader and put in its placeholder's place; a document that embeds itself, directly or
// through others, and nodes nested too deep fail the load. Every load starts empty (string
// table, collected names, animation manager), so a reader may be reused. Any document that
// fails to decode gives null with one log line. Main thread only.
class SGBReader : public SGObject
{
public:
    // Without a library no class can be read. The library is retained; the assigner, resolver
    // and listener are not and must outlive the loads. The animation manager starts with the
    // window size as its root container.
    explicit SGBReader(SGNodeLoaderLibrary* library = nullptr,
                       SGBMemberVariableAssigner* assigner = nullptr,
                       SGBSelectorResolver* resolver = nullptr,
                       SGNodeLoaderListener* listener = nullptr);

    // The process-wide scale of resolution-scaled positions, sizes and scales; 1 at first.
    static void setResolutionScale(float scale);
    static float getResolutionScale();

    // Prefixed to every sprite sheet, image, font file, animation file and sub-document name
    // the documents hold.
    void setSGBRootPath(const std::string& rootPath);
    const std::string& getSGBRootPath() const;

    // Reads the named document (".sgbi" appended unless the name ends with it), resolved and
    // read through the file utilities, with the director's window size (or `parentSize`) as the
    // root's container. The root node (autoreleased) or null: for an empty name or a missing
    // file without a message, for a document that fails to decode with one line. Unless the
    // document is script-controlled its auto-play sequence starts at once.
    SGNode* load(const std::string& fileName, SGObject* owner = nullptr);
    SGNode* load(const std::string& fileName, SGObject* owner, const SGSize& parentSize);

    // As load, for a document already in memory; null data gives null.
    SGNode* loadFromData(SGData* data, SGObject* owner, const SGSize& parentSize);

    // What the last load read.
    SGBAnimationManager* getAnimationManager() const;
    SGObject* getOwner() const;
    bool isScriptControlled() const;
    const std::vector<std::string>& getStringTable() const;
    // The next length-prefixed string of the loaded document, read from where the reading
    // stopped; empty before any load and past the end.
    std::string readUTF8();

    // Collected from a script-controlled document: the outlets and callbacks bound to the
    // owner (new autoreleased arrays of `SGString` for the names, the reader's own arrays for
    // the nodes and control events), and every document root with its animation manager.
    SGArray* getOwnerOutletNames() const;
    SGArray* getOwnerOutletNodes() const;
    SGArray* getOwnerCallbackNames() const;
    SGArray* getOwnerCallbackNodes() const;
    SGArray* getOwnerCallbackControlEvents() const;
    SGArray* getNodesWithAnimationManagers() const;
    SGArray* getAnimationManagersForNodes() const;

    // What the node loaders use while they read a record.
    sgb::DocumentCursor& getCursor();
    SGBSelectorResolver* getSelectorResolver() const;
    // True when the node being read has an animation track of that name.
    bool isAnimatedProperty(const std::string& name) const;
    // Gives the animation manager the property's value as stored in the document, when the
    // property is animated and its kind is the one the manager plays under that name (for a
    // sprite frame, only on a sprite); a property that does not fit is logged and skipped.
    void recordBaseValue(SGObject* value, SGNode* node, const std::string& name,
                         sgb::PropertyKind kind);
    // A frame of a sprite sheet (added to the sprite frame cache once per reader), or for an
    // empty sheet name the whole image named by the frame; null when the frame name is empty
    // or the image does not load.
    SGSpriteFrame* findSpriteFrame(const std::string& sheetName, const std::string& frameName);
    // The root of the named sub-document (autoreleased) read by a child reader, whose root
    // container is `placeholderParent`'s content size; null when the document is missing or
    // cannot be read (a document that fails to decode also fails this load).
    SGNode* readSubDocument(const std::string& storedName, SGNode* placeholderParent);
    // Script-controlled callbacks: bound to the owner, or (for the document root) kept by the
    // animation manager.
    void addOwnerCallback(const std::string& name, SGNode* node, int controlEvents);
    void addDocumentCallback(const std::string& name, SGNode* node, int controlEvents);

    // Path helpers: whether the text ends with the suffix; the part after the last "/" (or the
    // whole path); the part before the last "." (or the whole path).
    static bool hasSuffix(const std::string& text, const std::string& suffix);
    static std::string lastPathPart(const std::string& path);
    static std::string stripExtension(const std::string& path);

private:
    // A child reader for a sub-document: the parent's library, binders, listener, root path and
    // sprite sheets, with the open documents and node depth carried on; its load takes the
    // parent's owner.
    SGBReader(SGBReader* parent, const std::string& path);

    SGNode* loadDocument(SGData* data, const std::string& name, SGObject* owner,
                         const SGSize& parentSize);
    void startLoad(SGData* data, const std::string& name, SGObject* owner,
                   const SGSize& parentSize);
    bool hasFailed() const;
    // A document root and its animation manager, kept while the load runs.
    struct DocumentManager
    {
        Retained<SGNode> root;
        Retained<SGBAnimationManager> manager;
    };

    SGNode* readDocument(bool isTopLevel, std::vector<DocumentManager>& documentManagers);

    SGNode* readNode(SGNode* parent);
    void readTracks(SGNode* node);
    SGBKeyframe* readKeyframe(uint32_t kind);
    SGObject* readKeyframeValue(uint32_t kind);
    SGNode* placeEmbeddedNode(SGNode* node);
    void bindMember(SGNode* node, uint32_t assignmentType, const std::string& name);
    void offerCustomProperties(SGNode* node, SGNodeLoader* loader);
    bool fitsAnimatedProperty(SGNode* node, const std::string& name, uint32_t kind) const;
    void publishAnimationManagers(const std::vector<DocumentManager>& documentManagers);
    void carryScriptCollections(SGBReader& child);

    Retained<SGNodeLoaderLibrary> m_library;
    SGBMemberVariableAssigner* m_assigner = nullptr;
    SGBSelectorResolver* m_resolver = nullptr;
    SGNodeLoaderListener* m_listener = nullptr;
    std::string m_rootPath;
    std::set<std::string> m_loadedSpriteSheets;

    // Resolved paths of the documents being read, outermost first, this one last.
    std::vector<std::string> m_openDocuments;
    // How deep the node being read sits, counting the documents that embed this one.
    int m_nodeDepth = 0;

    Retained<SGData> m_data;
    sgb::DocumentCursor m_cursor;
    // A sub-document failed to decode; it logged the line, so this load fails quietly.
    bool m_hasFailedSubDocument = false;
    bool m_isScriptControlled = false;
    Retained<SGObject> m_owner;
    Retained<SGBAnimationManager> m_animationManager;
    // Every document of this load in the order they finished; the top-level reader's list.
    std::vector<DocumentManager>* m_documentManagers = nullptr;
    // The names animated on the node being read.
    std::set<std::string> m_animatedPropertyNames;

    std::vector<std::string> m_ownerOutletNames;
    Retained<SGArray> m_ownerOutletNodes;
    std::vector<std::string> m_ownerCallbackNames;
    Retained<SGArray> m_ownerCallbackNodes;
    Retained<SGArray> m_ownerCallbackControlEvents;
    Retained<SGArray> m_nodesWithAnimationManagers;
    Retained<SGArray> m_animationManagersForNodes;
};

} // namespace engine2d::extension
