#pragma once
// The wire a lesson is about: the one of the last Plot, as the program's
// record holds it.

namespace lesson {

struct Wire {
    float length;         // m, from -length/2 to length/2 on the x axis
    float chargeDensity;  // C/m, as stored (the box's value times 1e-10)
};

// Coulomb's constant, as the program takes it.
inline constexpr double kCoulomb = 9e9;

} // namespace lesson
