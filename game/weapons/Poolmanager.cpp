/*
 * Lends out effect objects by kind, making new ones up to the kind's limit and then waking idle
 * ones.
 */
#include "game/weapons/Poolmanager.h"

gw::GameObject* Poolmanager::GetPoolobject(int indexvalue) {
    if (indexvalue < 0 || indexvalue >= int(Allbulletobjects.size())) return nullptr;
    TypeofBullets& kind = Allbulletobjects[size_t(indexvalue)];
    if (!kind.Objecttoinstantiate) return nullptr;
    // Objects that went away with their scene drop out of the pool.
    std::erase_if(kind.Objectpool, [](const gw::Ref<gw::GameObject>& r) { return !r; });
    // Making comes before reuse: with a limit of 10 and no losses, the first ten successful calls
    // each create an object.
    if (int(kind.Objectpool.size()) < kind.Maximumvalue) {
        gw::GameObject* made = kind.Objecttoinstantiate.Instantiate();
        if (made) kind.Objectpool.push_back(made);
        return made;
    }
    for (const auto& r : kind.Objectpool)
        if (!r->activeSelf()) {
            r->SetActive(true);
            return r.get();
        }
    return nullptr;
}
