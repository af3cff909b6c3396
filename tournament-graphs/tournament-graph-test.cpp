// Checks crownTournamentKings on every tournament size from 2 to 200 against
// the stored solutions, stopping at the first mismatch. Run it from the
// folder that holds test-files/.
#include <iostream>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "support/main.h"
#include "tournament-graphs/kings-test.h"

int Main() {
#ifdef __GLIBC__
    // Each size's graph, a few megabytes of small records, is freed just
    // before the next one is read. Left to its default, the allocator hands
    // that memory back to the system each time and the next graph faults it
    // in again, page by page: ten times the page faults, and a tenth of the
    // run.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    return testEverySize(std::cout);
}
