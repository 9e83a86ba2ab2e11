/*
 * Writes a put-back request as arguments and reads it back, and does the same for the helper's
 * answer lines. Six fixed entries are followed by three per item: place in the Trash, original
 * path and identity. One bad entry makes parse refuse the whole request, whereas parseAnswer skips
 * a bad line and keeps the others. Answers name items by index, so the reader must pass the item
 * count of the request it sent.
 */
#include "removal/administrator_put_back_protocol.h"

#include "removal/identity_text.h"
#include "removal/administrator_protocol_text.h"

#include <algorithm>

namespace AdministratorPutBackProtocol {

namespace {

using AdministratorProtocolText::holdsControl;
using AdministratorProtocolText::isControl;
using AdministratorProtocolText::parseIndex;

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
    // The size is tested first because the fixed indexes after it need six entries. Twelve entries
    // are two items, ten are refused, and six are a valid request without items.
    if (arguments.size() < 6 || arguments[0] != mode || arguments[1] != homeOption ||
        arguments[3] != rootOption || arguments[5] != separator ||
        (arguments.size() - 6) % fieldsPerItem != 0 ||
        std::any_of(arguments.begin(), arguments.end(), holdsControl))
        return std::nullopt;
    Request request{arguments[2], arguments[4], {}};
    if (!request.home.startsWith(u'/') || !request.root.startsWith(u'/'))
        return std::nullopt;
    for (qsizetype i = 6; i < arguments.size(); i += fieldsPerItem) {
        const std::optional<FileIdentity> identity = IdentityText::parse(arguments[i + 2]);
        if (!identity || !arguments[i].startsWith(u'/') || !arguments[i + 1].startsWith(u'/'))
            return std::nullopt;
        request.items.append({arguments[i], arguments[i + 1], *identity});
    }
    return request;
}

QString restoredLine(qsizetype index) {
    return QStringLiteral("restored\t") + QString::number(index) + u'\n';
}

// A tab or line break in the reason becomes a space, so "a\tb" still leaves a line of exactly
// three fields.
QString failedLine(qsizetype index, const QString& reason) {
    QString text = reason;
    for (QChar& c : text) {
        if (isControl(c))
            c = u' ';
    }
    return QStringLiteral("failed\t") + QString::number(index) + u'\t' + text + u'\n';
}

Answer parseAnswer(const QString& output, qsizetype itemCount) {
    Answer answer;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        const std::optional<qsizetype> index =
            fields.size() >= 2 ? parseIndex(fields[1], itemCount) : std::nullopt;
        // An index found in either collection is settled, so "failed" after "restored" is dropped.
        // A line of the wrong shape records nothing and leaves its index open.
        if (!index || answer.restored.contains(*index) || answer.reasons.contains(*index))
            continue;
        if (fields.size() == 2 && fields[0] == u"restored")
            answer.restored.insert(*index);
        else if (fields.size() == 3 && fields[0] == u"failed")
            answer.reasons.insert(*index, fields[2]);
    }
    return answer;
}

} // namespace AdministratorPutBackProtocol
