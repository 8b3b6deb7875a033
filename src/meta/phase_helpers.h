// The map-phase helpers that the game manager's sequencer asks and runs, in one include.
#pragma once

#include "meta/map/map_characters_config.h"
#include "meta/map/map_gifts_config.h"
#include "meta/phases/daily_bonus_helper.h"
#include "meta/phases/first_time_play_helper.h"
#include "meta/phases/free_map_reward_version_helper.h"
#include "meta/phases/leader_board_helper.h"
#include "meta/phases/map_advance_helper.h"
#include "meta/phases/profile_update_helper.h"
