/*
 * Tracks the current cache through one static pointer: constructing a cache makes it current, and
 * ending it hands the place back.
 */
#include "content/ContentCache.h"

#include "engine/core/Log.h"

namespace gw::content {
namespace {

ContentCache* current_ = nullptr;

}  // namespace

ContentCache::ContentCache() : previous_(current_) { current_ = this; }

ContentCache::~ContentCache() {
    clear();
    if (current_ == this) current_ = previous_;
}

ContentCache* ContentCache::current() { return current_; }

size_t ContentCache::size() const {
    size_t n = 0;
    for (const Shelf& s : shelves_) n += s.size();
    return n;
}

// Numbers are handed out once per shelf type for the whole run, so every cache uses the same index
// for a type.
size_t ContentCache::nextShelfIndex() {
    static size_t next = 0;
    return next++;
}

void ContentCache::reportNoCache() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    Log::error("No content cache is owned: materials and meshes are made afresh each time they are asked for");
}

}  // namespace gw::content
