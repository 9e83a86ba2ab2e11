/*
 * Runs one PackageKit call over D-Bus and folds the signals it sends back into a single result.
 * The run method obtains a transaction object, subscribes to its signals, calls the requested
 * method and then waits in a local event loop. Meanwhile the slots fill m_result, and onFinished
 * wakes the loop through m_finish. These members hold the state of one run, so runs on the same
 * object must not overlap.
 */
#include "platform/package_kit_transaction.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QLocale>
#include <QScopeGuard>

namespace PackageKit {

namespace {

const QString service = QStringLiteral("org.freedesktop.PackageKit");
const QString transactionInterface = QStringLiteral("org.freedesktop.PackageKit.Transaction");
// PackageKit's exit enumeration.
constexpr uint exitSuccess = 1;
// PackageKit reports 101 while the percentage is not known.
constexpr uint unknownPercentage = 101;

} // namespace

Transaction::Transaction(QDBusConnection bus) : m_bus(std::move(bus)) {}

TransactionResult Transaction::run(const QString& method, const QVariantList& arguments,
                                   const ProgressHandler& progress) {
    // Cleared because onPackage only appends and onErrorCode keeps the first code it finds, so
    // leftovers of an earlier run would distort this one.
    m_result = {};
    m_progress = progress;
    if (!m_bus.isConnected())
        return failure(QStringLiteral("The system message bus is not running"));

    // Plain messages rather than QDBusInterface, which would introspect every transaction.
    const QDBusReply<QDBusObjectPath> created = m_bus.call(
        QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/PackageKit"),
                                       service, QStringLiteral("CreateTransaction")));
    if (!created.isValid())
        return failure(
            QStringLiteral("PackageKit is not available: %1").arg(created.error().message()));
    const QString path = created.value().path();
    // Subscribing has to come before the method call: a short transaction could otherwise send
    // Finished while nobody listens, and the loop below would wait for a signal already gone.
    if (!connectSignals(path))
        return failure(QStringLiteral("Could not follow the PackageKit transaction"));
    // The reply to SetHints goes unread, so rejected hints do not stop the transaction; only the
    // reply to the requested method is checked.
    const auto call = [&](const QString& name, const QVariantList& arguments) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(service, path, transactionInterface, name);
        message.setArguments(arguments);
        return m_bus.call(message);
    };

    // Interactive: PackageKit may ask polkit's agent for the user's authorisation.
    call(QStringLiteral("SetHints"),
         {QStringList{QStringLiteral("interactive=true"),
                      QStringLiteral("locale=") + QLocale().name() + QStringLiteral(".UTF-8")}});

    QEventLoop loop;
    bool finished = false;
    m_finish = [&] {
        finished = true;
        loop.quit();
    };
    // m_finish refers to locals of this call. Clearing it on every way out keeps a late Finished
    // signal from reaching a destroyed loop.
    const auto forgetLoop = qScopeGuard([this] { m_finish = {}; });
    QDBusServiceWatcher watcher(service, m_bus, QDBusServiceWatcher::WatchForUnregistration);
    bool daemonVanished = false;
    connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, &loop, [&] {
        daemonVanished = true;
        loop.quit();
    });

    const QDBusMessage started = call(method, arguments);
    if (started.type() == QDBusMessage::ErrorMessage)
        return failure(started.errorMessage());
    // Quitting a loop that is not yet running has no effect, so a Finished delivered before this
    // point must skip exec, or it would wait for a second one.
    if (!finished)
        loop.exec();
    // A daemon that leaves after Finished has still done the work, and the gathered result stands.
    if (daemonVanished && !finished)
        return failure(QStringLiteral("PackageKit stopped before the transaction finished"));
    return m_result;
}

bool Transaction::connectSignals(const QString& path) {
    const auto signal = [&](const char* name, const char* slot) {
        return m_bus.connect(service, path, transactionInterface, QString::fromLatin1(name), this,
                             slot);
    };
    // The SLOT strings are matched at run time, so changing a slot's parameters breaks the
    // connection without a compile error. The first connection that fails skips the others and
    // makes run give up.
    return signal("Package", SLOT(onPackage(uint, QString, QString))) &&
           signal("ErrorCode", SLOT(onErrorCode(uint, QString))) &&
           signal("Finished", SLOT(onFinished(uint, uint))) &&
           m_bus.connect(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                         QStringLiteral("PropertiesChanged"), this,
                         SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
}

void Transaction::onPackage(uint, const QString& packageID, const QString&) {
    // An id reported again, for example with another info value, keeps its first position.
    if (!m_result.packageIDs.contains(packageID))
        m_result.packageIDs.append(packageID);
}

void Transaction::onErrorCode(uint code, const QString& details) {
    // The first error is the cause; later ones tend to restate it.
    if (m_result.errorCode)
        return;
    m_result.errorCode = code;
    m_result.errorDetails = details;
}

void Transaction::onFinished(uint exit, uint) {
    // Both conditions count: exit 1 after an ErrorCode signal is still a failure. The error is
    // looked at only here, so it has to arrive before Finished.
    m_result.succeeded = exit == exitSuccess && !m_result.errorCode;
    if (m_finish)
        m_finish();
}

void Transaction::onPropertiesChanged(const QString&, const QVariantMap& changed,
                                      const QStringList&) {
    const auto percentage = changed.constFind(QStringLiteral("Percentage"));
    if (!m_progress || percentage == changed.constEnd())
        return;
    // A value of 42 is passed on as 42, while 101 or more becomes nullopt.
    const uint value = percentage->toUInt();
    m_progress(value >= unknownPercentage ? std::nullopt
                                          : std::optional<int>(static_cast<int>(value)));
}

// Leaves errorCode empty, which tells failures found on this side from errors PackageKit sent, and
// drops packages gathered so far.
TransactionResult Transaction::failure(const QString& details) const {
    TransactionResult result;
    result.errorDetails = details;
    return result;
}

} // namespace PackageKit
