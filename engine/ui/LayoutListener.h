#pragma once

namespace engine {

// A component that acts once the layout of its subtree is final (a scroll view clamping its
// content to the new size).
class LayoutListener {
public:
    virtual ~LayoutListener() = default;
    virtual void AfterLayout() = 0;
};

} // namespace engine
