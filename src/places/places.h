#pragma once

#include "base/file_path.h"

// Where the program works: the folder that plays the file-system root and the Home folder
// whose Library the per-user locations lie in. Decided once when a front end starts and
// carried as this one value into every engine, which rely on both paths being standardised
// already; `at` and `ofProcess` are the ways to make one.
struct Places {
    FilePath home;
    FilePath root;

    // The folders given, standardised: redundant separators, "." and ".." removed lexically,
    // links never resolved.
    static Places at(const FilePath& home, const FilePath& root);
    // This process's places, decided on first use: inside the demo tree when
    // ORNIVEX_DEMO_ROOT names one (its Users/demo as the Home folder), else the real Home
    // folder of the user database and "/".
    static const Places& ofProcess();

    friend bool operator==(const Places&, const Places&) = default;
};
