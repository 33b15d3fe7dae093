#pragma once

#include <string>

// How the adapters address a configured ad unit within its format.
enum class AdKeys { key1 = 0, key2, key3, key4, key5, key6, key7, key8, key9, key10 };

inline std::string adKeyName(AdKeys key) { return "key" + std::to_string(int(key) + 1); }
