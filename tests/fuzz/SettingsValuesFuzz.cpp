// libFuzzer target for the stored settings: the input is a run of writes and
// reads of arbitrary keys and values (texts with any bytes, whole numbers of
// any size), checked against what was written. Bit 0 of the first byte keeps
// the settings in a database file, closed and opened again at the end, so
// what was acknowledged must come back from disk too.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace {

using gw::Settings;

struct Input {
    const uint8_t* at;
    const uint8_t* end;
    bool empty() const { return at >= end; }
    uint8_t byte() { return empty() ? 0 : *at++; }
    // A length-prefixed run of bytes, at most 255 long.
    std::string text() {
        size_t n = byte();
        n = std::min<size_t>(n, size_t(end - at));
        std::string s(reinterpret_cast<const char*>(at), n);
        at += n;
        return s;
    }
    int number() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | byte();
        return int(v);
    }
};

std::filesystem::path folder() {
    static const std::filesystem::path dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "gw-settings-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

void expectStored(const std::map<std::string, Settings::Value>& model) {
    for (const auto& [key, value] : model) {
        const auto got = Settings::Get(key);
        if (!got || *got != value || !Settings::HasKey(key)) __builtin_trap();
        if (const int* i = std::get_if<int>(&value); i && Settings::GetInt(key, *i ^ 1) != *i) __builtin_trap();
        if (const auto* s = std::get_if<std::string>(&value); s && Settings::GetString(key, *s + "x") != *s) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (gw::Log::setConsoleLevel(gw::LogLevel::Off), true);
    (void)quiet;
    Input in{data, data + size};
    const bool onDisk = in.byte() & 1;
    if (onDisk) {
        std::filesystem::remove_all(folder());
        if (!Settings::open(folder())) __builtin_trap();  // a fresh folder always opens
    } else {
        Settings::openInMemory();
    }
    std::map<std::string, Settings::Value> model;
    for (int step = 0; step < 64 && !in.empty(); ++step) {
        const uint8_t op = in.byte() % 4;
        const std::string key = in.text();
        if (op == 0) {
            const int v = in.number();
            Settings::SetInt(key, v);
            model[key] = v;
        } else if (op == 1) {
            const std::string v = in.text();
            Settings::SetString(key, v);
            model[key] = v;
        } else if (op == 2) {
            // A key never written reads as absent and as the default it is given.
            if (model.count(key)) continue;
            const int fallback = in.number();
            if (Settings::HasKey(key) || Settings::Get(key) || Settings::GetInt(key, fallback) != fallback ||
                Settings::GetString(key, key) != key)
                __builtin_trap();
        } else {
            expectStored(model);
        }
    }
    expectStored(model);
    if (onDisk) {
        Settings::close();
        if (!Settings::open(folder())) __builtin_trap();
        expectStored(model);
        Settings::close();
    }
    return 0;
}
