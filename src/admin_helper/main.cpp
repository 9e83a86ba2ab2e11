// ornivex-admin-helper --mode trash|permanent --layout macos|linux --home H --root R
//                      --stamp yyyy-MM-ddTHH:mm:ss --trash T -- IDENTITY PATH [IDENTITY PATH]...
//
// Run by pkexec with administrator rights for the items the user could not remove, on behalf
// of the user pkexec names, and for that user's things alone. It trusts nothing it is given:
// the Home folder and root must be that user's, each item is judged again by the same vetting
// as the user's own attempt, with the guard of the layout named (its XDG folders at their
// defaults below that Home, whatever the environment says) and reached by the same walk that never follows a link, and it is
// removed only while it is still the file (IDENTITY: device:inode:mount, or - when unknown)
// that the user's process examined. Items moved to the Trash go to the asking user's Home
// Trash, whose folders are made as that user when missing. With --put-back it moves such items
// back instead (put_back_mode.h), in the same scope.
//
// Output: "removed\tINDEX" (with "\tENTRY" when it went to the Trash, its entry there) or
// "failed\tINDEX\tREASON" per item, INDEX counting items from 0.
// Exit status 0 once the items have been dealt with, 2 for arguments it does not understand.

#include "invoking_user_scope.h"
#include "platform/system_calls.h"
#include "platform/user_database.h"
#include "put_back_mode.h"
#include "removal/administrator_put_back_protocol.h"
#include "removal/administrator_removal_protocol.h"
#include "remove_items.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <optional>
#include <variant>

namespace {

QString refusedLines(const AdministratorRemovalProtocol::Request& request, const QString& reason) {
    QString lines;
    for (qsizetype index = 0; index < request.items.size(); ++index)
        lines += AdministratorRemovalProtocol::failedLine(index, reason);
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<QStringList> arguments = SystemCalls::decodedArguments(argc, argv);
    if (arguments && AdministratorPutBackProtocol::isPutBack(*arguments))
        return runPutBackMode(*arguments);
    const std::optional<AdministratorRemovalProtocol::Request> request =
        arguments ? AdministratorRemovalProtocol::parse(*arguments) : std::nullopt;
    if (!request) {
        std::fputs("ornivex-admin-helper: unexpected arguments\n", stderr);
        return 2;
    }
    const Platform::UserIds user = Platform::invokingUser();
    const std::variant<InvokingUserScope, QString> scope = InvokingUserScope::of(*request, user);
    const QString lines = std::holds_alternative<QString>(scope)
                              ? refusedLines(*request, std::get<QString>(scope))
                              : removeItems(*request, std::get<InvokingUserScope>(scope), user);
    const QByteArray bytes = lines.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
