/*
 * Turns paths from the command line into removal items and splits off the application bundles that
 * must stay. namedItems measures and identifies each path, and takeProtectedBundles then asks
 * protectedBundleRefusal about each item. That check relies on the isApplicationBundle flag set by
 * namedItems.
 */
#include "cli/named_items.h"

#include "catalogue/app_discovery.h"
#include "catalogue/app_lookup.h"
#include "platform/file_system.h"
#include "platform/own_bundle.h"
#include "removal/safety_guard.h"
#include "scan/disk_size.h"

namespace {

bool isBundle(const FilePath& url) {
    return SafetyGuard::isApplicationBundle(url) &&
           FileSystem::isRealDirectory(url.appending(QStringLiteral("Contents")).path()) &&
           FileSystem::itemExists(url.appending(QStringLiteral("Contents/Info.plist")).path());
}

} // namespace

QList<Leftover> namedItems(const QStringList& paths) {
    QList<FilePath> urls;
    for (const QString& path : paths)
        urls.append(FilePath(path));
    // The loop below pairs sizes with urls by index, so there must be one size per path in the
    // same order.
    const QList<qint64> sizes = DiskSize::ofEach(urls);
    QList<Leftover> items;
    for (qsizetype i = 0; i < urls.size(); ++i) {
        Leftover item;
        item.url = urls[i];
        item.size = sizes[i];
        item.isApplicationBundle = isBundle(urls[i]);
        item.category =
            item.isApplicationBundle ? LeftoverCategory::application : LeftoverCategory::caches;
        // Without a status the identity keeps its default and the item still joins the list, so
        // the result has one item per path, repeated paths included.
        if (const std::optional<ItemStatus> status = FileSystem::statusOf(urls[i].path()))
            item.identity = status->identity;
        items.append(item);
    }
    return items;
}

std::optional<QString> protectedBundleRefusal(const Leftover& item) {
    const std::optional<AppInfo> app =
        item.isApplicationBundle ? AppDiscovery::info(item.url) : std::nullopt;
    // A refusal needs both application info that could be read and an application that isListable
    // turns down; plain items have no info and pass.
    if (!app || isListable(*app, Platform::ownBundleIdentifier()))
        return std::nullopt;
    return QStringLiteral(
        "Blocked by safety rules: the application belongs to the system or to Ornivex");
}

QList<RemovalReport::Item> takeProtectedBundles(QList<Leftover>& items) {
    QList<RemovalReport::Item> refused;
    QList<Leftover> kept;
    for (const Leftover& item : std::as_const(items)) {
        if (const std::optional<QString> refusal = protectedBundleRefusal(item))
            refused.append(
                RemovalReport::Item::failed(item.url, *refusal, item.size, item.category));
        else
            kept.append(item);
    }
    // Replaced only after the loop, which is still reading the caller's list until then.
    items = kept;
    return refused;
}
