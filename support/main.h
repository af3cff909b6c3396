// The process entry: include this in the one source of a program that
// defines Main, and in no other. Without it the program has no main and does
// not link.
#ifndef SUPPORT_MAIN_H
#define SUPPORT_MAIN_H

#include "support/startup.h"

// Given by the installed package (CMake or pkg-config) to the programs built on it.
#ifndef QOB_INSTALLED_JAR
#define QOB_INSTALLED_JAR ""
#endif

int main(int argc, char** argv) {
    __mainFlags = 1;
    installedBackendJar = QOB_INSTALLED_JAR;
    return startupMain(argc, argv);
}

#endif
