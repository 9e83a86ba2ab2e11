#include "scan/launch_property_list.h"

#include "base/text.h"
#include "platform/property_list_file.h"

#include <QStringEncoder>

#include <algorithm>

namespace {

bool isListOfStrings(const QVariantList& list) {
    return std::all_of(list.begin(), list.end(),
                       [](const QVariant& item) { return item.typeId() == QMetaType::QString; });
}

// The XML declaration's encoding when it names one other than UTF-8, which the reader would
// then decode by.
bool declaresAnotherEncoding(QByteArrayView declaration) {
    const qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return false;
    QByteArrayView rest = declaration.sliced(at + 8).trimmed();
    if (!rest.startsWith('='))
        return true;
    rest = rest.sliced(1).trimmed();
    if (rest.isEmpty() || (rest.front() != '"' && rest.front() != '\''))
        return true;
    const qsizetype end = rest.indexOf(rest.front(), 1);
    return end < 0 || rest.sliced(1, end - 1).toByteArray().toLower() != "utf-8";
}

bool holdsAt(QByteArrayView bytes, qsizetype at, QByteArrayView part) {
    return bytes.size() - at >= part.size() && bytes.sliced(at, part.size()) == part;
}

// Whether an XML list may spell a text in another way than in plain UTF-8 bytes (references,
// entities, another encoding) or split one into pieces that the reader joins (comments, CDATA
// sections, processing instructions) at `at`, where its text begins (after any byte-order
// mark). `declarationEnd` is where the XML declaration ends, or -1 without one.
bool isUnplainXmlAt(QByteArrayView bytes, qsizetype at, qsizetype declarationEnd) {
    switch (bytes[at]) {
    case '\0':
    case '&':
        return true;
    case '<':
        return holdsAt(bytes, at, "<!--") || holdsAt(bytes, at, "<![CDATA[") ||
               (holdsAt(bytes, at, "<?") && at > declarationEnd);
    default:
        return false;
    }
}

} // namespace

// Every list of a launch folder is read, most of them naming other programs, so their bytes
// are gone through once, asking at each byte every question that could make them worth
// parsing.
bool LaunchPropertyList::mayNameTheBundle(QByteArrayView bytes) const {
    if (m_hasNormalisedText)
        return true;
    const char first = m_utf8.front();
    if (bytes.startsWith("bplist")) {
        for (qsizetype at = 0; at < bytes.size(); ++at) {
            if ((bytes[at] == first && holdsAt(bytes, at, m_utf8)) ||
                (bytes[at] == m_utf16.front() && holdsAt(bytes, at, m_utf16)))
                return true;
        }
        return false;
    }
    const qsizetype text = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const QByteArrayView xml = bytes.sliced(text);
    if (xml.startsWith("\xFE\xFF") || xml.startsWith("\xFF\xFE"))
        return true;
    qsizetype declarationEnd = -1;
    if (xml.startsWith("<?")) {
        declarationEnd = xml.indexOf("?>");
        if (declarationEnd < 0 || declaresAnotherEncoding(xml.first(declarationEnd)))
            return true;
        declarationEnd += text;
    }
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == first && holdsAt(bytes, at, m_utf8))
            return true;
        if (at >= text && isUnplainXmlAt(bytes, at, declarationEnd))
            return true;
    }
    return false;
}

LaunchPropertyList::LaunchPropertyList(const QString& bundlePath)
    : m_prefix(bundlePath + u'/'), m_utf8(m_prefix.toUtf8()),
      m_utf16(QStringEncoder(QStringConverter::Utf16BE).encode(m_prefix)),
      m_hasNormalisedText(m_prefix.contains(u'\r') || m_prefix.contains(u'\n') ||
                          m_prefix.contains(QChar::ReplacementCharacter)) {}

bool LaunchPropertyList::launchesInside(const FilePath& url) const {
    if (m_prefix.size() == 1 || Text::lowercased(url.extension()) != u"plist")
        return false;
    const std::optional<QByteArray> bytes = PropertyList::fileContents(url.path());
    return bytes && launchesInside(*bytes);
}

bool LaunchPropertyList::launchesInside(const QByteArray& bytes) const {
    if (m_prefix.size() == 1 || !mayNameTheBundle(bytes))
        return false;
    const QList<QString> programs = programsOf(bytes);
    return std::any_of(programs.begin(), programs.end(),
                       [&](const QString& program) { return program.startsWith(m_prefix); });
}

QList<QString> LaunchPropertyList::programsOf(const QByteArray& bytes) {
    const std::optional<QVariantMap> plist = PropertyList::dictionaryFromBytes(bytes);
    if (!plist)
        return {};
    QList<QString> programs;
    const QVariant program = plist->value(QStringLiteral("Program"));
    if (program.typeId() == QMetaType::QString)
        programs.append(program.toString());
    const QVariant arguments = plist->value(QStringLiteral("ProgramArguments"));
    if (arguments.typeId() == QMetaType::QVariantList) {
        const QVariantList list = arguments.toList();
        if (!list.isEmpty() && isListOfStrings(list))
            programs.append(list.first().toString());
    }
    return programs;
}
