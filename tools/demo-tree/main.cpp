/*
 * Command line front end of the demo tree writer. main() reads the arguments in one pass into a
 * folder, a scale and a layout, checks the combination, and hands all three to DemoTree::write,
 * which does the work. Its outcome becomes the exit status: 0 for written, 1 for a failed write, 2
 * for a refusal, the same status that bad arguments get. Errors go to stderr, while the help and
 * the closing summary go to stdout.
 */
#include "demo_catalogue.h"
#include "demo_tree.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// %1, %2 and %3 are filled in by --help in main(). Any other percent sign followed by a digit in
// this text could be taken for a placeholder too.
constexpr auto usage = R"(Usage: ornivex-demo-tree DIR [--scale N] [--layout macos|linux]

Writes a prepared tree laid out like a macOS disk into DIR, which must be missing or an
empty folder: DIR/Applications, DIR/Users/demo (the demo Home with its Library),
DIR/Library and DIR/private/var/db/receipts. Run Ornivex on it with
ORNIVEX_DEMO_ROOT=DIR, or ornivex-cli with --root DIR --home DIR/Users/demo.
Launch jobs in the tree name their programs by the absolute path of DIR, so give the
same path (not another route to the same folder) when running on the tree.

With --layout linux it writes a Linux desktop instead: DIR/usr/share/applications with
two distribution packages and their dpkg database in DIR/var/lib/dpkg, a system Flatpak
in DIR/var/lib/flatpak, a snap in DIR/snap, a program unpacked into DIR/opt with a menu
entry in DIR/usr/local/share/applications, and the demo Home DIR/home/demo with a user
Flatpak, two AppImages, a menu entry of the user's own, what the nine applications left
in the XDG folders, and files every application shares, which no scan may take. Run
Ornivex on it with ORNIVEX_DEMO_ROOT=DIR ORNIVEX_LAYOUT=linux, or ornivex-cli with
--layout linux --root DIR --home DIR/home/demo. It has no --scale.

Scale 1 is the demo tree: 11 applications (10 listed; one is part of the system) with
leftovers in every scan location: per-user and system-wide, crash reports, launch
agents and daemons, receipts, items shared by two applications and items of embedded
helpers, each application with an icon of its own. 2,175 files, 33 MB (39 MB on
disk).

--scale N (1 to %1) multiplies it for benchmarks:
  - the %2 leftover folders of "%3" hold 2,000 x N files of 16 bytes to 2 KB;
  - from scale 2 on, 5 x N more applications ("Sample App 0001", com.sample.app0001)
    and, in each of the 24 scan locations, 50 x N more entries: one for each of those
    applications, the rest belonging to nothing installed.
  From scale 2 on that makes 11 + 5 x N applications and 175 + 3,215 x N files:
  scale 20:  111 applications,  64,475 files,  80 MB (0.3 GB on disk);
  scale 100: 511 applications, 321,675 files, 279 MB (1.4 GB on disk), with 200,000
             files in the benchmark leftovers and 5,000 entries in each scan location.

The same arguments always write the same tree. Exit status: 0 written, 1 a write
failed, 2 bad arguments or DIR not empty.
)";

// Hands the status back so that a caller can report and leave main() in one return statement.
int fail(int status, const QString& message) {
    std::fprintf(stderr, "ornivex-demo-tree: %s\n", qPrintable(message));
    return status;
}

// toInt clears `ok` for empty text, for trailing characters as in "5x" and for numbers too large
// for an int, so all of these end as nullopt, just like 0 or a value above the maximum.
std::optional<int> scaleFrom(const QString& text) {
    bool ok = false;
    const int scale = text.toInt(&ok);
    if (!ok || scale < 1 || scale > DemoTree::maximumScale)
        return std::nullopt;
    return scale;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Drops the program name. Going through QCoreApplication gives the arguments as QString,
    // already decoded.
    QStringList arguments = application.arguments().mid(1);
    QStringList folders;
    int scale = 1;
    Layout layout = Layout::macos;
    bool optionsEnded = false;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        // After "--" even a name such as "-tree" counts as a folder. Before it, a single "-" is
        // not a folder either: it falls through to the unknown option error.
        if (optionsEnded || !argument.startsWith(u'-')) {
            folders.append(argument);
        } else if (argument == u"--") {
            optionsEnded = true;
        } else if (argument == u"-h" || argument == u"--help") {
            // The arg() call with several strings replaces all placeholders in one pass, so a
            // percent sign inside the application name is not expanded again.
            std::fputs(qPrintable(QString::fromUtf8(usage).arg(
                           QString::number(DemoTree::maximumScale),
                           QString::number(DemoCatalogue::benchmarkFolders().size()),
                           DemoCatalogue::benchmarkAppName())),
                       stdout);
            return 0;
        } else if (argument == u"--scale" || argument.startsWith(u"--scale=")) {
            // "--scale 5" consumes the next argument, whatever it looks like; "--scale=5" is cut
            // after its 8 leading characters, leaving "5". When nothing follows "--scale" the
            // value is a null string, which scaleFrom refuses. A repeated option replaces the
            // earlier value.
            const QString value = argument == u"--scale"
                                      ? (arguments.isEmpty() ? QString() : arguments.takeFirst())
                                      : argument.mid(8);
            const auto parsed = scaleFrom(value);
            if (!parsed)
                return fail(
                    2, u"--scale needs a whole number from 1 to %1"_s.arg(DemoTree::maximumScale));
            scale = *parsed;
        } else if (argument == u"--layout" || argument.startsWith(u"--layout=")) {
            // Same two spellings as for the scale; "--layout=" has 9 characters, so
            // "--layout=linux" leaves "linux".
            const QString value = argument == u"--layout"
                                      ? (arguments.isEmpty() ? QString() : arguments.takeFirst())
                                      : argument.mid(9);
            const std::optional<Layout> parsed = layoutFromRawValue(value);
            if (!parsed)
                return fail(2, u"--layout takes macos or linux"_s);
            layout = *parsed;
        } else {
            return fail(2, u"unknown option %1; see --help"_s.arg(argument));
        }
    }
    // Checked after the loop, so options may stand before or after the folder. None and two or
    // more are both refused.
    if (folders.size() != 1)
        return fail(2, u"give exactly one folder to write into; see --help"_s);
    // Compares the value, not whether the option was given: "--layout linux --scale 1" is
    // accepted. The order of the two options does not matter here.
    if (layout == Layout::linux && scale != 1)
        return fail(2, u"--scale is for the macOS tree alone"_s);

    const DemoTree::Result result = DemoTree::write(folders.first(), scale, layout);
    switch (result.outcome) {
    case DemoTree::Outcome::refused:
        return fail(2, result.message);
    case DemoTree::Outcome::failed:
        return fail(1, result.message);
    case DemoTree::Outcome::written:
        break;
    }
    // Only the written outcome gets here; the other two have already returned from the switch.
    std::printf("Wrote %d applications, %lld files and %lld bytes into %s\n", result.summary.apps,
                result.summary.files, result.summary.bytes, qPrintable(result.root));
    return 0;
}
