/*
 * Carries a removal request across a command line and the outcome of each path back as
 * tab-separated lines. The argument list is five option pairs, then "--" at index 10, then the
 * paths, and parse reads by position, so arguments and parse have to change together. removedLine
 * and failedLine write what parseAnswer later sorts into a set and maps keyed by path.
 */
#include "removal/admin_helper_protocol.h"

#include "removal/identity_text.h"

namespace AdminHelperProtocol {

namespace {

const QString stampFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

} // namespace

QStringList arguments(const Request& request) {
    return QStringList{QStringLiteral("--mode"),
                       request.mode == RemovalMode::trash ? QStringLiteral("trash")
                                                          : QStringLiteral("permanent"),
                       QStringLiteral("--home"),
                       request.home,
                       QStringLiteral("--root"),
                       request.root,
                       QStringLiteral("--stamp"),
                       request.stamp.toString(stampFormat),
                       QStringLiteral("--trash"),
                       request.trash,
                       QStringLiteral("--")} +
           request.paths;
}

std::optional<Request> parse(const QStringList& arguments) {
    const qsizetype separator = arguments.indexOf(QStringLiteral("--"));
    // indexOf finds the first "--", so a later path may itself be "--", while one used as an
    // option's value moves the separator and is refused. Passing also proves that indexes 0 to 10
    // exist for the reads below.
    if (separator != 10)
        return std::nullopt;
    const QStringList names{QStringLiteral("--mode"), QStringLiteral("--home"),
                            QStringLiteral("--root"), QStringLiteral("--stamp"),
                            QStringLiteral("--trash")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (arguments[2 * i] != names[i])
            return std::nullopt;
    }
    Request request;
    if (arguments[1] == u"permanent")
        request.mode = RemovalMode::permanent;
    else if (arguments[1] != u"trash")
        return std::nullopt;
    request.home = arguments[3];
    request.root = arguments[5];
    // Text that does not fit the format gives an invalid date, which the check below refuses.
    request.stamp = QDateTime::fromString(arguments[7], stampFormat);
    request.trash = arguments[9];
    request.paths = arguments.mid(separator + 1);
    if (!request.stamp.isValid() || !request.home.startsWith(u'/') ||
        !request.root.startsWith(u'/') || !request.trash.startsWith(u'/'))
        return std::nullopt;
    return request;
}

QString removedLine(const QString& path, const QString& trashPath,
                    const std::optional<FileIdentity>& identity) {
    // The long form needs both values; with either one absent the line has two fields and offers
    // nothing to put back.
    if (trashPath.isEmpty() || !identity)
        return QStringLiteral("removed\t") + path + u'\n';
    return QStringLiteral("removed\t") + path + u'\t' + trashPath + u'\t' +
           IdentityText::of(*identity) + u'\n';
}

QString failedLine(const QString& path, const QString& reason) {
    return QStringLiteral("failed\t") + path + u'\t' + reason + u'\n';
}

Answer parseAnswer(const QString& output) {
    Answer answer;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 3 && fields[0] == u"failed")
            answer.reasons.insert(fields[1], fields[2]);
        // Two fields are a plain removal, four add the Trash entry and identity. A failed line
        // stored just above also leaves here.
        if ((fields.size() != 2 && fields.size() != 4) || fields[0] != u"removed")
            continue;
        answer.removed.insert(fields[1]);
        const std::optional<FileIdentity> identity =
            fields.size() == 4 ? IdentityText::parse(fields[3]) : std::nullopt;
        // Both maps are filled together or not at all. An unreadable identity still leaves the
        // path counted as removed.
        if (identity && fields[2].startsWith(u'/')) {
            answer.trashPaths.insert(fields[1], fields[2]);
            answer.identities.insert(fields[1], *identity);
        }
    }
    return answer;
}

} // namespace AdminHelperProtocol
