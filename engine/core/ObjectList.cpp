#include "engine/core/ObjectList.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {

ObjectList::ObjectList() = default;
ObjectList::~ObjectList() = default;

void ObjectList::push_back(std::unique_ptr<Object> object) {
    // Reusing the free front only pays when it is a good part of the list; otherwise the vector
    // grows as usual, so an alternating take-from-the-front, add-at-the-end stays amortised O(1).
    if (slots_.size() == slots_.capacity() && head_ >= size()) DropFreeFront();
    slots_.push_back(std::move(object));
}

void ObjectList::Insert(size_t index, std::unique_ptr<Object> object) {
    slots_.insert(begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
}

std::unique_ptr<Object> ObjectList::Take(size_t index) {
    const auto at = slots_.begin() + static_cast<std::ptrdiff_t>(head_ + index);
    std::unique_ptr<Object> taken = std::move(*at);
    if (index < size() / 2) {
        std::move_backward(slots_.begin() + static_cast<std::ptrdiff_t>(head_), at, at + 1);
        ++head_;
    } else {
        slots_.erase(at);
    }
    if (empty()) clear();
    return taken;
}

size_t ObjectList::IndexOf(const Object* object) const {
    const auto it = std::find_if(begin(), end(), [object](const auto& p) { return p.get() == object; });
    return static_cast<size_t>(it - begin());
}

void ObjectList::clear() {
    slots_.clear();
    head_ = 0;
}

void ObjectList::DropFreeFront() {
    slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
}

} // namespace engine
