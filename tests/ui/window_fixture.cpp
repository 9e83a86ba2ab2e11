/*
 * Gives the window tests a temporary file tree with a few applications and leftovers, an AppModel
 * working on that tree, and helpers to find widgets and save pictures. The loading and scanning
 * helpers start background work and return once its signal has arrived, so a test can read the
 * model right after them. loadApps() comes before selectAndScan(), which selects by the
 * application's path.
 */
#include "window_fixture.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {

QVariantMap info(const QString& identifier, const QString& version) {
    return {{"CFBundleIdentifier", identifier}, {"CFBundleShortVersionString", version}};
}

} // namespace

void keepPicture(QWidget* shown, const QString& name) {
    // Pictures are wanted only when this variable names a folder; ordinary runs skip the delay and
    // the grabbing.
    const QString folder = qEnvironmentVariable("ORNIVEX_TEST_SHOTS");
    if (folder.isEmpty())
        return;
    // Lists lay their rows out on a timer; a picture taken before shows them empty.
    QTest::qWait(100);
    QWidget* over = shown->window();
    // A sheet is a window of its own, and grabbing its parent would leave it out. Both are
    // therefore grabbed, and the sheet is drawn at its offset from the parent on screen.
    QWidget* window = over->parentWidget() ? over->parentWidget()->window() : over;
    QPixmap picture = window->grab();
    if (over != window) {
        QPainter painter(&picture);
        painter.drawPixmap(over->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint()),
                           over->grab());
    }
    // The extension in the name selects the image format.
    picture.save(folder + u'/' + name);
}

// Matches the text exactly and searches all descendants; null means there is no such button, which
// some tests expect.
QPushButton* button(QWidget* parent, const QString& text) {
    for (QPushButton* candidate : parent->findChildren<QPushButton*>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

// Texts come in the order findChildren yields the labels, and tests compare neighbouring positions
// in this list.
QStringList labelTexts(QWidget* parent) {
    QStringList texts;
    for (const QLabel* label : parent->findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

WindowFixture::WindowFixture() {
    // Uninstalling Notes covers three items: this bundle, its cache folder and its preferences
    // file. Tests count on that number.
    tree.bundle("Applications/Notes.app", info("com.example.notes", "2.1"));
    tree.bundle("Applications/Vanishing.app", info("com.example.vanishing", "1"));
    tree.bundle("Elsewhere/Dropped.app", info("com.example.dropped", "3"));
    tree.fileOfSize("Users/u/Library/Caches/com.example.notes/cache.db", 3'000);
    tree.fileOfSize("Users/u/Library/Preferences/com.example.notes.plist", 1'000);
    tree.folder("Users/u/.local/share/Trash");
    // Settings go to a file inside the tree, so the user's own are neither read nor changed.
    auto settings = std::make_unique<QSettings>(tree.path("settings.ini"), QSettings::IniFormat);
    model = std::make_unique<AppModel>(
        Places::at(FilePath(tree.path("Users/u")), FilePath(tree.root())), false, SystemTools(),
        std::move(settings), nullptr, nullptr);
}

WindowFixture::~WindowFixture() {
    // Background work must not outlive the tree it works on.
    QTRY_VERIFY(!model->isScanning() && !model->isRemoving() && !model->isLoadingApps() &&
                !model->isSizingApps());
}

QString WindowFixture::notesPath() const {
    return tree.path("Applications/Notes.app");
}

QString WindowFixture::vanishingPath() const {
    return tree.path("Applications/Vanishing.app");
}

QString WindowFixture::droppablePath() const {
    return tree.path("Elsewhere/Dropped.app");
}

void WindowFixture::loadApps() {
    // The spy is set up before the call so that the signal cannot be missed. A failed QVERIFY
    // returns only from this helper, not from the test.
    QSignalSpy loaded(model.get(), &AppModel::appsLoaded);
    model->loadApps();
    QVERIFY(loaded.wait(20000));
}

void WindowFixture::selectAndScan(const QString& path) {
    QSignalSpy finished(model.get(), &AppModel::scanFinished);
    model->setSelectedAppID(path);
    QVERIFY(finished.wait(20000));
}
