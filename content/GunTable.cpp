/*
 * Reads the [[gun]] entries into rows indexed by id - 1 and holds each against the look it equips.
 * Entries may come in any order, since a flag per look finds duplicates and gaps. A faulty field
 * gets a fallback, so reading carries on and later faults are collected too.
 */
#include "content/GunTable.h"

#include <toml++/toml.h>

#include <fmt/format.h>

#include "content/kit/GunLooks.h"
#include "content/kit/Icons.h"

namespace gw::content {
namespace {

void readGun(const toml::table& t, DataReader& r, GunRow& g) {
    g.id = r.integer(t, "id", 0, 1, GunLooks::count(), "gun");
    const std::string where = fmt::format("gun {}", g.id);
    g.name = r.text(t, "name", "", where);
    g.sniper = r.boolean(t, "sniper", false, where);
    // The row has to describe the model it equips: same name, and a scope
    // only on the sniper models (their zoom shows the scope picture).
    if (g.id >= 1) {
        // Ids start at 1 and looks at 0. The test above keeps out the fallback id 0, which would
        // ask for look -1.
        const GunLook& look = GunLooks::at(g.id - 1);
        if (const toml::node* n = t.get("name"); n && n->is_string() && g.name != look.name)
            r.error(n, where, fmt::format("is the \"{}\" model, not \"{}\"", look.name, g.name));
        if (g.sniper != look.isSniper()) {
            // An absent flag reads as false, so a sniper model without the key arrives here with
            // no node; the error then points at the table.
            const toml::node* n = t.get("sniper");
            r.error(n ? n : &t, where,
                    fmt::format("'sniper' is {} but \"{}\" is a {}", g.sniper, look.name, GunLooks::className(look.type)));
        }
    }
    g.magazine = r.integer(t, "magazine", 30, 1, 1000, where);
    g.sendRate = r.number(t, "send_rate", 0.1f, 0.01f, 10, where);
    g.damage = r.integer(t, "damage", 34, 0, 10000, where);
    // Needs `sniper` read first, as it picks the fallback. A missing key is still reported.
    g.zoomFov = r.integer(t, "zoom_fov", g.sniper ? 25 : 45, 5, 60, where);
    g.scope = r.integer(t, "scope", 0, 0, Icons::kScopeStyles - 1, where);
    g.price = r.integer(t, "price", 0, 0, 10000000, where);
    g.videos = r.integer(t, "videos", 0, 0, 100, where);
    g.accuracy = r.integer(t, "accuracy", 50, 0, 100, where);
    g.reloadSpeed = r.integer(t, "reload_speed", 50, 0, 100, where);
}

}  // namespace

void readGunTable(const toml::table& root, DataReader& r, std::vector<GunRow>& out) {
    const toml::array* list = r.array(root, "gun", "guns");
    if (!list || list->empty()) {
        r.errorAtTable(root, "guns", "no [[gun]] entries");
        return;
    }
    const int count = GunLooks::count();
    out.resize(size_t(count));
    std::vector<bool> seen(size_t(count), false);
    for (const toml::node& n : *list) {
        const toml::table* t = n.as_table();
        if (!t) continue;
        GunRow g;
        readGun(*t, r, g);
        if (g.id < 1 || g.id > count) continue;
        // A repeated id is reported, and the later entry takes the row.
        if (seen[size_t(g.id - 1)]) r.errorAtTable(*t, fmt::format("gun {}", g.id), "is listed twice");
        seen[size_t(g.id - 1)] = true;
        out[size_t(g.id - 1)] = std::move(g);
    }
    for (int i = 0; i < count; ++i)
        if (!seen[size_t(i)]) r.errorAtTable(root, fmt::format("gun {}", i + 1), "is missing");
}

}  // namespace gw::content
