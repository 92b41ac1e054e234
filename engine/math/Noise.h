#pragma once
// Smooth noise for procedural motion and shapes (idle eye jitter, jittered meshes).
//
// PerlinNoise is gradient noise over the plane: a fixed lattice (the same everywhere and in
// every run, so it is no random source of its own) whose value changes smoothly with the
// point and repeats every 256 units. The result lies in 0..1 and is 0.5 at every whole
// lattice point, as artists' tools expect of it.
namespace varno::engine {

float PerlinNoise(float x, float y);

}  // namespace varno::engine
