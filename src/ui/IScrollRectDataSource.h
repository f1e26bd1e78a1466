#pragma once
namespace platform {
class GameObject;
}

namespace Kesto::UI {

class PoolingScrollRect;

// What a pooling list asks of its owner: how many rows there are, and to fill a widget for a row that
// comes into view (before it is placed and shown).
class IScrollRectDataSource {
  public:
    virtual ~IScrollRectDataSource() = default;
    virtual int GetItemCount() = 0;
    virtual void PrepareItemAtIndex(PoolingScrollRect& scroll, platform::GameObject& item, int itemIndex) = 0;
};

}  // namespace Kesto::UI
