/*
 * Reads one group of a desktop entry file into raw key-value pairs and interprets them on request.
 * parse() stores values with their escapes untouched; value() and list() resolve them when asked,
 * since a list must find its "\;" before that step. execArguments() goes through three layers in
 * order: string escapes, Exec quoting, then field codes. programOf() takes such an argument list
 * and looks through wrappers and interpreters to name what is started.
 */
#include "base/desktop_entry.h"

#include <QStringDecoder>

namespace {

QString unescaped(QStringView raw) {
    QString result;
    result.reserve(raw.size());
    for (qsizetype index = 0; index < raw.size(); ++index) {
        const QChar c = raw[index];
        // A backslash at the very end has nothing to escape and stays as it is.
        if (c != u'\\' || index + 1 == raw.size()) {
            result += c;
            continue;
        }
        switch (raw[++index].unicode()) {
        case u's': result += u' '; break;
        case u'n': result += u'\n'; break;
        case u't': result += u'\t'; break;
        case u'r': result += u'\r'; break;
        case u'\\': result += u'\\'; break;
        default: // an unknown escape is kept, so that list and Exec quoting can read it
            result += u'\\';
            result += raw[index];
        }
    }
    return result;
}

// Exec's own quoting: arguments split at unquoted spaces, double quotes group, and inside
// them a backslash escapes ", `, $ and \. Nothing when a quote is left open.
std::optional<QStringList> splitExec(QStringView exec) {
    QStringList arguments;
    QString current;
    bool inQuotes = false;
    // Kept apart from current being empty, so that a quoted "" still counts as an argument.
    bool hasArgument = false;
    for (qsizetype index = 0; index < exec.size(); ++index) {
        const QChar c = exec[index];
        if (inQuotes) {
            if (c == u'"') {
                inQuotes = false;
            } else if (c == u'\\' && index + 1 < exec.size()) {
                // The next character is taken as it stands, so an escaped quote does not close the
                // group.
                current += exec[++index];
            } else {
                current += c;
            }
        } else if (c == u'"') {
            // Quotes may open inside an argument: a"b c"d is one argument, ab cd.
            inQuotes = true;
            hasArgument = true;
        } else if (c == u' ' || c == u'\t') {
            if (hasArgument)
                arguments.append(std::exchange(current, QString()));
            hasArgument = false;
        } else {
            current += c;
            hasArgument = true;
        }
    }
    if (inQuotes)
        return std::nullopt;
    if (hasArgument)
        arguments.append(current);
    return arguments;
}

// A lone field code stands for files or URLs the launcher would add: it is no argument of its
// own. "%%" is a percent sign.
std::optional<QString> withoutFieldCodes(const QString& argument) {
    static const QString lone = QStringLiteral("fFuUdDnNickvm");
    if (argument.size() == 2 && argument[0] == u'%' && lone.contains(argument[1]))
        return std::nullopt;
    QString result;
    for (qsizetype index = 0; index < argument.size(); ++index) {
        // Inside a longer argument a code is dropped and the rest kept: "--file=%f" becomes
        // "--file=". A "%" at the very end stays.
        if (argument[index] == u'%' && index + 1 < argument.size()) {
            if (argument[++index] == u'%')
                result += u'%';
            continue;
        }
        result += argument[index];
    }
    return result;
}

QStringList localeForms(const QString& locale) {
    // lang_COUNTRY.ENCODING@MODIFIER; the encoding never takes part in the lookup.
    QString rest = locale;
    QString modifier;
    // The modifier is cut off first, because truncating at the dot would lose it:
    // "sr_YU.UTF-8@Latn" leaves "@Latn" and "sr_YU".
    if (const qsizetype at = rest.indexOf(u'@'); at >= 0) {
        modifier = rest.mid(at);
        rest.truncate(at);
    }
    if (const qsizetype dot = rest.indexOf(u'.'); dot >= 0)
        rest.truncate(dot);
    const qsizetype underscore = rest.indexOf(u'_');
    const QString language = underscore >= 0 ? rest.left(underscore) : rest;
    QStringList forms;
    if (underscore >= 0 && !modifier.isEmpty())
        forms.append(rest + modifier);
    if (underscore >= 0)
        forms.append(rest);
    if (!modifier.isEmpty())
        forms.append(language + modifier);
    // C and POSIX mean no translation; when no form is listed, the lookup falls to the plain key.
    if (!language.isEmpty() && language != u"C" && language != u"POSIX")
        forms.append(language);
    return forms;
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::parse(QByteArrayView bytes, QStringView group) {
    // Stateless makes a sequence cut off at the end an error too, instead of bytes kept for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    DesktopEntry entry;
    bool inMainGroup = false;
    bool sawMainGroup = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // The group may appear once; a second one is another file's text pasted in.
            inMainGroup = line.size() == group.size() + 2 && line.sliced(1, group.size()) == group &&
                          line.endsWith(u']') && !sawMainGroup;
            // Stays true after the group ends, so a later header of the same name leaves
            // inMainGroup false and its keys are skipped.
            sawMainGroup = sawMainGroup || inMainGroup;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Drops lines outside the group, lines without "=" and lines with nothing before it.
        if (!inMainGroup || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed().toString();
        if (!entry.m_values.contains(key)) // the first of duplicate keys counts
            entry.m_values.insert(key, line.mid(equals + 1).trimmed().toString());
    }
    if (!sawMainGroup)
        return std::nullopt;
    return entry;
}

std::optional<QString> DesktopEntry::value(const QString& key) const {
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        return std::nullopt;
    return unescaped(*found);
}

std::optional<QString> DesktopEntry::localizedValue(const QString& key,
                                                    const QString& locale) const {
    // Each form is tried as its own key, such as "Name[sr_YU]", and the first one present wins,
    // even if its value is empty.
    for (const QString& form : localeForms(locale)) {
        if (std::optional<QString> found = value(key + u'[' + form + u']'))
            return found;
    }
    return value(key);
}

bool DesktopEntry::boolean(const QString& key) const {
    // An absent key compares unequal, so it is false, as are "True" and "1".
    return value(key) == QStringLiteral("true");
}

QStringList DesktopEntry::list(const QString& key) const {
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        return {};
    QStringList items;
    QString current;
    const QString& raw = *found;
    for (qsizetype index = 0; index < raw.size(); ++index) {
        // The pair stays escaped here: unescaped() leaves an unknown "\;" alone, and the
        // replacement below turns it into a semicolon. So "a\;b;c;" gives "a;b" and "c"; the empty
        // piece after the last separator is dropped.
        if (raw[index] == u'\\' && index + 1 < raw.size() && raw[index + 1] == u';') {
            current += QStringLiteral("\\;");
            ++index;
        } else if (raw[index] == u';') {
            items.append(std::exchange(current, QString()));
        } else {
            current += raw[index];
        }
    }
    items.append(current);
    QStringList result;
    for (const QString& item : items) {
        QString text = unescaped(item);
        text.replace(QStringLiteral("\\;"), QStringLiteral(";"));
        if (!text.trimmed().isEmpty())
            result.append(text.trimmed());
    }
    return result;
}

QStringList DesktopEntry::execArguments() const {
    const std::optional<QString> exec = value(QStringLiteral("Exec"));
    if (!exec)
        return {};
    // value() has already resolved the string escapes, so a backslash written as "\\" in the file
    // arrives here as one.
    const std::optional<QStringList> split = splitExec(*exec);
    if (!split)
        return {};
    QStringList arguments;
    for (const QString& argument : *split) {
        if (std::optional<QString> kept = withoutFieldCodes(argument))
            arguments.append(*kept);
    }
    return arguments;
}

namespace {

// Programs that run another program named by their first argument: the script is what the
// entry starts, and its name is the application's.
QString fileNameOf(const QString& path) {
    // Without a slash lastIndexOf() gives -1, and the whole text is the name.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

// Expects a bare file name, as programOf() passes it; a full path matches nothing. Versioned names
// such as "python3.11" match by prefix.
bool isInterpreter(const QString& fileName) {
    static const QStringList interpreters{"python", "python2", "python3", "perl", "ruby",
                                          "node",   "java",    "mono",    "wine", "sh",
                                          "bash",   "dash",    "zsh",     "gjs",  "lua"};
    return interpreters.contains(fileName) ||
           (fileName.startsWith(u"python3.") && !fileName.contains(u'/'));
}

QString programOf(const QStringList& arguments) {
    // Past the end this gives an empty string, so "flatpak run" with no id yields no program.
    const auto at = [&](qsizetype i) { return i < arguments.size() ? arguments[i] : QString(); };
    qsizetype index = 0;
    while (index < arguments.size()) {
        const QString tool = fileNameOf(arguments[index]);
        // Skips env with its options and assignments, then goes round again, so a wrapper behind
        // it is seen too: "env LANG=C python3 -m foo" reaches python3 and yields "foo".
        if (tool == u"env") {
            ++index;
            while (index < arguments.size() &&
                   (arguments[index].contains(u'=') || arguments[index].startsWith(u'-')))
                ++index;
            continue;
        }
        if (tool == u"flatpak" && at(index + 1) == u"run") {
            // flatpak run [options] ID: the program is the application id.
            index += 2;
            while (index < arguments.size() && arguments[index].startsWith(u'-'))
                ++index;
            return at(index);
        }
        if (tool == u"snap" && at(index + 1) == u"run")
            return at(index + 2);
        if (isInterpreter(tool)) {
            qsizetype script = index + 1;
            // "-m module" runs the module; "-c code" and "sh -c" run no file of their own.
            while (script < arguments.size() && arguments[script].startsWith(u'-')) {
                if (arguments[script] == u"-m")
                    return at(script + 1);
                if (arguments[script] == u"-c")
                    return arguments[index];
                ++script;
            }
            // An interpreter with no script is itself the program, returned as written, path
            // included.
            return script < arguments.size() ? arguments[script] : arguments[index];
        }
        return arguments[index];
    }
    return QString();
}
