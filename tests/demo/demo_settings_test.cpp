/*
 * Checks how the text of the demo variables turns into DemoSettings. windowSizeFrom and
 * appearanceFrom are tested by table: text they cannot use gives a default, not an error.
 * DemoSettings::from takes a lookup function, so a hash can play the environment and the process's
 * own variables stay out of it.
 */
#include "demo/demo_settings.h"

#include <QHash>
#include <QTest>

// Lets the enum travel through the test tables, which store their cells as QVariant.
Q_DECLARE_METATYPE(DemoAppearance)

class DemoSettingsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowSize_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QSizeF>("size");
        const QSizeF fallback(1120, 720);
        QTest::newRow("width x height") << "1280x800" << QSizeF(1280, 800);
        QTest::newRow("decimal width") << "1280.5x800" << QSizeF(1280.5, 800);
        QTest::newRow("capital X") << "1280X800" << fallback;
        QTest::newRow("one number") << "1280" << fallback;
        QTest::newRow("three numbers") << "1280x800x2" << fallback;
        QTest::newRow("a word for the width") << "abcx800" << fallback;
        QTest::newRow("empty") << "" << fallback;
        // Split at each x this gives five pieces, three of them empty; without those 1280 and 800
        // remain.
        QTest::newRow("empty pieces dropped") << "x1280xx800x" << QSizeF(1280, 800);
        // With the word left out two numbers remain, as many as a size needs. "abcx800" leaves
        // just one and falls back.
        QTest::newRow("word between two numbers dropped") << "1280xabcx800" << QSizeF(1280, 800);
        // Having two parts is not enough: from here on a side that is zero, negative, not finite
        // or huge discards the whole size, including the valid side.
        QTest::newRow("zero height") << "1280x0" << fallback;
        QTest::newRow("negative width") << "-1280x800" << fallback;
        QTest::newRow("infinite width") << "infx800" << fallback;
        QTest::newRow("not a number") << "nanx800" << fallback;
        QTest::newRow("beyond any window") << "1e9x800" << fallback;
    }
    void windowSize() {
        QFETCH(QString, value);
        QFETCH(QSizeF, size);
        QCOMPARE(windowSizeFrom(value), size);
    }

    void appearance_data() {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<DemoAppearance>("appearance");
        QTest::newRow("dark") << std::optional<QString>("dark") << DemoAppearance::dark;
        QTest::newRow("light") << std::optional<QString>("light") << DemoAppearance::light;
        // The words are matched exactly, so neither case nor padding is forgiven.
        QTest::newRow("capital D") << std::optional<QString>("Dark") << DemoAppearance::platform;
        QTest::newRow("padded") << std::optional<QString>(" dark") << DemoAppearance::platform;
        QTest::newRow("empty") << std::optional<QString>("") << DemoAppearance::platform;
        QTest::newRow("unset") << std::optional<QString>() << DemoAppearance::platform;
    }
    void appearance() {
        QFETCH(std::optional<QString>, value);
        QFETCH(DemoAppearance, appearance);
        QCOMPARE(appearanceFrom(value), appearance);
    }

    void settingsReadTheirVariables() {
        const QHash<QString, QString> environment{
            {"ORNIVEX_DEMO_APPEARANCE", "light"},
            {"ORNIVEX_DEMO_WINDOW", "900x600"},
            {"ORNIVEX_DEMO_SELECT", ""},
            {"ORNIVEX_SNAPSHOT", ""},
        };
        const DemoSettings settings =
            DemoSettings::from([&](const QString& name) -> std::optional<QString> {
                // value() alone gives an empty string for a missing name too, which would blur the
                // difference between unset and empty that the checks below rely on.
                if (!environment.contains(name))
                    return std::nullopt;
                return environment.value(name);
            });
        QCOMPARE(settings.appearance, DemoAppearance::light);
        QCOMPARE(settings.windowSize, QSizeF(900, 600));
        // An empty name is a name that no application has; an empty path is no path.
        QCOMPARE(settings.selectName, std::optional<QString>(""));
        QVERIFY(!settings.snapshotPath);
    }
};

QTEST_MAIN(DemoSettingsTest)
#include "demo_settings_test.moc"
