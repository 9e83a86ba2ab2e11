/*
 * Checks the exact wording that ViewTexts produces for the selection line, the identity line, the
 * confirmation dialog and the removal report. Each test is a table of inputs and expected texts,
 * and the function after the table passes one row at a time to ViewTexts. The helpers build items
 * and reports in memory, so no model, scan or real file is involved. A changed word, separator or
 * rounding rule in the application fails here and has to be changed in the table too.
 */
#include "model/view_texts.h"

#include <QTest>

namespace {

// The serial number gives every item its own path, /x/item1, /x/item2 and so on. Only the size and
// the system flag vary between rows; the other values are fixed fillers.
Leftover item(qint64 size, bool isSystemLocation = false) {
    static int serial = 0;
    return Leftover{FilePath(QStringLiteral("/x/item%1").arg(++serial)),
                    LeftoverCategory::caches,
                    MatchKind::bundleID,
                    size,
                    {},
                    isSystemLocation,
                    std::nullopt};
}

// The freed bytes are given by the caller and not added up from the items, so a row can combine
// any counts with any size.
RemovalReport report(int removed, int failed, qint64 freedBytes) {
    RemovalReport result;
    for (int i = 0; i < removed; ++i)
        result.items.append(
            RemovalReport::Item::removed(FilePath(QStringLiteral("/gone/%1").arg(i))));
    for (int i = 0; i < failed; ++i)
        result.items.append(RemovalReport::Item::failed(FilePath(QStringLiteral("/kept/%1").arg(i)),
                                                        "Permission denied"));
    result.freedBytes = freedBytes;
    return result;
}

// The desktop's own words: a Linux desktop has its own administrator prompt, not macOS's.
#ifdef Q_OS_MACOS
const QString administratorNote =
    " macOS may ask for an administrator password for system-wide items.";
#else
// Starts with a space because it is appended directly to the sentence before it. The expected text
// is chosen at compile time, so each platform checks only its own wording.
const QString administratorNote =
    " The administrator prompt may ask for a password for system-wide items.";
#endif

} // namespace

class ViewTextsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void selectionSummary_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("total");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("text");
        // Sizes use decimal units: 4,200,000 bytes divided by 1,000,000 gives 4.2 MB, where units
        // of 1024 would give about 4.0.
        QTest::newRow("example") << 3 << 12 << qint64(4'200'000)
                                 << QString("3 of 12 items selected \u00B7 4.2 MB");
        QTest::newRow("one keeps the plural")
            << 1 << 1 << qint64(1000) << QString("1 of 1 items selected \u00B7 1 KB");
        // A size of zero is spelled out as "Zero KB", and the line is still shown in full when
        // there is nothing to select.
        QTest::newRow("nothing") << 0 << 0 << qint64(0)
                                 << QString("0 of 0 items selected \u00B7 Zero KB");
    }
    void selectionSummary() {
        QFETCH(int, selected);
        QFETCH(int, total);
        QFETCH(qint64, size);
        QFETCH(QString, text);
        QCOMPARE(ViewTexts::selectionSummary(selected, total, size), text);
    }

    // Both parts are optional. The separating dot appears only when both are present, and the
    // identifier keeps its capitals.
    void identityLine_data() {
        QTest::addColumn<std::optional<QString>>("bundleID");
        QTest::addColumn<std::optional<QString>>("version");
        QTest::addColumn<QString>("line");
        const std::optional<QString> none;
        QTest::newRow("both") << std::optional<QString>("com.Example.Notes")
                              << std::optional<QString>("2.1")
                              << "com.Example.Notes \u00B7 version 2.1";
        QTest::newRow("identifier only")
            << std::optional<QString>("com.example.notes") << none << "com.example.notes";
        QTest::newRow("version only") << none << std::optional<QString>("2.1") << "version 2.1";
        QTest::newRow("neither") << none << none << "";
        // What counts is whether a value is present, not whether it has any text, so the separator
        // stays.
        QTest::newRow("empty identifier is still present")
            << std::optional<QString>("") << std::optional<QString>("1") << " \u00B7 version 1";
    }
    void identityLine() {
        QFETCH(std::optional<QString>, bundleID);
        QFETCH(std::optional<QString>, version);
        QFETCH(QString, line);
        // The name is filled in but must not turn up in the line, which is made of the identifier
        // and the version alone.
        AppInfo app;
        app.name = "Notes";
        app.bundleID = bundleID;
        app.version = version;
        QCOMPARE(ViewTexts::identityLine(app), line);
    }

    void confirmation_data() {
        QTest::addColumn<QList<Leftover>>("items");
        QTest::addColumn<bool>("permanently");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // Kilobytes are rounded to whole numbers, so 1,500 bytes become 2 KB. Megabytes keep one
        // decimal: in the next row 1,000,000 and 2,100,000 bytes add up to 3.1 MB.
        QTest::newRow("one item, Trash")
            << QList<Leftover>{item(1'500)} << false << false << "Move to Trash"
            << "1 selected item (2 KB) will be moved to the Trash.";
        QTest::newRow("plural, permanent")
            << QList<Leftover>{item(1'000'000), item(2'100'000)} << true << false
            << "Delete Permanently"
            << "2 selected items (3.1 MB) will be deleted permanently. This cannot be undone.";
        // One system-wide item among the two is enough for the administrator note. The order is
        // fixed: what happens to the items, then the quitting, then the note.
        QTest::newRow("running and system-wide")
            << QList<Leftover>{item(1'000'000), item(2'100'000, true)} << false << true
            << "Move to Trash"
            << "2 selected items (3.1 MB) will be moved to the Trash. Notes is running and will "
               "be quit first." +
                   administratorNote;
        // The note depends on the item's location and not on its size or the way of deletion, and
        // it follows the warning that the deletion cannot be undone.
        QTest::newRow("system-wide, permanent, not running")
            << QList<Leftover>{item(0, true)} << true << false << "Delete Permanently"
            << "1 selected item (Zero KB) will be deleted permanently. This cannot be undone." +
                   administratorNote;
        // Zero takes the plural, and a message is still produced, so the function needs no check
        // for an empty list before it is called.
        QTest::newRow("nothing selected")
            << QList<Leftover>{} << false << false << "Move to Trash"
            << "0 selected items (Zero KB) will be moved to the Trash.";
    }
    void confirmation() {
        QFETCH(QList<Leftover>, items);
        QFETCH(bool, permanently);
        QFETCH(bool, running);
        QFETCH(QString, button);
        QFETCH(QString, message);
        // The title depends on the name alone and is therefore the same in all the rows.
        QCOMPARE(ViewTexts::confirmationTitle("Notes"), QString("Uninstall Notes?"));
        QCOMPARE(ViewTexts::confirmationButton(permanently), button);
        QCOMPARE(ViewTexts::confirmationMessage(items, permanently, "Notes", running), message);
    }

    void reportTexts_data() {
        QTest::addColumn<RemovalReport>("report");
        QTest::addColumn<bool>("removedApp");
        QTest::addColumn<bool>("clean");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("summary");
        // Clean means that nothing failed; whether the bundle itself went is passed separately as
        // removedApp and only affects the heading.
        QTest::newRow("clean") << report(14, 0, 212'400'000) << true << true
                               << "Notes was uninstalled"
                               << "14 items removed \u00B7 212.4 MB";
        // The application stays: the heading must not say it was uninstalled.
        QTest::newRow("one leftover, bundle kept")
            << report(1, 0, 5'000) << false << true << "Removed 1 item of Notes"
            << "1 items removed \u00B7 5 KB";
        // With the bundle kept, the heading counts items and adapts the noun, "1 item" or "3
        // items", while the summary uses "items" for any number.
        QTest::newRow("leftovers, bundle kept")
            << report(3, 0, 5'000) << false << true << "Removed 3 items of Notes"
            << "3 items removed \u00B7 5 KB";
        // A failure takes precedence over a removed application: removedApp is true here, yet the
        // heading speaks of the items that remain. The summary counts only what was removed.
        QTest::newRow("one failure")
            << report(2, 1, 5'000) << true << false << "Notes: some items could not be removed"
            << "2 items removed \u00B7 5 KB";
        QTest::newRow("failed entirely")
            << report(0, 3, 0) << false << false << "Notes: some items could not be removed"
            << "0 items removed \u00B7 Zero KB";
        // Three items failed here as well, but the stop takes precedence over the failures in the
        // heading. The flag has to be set before the row is added, because the row stores a copy.
        RemovalReport stopped = report(2, 3, 5'000);
        stopped.stopped = true;
        QTest::newRow("stopped") << stopped << false << false << "Uninstall of Notes was stopped"
                                 << "2 items removed \u00B7 5 KB";
    }
    void reportTexts() {
        QFETCH(RemovalReport, report);
        QFETCH(bool, removedApp);
        QFETCH(bool, clean);
        QFETCH(QString, heading);
        QFETCH(QString, summary);
        QCOMPARE(ViewTexts::isClean(report), clean);
        QCOMPARE(ViewTexts::reportHeading("Notes", report, removedApp), heading);
        QCOMPARE(ViewTexts::reportSummary(report), summary);
    }
};

QTEST_MAIN(ViewTextsTest)
#include "view_texts_test.moc"
