#include "places/demo_environment.h"

#include "places/folder_access.h"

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
        const QString value = variable(QStringLiteral("ORNIVEX_DEMO_ROOT")).value_or(QString());
        if (value.isEmpty())
            return std::nullopt;
        return FilePath(QDir::current().absoluteFilePath(value)).standardised();
    }();
    return root;
}

bool isDemo() {
    return demoRoot().has_value();
}

FilePath modelHome() {
    if (const auto& root = demoRoot())
        return root->appending(QStringLiteral("Users/demo"));
    return FolderAccess::realHome();
}

FilePath modelRoot() {
    return demoRoot().value_or(FilePath(QStringLiteral("/")));
}

} // namespace DemoEnvironment
