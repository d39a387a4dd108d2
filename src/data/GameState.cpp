/*
 * Defines the shared state object, which starts with its members' defaults.
 */
#include "data/GameState.h"

GameState gameState;
