/*
 * Defines the one process-wide GameFlags object that the header declares.
 */
#include "common/GameFlags.h"

GameFlags g_gameFlags;
