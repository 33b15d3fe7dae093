#pragma once

#include "game/core/Plays.h"
#  include <app/Systems.h>
