// Cross-promotion's manager, where the map reaches it.
#pragma once

#include "commerce/crosspromo/cross_promo.h"
