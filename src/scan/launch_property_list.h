#pragma once

#include "base/file_path.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <span>
#include <vector>

// Whether a launch property list starts a program inside an application's bundle: its
// "Program", or the first of its "ProgramArguments" when that is a non-empty list of strings,
// begins with the bundle's path and "/".
//
// Most launch lists of a machine belong to other applications, so the bytes are first asked
// whether that path can be written in them at all; only a list where it can is parsed.
class LaunchPropertyList {
public:
    // Without a bundle path nothing launches inside it: every absolute program would seem to.
    explicit LaunchPropertyList(const QString& bundlePath);

    // Only a file whose extension is "plist", in any letter case, is read.
    bool launchesInside(const FilePath& url) const;
    bool launchesInside(const QByteArray& bytes) const;
    // Whether one of `programs`, as `programsOf` read them, lies inside the bundle.
    bool startsInside(const QList<QString>& programs) const;

    // The programs a list may start: its "Program" and the first of its "ProgramArguments",
    // where they are strings; none when the bytes are no dictionary.
    static QList<QString> programsOf(const QByteArray& bytes);

    // False only where no reading of the bytes can give a string holding the bundle's path
    // and "/": in a binary list a string is stored whole, in UTF-8 (ASCII) or UTF-16BE; in an
    // XML list, in plain UTF-8 unless a reference, a comment, a CDATA section, an instruction
    // or another encoding could spell it differently.
    bool mayNameTheBundle(QByteArrayView bytes) const;
    // Whether `mayNameTheBundle` holds for any of `lists`, with the bytes read once for all.
    static bool mayNameAnyOf(const std::vector<LaunchPropertyList>& lists, QByteArrayView bytes);

private:
    static bool mayNameAny(std::span<const LaunchPropertyList> lists, QByteArrayView bytes);

    QString m_prefix;
    QByteArray m_utf8;
    QByteArray m_utf16;
    // Text that a reader can make of other bytes: line ends in XML, and a replacement
    // character for bytes that are not UTF-8 in either format.
    bool m_hasNormalisedText;
};
