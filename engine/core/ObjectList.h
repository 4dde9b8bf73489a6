#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {

class Object;

// The ordered, owning list of an object's children or of the engine's roots. Taking an object
// out moves whichever side of it is shorter, so a list emptied one object at a time from either
// end (a list view replacing its rows, say) costs linear time instead of quadratic. Slots freed
// at the front are reused when the list has to grow.
class ObjectList {
public:
    using const_iterator = std::vector<std::unique_ptr<Object>>::const_iterator;

    ObjectList();
    ~ObjectList();
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    size_t size() const { return slots_.size() - head_; }
    bool empty() const { return size() == 0; }
    const std::unique_ptr<Object>& operator[](size_t index) const { return slots_[head_ + index]; }
    const std::unique_ptr<Object>& back() const { return slots_.back(); }
    const_iterator begin() const { return slots_.begin() + static_cast<std::ptrdiff_t>(head_); }
    const_iterator end() const { return slots_.end(); }
    auto rbegin() const { return std::make_reverse_iterator(end()); }
    auto rend() const { return std::make_reverse_iterator(begin()); }

    void push_back(std::unique_ptr<Object> object);
    void Insert(size_t index, std::unique_ptr<Object> object);
    // Removes the object at `index` and hands it over; the others keep their order.
    std::unique_ptr<Object> Take(size_t index);
    // The position of `object`, or size() when it is not in the list.
    size_t IndexOf(const Object* object) const;
    void clear();

private:
    void DropFreeFront();

    std::vector<std::unique_ptr<Object>> slots_;
    size_t head_ = 0;  // slots before it are empty, left by objects taken from the front
};

} // namespace engine
