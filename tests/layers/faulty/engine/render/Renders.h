#pragma once

#include "engine/core/Component.h"
#include "game/core/GameManager.h"
