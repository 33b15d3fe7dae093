/*
 * Turns the zombie entries of a parsed TOML document into rows, with a default beside each field
 * and numeric limits where they apply. Problems go to the reader and the loop carries on, so one
 * pass can report several.
 */
#include "content/ZombieTable.h"

#include <toml++/toml.h>

#include <set>

namespace gw::content {

void readZombieTable(const toml::table& root, DataReader& r, std::vector<ZombieRow>& out) {
    const toml::array* list = r.array(root, "zombie", "zombies");
    if (!list || list->empty()) {
        r.errorAtTable(root, "zombies", "no [[zombie]] entries");
        return;
    }
    std::set<std::string> names;
    for (const toml::node& n : *list) {
        const toml::table* t = n.as_table();
        if (!t) continue;
        ZombieRow z;
        z.name = r.text(*t, "name", "", "zombie");
        const std::string where = "zombie \"" + z.name + "\"";
        // insert answers false for a name already in the set; reading goes on after the report.
        if (!names.insert(z.name).second) r.errorAtTable(*t, where, "the name is used twice");
        z.human = r.boolean(*t, "human", true, where);
        // Without an answer from oneOf it counts as "player".
        z.attacksOthers = r.oneOf(*t, "behaviour", {"player", "others"}, where).value_or("player") == "others";
        z.health = r.number(*t, "health", 100, 1, 100000, where);
        z.walkSpeed = r.number(*t, "walk_speed", 1, 0, 20, where);
        z.runSpeed = r.number(*t, "run_speed", 3, 0, 20, where);
        z.attackDistance = r.number(*t, "attack_distance", 2, 0.1f, 20, where);
        out.push_back(z);
    }
}

}  // namespace gw::content
