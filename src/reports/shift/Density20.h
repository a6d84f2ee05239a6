// Density at 20 °C of fuel whose density at t °C is d, by interpolation in the station's table
// of densities one degree apart.
#pragma once

namespace dz {

// The table's densities (kg/l), entries 0..440: entry 0 is 0, entries 1..440 rise from 0.6900
// to 0.9955, one entry per degree.
double Density20TableEntry(int index);

// d unchanged when it lies below the table's second entry or the temperature shift leaves the
// table; otherwise the entry `t - 20` degrees along, interpolated.
double Density20(double d, double t);

}  // namespace dz
