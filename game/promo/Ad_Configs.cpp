#include "game/promo/Ad_Configs.h"

void Ad_Configs::InitValues() {}
