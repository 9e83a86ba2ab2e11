/*
 * Holds the command line's whole help as one literal and cuts a single command's help out of it.
 * usageText gives the literal unchanged, while helpOf scans it line by line for the command's
 * entries, adds the option names from the CommandSyntax it is given and closes with the text after
 * the options heading. The literal's indentation and headings therefore act as a format that
 * helpOf reads, not just as layout.
 */
#include "cli/usage_text.h"

#include <QStringList>

namespace {

// Keep each command at exactly two spaces of indent, its further lines at three or more and
// "Options:" alone on its line, as helpOf finds its parts by these. Being a raw literal, it ends
// at the first closing parenthesis directly followed by a quotation mark, so the text cannot hold
// that pair.
constexpr auto usage = R"(Usage: ornivex-cli [OPTIONS] COMMAND [ARGUMENTS]

Does what the Ornivex window does, without the window.

Commands:
  apps                       the applications the sidebar lists, in its order
  scan [--no-sizes] [--exact] APP
                             what the window finds for APP: a listed application's
                             name or bundle identifier (on Linux also its desktop
                             file id, Flatpak id, snap name or package), or the path
                             of a bundle (when it holds "/" or ends in ".app", in any
                             letter case); --no-sizes skips measuring, --exact
                             leaves out the deeper search
  scan --all [--no-sizes] [--exact]
                             the same for every listed application, from one pass
                             over the scan locations
  locations                  the folders the leftover search examines, in its
                             order, each with "nested" when the entries of its
                             folders are examined too, else "direct"
  size PATH...               the bytes each path occupies on disk
  check PATH...              the safety guard's verdict for each path, as written;
                             exits with 1 when any is refused
  remove [--permanent] [--no-admin] [--yes] PATH...
                             vets and removes exactly these paths as the window
                             does: to the Trash, or deleted with --permanent; what
                             needs rights goes to one administrator prompt unless
                             --no-admin; asks first unless --yes; exits with 1 when
                             anything failed
  admin-script [--permanent] [--stamp TEXT] [--macos | --applescript] PATH...
                             what the administrator step would run for these paths:
                             this build's helper command line, or with --macos the
                             macOS script (moving them into the Home folder's
                             .Trash, or deleting them with --permanent), with
                             --applescript its statement; touches nothing
  uninstall [--select recommended|all] [--permanent] [--no-admin] [--dry-run]
            [--yes] APP...   what the window's Uninstall does: quits APP, moves its
                             bundle and the recommended (or all) items to the
                             Trash (or deletes them with --permanent), retrying
                             what needs rights behind the administrator prompt
                             unless --no-admin, and prints the report; asks first
                             on the terminal unless --yes; --dry-run prints the
                             items with the safety rules' verdict and touches
                             nothing. A package, Flatpak or snap is first removed
                             by its installer (PackageKit, flatpak, snap), which
                             asks for authorisation itself; when it fails, no
                             item is touched. Exits with 1 when any item or the
                             installer failed. Several APPs go together: one
                             question, one administrator prompt, one report, each
                             shared item once
  history                    the recorded removals, newest first: id, time,
                             applications, and how many items were removed, failed
                             and are still in the Trash
  restore [--yes] [--no-admin] ID|--last
                             puts back what the removal ID (or the newest one)
                             moved to the Trash, never replacing anything; asks
                             first unless --yes; exits with 1 when any item failed,
                             3 when the question was declined

Options may stand before or after the command; "--" ends them, so that what
follows is taken as written, even "--help".

Options:
  --root DIR   the file-system root to work in (default: the demo root when
               ORNIVEX_DEMO_ROOT is set, otherwise /); a root other than /
               needs --home as well
  --home DIR   the Home folder to work in (default: Users/demo in the demo root,
               home/demo there in the Linux layout, otherwise your Home folder)
  --layout linux|macos
               whose applications and folders: a Linux desktop's (its desktop
               entries, Flatpaks, snaps and AppImages, and the XDG folders) or
               macOS's (bundles and the Library folders); default: ORNIVEX_LAYOUT,
               else macos with a demo root or --root, else this system's own.
               In the Linux layout --root puts the system's folders below DIR
  --json       print JSON instead of tab-separated lines
  --help       print this text
  --version    print the version

An option's value may also follow it after "=" (--root=DIR). Exit status: 0 done,
1 something failed, 2 usage error or an APP that names nothing or several, 3 the
question was declined.
)";

} // namespace

QString usageText() {
    return QString::fromUtf8(usage);
}

// A name that starts no entry is not an error here: the result then has an empty middle but still
// lists the options.
QString helpOf(const CommandSyntax& command) {
    const QStringList lines = QString::fromUtf8(usage).split(u'\n');
    QStringList own;
    bool inside = false;
    for (const QString& line : lines) {
        // Two spaces and no third mark an entry, so "  size PATH..." starts one, while a wrapped
        // description or an unindented heading does not. The lines under the options heading, such
        // as "  --json", count as entries too.
        const bool startsEntry = line.startsWith(u"  ") && !line.startsWith(u"   ");
        // Decided afresh at each entry and kept for the lines between. For scan, the entries "scan
        // [--no-sizes]" and "scan --all" both have scan as their first word, so both are
        // collected, and "locations" ends the run.
        if (startsEntry)
            inside = line.mid(2).section(u' ', 0, 0) == command.name;
        // The indent is tested again because inside outlasts blank and unindented lines: for
        // restore it stays true through the paragraph on "--" until "  --root" clears it, and that
        // paragraph must not be collected.
        if (inside && (startsEntry || line.startsWith(u"   ")))
            own.append(line);
    }
    QStringList names;
    for (const Option& option : command.options)
        names.append(option.takesValue ? option.name + QStringLiteral(" VALUE") : option.name);
    // Field 1 onwards is everything after the heading, the closing paragraph on exit status
    // included. The line feeds and colon in the separator keep it from matching "Options may stand
    // before"; without a match, global would be empty.
    const QString global = QString::fromUtf8(usage).section(QStringLiteral("\nOptions:\n"), 1);
    return QStringLiteral("Usage: ornivex-cli [OPTIONS] %1 [ARGUMENTS]\n\n%2\n\nIts options: %3\n"
                          "\nOptions:\n%4")
        .arg(command.name, own.join(u'\n'),
             names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", ")), global);
}
