#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace gw::content {

// The materials, meshes, sprites, textures and controllers the builders make
// once and share. The program (the app, each test, each benchmark) owns one;
// builders reach it through current(). It empties when its owner ends, so
// every run and every test starts from freshly made content, never from a
// material another left changed. Builders run on the main thread only, so it
// takes no lock.
class ContentCache {
public:
    ContentCache();
    ~ContentCache();
    ContentCache(const ContentCache&) = delete;
    ContentCache& operator=(const ContentCache&) = delete;

    // The one owned now, or null when nothing owns one.
    static ContentCache* current();

    // The T kept under `key` on the shelf `Shelf` (one per kind of thing, or
    // per maker where makers' keys could meet), made by `make` the first time.
    // With no cache owned it is made afresh each time, and that is logged once.
    template <class T, class Shelf = T, class Make>
    static std::shared_ptr<T> get(const std::string& key, Make&& make) {
        ContentCache* cache = current();
        if (!cache) {
            reportNoCache();
            return make();
        }
        const size_t index = shelfIndex<Shelf>();
        {
            const auto& shelf = cache->shelf(index);
            if (auto it = shelf.find(key); it != shelf.end()) return std::static_pointer_cast<T>(it->second);
        }
        // Made before it is stored, and the shelf looked up again after: making
        // it may fill this shelf or add new ones, which moves every shelf.
        std::shared_ptr<T> made = make();
        cache->shelf(index).emplace(key, made);
        return made;
    }

    size_t size() const;
    void clear() { shelves_.clear(); }

private:
    using Shelf = std::unordered_map<std::string, std::shared_ptr<void>>;
    static void reportNoCache();
    static size_t nextShelfIndex();
    template <class S>
    static size_t shelfIndex() {
        static const size_t index = nextShelfIndex();
        return index;
    }
    Shelf& shelf(size_t index) {
        if (shelves_.size() <= index) shelves_.resize(index + 1);
        return shelves_[index];
    }

    std::vector<Shelf> shelves_;
    ContentCache* previous_;
};

}  // namespace gw::content
