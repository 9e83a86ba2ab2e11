/*
 * Wraps PackageKit transactions as calls that return package identifiers or a Failure. The public
 * methods choose a PackageKit method and its arguments, and run() carries them out in a new
 * Transaction on the client's bus for each call.
 */
#include "platform/package_kit.h"

namespace PackageKit {

namespace {

// PackageKit's bit fields hold 1 << value of their enumerations.
constexpr quint64 bit(int value) {
    // Widened before the shift so that bits above 31 work too; `value` must lie between 0 and 63.
    // bit(2) is 4.
    return quint64(1) << value;
}
constexpr quint64 filterInstalled = bit(2);
constexpr quint64 transactionFlagNone = 0;
constexpr quint64 transactionFlagSimulate = bit(2);

} // namespace

QString packageName(const QString& packageID) {
    // The name is the part before the first semicolon: "vim;9.0;amd64;installed" gives "vim". Text
    // without a semicolon comes back whole.
    return packageID.section(u';', 0, 0);
}

Result<QStringList> Client::ownersOf(const QString& path) const {
    return run(QStringLiteral("SearchFiles"),
               {QVariant::fromValue(filterInstalled), QVariant::fromValue(QStringList{path})});
}

Result<QStringList> Client::installed(const QString& name) const {
    return run(QStringLiteral("Resolve"),
               {QVariant::fromValue(filterInstalled), QVariant::fromValue(QStringList{name})});
}

Result<QStringList> Client::removalSimulated(const QStringList& packageIDs) const {
    // This is the same method as the real removal, and only the simulate flag keeps the packages
    // installed. Dependents are allowed here, whereas remove() leaves that choice to its caller.
    return run(QStringLiteral("RemovePackages"),
               {QVariant::fromValue(transactionFlagSimulate), QVariant::fromValue(packageIDs),
                /*allow_deps=*/true, /*autoremove=*/false});
}

Result<QStringList> Client::remove(const QStringList& packageIDs, bool allowDependents,
                                   const ProgressHandler& progress) const {
    return run(QStringLiteral("RemovePackages"),
               {QVariant::fromValue(transactionFlagNone), QVariant::fromValue(packageIDs),
                allowDependents, /*autoremove=*/false},
               progress);
}

Result<QStringList> Client::run(const QString& method, const QVariantList& arguments,
                                const ProgressHandler& progress) const {
    Transaction transaction(m_bus);
    const TransactionResult result = transaction.run(method, arguments, progress);
    // Identifiers are passed on only after success; whatever a failed transaction had gathered is
    // dropped in favour of its error.
    if (!result.succeeded)
        return Failure{result.errorCode, result.errorDetails};
    return result.packageIDs;
}

} // namespace PackageKit
