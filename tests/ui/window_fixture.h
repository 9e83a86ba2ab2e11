#pragma once

#include "desktop/icon_cache.h"
#include "model/app_model.h"
#include "support/tree_builder.h"

#include <QStringList>

#include <memory>

class MainWindow;
class QPushButton;
class QWidget;

// Writes the window as a user sees it, with `shown` (a sheet or dialog over it) drawn where it
// stands, as NAME in the folder ORNIVEX_TEST_SHOTS names, for the record of how the window
// looks; nothing without that variable.
void keepPicture(QWidget* shown, const QString& name);

// The first button of `parent` with this text, as a user finds it; null when there is none.
QPushButton* button(QWidget* parent, const QString& text);
// The texts of every label of `parent`, in the order of its children.
QStringList labelTexts(QWidget* parent);

// A disk with two listed applications, one of them with leftovers in the Home folder, a
// bundle outside the Applications folders to drop, and a model over it whose settings live
// in the tree.
struct WindowFixture {
    WindowFixture();
    ~WindowFixture();

    // The listed application with leftovers, and one whose bundle is gone once it is listed.
    QString notesPath() const;
    QString vanishingPath() const;
    QString droppablePath() const;

    // Lists the applications and waits for the list.
    void loadApps();
    // Selects the application and waits for its scan to end.
    void selectAndScan(const QString& path);

    TreeBuilder tree;
    std::unique_ptr<AppModel> model;
    Platform::IconCache icons;
};
