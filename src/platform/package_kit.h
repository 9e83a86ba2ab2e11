#pragma once

#include "platform/package_kit_transaction.h"

#include <QDBusConnection>
#include <QString>
#include <QStringList>

#include <variant>

// The distribution's packages through PackageKit on the system bus. Every call blocks until
// its transaction has finished; PackageKit asks polkit for authorisation itself.
namespace PackageKit {

// Error codes of PackageKit's enumeration that change what Ornivex says or does.
enum class Error : uint {
    packageNotInstalled = 7,
    dependencyResolutionFailed = 13,
    transactionCancelled = 17,
    cannotRemoveSystemPackage = 20,
    notAuthorized = 48,
};

struct Failure {
    std::optional<uint> code;
    QString details;

    bool is(Error error) const { return code == static_cast<uint>(error); }
};

template <typename T> using Result = std::variant<T, Failure>;

// "name;version;arch;data" -> "name".
QString packageName(const QString& packageID);

class Client {
public:
    explicit Client(QDBusConnection bus = QDBusConnection::systemBus()) : m_bus(std::move(bus)) {}

    // The installed packages that own the file at `path`.
    Result<QStringList> ownersOf(const QString& path) const;
    // The installed packages of this name.
    Result<QStringList> installed(const QString& name) const;
    // Every package that removing `packageIDs` would remove, themselves included, touching
    // nothing. Packages that depend on them are included, nothing is auto-removed.
    Result<QStringList> removalSimulated(const QStringList& packageIDs) const;
    // Removes `packageIDs`; with `allowDependents` false PackageKit refuses rather than take
    // a package that depends on them along.
    Result<QStringList> remove(const QStringList& packageIDs, bool allowDependents,
                               const ProgressHandler& progress = {}) const;

private:
    Result<QStringList> run(const QString& method, const QVariantList& arguments,
                            const ProgressHandler& progress = {}) const;

    QDBusConnection m_bus;
};

} // namespace PackageKit
