#include "put_back_mode.h"

#include "platform/system_calls.h"
#include "platform/trash_put_back.h"
#include "platform/user_database.h"
#include "removal/put_back_protocol.h"
#include "removal/safety_guard.h"

#include <cstdio>
#include <optional>

namespace {

QString outcomeLine(const PutBackProtocol::Item& item, const SafetyGuard& guard, uid_t user) {
    if (const std::optional<QString> refusal = guard.refusal(FilePath(item.original)))
        return PutBackProtocol::failedLine(item.original,
                                           QStringLiteral("Blocked by safety rules: ") + *refusal);
    const std::optional<QByteArray> original = SystemCalls::encodedPath(item.original);
    const std::optional<QByteArray> entry = SystemCalls::encodedPath(item.trashPath);
    if (!original || !entry)
        return PutBackProtocol::failedLine(
            item.original, QStringLiteral("Blocked by safety rules: path names no file exactly"));
    const Platform::PutBackRequest request{*entry, item.identity, *original, {}, user, true};
    if (const std::optional<RemovalError> error = Platform::putBackFromTrash(request))
        return PutBackProtocol::failedLine(item.original, error->reason);
    return PutBackProtocol::restoredLine(item.original);
}

} // namespace

int runPutBackMode(const QStringList& arguments) {
    const std::optional<PutBackProtocol::Request> request = PutBackProtocol::parse(arguments);
    if (!request) {
        std::fputs("ornivex-admin-helper: unexpected arguments\n", stderr);
        return 2;
    }
    const SafetyGuard guard{Places::at(FilePath(request->home), FilePath(request->root))};
    const uid_t user = Platform::invokingUser().user;
    for (const PutBackProtocol::Item& item : request->items) {
        const QByteArray line = outcomeLine(item, guard, user).toUtf8();
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
