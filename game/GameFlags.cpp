/*
 * The one shared instance, starting from the member defaults.
 */
#include "game/GameFlags.h"

GameFlags g_gameFlags;
