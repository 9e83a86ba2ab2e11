#include "demo/demo_appearance.h"
#include "ui/row_painting.h"
#include "ui/text_style.h"

#include <QTest>

#include <cmath>

namespace {

// The relative luminance and contrast ratio of the web's accessibility guidelines, written
// out here so that the check does not lean on the colours' own code.
double luminance(const QColor& colour) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// A translucent text colour is seen as it blends into the background.
QColor seenOver(const QColor& text, const QColor& background) {
    const double a = text.alphaF();
    return QColor::fromRgbF(text.redF() * a + background.redF() * (1 - a),
                            text.greenF() * a + background.greenF() * (1 - a),
                            text.blueF() * a + background.blueF() * (1 - a));
}

double contrast(const QColor& text, const QColor& background) {
    const double a = luminance(seenOver(text, background));
    const double b = luminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every text the window draws on every background it draws it on, in both appearances,
    // in a focused window and in one behind another. Disabled controls are exempt, as the
    // guidelines exempt them: they are meant to recede.
    void everyTextReadsOnItsBackground_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QPalette::ColorGroup>("group");
        for (const auto& [name, palette] :
             {std::pair{"dark", darkPalette()}, std::pair{"light", lightPalette()}}) {
            QTest::addRow("%s, focused", name) << palette << QPalette::Active;
            QTest::addRow("%s, unfocused", name) << palette << QPalette::Inactive;
        }
    }
    void everyTextReadsOnItsBackground() {
        QFETCH(QPalette, palette);
        QFETCH(QPalette::ColorGroup, group);
        palette.setCurrentColorGroup(group);
        using R = QPalette::ColorRole;
        const auto c = [&](R role) { return palette.color(group, role); };
        QColor wash = TextStyle::caution(palette);
        wash.setAlphaF(0.12);
        // A row as the lists draw it in a window of this state.
        QStyleOptionViewItem row;
        row.palette = palette;
        row.state = QStyle::State_Enabled;
        if (group == QPalette::Active)
            row.state |= QStyle::State_Active;
        QStyleOptionViewItem selectedRow = row;
        selectedRow.state |= QStyle::State_Selected;
        const struct {
            const char* what;
            QColor text;
            QColor background;
        } pairs[] = {
            {"list text", RowPainting::textColour(row), c(R::Base)},
            {"window text", c(R::WindowText), c(R::Window)},
            {"button text", c(R::ButtonText), c(R::Button)},
            {"tool tip", c(R::ToolTipText), c(R::ToolTipBase)},
            {"selected row", RowPainting::textColour(selectedRow), c(R::Highlight)},
            {"selected row, second line", RowPainting::secondaryColour(selectedRow),
             c(R::Highlight)},
            {"second line in a list", RowPainting::secondaryColour(row), c(R::Base)},
            {"second line in the window", TextStyle::secondary(palette), c(R::Window)},
            {"review note in a list", TextStyle::caution(palette), c(R::Base)},
            {"warning banner", c(R::WindowText), seenOver(wash, c(R::Window))},
            {"destructive button", Qt::white, TextStyle::destructive(palette)},
        };
        for (const auto& pair : pairs) {
            const double ratio = contrast(pair.text, pair.background);
            QVERIFY2(ratio >= 4.5,
                     qPrintable(QStringLiteral("%1: %2 on %3 is %4:1")
                                    .arg(pair.what, pair.text.name(), pair.background.name())
                                    .arg(ratio, 0, 'f', 2)));
        }
    }
};

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
