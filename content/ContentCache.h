#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace gw::content {

// The materials, meshes, sprites, textures and controllers the builders make
// once and share. The program (the app, each test, each benchmark) owns one;
// builders reach it through current(). It empties when its owner ends, so
// every run and every test starts from freshly made content, never from a
// material another left changed.
class ContentCache {
public:
    ContentCache();
    ~ContentCache();
    ContentCache(const ContentCache&) = delete;
    ContentCache& operator=(const ContentCache&) = delete;

    // The one owned now, or null when nothing owns one.
    static ContentCache* current();

    // The thing kept under `key`, made by `make` the first time. With no
    // cache owned, it is made afresh each time (and that is logged once).
    template <class T>
    static std::shared_ptr<T> get(const std::string& key, const std::function<std::shared_ptr<T>()>& make) {
        ContentCache* cache = current();
        if (!cache) return uncached(make);
        std::shared_ptr<void>& slot = cache->entries_[{std::type_index(typeid(T)), key}];
        if (!slot) slot = make();
        return std::static_pointer_cast<T>(slot);
    }

    size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

private:
    static void reportNoCache();
    template <class T>
    static std::shared_ptr<T> uncached(const std::function<std::shared_ptr<T>()>& make) {
        reportNoCache();
        return make();
    }

    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> entries_;
    ContentCache* previous_;
};

}  // namespace gw::content
