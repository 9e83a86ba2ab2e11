#pragma once

#include <QChar>
#include <QString>

#include <optional>

// What the administrator helper's protocols share: the fields that cross them as text.
namespace AdministratorProtocolText {

// A control character could end a line or a field early and forge the next one.
bool isControl(QChar c);
bool holdsControl(const QString& text);

// An item's index in an answer line: decimal exactly as written, within the request's items.
std::optional<qsizetype> parseIndex(const QString& text, qsizetype itemCount);

} // namespace AdministratorProtocolText
