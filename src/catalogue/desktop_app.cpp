/*
 * Turns a desktop entry into the application record that the AppImage and Flatpak sources start
 * from and then adjust. Names pass through addName, which keeps the list free of blanks and
 * repeats.
 */
#include "catalogue/desktop_app.h"

namespace DesktopApp {

std::optional<QString> programName(const DesktopEntry& entry) {
    const QString program = programOf(entry.execArguments());
    if (program.isEmpty())
        return std::nullopt;
    // Without a "/" lastIndexOf gives -1, so the whole string is kept.
    QString name = program.mid(program.lastIndexOf(u'/') + 1);
    // A script is known by its name without the interpreter's extension.
    for (const char16_t* extension : {u".py", u".pl", u".rb", u".js", u".jar", u".sh"}) {
        // "tool.py" becomes "tool". Names of four characters or fewer stay whole, so ".jar" is
        // never cut down to nothing.
        if (name.endsWith(QString::fromUtf16(extension)) && name.size() > 4)
            return name.left(name.lastIndexOf(u'.'));
    }
    return name;
}

void addName(AppInfo& app, const QString& name) {
    const QString trimmed = name.trimmed();
    // The comparison respects letter case, so "Gimp" and "gimp" are both kept.
    if (!trimmed.isEmpty() && !app.allNames.contains(trimmed))
        app.allNames.append(trimmed);
}

AppInfo fromEntry(const ShownDesktopEntry& shown, const XdgDirectories& xdg) {
    const DesktopEntry& entry = shown.entry;
    AppInfo app;
    app.kind = AppKind::desktopEntry;
    app.url = shown.file;
    app.desktopFile = shown.file;
    app.desktopFileID = shown.id;
    app.bundleID = shown.id;
    // The name falls back from the translated Name to the untranslated one, then to the id; the
    // check below also catches a Name that is present but blank.
    const QString untranslated = entry.value(QStringLiteral("Name")).value_or(shown.id).trimmed();
    app.name = entry.localizedValue(QStringLiteral("Name"), xdg.locale).value_or(untranslated).trimmed();
    if (app.name.isEmpty())
        app.name = shown.id;
    addName(app, app.name);
    addName(app, untranslated);
    addName(app, entry.value(QStringLiteral("StartupWMClass")).value_or(QString()));
    app.executableName = programName(entry);
    if (app.executableName)
        addName(app, *app.executableName);
    return app;
}

} // namespace DesktopApp
