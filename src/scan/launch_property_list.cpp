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

// Whether every text of an XML list stands in its bytes as it reads: UTF-8 with nothing that
// spells characters in another way (references, entities) or splits a text into pieces that
// the reader joins (comments, CDATA sections, processing instructions).
bool isPlainUtf8Xml(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (bytes.contains('\0') || bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE"))
        return false;
    if (bytes.contains('&') || bytes.contains("<!--") || bytes.contains("<![CDATA["))
        return false;
    qsizetype instruction = bytes.indexOf("<?");
    if (instruction == 0) {
        const qsizetype end = bytes.indexOf("?>");
        if (end < 0 || declaresAnotherEncoding(bytes.first(end)))
            return false;
        instruction = bytes.indexOf("<?", end);
    }
    return instruction < 0;
}

} // namespace

LaunchPropertyList::LaunchPropertyList(const QString& bundlePath)
    : m_prefix(bundlePath + u'/'), m_utf8(m_prefix.toUtf8()),
      m_utf16(QStringEncoder(QStringConverter::Utf16BE).encode(m_prefix)),
      m_hasNormalisedText(m_prefix.contains(u'\r') || m_prefix.contains(u'\n') ||
                          m_prefix.contains(QChar::ReplacementCharacter)) {}

bool LaunchPropertyList::mayNameTheBundle(QByteArrayView bytes) const {
    if (m_hasNormalisedText || bytes.contains(m_utf8))
        return true;
    if (bytes.startsWith("bplist"))
        return bytes.contains(m_utf16);
    return !isPlainUtf8Xml(bytes);
}

bool LaunchPropertyList::mayNameAnyOf(const std::vector<LaunchPropertyList>& lists,
                                      QByteArrayView bytes) {
    if (lists.empty())
        return false;
    const auto spelledPlainly = [&](const LaunchPropertyList& list) {
        return list.m_hasNormalisedText || bytes.contains(list.m_utf8);
    };
    if (std::any_of(lists.begin(), lists.end(), spelledPlainly))
        return true;
    if (bytes.startsWith("bplist"))
        return std::any_of(lists.begin(), lists.end(), [&](const LaunchPropertyList& list) {
            return bytes.contains(list.m_utf16);
        });
    return !isPlainUtf8Xml(bytes);
}

bool LaunchPropertyList::launchesInside(const FilePath& url) const {
    if (m_prefix.size() == 1 || Text::lowercased(url.extension()) != u"plist")
        return false;
    const std::optional<QByteArray> bytes = PropertyList::fileContents(url.path());
    return bytes && launchesInside(*bytes);
}

bool LaunchPropertyList::launchesInside(const QByteArray& bytes) const {
    if (m_prefix.size() == 1 || !mayNameTheBundle(bytes))
        return false;
    return startsInside(programsOf(bytes));
}

bool LaunchPropertyList::startsInside(const QList<QString>& programs) const {
    return m_prefix.size() > 1 &&
           std::any_of(programs.begin(), programs.end(),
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
