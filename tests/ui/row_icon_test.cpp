/*
 * Checks how a bundle's icon gets from its Info.plist to the screen. One test asks
 * Platform::bundleIcon directly with different declared names; the other follows the whole path,
 * in which the painted row makes the icon cache load the file and the row is painted again once
 * iconLoaded arrives. Both use solid-coloured icns files written on the spot.
 */
#include "desktop/bundle_icon.h"
#include "desktop/icon_cache.h"
#include "support/app_fixtures.h"
#include "support/tree_builder.h"
#include "ui/app_list_model.h"
#include "ui/app_row_delegate.h"

#include <QImageWriter>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

namespace {

// A bundle whose Info.plist names its icon without the extension, as bundles often do.
QString bundleWithIcon(TreeBuilder& tree, const QString& name, const QColor& colour) {
    const QString bundle = tree.bundle(name + ".app", {{"CFBundleIconFile", "AppIcon"}});
    const QString icon = tree.path(name + ".app/Contents/Resources/AppIcon.icns");
    // The folder has to exist before the writer runs, since QImageWriter does not create missing
    // folders.
    tree.folder(name + ".app/Contents/Resources");
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(colour);
    QImageWriter writer(icon, "icns");
    // Icns support comes from an image format plugin. Without it no test here could mean anything,
    // so the whole run is aborted.
    if (!writer.write(image))
        qFatal("cannot write an icns file: %s", qPrintable(writer.errorString()));
    return bundle;
}

} // namespace

class RowIconTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bundleIconIsReadOnlyFromInsideResources_data() {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<bool>("found");
        QTest::newRow("name without extension") << "AppIcon" << true;
        QTest::newRow("name with extension") << "AppIcon.icns" << true;
        // Counted from Contents/Resources, three steps up lead to the folder that holds Probe.app,
        // where the test puts Outside.icns.
        QTest::newRow("path out of the bundle") << "../../../Outside" << false;
        QTest::newRow("missing file") << "Nothing" << false;
        QTest::newRow("no declaration") << "" << false;
    }
    void bundleIconIsReadOnlyFromInsideResources() {
        QFETCH(QString, declared);
        QFETCH(bool, found);
        TreeBuilder tree;
        bundleWithIcon(tree, "Source", Qt::red);
        const QString icns = tree.path("Source.app/Contents/Resources/AppIcon.icns");
        // A readable icon really lies outside the bundle, so the refusal cannot be explained by a
        // missing file.
        QVERIFY(QFile::copy(icns, tree.path("Outside.icns")));
        const QString bundle = tree.bundle("Probe.app", {{"CFBundleIconFile", declared}});
        tree.folder("Probe.app/Contents/Resources");
        // AppIcon.icns is present in every case, so the rows with a wrong or empty declaration
        // also show that it is not used as a fallback.
        QVERIFY(QFile::copy(icns, tree.path("Probe.app/Contents/Resources/AppIcon.icns")));
        QCOMPARE(Platform::bundleIcon(FilePath(bundle)).has_value(), found);
    }

    // The row shows the generic icon at once and the bundle's own once it has been read.
    void rowPaintsTheBundlesIcnsIcon() {
        TreeBuilder tree;
        const QString bundle = bundleWithIcon(tree, "Red", QColor(220, 20, 20));
        Platform::IconCache icons;
        AppListModel model;
        model.setApps({namedApp(bundle, "Red")});
        AppRowDelegate delegate(&icons);
        QListView view;
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.resize(300, 100);
        // The spy has to exist before the view is shown, because painting the row is what starts
        // the load.
        QSignalSpy loaded(&icons, &Platform::IconCache::iconLoaded);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The signal may already have come while the window was being exposed; wait() then sees no
        // new one and returns false, and the count decides.
        QVERIFY(loaded.wait() || loaded.size() == 1);
        QCOMPARE(loaded[0][0].toString(), bundle);

        const QRect row = view.visualRect(model.index(0));
        const QImage painted = view.viewport()->grab().toImage();
        // Samples one pixel 24 pixels in from the row's left edge, near mid-height, where the icon
        // is painted.
        const QColor centre = painted.pixelColor(row.left() + 8 + 16, row.center().y() + 1);
        // The icon was filled with (220, 20, 20); the looser limits leave room for small colour
        // shifts from scaling and painting.
        QVERIFY2(centre.red() > 200 && centre.green() < 60 && centre.blue() < 60,
                 qPrintable(centre.name()));
    }
};

QTEST_MAIN(RowIconTest)
#include "row_icon_test.moc"
