#pragma once

namespace engine2d
{

// The pseudo-random generator of the grid effects: one process-wide deterministic sequence,
// the same on every machine for the same seed, apart from the C library's rand. Main thread.
// A whole number in [0, 2^31 - 1).
int gridRandom();
void gridSeedRandom(unsigned int seed);
// (random mod 2·range) − range: a whole offset in [−range, range − 1]; 0 for a range below 1.
float gridRandomOffset(int range);

} // namespace engine2d
