#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// The children of an object, or the root objects of a scene, in sibling order; it owns them. Reads
// like a vector of objects (range-for, size, empty, front, back, index). Taking an object out of a
// long list leaves a gap that reads skip, so destroying or moving one costs the same however many
// siblings it has; the gaps close in one pass once they are as many as the objects left. Each object
// remembers its place. Short lists close up at once.
class ObjectList {
public:
    using value_type = std::unique_ptr<GameObject>;
    using Entries = std::vector<std::unique_ptr<GameObject>>;

    // Walks the objects in sibling order, past the gaps.
    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = std::unique_ptr<GameObject>;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::unique_ptr<GameObject>*;
        using reference = const std::unique_ptr<GameObject>&;

        const_iterator() = default;
        const_iterator(const Entries* entries, size_t at) : list(entries), pos(at) { SkipForward(); }
        reference operator*() const { return (*list)[pos]; }
        pointer operator->() const { return &(*list)[pos]; }
        const_iterator& operator++()
        {
            ++pos;
            SkipForward();
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        const_iterator& operator--()
        {
            do {
                --pos;
            } while (pos > 0 && !(*list)[pos]);
            return *this;
        }
        const_iterator operator--(int)
        {
            const_iterator before = *this;
            --*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return pos == other.pos; }
        bool operator!=(const const_iterator& other) const { return pos != other.pos; }

    private:
        void SkipForward()
        {
            while (pos < list->size() && !(*list)[pos]) {
                ++pos;
            }
        }
        const Entries* list = nullptr;
        size_t pos = 0;
    };
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    ObjectList();
    ~ObjectList();
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;

    const_iterator begin() const { return const_iterator(&entries, 0); }
    const_iterator end() const { return const_iterator(&entries, entries.size()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    size_t size() const { return entries.size() - gaps; }
    bool empty() const { return size() == 0; }
    const std::unique_ptr<GameObject>& front() const { return *begin(); }
    const std::unique_ptr<GameObject>& back() const { return *std::prev(end()); }
    // The object at a sibling index (0 <= index < size()).
    const std::unique_ptr<GameObject>& operator[](size_t index) const { return entries[SlotOf(index)]; }
    // The sibling index of a listed object.
    size_t IndexOf(const GameObject* object) const;

    // Adds an object at the end.
    void PushBack(std::unique_ptr<GameObject> object);
    // Adds an object at a sibling index (clamped to the end).
    void Insert(size_t index, std::unique_ptr<GameObject> object);
    // Takes a listed object out (nullptr when it is not in this list).
    std::unique_ptr<GameObject> Take(GameObject* object);
    // Drops every object, last first.
    void Clear();

private:
    // Lists this short close up at once; a gap would save nothing.
    static constexpr size_t ShortList = 32;
    // The slot of a sibling index.
    size_t SlotOf(size_t index) const;
    // Where an object is listed, or SIZE_MAX.
    size_t FindSlot(const GameObject* object) const;
    // Closes every gap, keeping the order, and renumbers from the first gap on.
    void Compact();
    // Gives the objects from slot `from` on their slots.
    void Renumber(size_t from);

    Entries entries;
    size_t gaps = 0;
    size_t firstGap = SIZE_MAX; // slots before it hold no gap, so index and slot agree there
};

} // namespace engine
