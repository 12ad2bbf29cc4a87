#pragma once

#include "core/Types.h"

#include <cstddef>
#include <vector>

namespace kv {

// A first-in first-out queue of points with O(1) removal at the front and a fixed capacity:
// a point pushed onto a full queue drops the oldest one. The storage grows on demand up to the
// capacity and is kept when the queue is emptied, so a reused owner allocates nothing.
class PointQueue {
public:
    explicit PointQueue(std::size_t capacity) : capacity_(capacity) {}

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    // The oldest point; the queue must not be empty.
    Point2D front() const { return buffer_[head_]; }
    // The point `i` places behind the oldest.
    Point2D at(std::size_t i) const { return buffer_[(head_ + i) % buffer_.size()]; }

    void push(Point2D p) {
        if (capacity_ == 0)
            return;
        if (size_ == capacity_) {
            buffer_[head_] = p;
            head_ = (head_ + 1) % buffer_.size();
            return;
        }
        if (size_ == buffer_.size())
            grow();
        buffer_[(head_ + size_) % buffer_.size()] = p;
        ++size_;
    }

    void popFront() {
        if (size_ == 0)
            return;
        head_ = (head_ + 1) % buffer_.size();
        --size_;
    }

    void clear() {
        head_ = 0;
        size_ = 0;
    }

private:
    void grow() {
        std::size_t next = buffer_.empty() ? 4 : buffer_.size() * 2;
        if (next > capacity_)
            next = capacity_;
        std::vector<Point2D> bigger(next);
        for (std::size_t i = 0; i < size_; ++i)
            bigger[i] = at(i);
        buffer_.swap(bigger);
        head_ = 0;
    }

    std::vector<Point2D> buffer_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    std::size_t capacity_;
};

} // namespace kv
