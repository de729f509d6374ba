#pragma once

namespace platform {

// The system's 48-bit linear congruential generator, never seeded, so every run draws the
// same sequence: whole numbers from 0 to 2^31 - 1.
long random48();

} // namespace platform
