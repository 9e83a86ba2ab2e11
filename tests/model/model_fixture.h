#pragma once

#include "model/app_model.h"
#include "support/tree_builder.h"

#include <QList>
#include <QSemaphore>
#include <QUrl>

#include <map>
#include <memory>

// Records what the model asks of the desktop.
class RecordingWorkspace final : public Workspace {
public:
    void playAlertSound() override { ++alerts; }
    bool openSettingsPage(const QUrl& url) override {
        pages.append(url);
        return true;
    }

    int alerts = 0;
    QList<QUrl> pages;
};

struct ModelOptions {
    bool isDemo = false;
    SystemTools tools;
    // Relative to the tree; the same file for every model of one fixture unless changed.
    QString settingsFile = QStringLiteral("settings/ornivex.ini");
};

// A model over a tree with its Home folder at Users/u and its root at the tree's root.
class ModelFixture {
public:
    FilePath home() const { return FilePath(tree.path(QStringLiteral("Users/u"))); }
    FilePath root() const { return FilePath(tree.root()); }
    std::unique_ptr<AppModel> makeModel(const ModelOptions& options = {});
    RecordingWorkspace& workspace() const { return *m_workspace; }

    TreeBuilder tree;

private:
    RecordingWorkspace* m_workspace = nullptr;
};

// Loads the list and waits until it is applied; false on a time-out.
bool loadAndWait(AppModel& model);
// Selects the application at `bundle` and waits for its scan; false on a time-out.
bool selectAndWait(AppModel& model, const QString& bundle);

// Holds scans back until the test lets each one finish, named by the scanned application.
class ScanGate {
public:
    explicit ScanGate(const QStringList& names);
    // Lets every held scan go, so that no pool thread stays blocked after a failed test.
    ~ScanGate();

    void release(const QString& name) { m_gates.at(name)->release(); }
    int finished() const { return m_finished->loadAcquire(); }
    BackgroundJobs jobs() const;

private:
    std::map<QString, std::shared_ptr<QSemaphore>> m_gates;
    std::shared_ptr<QAtomicInt> m_finished = std::make_shared<QAtomicInt>(0);
};
