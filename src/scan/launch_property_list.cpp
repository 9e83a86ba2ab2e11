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

// The ways several bundle paths are written, looked for at each position of a list's bytes.
// The paths mostly share a long beginning (the applications folder), so a position is compared
// with each of them only where that beginning stands.
class Spellings {
public:
    explicit Spellings(std::vector<QByteArrayView> spellings)
        : m_spellings(std::move(spellings)), m_common(m_spellings.front()) {
        for (QByteArrayView spelling : m_spellings) {
            qsizetype shared = 0;
            while (shared < m_common.size() && shared < spelling.size() &&
                   m_common[shared] == spelling[shared])
                ++shared;
            m_common = m_common.first(shared);
        }
    }

    bool startAt(QByteArrayView bytes, qsizetype at) const {
        if (!m_common.isEmpty() && (bytes[at] != m_common.front() || !holdsAt(bytes, at, m_common)))
            return false;
        return std::any_of(m_spellings.begin(), m_spellings.end(),
                           [&](QByteArrayView spelling) { return holdsAt(bytes, at, spelling); });
    }

private:
    std::vector<QByteArrayView> m_spellings;
    QByteArrayView m_common;
};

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
// parsing, for every bundle at once.
bool LaunchPropertyList::mayNameAny(std::span<const LaunchPropertyList> lists,
                                    QByteArrayView bytes) {
    if (std::any_of(lists.begin(), lists.end(),
                    [](const LaunchPropertyList& list) { return list.m_hasNormalisedText; }))
        return true;
    const auto spellings = [&](QByteArray LaunchPropertyList::*spelling) {
        std::vector<QByteArrayView> all;
        for (const LaunchPropertyList& list : lists)
            all.emplace_back(list.*spelling);
        return Spellings(std::move(all));
    };
    const Spellings utf8 = spellings(&LaunchPropertyList::m_utf8);
    if (bytes.startsWith("bplist")) {
        const Spellings utf16 = spellings(&LaunchPropertyList::m_utf16);
        for (qsizetype at = 0; at < bytes.size(); ++at) {
            if (utf8.startAt(bytes, at) || utf16.startAt(bytes, at))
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
        if (utf8.startAt(bytes, at) || (at >= text && isUnplainXmlAt(bytes, at, declarationEnd)))
            return true;
    }
    return false;
}

bool LaunchPropertyList::mayNameTheBundle(QByteArrayView bytes) const {
    return mayNameAny(std::span(this, 1), bytes);
}

bool LaunchPropertyList::mayNameAnyOf(const std::vector<LaunchPropertyList>& lists,
                                      QByteArrayView bytes) {
    return !lists.empty() && mayNameAny(lists, bytes);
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
