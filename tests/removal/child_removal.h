#pragma once

#include "removal/removal_report.h"

#include <QHash>
#include <QProcessEnvironment>
#include <QStringList>

// A removal run by the removal_child helper in a process of its own.
struct ChildRemoval {
    // 0 when the removal ran, 3 when the child could not drop its rights.
    int exitCode = -1;
    RemovalReport report;
    // What the removal's preview said of each path before the removal began.
    QHash<QString, QString> previews;
    // With --put-back: what went back, and why the rest did not.
    QStringList restored;
    QHash<QString, QString> unrestored;
    QString errors;
};

// `launcher`, when given, is a program and its arguments that start the child in turn
// (with limits, or in a namespace of its own), receiving the child's path and arguments.
ChildRemoval
removeInChild(const QStringList& arguments,
              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
              const QString& workingDirectory = {}, const QStringList& launcher = {});
