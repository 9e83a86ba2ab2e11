/*
 * Answers lookups from a single copy of the process environment, from which the demo root is also
 * derived and kept, so a variable changed after the first use has no effect.
 */
#include "places/demo_environment.h"

#include <QDir>
#include <QProcessEnvironment>

namespace DemoEnvironment {

const QHash<QString, QString>& processEnvironment() {
    static const QHash<QString, QString> environment = [] {
        const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
        QHash<QString, QString> copy;
        for (const QString& name : system.keys())
            copy.insert(name, system.value(name));
        return copy;
    }();
    return environment;
}

std::optional<QString> variable(const QString& name) {
    const auto& environment = processEnvironment();
    const auto found = environment.constFind(name);
    if (found == environment.constEnd())
        return std::nullopt;
    return *found;
}

const std::optional<FilePath>& demoRoot() {
    static const std::optional<FilePath> root = []() -> std::optional<FilePath> {
        // An unset variable and an empty one both become an empty string here.
        const QString value = variable(QStringLiteral("ORNIVEX_DEMO_ROOT")).value_or(QString());
        if (value.isEmpty())
            return std::nullopt;
        // A relative value is resolved against the working directory of the first call: with /work
        // current, trees/a gives /work/trees/a.
        return FilePath(QDir::current().absoluteFilePath(value));
    }();
    return root;
}

bool isDemo() {
    return demoRoot().has_value();
}

} // namespace DemoEnvironment
