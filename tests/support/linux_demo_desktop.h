#pragma once

#include "places/places.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The Linux demo tree written into a throw-away folder: the desktop a user of that layout first
// meets, for the tests that read it as a whole through the engine or the command line.
class LinuxDemoDesktop {
public:
    LinuxDemoDesktop();

    // Nothing when the tree was written, else why not, for the test to fail with.
    const QString& failure() const { return m_failure; }
    const QString& root() const { return m_root; }
    Places places() const;
    int appCount() const { return m_appCount; }
    // The options that point ornivex-cli at the tree.
    QStringList cliOptions() const;

private:
    QTemporaryDir m_folder;
    QString m_root;
    int m_appCount = 0;
    QString m_failure;
};
