// The kings of a tournament straight from their definition, over a matrix of
// who beats whom. It knows nothing of the graph records or of the library,
// so the stored solutions and the checks of crownTournamentKings do not come
// from the code they check.
#ifndef TOURNAMENT_GRAPHS_BRUTE_FORCE_KINGS_H
#define TOURNAMENT_GRAPHS_BRUTE_FORCE_KINGS_H

#include <vector>

// beats[a][b]: player a beats player b; players are numbered from 0.
using Beats = std::vector<std::vector<bool>>;

// The players that reach every other player along at most two arcs, in
// increasing order. Cubic in the number of players.
std::vector<int> bruteForceKings(const Beats& beats);

#endif
