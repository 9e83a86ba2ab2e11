/*
 * Runs the removal child program to its end and turns what it prints into a `ChildRemoval`. Each
 * output line is a keyword and its fields, separated by tabs; the keyword decides whether the line
 * goes to the report, the previews or the restore results.
 */
#include "child_removal.h"

#include <QProcess>

ChildRemoval removeInChild(const QStringList& arguments, const QProcessEnvironment& environment,
                           const QString& workingDirectory, const QStringList& launcher) {
    QProcess process;
    // A launcher, when given, becomes the program and the child its argument; with an empty list
    // the child is started directly.
    const QStringList command =
        launcher + QStringList{QStringLiteral(ORNIVEX_REMOVAL_CHILD)} + arguments;
    process.setProgram(command.first());
    process.setArguments(command.mid(1));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDirectory);
    process.start();
    // Waits without a time limit, so a child that hangs hangs the test.
    process.waitForFinished(-1);
    ChildRemoval run;
    // A crash becomes -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // `value` gives an empty string for a missing field, so a short line is still read. Lines
        // with other keywords are ignored.
        const QStringList fields = line.split(u'\t');
        if (fields.value(0) == u"removed")
            run.report.items.append(RemovalReport::Item::removed(FilePath(fields.value(1))));
        else if (fields.value(0) == u"failed")
            run.report.items.append(
                RemovalReport::Item::failed(FilePath(fields.value(1)), fields.value(2)));
        else if (fields.value(0) == u"preview")
            run.previews.insert(fields.value(1), fields.value(2));
        else if (fields.value(0) == u"restored")
            run.restored.append(fields.value(1));
        else if (fields.value(0) == u"unrestored")
            run.unrestored.insert(fields.value(1), fields.value(2));
        else if (fields.value(0) == u"freed")
            run.report.freedBytes = fields.value(1).toLongLong();
    }
    return run;
}
