#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace PackageKit {

// How one transaction ended, as its signals told it.
struct TransactionResult {
    bool succeeded = false;
    // PackageKit's error enumeration and its text, when it sent an error.
    std::optional<uint> errorCode;
    QString errorDetails;
    // The ids of the packages the transaction reported, in the order it reported them.
    QStringList packageIDs;
};

// Percent done, or nullopt while PackageKit cannot tell.
using ProgressHandler = std::function<void(std::optional<int> percent)>;

// One PackageKit transaction, from its creation to its Finished signal, run on the calling
// thread's own event loop so that a background job can wait for it without a main loop.
class Transaction : public QObject {
    Q_OBJECT

public:
    explicit Transaction(QDBusConnection bus);

    // Creates the transaction, calls `method` on it with `arguments` and waits until it
    // finishes or the daemon goes away.
    TransactionResult run(const QString& method, const QVariantList& arguments,
                          const ProgressHandler& progress = {});

private slots:
    void onPackage(uint info, const QString& packageID, const QString& summary);
    void onErrorCode(uint code, const QString& details);
    void onFinished(uint exit, uint runtime);
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed,
                             const QStringList& invalidated);

private:
    bool connectSignals(const QString& path);
    TransactionResult failure(const QString& details) const;

    QDBusConnection m_bus;
    TransactionResult m_result;
    ProgressHandler m_progress;
    std::function<void()> m_finish;
};

} // namespace PackageKit
