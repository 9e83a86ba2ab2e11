/*
 * Keeps the test factories that static initialisers hand in and runs each one's test in turn.
 */
#include "support/test_registry.h"

#include <QTest>

#include <vector>

namespace TestRegistry {

namespace {

std::vector<Factory>& factories() {
    // Created on first use, so registration works in whatever order the files' static initialisers
    // run.
    static std::vector<Factory> all;
    return all;
}

} // namespace

int add(Factory factory) {
    factories().push_back(std::move(factory));
    return int(factories().size());
}

int runAll(int argc, char** argv) {
    int failures = 0;
    for (const Factory& factory : factories()) {
        const std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    // An exit status keeps eight bits, so a bare count of 256 would read as success.
    return failures == 0 ? 0 : 1;
}

} // namespace TestRegistry
