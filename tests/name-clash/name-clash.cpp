// A program that defines, at global scope, every name the library once
// exported there, and uses the library beside them: it must build, link and
// run its own versions, whatever the optimisation level.
#include <iostream>
#include <string>

#include "support/colours.h"
#include "support/error.h"
#include "support/events.h"
#include "support/files.h"
#include "support/foreach.h"
#include "support/geometry.h"
#include "support/hashmap.h"
#include "support/lexicon.h"
#include "support/main.h"
#include "support/map.h"
#include "support/objects.h"
#include "support/paths.h"
#include "support/queue.h"
#include "support/set.h"
#include "support/stack.h"
#include "support/strings.h"
#include "support/tokenscanner.h"
#include "support/vector.h"
#include "support/window.h"
#include "tests/name-clash/own-names.h"

int Main() {
    callOwnNames();
    // The library's own machinery still works beside them.
    Map<std::string, int> legs;
    legs["ant"] = 6;
    legs["bird"] = 2;
    FOR_EACH(std::string animal, legs) std::cout << animal << " " << legs[animal] << std::endl;
    for (const std::string& name : ran()) std::cout << name << " ";
    std::cout << std::endl
              << "mainFlags " << mainFlags << ", END_OF_INPUT " << END_OF_INPUT << std::endl;
    return 0;
}
