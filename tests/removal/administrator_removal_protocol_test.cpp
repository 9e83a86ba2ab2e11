#include "removal/administrator_removal_protocol.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

AdministratorRemovalProtocol::Request request() {
    AdministratorRemovalProtocol::Request request;
    request.mode = RemovalMode::permanent;
    request.layout = Layout::linux;
    request.home = u"/home/u"_s;
    request.root = u"/"_s;
    request.stamp = QDateTime(QDate(2024, 5, 3), QTime(14, 5, 9));
    request.trash = u"/home/u/.local/share/Trash"_s;
    request.items = {{u"/opt/example"_s, FileIdentity{2049, 77, 31}},
                     {u"/home/u/.config/it's"_s, std::nullopt}};
    return request;
}

} // namespace

// What crosses between the remover and the helper that runs as root: no text may forge a
// line, and nothing but what the remover wrote is understood.
class AdministratorRemovalProtocolTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void requestRoundTripsWithIdentities() {
        const QStringList arguments = AdministratorRemovalProtocol::arguments(request());
        QCOMPARE(
            arguments.mid(arguments.size() - 4),
            (QStringList{u"2049:77:31:0"_s, u"/opt/example"_s, u"-"_s, u"/home/u/.config/it's"_s}));
        QCOMPARE(AdministratorRemovalProtocol::parse(arguments), request());
    }

    void malformedRequestsAreRefused_data() {
        QTest::addColumn<QStringList>("arguments");
        const QStringList good = AdministratorRemovalProtocol::arguments(request());
        QStringList newline = good;
        newline[good.indexOf(u"--trash"_s) + 1] = u"/home/u/.local/share\nremoved\t0/Trash"_s;
        // The layout chooses the guard the helper judges by as root; one it does not know
        // must not fall back to another.
        QStringList unknownLayout = good;
        unknownLayout[good.indexOf(u"--layout"_s) + 1] = u"Linux"_s;
        QStringList noLayout = good;
        noLayout.remove(good.indexOf(u"--layout"_s), 2);
        QStringList identity = good;
        identity[identity.size() - 2] = u"1:2"_s;
        QStringList padded = good;
        padded[identity.size() - 4] = u"02049:77:31"_s;
        QTest::newRow("a control character in the Trash path") << newline;
        QTest::newRow("an identity without its mount") << identity;
        QTest::newRow("an identity spelt another way") << padded;
        QTest::newRow("a path without its identity") << good.mid(0, good.size() - 1);
        QTest::newRow("a layout spelt another way") << unknownLayout;
        QTest::newRow("no layout") << noLayout;
    }
    void malformedRequestsAreRefused() {
        QFETCH(QStringList, arguments);
        QCOMPARE(AdministratorRemovalProtocol::parse(arguments), std::nullopt);
    }

    // A reason may quote a path the user chose (the Trash under $XDG_DATA_HOME): its line
    // breaks must not become answers of their own.
    void reasonsCannotForgeAnswers() {
        const QString output = AdministratorRemovalProtocol::failedLine(
                                   0, u"The Trash at /x\nremoved\t1\n cannot be used"_s) +
                               AdministratorRemovalProtocol::removedLine(7, {}) +
                               AdministratorRemovalProtocol::removedLine(0, {});
        const AdministratorRemovalProtocol::Answer answer =
            AdministratorRemovalProtocol::parseAnswer(output, 2);
        QVERIFY(answer.removed.isEmpty());
        QCOMPARE(answer.reasons.keys(), QList<qsizetype>{0});
        QCOMPARE(answer.reasons.value(0),
                 u"The Trash at /x\\x0aremoved\\x091\\x0a cannot be used"_s);
    }
};

QTEST_MAIN(AdministratorRemovalProtocolTest)
#include "administrator_removal_protocol_test.moc"
