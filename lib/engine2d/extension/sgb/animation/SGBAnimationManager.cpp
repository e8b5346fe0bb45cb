#include "extension/sgb/animation/SGBAnimationManager.h"

#include "core/actions/SGActionInterval.h"

namespace engine2d::extension
{

SGBAnimationManager::SGBAnimationManager()
{
    init();
}

SGBAnimationManager::~SGBAnimationManager() = default;

SGBAnimationManager* SGBAnimationManager::create()
{
    auto* manager = new SGBAnimationManager();
    manager->autorelease();
    return manager;
}

bool SGBAnimationManager::init()
{
    m_sequences.reset(SGArray::create());
    m_documentOutletNames.reset(SGArray::create());
    m_documentOutletNodes.reset(SGArray::create());
    m_documentCallbackNames.reset(SGArray::create());
    m_documentCallbackNodes.reset(SGArray::create());
    m_documentCallbackControlEvents.reset(SGArray::create());
    m_keyframeCallbacks.reset(SGArray::create());
    m_keyframeCallFuncs.reset(SGDictionary::create());
    return true;
}

SGArray* SGBAnimationManager::getSequences() const { return m_sequences.get(); }
void SGBAnimationManager::setSequences(SGArray* sequences) { m_sequences.reset(sequences); }
int SGBAnimationManager::getAutoPlaySequenceId() const { return m_autoPlaySequenceId; }
void SGBAnimationManager::setAutoPlaySequenceId(int sequenceId) { m_autoPlaySequenceId = sequenceId; }
SGNode* SGBAnimationManager::getRootNode() const { return m_rootNode; }
void SGBAnimationManager::setRootNode(SGNode* node) { m_rootNode = node; }
const SGSize& SGBAnimationManager::getRootContainerSize() const { return m_rootContainerSize; }
void SGBAnimationManager::setRootContainerSize(const SGSize& size) { m_rootContainerSize = size; }
SGSize SGBAnimationManager::getContainerSize(SGNode* node) const { return node ? node->getContentSize() : m_rootContainerSize; }
SGObject* SGBAnimationManager::getOwner() const { return m_owner; }
void SGBAnimationManager::setOwner(SGObject* owner) { m_owner = owner; }
bool SGBAnimationManager::isScriptControlled() const { return m_isScriptControlled; }
void SGBAnimationManager::setScriptControlled(bool isScriptControlled) { m_isScriptControlled = isScriptControlled; }
float SGBAnimationManager::getResolutionScale() const { return m_resolutionScale; }
void SGBAnimationManager::setResolutionScale(float scale) { m_resolutionScale = scale; }
std::string SGBAnimationManager::getDocumentControllerName() const { return m_documentControllerName; }
void SGBAnimationManager::setDocumentControllerName(const std::string& name) { m_documentControllerName = name; }
void SGBAnimationManager::addDocumentOutletName(const std::string&) {}
void SGBAnimationManager::addDocumentOutletNode(SGNode*) {}
void SGBAnimationManager::addDocumentCallbackName(const std::string&) {}
void SGBAnimationManager::addDocumentCallbackNode(SGNode*) {}
void SGBAnimationManager::addDocumentCallbackControlEvents(int) {}
SGArray* SGBAnimationManager::getDocumentOutletNames() const { return m_documentOutletNames.get(); }
SGArray* SGBAnimationManager::getDocumentOutletNodes() const { return m_documentOutletNodes.get(); }
SGArray* SGBAnimationManager::getDocumentCallbackNames() const { return m_documentCallbackNames.get(); }
SGArray* SGBAnimationManager::getDocumentCallbackNodes() const { return m_documentCallbackNodes.get(); }
SGArray* SGBAnimationManager::getDocumentCallbackControlEvents() const { return m_documentCallbackControlEvents.get(); }
SGArray* SGBAnimationManager::getKeyframeCallbacks() const { return m_keyframeCallbacks.get(); }
void SGBAnimationManager::setCallFuncForLuaCallbackNamed(SGCallFunc*, const std::string&) {}
void SGBAnimationManager::addNode(SGNode*, SGDictionary*) {}
void SGBAnimationManager::setBaseValue(SGObject*, SGNode*, const std::string&) {}
void SGBAnimationManager::moveAnimationsFromNode(SGNode*, SGNode*) {}
void SGBAnimationManager::runAnimationsForSequenceIdTweenDuration(int, float) {}
void SGBAnimationManager::runAnimationsForSequenceNamedTweenDuration(const char*, float) {}
void SGBAnimationManager::runAnimationsForSequenceNamed(const char*) {}
const char* SGBAnimationManager::getRunningSequenceName() const { return nullptr; }
std::string SGBAnimationManager::getLastCompletedSequenceName() const { return m_lastCompletedSequenceName; }
void SGBAnimationManager::debug() {}
void SGBAnimationManager::setDelegate(SGBAnimationManagerDelegate*) {}
SGBAnimationManagerDelegate* SGBAnimationManager::getDelegate() const { return m_delegate; }
SGActionInterval* SGBAnimationManager::wrapWithEasing(SGActionInterval* action, int, float) { return action; }

} // namespace engine2d::extension
