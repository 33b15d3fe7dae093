#pragma once

#include <optional>
#include <string_view>

namespace gw {

enum class DeviceKind { Phone, Tablet, Desktop };

// What sort of device the game runs on. The desktop build says desktop
// unless told otherwise (`--device`), so the phone's ad flow can be seen there.
class Device {
public:
    static DeviceKind kind() { return kind_; }
    static void setKind(DeviceKind k) { kind_ = k; }
    static bool isMobile() { return kind_ != DeviceKind::Desktop; }

    static std::optional<DeviceKind> parseKind(std::string_view name) {
        if (name == "phone") return DeviceKind::Phone;
        if (name == "tablet") return DeviceKind::Tablet;
        if (name == "desktop") return DeviceKind::Desktop;
        return std::nullopt;
    }

private:
    static inline DeviceKind kind_ = DeviceKind::Desktop;
};

}  // namespace gw
