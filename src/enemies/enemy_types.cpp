/*
 * Maps a round type to the functions that place, spawn, move and hit its enemies, so that the
 * dispatching code needs no case for each type.
 */
#include "enemies/enemy_types.h"

#include <array>

#include "enemies/bouncer.h"
#include "enemies/diver.h"
#include "enemies/faller.h"
#include "enemies/stepper.h"
#include "enemies/wanderer.h"

namespace vortane {

namespace {

// The order is the type number, entry 0 being type 1, so the rows must not be rearranged.
constexpr std::array<EnemyType, 5> kEnemyTypes{{
    {placeBouncers, spawnBouncer, moveBouncer, destroyBouncer},
    {placeDivers, spawnDiver, moveDiver, destroyDiver},
    {placeFallers, spawnFaller, moveFaller, hitFaller},
    {placeSteppers, spawnStepper, moveStepper, destroyStepper},
    {placeWanderers, spawnWanderer, moveWanderer, destroyWanderer},
}};

}  // namespace

const EnemyType* enemyTypeFor(std::uint8_t roundType) {
    if (roundType < 1 || roundType > kEnemyTypes.size()) return nullptr;
    return &kEnemyTypes[roundType - 1];
}

}  // namespace vortane
