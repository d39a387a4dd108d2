/*
 * Defines the single global gameState object, which lives for the whole program run.
 */
#include "strategy/GameState.h"

GameState gameState;
