/*
 * Tests each player against the others in turn, dropping a candidate at the first player it cannot
 * reach.
 */
#include "tournament-graphs/brute-force-kings.h"

std::vector<int> bruteForceKings(const Beats& beats) {
    const int n = static_cast<int>(beats.size());
    std::vector<int> kings;
    for (int k = 0; k < n; k++) {
        bool king = true;
        for (int v = 0; v < n && king; v++) {
            if (v == k || beats[k][v]) continue;
            bool viaTwo = false;
            // w needs no check against k or v: beats[k][v] is false here, so neither can pass.
            for (int w = 0; w < n && !viaTwo; w++) viaTwo = beats[k][w] && beats[w][v];
            king = viaTwo;
        }
        if (king) kings.push_back(k);
    }
    return kings;
}
