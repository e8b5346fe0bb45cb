#pragma once

#include "core/layers/SGLayer.h"

namespace engine2d
{

class SGArray;
class SGMenuItem;

enum
{
    kSGMenuStateWaiting = 0,
    kSGMenuStateTrackingTouch = 1,
};

// A full-window layer holding menu items as children. It tracks one touch at a time,
// highlights the item under the finger and activates the item the touch ends on, and lays its
// items out in a column, a row, or rows and columns of given counts. Main thread.
class SGMenu : public SGLayer
{
public:
    SGMenu();
    ~SGMenu() override;

    // Autoreleased; null when there is no director.
    static SGMenu* create();
    // The items up to a null pointer.
    static SGMenu* createWithItems(SGMenuItem* item, ...);
    static SGMenu* createWithItem(SGMenuItem* item);
    static SGMenu* createWithArray(SGArray* items);

    bool init() override;
    bool initWithArray(SGArray* items);

    void removeChild(SGNode* child, bool cleanup) override;
    void onExit() override;

    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    void sgTouchMoved(SGTouch* touch, SGEvent* event) override;
    void sgTouchEnded(SGTouch* touch, SGEvent* event) override;
    void sgTouchCancelled(SGTouch* touch, SGEvent* event) override;

    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);

    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    // For each row, the number of items in it (SGInteger values). Items past the last count
    // stay where they are.
    void alignItemsInColumnsWithArray(SGArray* rows);
    // For each column, the number of items in it (SGInteger values). Items past the last
    // count stay where they are.
    void alignItemsInRowsWithArray(SGArray* columns);

    int getState() const;
    SGMenuItem* getSelectedItem() const;

private:
    SGMenuItem* itemForTouch(SGTouch* touch);

    bool m_isEnabled = false;
    int m_state = kSGMenuStateWaiting;
    SGMenuItem* m_selectedItem = nullptr;
};

} // namespace engine2d
