// ornivex-admin-helper --mode trash|permanent --home H --root R --stamp yyyy-MM-ddTHH:mm:ss
//                      --trash T -- PATH...
//
// Run by pkexec with administrator rights for the items the user could not remove. It trusts
// nothing it is given: each path is judged again by the safety guard of that Home folder
// and root, and reached by the same walk that never follows a link, so that a link swapped
// in while the prompt was up leads nowhere. Items moved to the Trash go to the asking user's
// Home Trash, which is made for that user when missing. With --put-back it moves such items
// back instead (put_back_mode.h).
//
// Output: "removed\tPATH" (with "\tTRASH-ENTRY\tDEVICE:INODE" when it went to the Trash) or
// "failed\tPATH\tREASON" per item. Exit status 0 once the items
// have been dealt with, 2 for arguments it does not understand.

#include "platform/system_calls.h"
#include "platform/user_database.h"
#include "put_back_mode.h"
#include "removal/admin_helper_protocol.h"
#include "removal/item_removal.h"
#include "removal/put_back_protocol.h"
#include "removal/safety_guard.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace {

QString outcomeLine(const QString& path, const SafetyGuard& guard, const ItemRemoval& removal) {
    if (const std::optional<QString> refusal = guard.refusal(FilePath(path)))
        return AdminHelperProtocol::failedLine(path, QStringLiteral("Blocked by safety rules: ") +
                                                         *refusal);
    const std::optional<QByteArray> encoded = SystemCalls::encodedPath(path);
    if (!encoded)
        return AdminHelperProtocol::failedLine(
            path, QStringLiteral("Blocked by safety rules: path names no file exactly"));
    const ItemRemoval::Result result = removal.remove(*encoded, std::nullopt);
    if (result.error)
        return AdminHelperProtocol::failedLine(path, result.error->reason);
    return AdminHelperProtocol::removedLine(path, QFile::decodeName(result.trashPath),
                                            result.identity);
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<QStringList> arguments = SystemCalls::decodedArguments(argc, argv);
    if (arguments && PutBackProtocol::isPutBack(*arguments))
        return runPutBackMode(*arguments);
    const std::optional<AdminHelperProtocol::Request> request =
        arguments ? AdminHelperProtocol::parse(*arguments) : std::nullopt;
    if (!request) {
        std::fputs("ornivex-admin-helper: unexpected arguments\n", stderr);
        return 2;
    }
    // Standardised here, once, as every front end does with the places it is given.
    const SafetyGuard guard{Places::at(FilePath(request->home), FilePath(request->root))};
    const Platform::UserIds user = Platform::invokingUser();
    const ItemRemoval removal{
        request->mode, {request->trash.toUtf8(), user.user, user.group}, request->stamp};
    for (const QString& path : request->paths) {
        const QByteArray line = outcomeLine(path, guard, removal).toUtf8();
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
