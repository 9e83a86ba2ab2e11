/*
 * Turns a put-back request into a flat argument list and back, and writes and reads the lines that
 * answer it. Building and parsing must agree on one layout: six fixed arguments, then three for
 * each item. An answer holds one line per item, with tabs between its fields, and is keyed by the
 * original path.
 */
#include "removal/put_back_protocol.h"

#include "removal/identity_text.h"

namespace PutBackProtocol {

namespace {

const QString mode = QStringLiteral("--put-back");
const QString homeOption = QStringLiteral("--home");
const QString rootOption = QStringLiteral("--root");
const QString separator = QStringLiteral("--");
constexpr qsizetype fieldsPerItem = 3;

} // namespace

QStringList arguments(const Request& request) {
    QStringList list{mode, homeOption, request.home, rootOption, request.root, separator};
    for (const Item& item : request.items)
        list << item.trashPath << item.original << IdentityText::of(item.identity);
    return list;
}

bool isPutBack(const QStringList& arguments) {
    return !arguments.isEmpty() && arguments.first() == mode;
}

std::optional<Request> parse(const QStringList& arguments) {
    // The size test comes first because the indexing after it relies on it. With 12 arguments
    // there are two items; 13 leave one over and are refused. Six alone make a valid request
    // without items.
    if (arguments.size() < 6 || arguments[0] != mode || arguments[1] != homeOption ||
        arguments[3] != rootOption || arguments[5] != separator ||
        (arguments.size() - 6) % fieldsPerItem != 0)
        return std::nullopt;
    Request request{arguments[2], arguments[4], {}};
    if (!request.home.startsWith(u'/') || !request.root.startsWith(u'/'))
        return std::nullopt;
    for (qsizetype i = 6; i < arguments.size(); i += fieldsPerItem) {
        const std::optional<FileIdentity> identity = IdentityText::parse(arguments[i + 2]);
        // One bad item voids the whole request, so a caller does not get part of it.
        if (!identity || !arguments[i].startsWith(u'/') || !arguments[i + 1].startsWith(u'/'))
            return std::nullopt;
        request.items.append({arguments[i], arguments[i + 1], *identity});
    }
    return request;
}

QString restoredLine(const QString& original) {
    return QStringLiteral("restored\t") + original + u'\n';
}

QString failedLine(const QString& original, const QString& reason) {
    return QStringLiteral("failed\t") + original + u'\t' + reason + u'\n';
}

Answer parseAnswer(const QString& output) {
    Answer answer;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        // Empty fields are kept, so a failure with an empty reason still has three. Lines of
        // another shape are skipped.
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 2 && fields[0] == u"restored")
            answer.restored.insert(fields[1]);
        else if (fields.size() == 3 && fields[0] == u"failed")
            answer.reasons.insert(fields[1], fields[2]);
    }
    return answer;
}

} // namespace PutBackProtocol
