// The kings run as a plain program: what tournament-graph-test prints, for
// the same files, with the standard library only. Run it from the build
// root, as kings-run.sh does.
#include <iostream>

#include "bench/plain-kings.h"

int main() {
    for (int n = 2; n <= 200; n++) {
        if (plainKingsTest(n)) {
            std::cout << "Tournament graph of size " << n << ": PASSED" << std::endl;
        } else {
            std::cout << "crownTournamentKings FAILED for a test tournament with " << n
                      << " players!" << std::endl;
            std::cout << "Aborting...";
            break;
        }
    }
    std::cout << "All done!!! " << std::endl;
    return 0;
}
