#pragma once

#include "engine/core/Component.h"
#include "engine/anim/Animates.h"
