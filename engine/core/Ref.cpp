/*
 * Hands out handle slots and recycles them through a free list; a reused slot keeps the generation
 * that release() advanced, so Refs to its former object stay empty.
 */
#include "engine/core/Ref.h"

namespace gw {

uint32_t HandleTable::acquire(Object* obj) {
    if (!free_.empty()) {
        const uint32_t i = free_.back();
        free_.pop_back();
        slots_[i].ptr = obj;
        return i;
    }
    slots_.push_back(Slot{obj, 1});
    return uint32_t(slots_.size() - 1);
}

void HandleTable::release(uint32_t index) {
    Slot& s = slots_[index];
    s.ptr = nullptr;
    ++s.gen;
    if (s.gen == 0) s.gen = 1;  // 0 is what an empty Ref holds
    free_.push_back(index);
}

}  // namespace gw
