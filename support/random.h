/// @file
/// Random numbers, chances and colours for games and simulations.
///
/// A run repeats exactly, every number the same, when it is given a seed:
/// by setRandomSeed, by the environment variable QOBSEED (a whole number),
/// or by running under an event script (QOBEVENTS), as a grader does.
/// Otherwise each run draws differently. The numbers are the same on every
/// system and compiler for the same seed.
///
/// @code
/// int die = randomInteger(1, 6);
/// double x = randomReal(0, 400);        // from 0 up to, not including, 400
/// if (randomChance(0.25)) std::cout << "a quarter of the time" << std::endl;
/// std::string colour = randomColor();   // such as "#3FA2C8"
/// @endcode
#ifndef SUPPORT_RANDOM_H
#define SUPPORT_RANDOM_H

#include <string>

/// A whole number from low to high, both included, each as likely as the
/// others. A low above high raises "randomInteger: no number lies from 6 to 1"
/// (for low 6 and high 1).
int randomInteger(int low, int high);

/// A number from low up to, not including, high, spread evenly; low itself
/// when low equals high. A low above high, or a bound that is infinite or not
/// a number, raises "randomReal: no number lies from 1 to 0" (for low 1 and
/// high 0).
double randomReal(double low, double high);

/// true with probability p: randomChance(0.5) is a coin toss, 0 is never
/// true and 1 always. A p outside 0 to 1 raises
/// "randomChance: the probability 1.5 is not from 0 to 1" (for 1.5).
bool randomChance(double p);

/// A colour string, "#" and six upper-case hexadecimal digits, every colour
/// as likely as the others: for setColor and setFillColor.
std::string randomColor();

/// Starts the numbers again from seed: the numbers that follow are those of
/// any other run given the same seed.
/// @code
/// setRandomSeed(2024);
/// int first = randomInteger(1, 100);
/// setRandomSeed(2024);
/// randomInteger(1, 100) == first;   // true
/// @endcode
void setRandomSeed(int seed);

#endif
