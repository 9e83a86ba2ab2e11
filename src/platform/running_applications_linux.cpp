#include "base/desktop_entry.h"
#include "platform/resolved_folder.h"
#include "platform/running_applications.h"
#include "platform/system_calls.h"
#include "platform/user_database.h"

#include <QByteArray>
#include <QFileInfo>

#include <csignal>
#include <fcntl.h>
#include <optional>

// glibc 2.36 declares these without C linkage for C++.
extern "C" {
#include <sys/pidfd.h>
}

namespace {

// Far more than the fifty-odd numbers and the command name of a process's stat line.
constexpr qint64 statLimit = 64 * 1024;

struct ProcessState {
    char state = '?';
    quint64 startTime = 0;
};

QByteArray procPath(qint64 pid, const char* entry) {
    return "/proc/" + QByteArray::number(pid) + '/' + entry;
}

// One of the process's /proc files; nothing once the process is gone.
std::optional<QByteArray> readProcFile(qint64 pid, const char* entry) {
    const SystemResult<FileDescriptor> file =
        SystemCalls::openAt(AT_FDCWD, procPath(pid, entry).constData(), O_RDONLY);
    if (!file)
        return std::nullopt;
    SystemResult<QByteArray> read = SystemCalls::readAll(file->get(), statLimit);
    return read ? std::optional(std::move(*read)) : std::nullopt;
}

// Fields 3 and 22 of /proc/PID/stat. The command name (field 2) may hold spaces and
// parentheses, so the fields are counted from its last closing parenthesis.
std::optional<ProcessState> readState(qint64 pid) {
    const std::optional<QByteArray> read = readProcFile(pid, "stat");
    if (!read)
        return std::nullopt;
    const QByteArray& stat = *read;
    const qsizetype nameEnd = stat.lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
    constexpr qsizetype startTimeField = 22 - 3;
    if (fields.size() <= startTimeField || fields.first().size() != 1)
        return std::nullopt;
    bool ok = false;
    const quint64 startTime = fields[startTimeField].toULongLong(&ok);
    if (!ok)
        return std::nullopt;
    return ProcessState{fields.first().front(), startTime};
}

bool isEnded(const std::optional<ProcessState>& state, const RunningInstance& instance) {
    return !state || state->startTime != instance.startTime || state->state == 'Z' ||
           state->state == 'X';
}

// The real user id on the "Uid:" line of /proc/PID/status.
std::optional<uid_t> ownerOf(qint64 pid) {
    const std::optional<QByteArray> read = readProcFile(pid, "status");
    if (!read)
        return std::nullopt;
    for (const QByteArray& line : read->split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        const QList<QByteArray> fields = line.mid(4).simplified().split(' ');
        bool ok = false;
        const uint user = fields.value(0).toUInt(&ok);
        return ok ? std::optional(uid_t(user)) : std::nullopt;
    }
    return std::nullopt;
}

// The bundle's folder, or the program file, as the system names it in /proc/PID/exe: links on
// its path resolved, and a program reached through links ("/usr/bin/x-terminal-emulator") by
// the file they lead to. A link that leads to a shell or an interpreter names no application:
// its processes are every script's.
std::optional<QString> resolvedBundle(const FilePath& bundle) {
    const QString path = bundle.standardised().path();
    if (const std::optional<Platform::ResolvedFolder> folder = Platform::resolveFolder(path))
        return folder->path;
    const QFileInfo program(path);
    if (!program.isFile())
        return path;
    const QString resolved = program.canonicalFilePath();
    if (resolved.isEmpty() || isInterpreter(QFileInfo(resolved).fileName()))
        return std::nullopt;
    return resolved;
}

std::optional<QString> executableOf(qint64 pid) {
    const SystemResult<QByteArray> target =
        SystemCalls::linkTarget(AT_FDCWD, procPath(pid, "exe").constData());
    if (!target || target->isEmpty())
        return std::nullopt;
    return SystemCalls::decodedExactly(*target);
}

QList<qint64> processIDs() {
    QList<qint64> ids;
    const SystemResult<FileDescriptor> proc =
        SystemCalls::openAt(AT_FDCWD, "/proc", O_RDONLY | O_DIRECTORY);
    const SystemResult<QByteArrayList> names =
        proc ? SystemCalls::namesIn(proc->get())
             : SystemResult<QByteArrayList>::failure(proc.error());
    if (!names)
        return ids;
    for (const QByteArray& name : *names) {
        bool isNumber = false;
        const qint64 pid = name.toLongLong(&isNumber);
        if (isNumber && pid > 0)
            ids.append(pid);
    }
    return ids;
}

// Signals the process only while it is still the one that was listed: the descriptor pins
// the process, so the id cannot pass to another between the check and the signal.
void sendSignal(const RunningInstance& instance, int signal) {
    const FileDescriptor process(::pidfd_open(pid_t(instance.pid), 0));
    if (!process.isOpen())
        return;
    if (!isEnded(readState(instance.pid), instance))
        ::pidfd_send_signal(process.get(), signal, nullptr, 0);
}

class ProcessTable final : public RunningApplications {
public:
    // Only the invoking user's own processes: with root's rights every user's copy of the
    // application would be signalled otherwise.
    QList<RunningInstance> instances(const QString&, const FilePath& bundle) const override {
        const std::optional<QString> named = resolvedBundle(bundle);
        if (!named)
            return {};
        const QString& resolved = *named;
        const QString inside = resolved + u'/';
        const uid_t user = Platform::invokingUser().user;
        QList<RunningInstance> found;
        for (qint64 pid : processIDs()) {
            const auto executable = executableOf(pid);
            // The bundle's folder holds the executable; a program file is the executable.
            if (!executable || ownerOf(pid) != user ||
                (*executable != resolved && !executable->startsWith(inside)))
                continue;
            const auto state = readState(pid);
            if (state && state->state != 'Z' && state->state != 'X')
                found.append({pid, state->startTime});
        }
        return found;
    }

    void terminate(const RunningInstance& instance) override { sendSignal(instance, SIGTERM); }
    void forceTerminate(const RunningInstance& instance) override { sendSignal(instance, SIGKILL); }
    bool isTerminated(const RunningInstance& instance) const override {
        return isEnded(readState(instance.pid), instance);
    }
};

} // namespace

std::unique_ptr<RunningApplications> makeSystemRunningApplications() {
    return std::make_unique<ProcessTable>();
}
