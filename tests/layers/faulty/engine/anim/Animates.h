#pragma once

#include "engine/tween/Tweens.h"
