/*
 * Turns a binary document into a node tree. A load resets the per-load state, reads the header,
 * string table and sequences in that order, then reads node records by recursion, each record
 * holding a node's tracks, properties and children. Property decoders call back into the reader
 * for its cursor, owner, animation manager and sprite frames. An embedded document is read by a
 * child reader that adds to the same list of roots and managers, and only after the whole tree
 * succeeds does the top-level reader publish those managers on their roots.
 */
#include "extension/sgb/reader/SGBReader.h"

#include "core/director/SGDirector.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/file_utils/file_read_failure.h"
#include "core/log/SGLog.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTextureCache.h"
#include "extension/sgb/format/sgb_format.h"
#include "extension/sgb/reader/document_sections.h"
#include "extension/sgb/values/SGBFile.h"

#include <algorithm>
#include <utility>

namespace engine2d::extension
{

namespace
{

constexpr const char* kDocumentSuffix = ".sgbi";

// The fewest bytes a child node record takes (one per compact integer and string reference),
// so counts are checked against the bytes left before any loop runs.
constexpr size_t kMinNodeBytes = 6;

// Node records nest by recursion; deeper trees (counting the documents that embed this one)
// are refused before they can exhaust the stack.
constexpr int kMaxNodeDepth = 256;

// Shared by all readers. The decoders read it for each record while a manager gets it once in
// startLoad, so it should not change during a load.
float g_resolutionScale = 1.0f;

// The whole file; empty data, with the cause logged, when it cannot be read.
Retained<SGData> readWholeFile(const std::string& path)
{
    ByteBuffer bytes = SGFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb");
    if (bytes.empty())
    {
        SGLogUnreadFile(sgb::kStageBuilderReaderName, path);
    }
    // Data is returned even for an unreadable file; it is then empty, so the failure shows up when
    // the header is read.
    return Retained<SGData>::adopt(new SGData(std::move(bytes)));
}

// Clears the user object of the node and of its whole subtree. It must run before
// publishAnimationManagers, which stores the managers in the same field.
void resetUserObjects(SGNode* node)
{
    node->setUserObject(nullptr);
    if (SGArray* children = node->getChildren())
    {
        for (SGObject* child : *children)
        {
            resetUserObjects(static_cast<SGNode*>(child));
        }
    }
}

} // namespace

SGBReader::SGBReader(SGNodeLoaderLibrary* library, SGBMemberVariableAssigner* assigner,
                     SGBSelectorResolver* resolver, SGNodeLoaderListener* listener)
    : m_library(library), m_assigner(assigner), m_resolver(resolver), m_listener(listener)
{
    // Before any load the manager places the root in the window, as a load without a parent
    // size does. Asking does not make a director: without one there is no window yet.
    SGDirector* director = SGDirector::currentDirector();
    const SGSize windowSize = director != nullptr ? director->getWinSize() : SGSize();
    startLoad(nullptr, std::string(), nullptr, windowSize);
}

// Makes the reader of an embedded document. It takes over the parent's helpers, root path and
// loaded sheets, and counts its root one level deeper than the placeholder, so the depth limit
// spans all nested documents.
SGBReader::SGBReader(SGBReader* parent, const std::string& path)
    : m_library(parent->m_library), m_assigner(parent->m_assigner), m_resolver(parent->m_resolver),
      m_listener(parent->m_listener), m_rootPath(parent->m_rootPath),
      m_loadedSpriteSheets(parent->m_loadedSpriteSheets), m_openDocuments(parent->m_openDocuments),
      m_nodeDepth(parent->m_nodeDepth + 1)
{
    // The list holds the chain of documents being read, outermost first. If A embeds B, B's reader
    // holds A and B, so a reference from B back to A is recognised.
    m_openDocuments.push_back(path);
}

void SGBReader::setResolutionScale(float scale)
{
    g_resolutionScale = scale;
}

float SGBReader::getResolutionScale()
{
    return g_resolutionScale;
}

void SGBReader::setSGBRootPath(const std::string& rootPath)
{
    // The path is put in front of stored names with no separator added, so a folder needs its
    // trailing slash.
    m_rootPath = rootPath;
}

const std::string& SGBReader::getSGBRootPath() const
{
    return m_rootPath;
}

SGNode* SGBReader::load(const std::string& fileName, SGObject* owner)
{
    return load(fileName, owner, SGDirector::sharedDirector()->getWinSize());
}

SGNode* SGBReader::load(const std::string& fileName, SGObject* owner, const SGSize& parentSize)
{
    if (fileName.empty())
    {
        return nullptr;
    }
    // The suffix is optional: "menu" and "menu.sgbi" name the same document. The root path is not
    // added here; it applies to the names stored inside documents.
    const std::string name =
        hasSuffix(fileName, kDocumentSuffix) ? fileName : fileName + kDocumentSuffix;
    const std::string path = SGFileUtils::sharedFileUtils()->fullPathForFilename(name);
    m_openDocuments = {path};
    m_nodeDepth = 0;
    // The temporary that holds the data lives until this call returns.
    return loadDocument(readWholeFile(path).get(), path, owner, parentSize);
}

SGNode* SGBReader::loadFromData(SGData* data, SGObject* owner, const SGSize& parentSize)
{
    if (data == nullptr)
    {
        return nullptr;
    }
    // Data has no path, so the chain starts empty and its own document cannot be matched in it.
    m_openDocuments.clear();
    m_nodeDepth = 0;
    return loadDocument(data, "data", owner, parentSize);
}

SGNode* SGBReader::loadDocument(SGData* data, const std::string& name, SGObject* owner,
                                const SGSize& parentSize)
{
    startLoad(data, name, owner, parentSize);
    std::vector<DocumentManager> documentManagers;
    // Fills the list with one entry per document read, this one and the embedded ones, and holds
    // their roots until the managers are published.
    SGNode* root = readDocument(true, documentManagers);
    // The list is local to this function, so the pointer to it must not outlive the call. Null
    // also makes readSubDocument refuse to work outside a load.
    m_documentManagers = nullptr;
    if (root == nullptr)
    {
        return nullptr;
    }
    const int autoPlaySequenceId = m_animationManager->getAutoPlaySequenceId();
    // An id of -1 means no sequence starts by itself. A script-controlled document is not started
    // here either.
    if (autoPlaySequenceId != -1 && !m_isScriptControlled)
    {
        m_animationManager->runAnimationsForSequenceIdTweenDuration(autoPlaySequenceId, 0.0f);
    }
    publishAnimationManagers(documentManagers);
    return root;
}

// Resets what belongs to a single load and prepares the cursor, but reads nothing. The root path,
// loaded sheets, open documents and node depth are left alone; the callers manage those.
void SGBReader::startLoad(SGData* data, const std::string& name, SGObject* owner,
                          const SGSize& parentSize)
{
    // The cursor reads straight from these bytes, so the reader holds the data for as long as the
    // cursor may use it.
    m_data.reset(data);
    m_cursor.reset(data != nullptr ? data->getBytes() : nullptr,
                   data != nullptr ? data->getLength() : 0, name);
    m_hasFailedSubDocument = false;
    m_isScriptControlled = false;
    m_owner.reset(owner);
    // Each load gets a new manager, so the one published on an earlier document's root is not
    // changed by a later load.
    m_animationManager.reset(SGBAnimationManager::create());
    m_animationManager->setRootContainerSize(parentSize);
    m_animationManager->setOwner(owner);
    m_animationManager->setResolutionScale(g_resolutionScale);
    m_documentManagers = nullptr;
    m_animatedPropertyNames.clear();
    m_ownerOutletNames.clear();
    m_ownerOutletNodes.reset(SGArray::create());
    m_ownerCallbackNames.clear();
    m_ownerCallbackNodes.reset(SGArray::create());
    m_ownerCallbackControlEvents.reset(SGArray::create());
    m_nodesWithAnimationManagers.reset(SGArray::create());
    m_animationManagersForNodes.reset(SGArray::create());
}

// Two sources are combined: this reader's own cursor, and an embedded document that failed in its
// own reader. The second leaves this cursor's state as it was, so the cause is not reported twice.
bool SGBReader::hasFailed() const
{
    return m_cursor.hasFailed() || m_hasFailedSubDocument;
}

SGNode* SGBReader::readDocument(bool isTopLevel, std::vector<DocumentManager>& documentManagers)
{
    // A header that is not accepted gives null, which on its own does not count as a failure;
    // callers tell the two apart with hasFailed.
    if (!sgb::readHeader(m_cursor, m_isScriptControlled))
    {
        return nullptr;
    }
    m_animationManager->setScriptControlled(m_isScriptControlled);
    m_cursor.readStringTable();
    int autoPlaySequenceId = -1;
    sgb::readSequences(m_cursor, m_isScriptControlled, *m_animationManager->getSequences(),
                       *m_animationManager->getKeyframeCallbacks(), autoPlaySequenceId);
    m_animationManager->setAutoPlaySequenceId(autoPlaySequenceId);
    // Set before the first node, since a property of any node may lead to readSubDocument, which
    // needs the list.
    m_documentManagers = &documentManagers;
    SGNode* root = readNode(nullptr);
    if (hasFailed() || root == nullptr)
    {
        return nullptr;
    }
    // Added after the tree is complete, so embedded documents come before the one that embeds
    // them. The entry also retains the root.
    documentManagers.push_back({Retained<SGNode>(root), m_animationManager});
    if (isTopLevel)
    {
        // Drops the property lists document roots declared for their embedding documents.
        resetUserObjects(root);
    }
    return root;
}

// Reads one node record and, by recursion, its children. The fields must be consumed in this exact
// order: class name, controller name if script-controlled, assignment, tracks, properties, child
// count, children. The result may be an embedded document's root instead of the node the loader
// made.
SGNode* SGBReader::readNode(SGNode* parent)
{
    const std::string className = m_cursor.readStringRef();
    const std::string controllerName = m_isScriptControlled ? m_cursor.readStringRef() : "";
    const uint32_t assignmentType = m_cursor.readCompactUnsigned();
    const std::string assignmentName = assignmentType != 0 ? m_cursor.readStringRef() : "";
    if (hasFailed())
    {
        return nullptr;
    }
    // The top-level root has depth 0, so 256 nested levels, 0 to 255, are accepted and the next
    // one fails the load.
    if (m_nodeDepth >= kMaxNodeDepth)
    {
        m_cursor.fail("node records nested deeper than " + std::to_string(kMaxNodeDepth));
        return nullptr;
    }
    SGNodeLoader* loader = m_library ? m_library->getLoader(className) : nullptr;
    SGNode* node = loader != nullptr ? loader->loadNode(parent, this) : nullptr;
    if (node == nullptr)
    {
        m_cursor.fail("no corresponding node loader for " + className);
        return nullptr;
    }
    // The first node becomes the document root before its properties are read, because callbacks
    // in those properties may already target the root.
    if (m_animationManager->getRootNode() == nullptr)
    {
        m_animationManager->setRootNode(node);
        if (m_isScriptControlled)
        {
            m_animationManager->setDocumentControllerName(controllerName);
        }
    }
    // The animated names belong to one node. They are cleared here and again before the children,
    // so no name carries over to another node's properties.
    m_animatedPropertyNames.clear();
    readTracks(node);
    loader->readProperties(node, parent, this);
    // A failed sub-document leaves this cursor mid-record: reading on would log a second line.
    if (hasFailed())
    {
        return nullptr;
    }
    // The swap comes before member binding, custom properties and children, so all three go to the
    // node that ends up in the tree and not to the placeholder.
    SGNode* placed = placeEmbeddedNode(node);
    if (assignmentType != 0)
    {
        bindMember(placed, assignmentType, assignmentName);
    }
    offerCustomProperties(placed, loader);
    m_animatedPropertyNames.clear();

    const uint32_t childCount = m_cursor.readCount("child node", kMinNodeBytes);
    ++m_nodeDepth;
    for (uint32_t i = 0; i < childCount && !hasFailed(); ++i)
    {
        // A null child means the load has failed, and the loop condition then ends the loop.
        if (SGNode* child = readNode(placed))
        {
            placed->addChild(child);
        }
    }
    --m_nodeDepth;
    if (hasFailed())
    {
        return nullptr;
    }
    // A document put in its placeholder's place was announced by its own reader.
    if (placed == node)
    {
        // A node that listens for itself takes the call, and the reader's listener hears only of
        // the others. Children are attached by now.
        if (auto* listener = dynamic_cast<SGNodeLoaderListener*>(node))
        {
            listener->nodeLoaded(node, loader);
        }
        else if (m_listener != nullptr)
        {
            m_listener->nodeLoaded(node, loader);
        }
    }
    return placed;
}

// Swaps a placeholder for the root of the document it embeds. The placeholder's position,
// rotation, scale and tag override those of the embedded root, its animations move over, and the
// manager's root follows if the placeholder was this document's root.
SGNode* SGBReader::placeEmbeddedNode(SGNode* node)
{
    auto* placeholder = dynamic_cast<SGBFile*>(node);
    SGNode* embedded = placeholder != nullptr ? placeholder->getEmbeddedNode() : nullptr;
    // A placeholder whose document could not be read stays as a plain node.
    if (embedded == nullptr)
    {
        return node;
    }
    embedded->setPosition(placeholder->getPosition());
    embedded->setRotation(placeholder->getRotation());
    embedded->setScaleX(placeholder->getScaleX());
    embedded->setScaleY(placeholder->getScaleY());
    embedded->setTag(placeholder->getTag());
    embedded->setVisible(true);
    m_animationManager->moveAnimationsFromNode(placeholder, embedded);
    if (m_animationManager->getRootNode() == placeholder)
    {
        m_animationManager->setRootNode(embedded);
    }
    // The document list holds the embedded root while the placeholder lets it go.
    placeholder->setEmbeddedNode(nullptr);
    return embedded;
}

// With a sheet name, the sheet is loaded and the frame looked up by name in the shared cache.
// Without one, the frame name is an image file and the frame covers the whole texture. Null means
// an empty name or nothing found.
SGSpriteFrame* SGBReader::findSpriteFrame(const std::string& sheetName,
                                          const std::string& frameName)
{
    if (frameName.empty())
    {
        return nullptr;
    }
    if (!sheetName.empty())
    {
        const std::string sheetPath = m_rootPath + sheetName;
        SGSpriteFrameCache* cache = SGSpriteFrameCache::sharedSpriteFrameCache();
        // The insert reports true only the first time, so this reader asks for each sheet path
        // once, whatever that load gave.
        if (m_loadedSpriteSheets.insert(sheetPath).second)
        {
            cache->addSpriteFramesWithFile(sheetPath.c_str());
        }
        return cache->spriteFrameByName(frameName.c_str());
    }
    const std::string imagePath = m_rootPath + frameName;
    SGTexture2D* texture = SGTextureCache::sharedTextureCache()->addImage(imagePath.c_str());
    if (texture == nullptr)
    {
        return nullptr;
    }
    const SGSize size = texture->getContentSize();
    return SGSpriteFrame::createWithTexture(texture, SGRect(0.0f, 0.0f, size.width, size.height));
}

// Reads an embedded document with a child reader that shares this load's owner and list. The
// container size for its root is that of the placeholder's parent, as the root will take the
// placeholder's place.
SGNode* SGBReader::readSubDocument(const std::string& storedName, SGNode* placeholderParent)
{
    // Sub-documents are read only while a document is.
    if (m_documentManagers == nullptr)
    {
        return nullptr;
    }
    const std::string path = SGFileUtils::sharedFileUtils()->fullPathForFilename(
        stripExtension(m_rootPath + storedName) + kDocumentSuffix);
    // Only the open chain is searched, so the same document may be embedded several times side by
    // side; a cycle alone is refused.
    if (std::find(m_openDocuments.begin(), m_openDocuments.end(), path) != m_openDocuments.end())
    {
        m_cursor.fail("sub-document " + path + " embeds itself");
        return nullptr;
    }
    Retained<SGBReader> child = Retained<SGBReader>::adopt(new SGBReader(this, path));
    Retained<SGData> data = readWholeFile(path);
    child->startLoad(data.get(), path, m_owner.get(),
                     m_animationManager->getContainerSize(placeholderParent));
    // Passing false keeps the property lists on the embedded root, which this document may still
    // need; the top-level read clears them at the end.
    SGNode* root = child->readDocument(false, *m_documentManagers);
    // A missing file or another format gives no node, as for a top-level load; a document that
    // fails to decode fails this one too.
    if (child->hasFailed())
    {
        m_hasFailedSubDocument = true;
        return nullptr;
    }
    if (root == nullptr)
    {
        return nullptr;
    }
    SGBAnimationManager* childManager = child->getAnimationManager();
    if (childManager->getAutoPlaySequenceId() != -1)
    {
        childManager->runAnimationsForSequenceIdTweenDuration(childManager->getAutoPlaySequenceId(),
                                                              0.0f);
    }
    // The child has the same owner as this reader, so this applies when neither has one. The child
    // reader goes away on return, and what it collected must be carried over before that.
    if (m_isScriptControlled && child->m_isScriptControlled && !child->m_owner)
    {
        carryScriptCollections(*child);
    }
    return root;
}

void SGBReader::publishAnimationManagers(const std::vector<DocumentManager>& documentManagers)
{
    // Each root gets its own document's manager as user object. For script-controlled documents
    // the two arrays grow together, so the same index gives a root and its manager.
    for (const DocumentManager& document : documentManagers)
    {
        document.root->setUserObject(document.manager.get());
        if (m_isScriptControlled)
        {
            m_nodesWithAnimationManagers->addObject(document.root.get());
            m_animationManagersForNodes->addObject(document.manager.get());
        }
    }
}

SGBAnimationManager* SGBReader::getAnimationManager() const
{
    return m_animationManager.get();
}

SGObject* SGBReader::getOwner() const
{
    return m_owner.get();
}

bool SGBReader::isScriptControlled() const
{
    return m_isScriptControlled;
}

const std::vector<std::string>& SGBReader::getStringTable() const
{
    return m_cursor.getStringTable();
}

std::string SGBReader::readUTF8()
{
    return m_cursor.readUTF8();
}

sgb::DocumentCursor& SGBReader::getCursor()
{
    return m_cursor;
}

SGBSelectorResolver* SGBReader::getSelectorResolver() const
{
    return m_resolver;
}

bool SGBReader::hasSuffix(const std::string& text, const std::string& suffix)
{
    // The length test comes first because the subtraction would wrap around for a text shorter
    // than the suffix. The comparison is case-sensitive.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string SGBReader::lastPathPart(const std::string& path)
{
    // Only the forward slash counts as a separator: "a/b.png" gives "b.png", and "a/" gives an
    // empty string.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string SGBReader::stripExtension(const std::string& path)
{
    // Cuts at the last dot, so "menu.ccb" becomes "menu". Without a dot the search gives npos and
    // the whole path is kept.
    return path.substr(0, path.find_last_of('.'));
}

} // namespace engine2d::extension
