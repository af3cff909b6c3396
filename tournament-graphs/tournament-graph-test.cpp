// Checks crownTournamentKings on every tournament size from 2 to 200 against
// the stored solutions, stopping at the first mismatch. Run it from the
// folder that holds test-files/.
#include <iostream>

#include "support/main.h"
#include "tournament-graphs/kings-test.h"

int Main() { return testEverySize(std::cout); }
