/*
 * Gives each object a slot in one process-wide table and turns handles back into pointers. The
 * constructor takes a free slot, or appends one, and copies its generation into the handle. The
 * destructor raises that generation, so handles given out earlier stop resolving even after the
 * slot is reused.
 */
#include "engine/scene/object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the null handle
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

}  // namespace

Object::Object() {
    SlotTable& t = Table();
    std::uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    m_handle = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    SlotTable& t = Table();
    Slot& slot = t.slots[m_handle.index];
    assert(slot.object == this);
    slot.object = nullptr;
    // An object in slot 5 at generation 1 leaves the slot at 2, so its old handle {5, 1} doesn't
    // resolve to the next object there, {5, 2}.
    ++slot.generation;
    t.freeList.push_back(m_handle.index);
    --t.live;
}

Object* Object::Resolve(ObjectHandle handle) {
    if (handle.index == 0) return nullptr;
    const SlotTable& t = Table();
    if (handle.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

std::size_t Object::LiveCount() { return Table().live; }

}  // namespace engine
