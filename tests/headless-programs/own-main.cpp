// Draws from a main of its own, without the library's entry.
#include "support/objects.h"
#include "support/window.h"

int main() {
    GWindow window(100, 100);
    GRect square(20, 20, 40, 40);
    window.add(&square);
    return 0;
}
