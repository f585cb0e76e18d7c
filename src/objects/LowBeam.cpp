/*
 * Sends every kind of contact to Block, a slide included.
 */
#include "objects/LowBeam.h"

#include "objects/EnemyContact.h"

void LowBeam::OnTriggerEnter2D(engine::Collider2D& other) { EnemyContact::Classify(other).Block(other); }
