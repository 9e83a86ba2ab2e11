/*
 * Parses a put-back request, works out whether it falls in the invoking user's scope, and tries
 * the items in turn, collecting one answer line per item that is written to standard output at the
 * end. scopeOf() settles the question for the whole request; outcome() then judges a single item
 * and moves it only after its checks have passed. An empty reason stands for success, so a refusal
 * is simply text handed up to the loop.
 */
#include "put_back_mode.h"

#include "invoking_user_scope.h"
#include "platform/removal_error.h"
#include "platform/system_calls.h"
#include "platform/trash_put_back.h"
#include "platform/user_database.h"
#include "removal/administrator_put_back_protocol.h"
#include "removal/safety_guard.h"

#include <cstdio>
#include <optional>
#include <variant>

namespace {

// Compares text only, so the path should be standardised first. The added separator keeps
// "/home/anna/x" out of "/home/ann"; the folder itself does not count as inside.
bool isInside(const QString& path, const QString& folder) {
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// The scope of the removal's helper: the Home folder and root must be the asking user's, and
// nothing may lie in another user's Home.
std::variant<InvokingUserScope, QString>
scopeOf(const AdministratorPutBackProtocol::Request& request, const Platform::UserIds& user) {
    // For a first entry "/home/ann/.local/share/Trash/files/a.txt", dropping two components leaves
    // "/home/ann/.local/share/Trash".
    AdministratorRemovalProtocol::Request scope;
    scope.home = request.home;
    scope.root = request.root;
    // The scope judges one Trash; each entry's own is checked to lie in the Home folder too.
    scope.trash = request.items.isEmpty() ? request.home + QStringLiteral("/.local/share/Trash")
                                          : FilePath(request.items.first().trashPath)
                                                .deletingLastComponent()
                                                .deletingLastComponent()
                                                .path();
    return InvokingUserScope::of(scope, user);
}

QString outcome(const AdministratorPutBackProtocol::Item& item, const QString& home,
                const InvokingUserScope& scope, const SafetyGuard& guard, uid_t user) {
    // Standardising first resolves "..": "/home/ann/../bob/x" is judged as "/home/bob/x", not by
    // its opening text.
    if (!isInside(FilePath(item.trashPath).standardised().path(), home))
        return RemovalError::unusableTrash(
                   item.trashPath, QStringLiteral("it is not inside the Home folder %1").arg(home))
            .reason;
    for (const QString& path : {item.original, item.trashPath}) {
        if (const std::optional<QString> refusal = scope.refusal(path))
            return *refusal;
    }
    // Only the original place goes to the guard, since that is where the file will appear; both
    // ends went through the scope above.
    if (const std::optional<QString> refusal = guard.refusal(FilePath(item.original)))
        return QStringLiteral("Blocked by safety rules: ") + *refusal;
    const std::optional<QByteArray> original = SystemCalls::encodedPath(item.original);
    const std::optional<QByteArray> entry = SystemCalls::encodedPath(item.trashPath);
    if (!original || !entry)
        return QStringLiteral("Blocked by safety rules: path names no file exactly");
    const Platform::PutBackRequest request{*entry, item.identity, *original, {}, user, true};
    if (const std::optional<RemovalError> error = Platform::putBackFromTrash(request))
        return error->reason;
    return {};
}

} // namespace

int runPutBackMode(const QStringList& arguments) {
    const std::optional<AdministratorPutBackProtocol::Request> request =
        AdministratorPutBackProtocol::parse(arguments);
    if (!request) {
        std::fputs("ornivex-admin-helper: unexpected arguments\n", stderr);
        return 2;
    }
    const Platform::UserIds user = Platform::invokingUser();
    const std::variant<InvokingUserScope, QString> scope = scopeOf(*request, user);
    const Places places = Places::at(FilePath(request->home), FilePath(request->root));
    const SafetyGuard guard(places);
    QString lines;
    for (qsizetype index = 0; index < request->items.size(); ++index) {
        // A scope refusal is repeated for every item, so the reader still gets one line per index.
        const QString reason = std::holds_alternative<QString>(scope)
                                   ? std::get<QString>(scope)
                                   : outcome(request->items[index], places.home.path(),
                                             std::get<InvokingUserScope>(scope), guard, user.user);
        lines += reason.isEmpty() ? AdministratorPutBackProtocol::restoredLine(index)
                                  : AdministratorPutBackProtocol::failedLine(index, reason);
    }
    const QByteArray bytes = lines.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    // Failed items do not change the status: they are reported in the lines, and 1 means the
    // output could not be flushed.
    return std::fflush(stdout) == 0 ? 0 : 1;
}
