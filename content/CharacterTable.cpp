/*
 * Turns the [[character]] entries into rows, one for each look, and hands faults to the DataReader
 * rather than stopping at the first. An entry is read and checked on its own, then stored only if
 * its id matches its place in the list. The function returns nothing, so whether the table is
 * usable shows only in the collected errors.
 */
#include "content/CharacterTable.h"

#include <toml++/toml.h>

#include <fmt/format.h>

#include "content/kit/CharacterLooks.h"

namespace gw::content {
namespace {

// More videos than this is a chore no player finishes.
constexpr int kMaxVideos = 20;

void readCharacter(const toml::table& t, DataReader& r, CharacterRow& c) {
    // A missing or bad id falls back to 0, which the caller drops; the other fields are still
    // read, so their faults show in the same run.
    c.id = r.integer(t, "id", 0, 1, CharacterLooks::count(), "character");
    const std::string where = fmt::format("character {}", c.id);
    c.name = r.text(t, "name", "", where);
    if (const toml::node* n = t.get("name"); n && n->is_string() && c.name.empty()) r.error(n, where, "'name' is empty");
    c.price = r.integer(t, "price", 0, 0, 10000000, where);
    c.videos = r.integer(t, "videos", 0, 0, kMaxVideos, where);
    // The page shows one way to unlock: a coin price or a video count.
    if (c.id == 1) {
        if (c.price != 0 || c.videos != 0) r.errorAtTable(t, where, "is owned from the start: 'price' and 'videos' must be 0");
    } else if (c.price > 0 && c.videos > 0) {
        r.errorAtTable(t, where, "has both a 'price' and 'videos'; give one (the other 0)");
    } else if (c.price == 0 && c.videos == 0 && t.contains("price") && t.contains("videos")) {
        r.errorAtTable(t, where, "would be free: give a 'price' or 'videos'");
    }
}

}  // namespace

void readCharacterTable(const toml::table& root, DataReader& r, std::vector<CharacterRow>& out) {
    const toml::array* list = r.array(root, "character", "characters");
    if (!list || list->empty()) {
        r.errorAtTable(root, "characters", "no [[character]] entries");
        return;
    }
    const int count = CharacterLooks::count();
    out.resize(size_t(count));
    // Ids run 1..count in order, so the page and the ownership flags agree on positions.
    int expected = 1;
    for (const toml::node& n : *list) {
        const toml::table* t = n.as_table();
        if (!t) continue;
        CharacterRow c;
        readCharacter(*t, r, c);
        if (c.id < 1 || c.id > count) continue;
        if (c.id != expected)
            r.errorAtTable(*t, fmt::format("character {}", c.id), fmt::format("is out of order: character {} comes here", expected));
        else out[size_t(c.id - 1)] = std::move(c);
        // Moves on even after a misplaced entry: ids 1, 3, 2 give two errors, 3 where 2 belongs
        // and 2 where 3 belongs, and both rows stay at their defaults.
        ++expected;
    }
    if (expected <= count)
        r.errorAtTable(root, "characters", fmt::format("lists {} characters; there are {} looks", expected - 1, count));
}

}  // namespace gw::content
