/*
 * Takes the mount points from the kernel's table for this process. The table is read whole, and
 * the fifth field of each line is unescaped and collected; a failed open or read gives nothing,
 * not a partial list.
 */
#include "platform/mount_table.h"
#include "platform/system_calls.h"

#include <fcntl.h>

namespace MountTable {

namespace {

// The kernel writes space, tab, newline and backslash in a mount point as \ooo.
QByteArray unescaped(const QByteArray& field) {
    QByteArray text;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](qsizetype at) {
            return at < field.size() && field[at] >= '0' && field[at] <= '7';
        };
        // Three octal digits make one byte: \040 gives 0 * 64 + 4 * 8 + 0 = 32, a space. A
        // backslash without three such digits is kept as it is.
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            text.append(
                char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            text.append(field[i]);
        }
    }
    return text;
}

} // namespace

std::optional<QByteArrayList> mountPoints() {
    QByteArrayList points;
    SystemResult<FileDescriptor> file =
        SystemCalls::openAt(AT_FDCWD, "/proc/self/mountinfo", O_RDONLY);
    if (!file)
        return std::nullopt;
    const SystemResult<QByteArray> table = SystemCalls::readAll(file->get(), 64 << 20);
    if (!table)
        return std::nullopt;
    // "id parent major:minor root mount-point options ..."
    for (const QByteArray& line : table->split('\n')) {
        // Split before unescaping, so that /mnt/My\040Disk stays one field; the empty piece after
        // the last newline has too few fields and drops out.
        const QByteArrayList fields = line.split(' ');
        if (fields.size() > 4 && fields[4].startsWith('/'))
            points.append(unescaped(fields[4]));
    }
    return points;
}

} // namespace MountTable
