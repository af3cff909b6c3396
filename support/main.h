// The process entry: include this in the one source of a program that
// defines Main, and in no other. Without it the program has no main and does
// not link.
#ifndef SUPPORT_MAIN_H
#define SUPPORT_MAIN_H

#include "support/startup.h"

// Where the installed package put the back end: CMake gives it as a string,
// pkg-config as a bare path, since a quote cannot pass through its output.
#if !defined(QOB_INSTALLED_JAR) && defined(QOB_INSTALLED_JAR_PATH)
#define QOB_PATH_TEXT_(path) #path
#define QOB_PATH_TEXT(path) QOB_PATH_TEXT_(path)
#define QOB_INSTALLED_JAR QOB_PATH_TEXT(QOB_INSTALLED_JAR_PATH)
#endif
#ifndef QOB_INSTALLED_JAR
#define QOB_INSTALLED_JAR ""
#endif

int main(int argc, char** argv) {
    __mainFlags = 1;
    installedBackendJar = QOB_INSTALLED_JAR;
    return startupMain(argc, argv);
}

#endif
