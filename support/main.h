// The process entry, for the one source of a program that defines Main.
#ifndef SUPPORT_MAIN_H
#define SUPPORT_MAIN_H

#include "support/startup.h"

int main(int argc, char** argv) {
    __mainFlags = 1;
    return startupMain(argc, argv);
}

#endif
