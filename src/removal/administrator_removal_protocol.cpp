/*
 * Encodes a removal request as arguments and the outcome of each item as a line, with the matching
 * readers beside them. Six option pairs and "--" come first, then an identity and a path per item.
 * parse accepts the list whole or not at all, while parseAnswer passes over lines it cannot use.
 * Since answers carry only an index, the items must keep their order between the request and the
 * reading of its answers.
 */
#include "removal/administrator_removal_protocol.h"

#include "removal/identity_text.h"
#include "removal/administrator_protocol_text.h"

#include <algorithm>

namespace AdministratorRemovalProtocol {

namespace {

using AdministratorProtocolText::holdsControl;
using AdministratorProtocolText::isControl;
using AdministratorProtocolText::parseIndex;

// Whole seconds only: milliseconds in a request's stamp do not survive the crossing.
const QString stampFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
const QString noIdentity = QStringLiteral("-");
// The six option pairs fill indexes 0 to 11 and "--" stands at 12; a new option moves this by two.
constexpr qsizetype firstItem = 13;

QString identityText(const std::optional<FileIdentity>& identity) {
    return identity ? IdentityText::of(*identity) : noIdentity;
}

// Nothing for text that is not an identity; an absent identity for the dash.
std::optional<std::optional<FileIdentity>> parseIdentity(const QString& text) {
    // The outer optional says whether the text was understood, the inner one whether the item has
    // an identity. The dash is therefore a success that holds an empty value.
    if (text == noIdentity)
        return std::optional<FileIdentity>();
    const std::optional<FileIdentity> identity = IdentityText::parse(text);
    if (!identity)
        return std::nullopt;
    return std::optional(identity);
}

// A line break becomes the four characters \x0a. Backslashes already in the text stay as they are,
// so the result is for reading and cannot be turned back with certainty.
QString escaped(const QString& text) {
    QString result;
    for (const QChar c : text) {
        if (isControl(c))
            result += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
        else
            result += c;
    }
    return result;
}

} // namespace

QStringList arguments(const Request& request) {
    QStringList result{QStringLiteral("--mode"),
                       request.mode == RemovalMode::trash ? QStringLiteral("trash")
                                                          : QStringLiteral("permanent"),
                       QStringLiteral("--layout"),
                       rawValue(request.layout),
                       QStringLiteral("--home"),
                       request.home,
                       QStringLiteral("--root"),
                       request.root,
                       QStringLiteral("--stamp"),
                       request.stamp.toString(stampFormat),
                       QStringLiteral("--trash"),
                       request.trash,
                       QStringLiteral("--")};
    for (const Item& item : request.items)
        result << identityText(item.identity) << item.path;
    return result;
}

std::optional<Request> parse(const QStringList& arguments) {
    // The size test guards the index after it. Seventeen entries are two items, since 17 - 13 is
    // 4; sixteen would leave an identity without its path and are refused. The control character
    // test covers option values as well as items.
    if (arguments.size() < firstItem || arguments[firstItem - 1] != u"--" ||
        (arguments.size() - firstItem) % 2 != 0 ||
        std::any_of(arguments.begin(), arguments.end(), holdsControl))
        return std::nullopt;
    const QStringList names{QStringLiteral("--mode"), QStringLiteral("--layout"),
                            QStringLiteral("--home"), QStringLiteral("--root"),
                            QStringLiteral("--stamp"), QStringLiteral("--trash")};
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Names stand at the even indexes 0 to 10 and their values right after them, so options in
        // another order are refused.
        if (arguments[2 * i] != names[i])
            return std::nullopt;
    }
    Request request;
    if (arguments[1] == u"permanent")
        request.mode = RemovalMode::permanent;
    else if (arguments[1] != u"trash")
        return std::nullopt;
    const std::optional<Layout> layout = layoutFromRawValue(arguments[3]);
    if (!layout)
        return std::nullopt;
    request.layout = *layout;
    request.home = arguments[5];
    request.root = arguments[7];
    // A stamp that does not match the format comes back invalid and is refused by the check that
    // follows.
    request.stamp = QDateTime::fromString(arguments[9], stampFormat);
    request.trash = arguments[11];
    if (!request.stamp.isValid() || !request.home.startsWith(u'/') ||
        !request.root.startsWith(u'/') || !request.trash.startsWith(u'/'))
        return std::nullopt;
    for (qsizetype i = firstItem; i < arguments.size(); i += 2) {
        const std::optional<std::optional<FileIdentity>> identity = parseIdentity(arguments[i]);
        if (!identity)
            return std::nullopt;
        // The identity comes first on the command line but second in Item, hence i + 1 before the
        // identity.
        request.items.append({arguments[i + 1], *identity});
    }
    return request;
}

QString removedLine(qsizetype index, const QString& trashPath) {
    QString line = QStringLiteral("removed\t") + QString::number(index);
    // The Trash's folder came through the request, which holds no control character, and
    // so does every name the guard accepts; a place that could break a line goes unsaid.
    if (!trashPath.isEmpty() && !holdsControl(trashPath))
        line += u'\t' + trashPath;
    return line + u'\n';
}

QString failedLine(qsizetype index, const QString& reason) {
    return QStringLiteral("failed\t") + QString::number(index) + u'\t' + escaped(reason) + u'\n';
}

Answer parseAnswer(const QString& output, qsizetype itemCount) {
    Answer answer;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        const std::optional<qsizetype> index =
            fields.size() >= 2 ? parseIndex(fields[1], itemCount) : std::nullopt;
        // The first usable answer settles an item, so no index can end up both removed and failed.
        if (!index || answer.removed.contains(*index) || answer.reasons.contains(*index))
            continue;
        // The third field is optional: "removed", 4 and a path record item 4 and its place in the
        // Trash, while the two-field form records the removal alone.
        if ((fields.size() == 2 || fields.size() == 3) && fields[0] == u"removed") {
            answer.removed.insert(*index);
            if (fields.size() == 3)
                answer.trashPaths.insert(*index, fields[2]);
        } else if (fields.size() == 3 && fields[0] == u"failed")
            answer.reasons.insert(*index, fields[2]);
    }
    return answer;
}

} // namespace AdministratorRemovalProtocol
