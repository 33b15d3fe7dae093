#pragma once

#include "content/Builds.h"
