#pragma once

#include <string>

#include "game/promo/AdTypes.h"

// The secure promotion host ("https://…", no trailing slash) serving a
// publisher's menu documents. Quillmoor's documents live on Vellumark's host.
std::string promotionHost(AdTypes::e_publisher publisher);
