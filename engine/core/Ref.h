#pragma once

#include <cassert>
#include <cstdint>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace gw {

class Object;

// Generation-checked slots: every engine object holds one for its lifetime.
// A slot's generation moves on when its object dies, so old handles read empty.
struct HandleSlot {
    Object* ptr = nullptr;
    uint32_t gen = 1;
};

class HandleTable {
public:
    using Slot = HandleSlot;
    static uint32_t acquire(Object* obj);
    static void release(uint32_t index);
    static bool alive(uint32_t index, uint32_t gen) {
        return index != 0 && index < slots_.size() && slots_[index].gen == gen;
    }
    static uint32_t generation(uint32_t index) { return slots_[index].gen; }

private:
    static inline std::vector<HandleSlot> slots_{HandleSlot{}};  // index 0 is "none"
    static inline std::vector<uint32_t> free_;
};

// A reference to another object or component that reads empty once its
// target has been removed. Keep these across frames, never raw pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { reset(p); }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) { reset(other.get()); }

    T* get() const { return HandleTable::alive(index_, gen_) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    template <class U>
    Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

    void reset(T* p = nullptr);

private:
    T* ptr_ = nullptr;
    uint32_t index_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace gw
