/*
 * Sets up the Qt application object, then runs the registered tests under it.
 */
#include "support/test_registry.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return TestRegistry::runAll(argc, argv);
}
