#pragma once

#include <QObject>

#include <functional>
#include <memory>

// Each test folder builds one executable; every test class in it registers itself here
// and the shared main runs them all.
namespace TestRegistry {

using Factory = std::function<std::unique_ptr<QObject>()>;

int add(Factory factory);
int runAll(int argc, char** argv);

} // namespace TestRegistry

#define ORNIVEX_TEST(Class)                                                                        \
    [[maybe_unused]] static const int registered##Class =                                          \
        TestRegistry::add([] { return std::make_unique<Class>(); });
