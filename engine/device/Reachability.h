#pragma once

namespace gw {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the device can reach the internet. The desktop reports its local
// network as reachable; scenarios and tests switch it off to play offline.
class Reachability {
public:
    static NetworkReachability internetReachability() {
        return reachable_ ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
    }
    static void setReachable(bool on) { reachable_ = on; }

private:
    static inline bool reachable_ = true;
};

}  // namespace gw
