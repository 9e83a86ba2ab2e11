/*
 * Builds compact JSON as UTF-8 in m_bytes, one call per token. A single flag, m_afterValue, tells
 * whether the next item needs a comma: values and closing brackets set it, opening brackets and
 * keys clear it. Nesting is not tracked, so callers must pair begin and end calls and write a
 * value after each key.
 */
#include "base/json_writer.h"

namespace {

constexpr char hexDigits[] = "0123456789abcdef";

// The two-character escapes JSON has; every other control character is written as \u00XX.
char shortEscape(char16_t character) {
    switch (character) {
    case u'"':
        return '"';
    case u'\\':
        return '\\';
    case u'\b':
        return 'b';
    case u'\f':
        return 'f';
    case u'\n':
        return 'n';
    case u'\r':
        return 'r';
    case u'\t':
        return 't';
    default:
        return 0;
    }
}

} // namespace

void JsonWriter::separate() {
    if (m_afterValue)
        m_bytes += ',';
}

void JsonWriter::open(char bracket) {
    separate();
    m_bytes += bracket;
    // The first item in a container takes no comma.
    m_afterValue = false;
}

void JsonWriter::close(char bracket) {
    m_bytes += bracket;
    // A finished container is itself a value to the one around it.
    m_afterValue = true;
}

JsonWriter& JsonWriter::beginObject() {
    open('{');
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    open('[');
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(QStringView name) {
    separate();
    string(name);
    m_bytes += ':';
    // The value follows the colon directly: {"a":"x","b":null} has its comma only before the
    // second key.
    m_afterValue = false;
    return *this;
}

JsonWriter& JsonWriter::value(QStringView text) {
    separate();
    string(text);
    m_afterValue = true;
    return *this;
}

JsonWriter& JsonWriter::boolean(bool flag) {
    separate();
    m_bytes += flag ? "true" : "false";
    m_afterValue = true;
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    m_bytes += "null";
    m_afterValue = true;
    return *this;
}

// Runs of characters that need no escape are converted to UTF-8 whole.
void JsonWriter::string(QStringView text) {
    m_bytes += '"';
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t character = text[i].unicode();
        if (character >= 0x20 && character != u'"' && character != u'\\')
            continue;
        // Breaks fall only at ASCII characters, so a surrogate pair is never split between two
        // conversions.
        m_bytes += text.sliced(runStart, i - runStart).toUtf8();
        runStart = i + 1;
        m_bytes += '\\';
        if (const char escape = shortEscape(character)) {
            m_bytes += escape;
        } else {
            m_bytes += "u00";
            m_bytes += hexDigits[character >> 4];
            m_bytes += hexDigits[character & 0xf];
        }
    }
    m_bytes += text.sliced(runStart).toUtf8();
    m_bytes += '"';
}
