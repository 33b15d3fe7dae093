#pragma once

#include "engine/core/Component.h"
// #include "app/Systems.h" is only a comment
#include "content/Content.h"
