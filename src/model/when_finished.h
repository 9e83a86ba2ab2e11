#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <utility>

// Hands the result of background work to `apply` on `context`'s thread, unless `context` has
// been destroyed by then. Qt 6.4's QFuture::then(context, ...) asserts that the context is
// still alive and races with its destruction; a watcher owned by the context detaches from
// the future under the future's own lock, so a model that goes away first is simply not
// called.
template <typename T, typename Apply>
void whenFinished(QObject* context, QFuture<T> future, Apply apply) {
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, apply = std::move(apply)]() mutable {
                         watcher->deleteLater();
                         apply(watcher->result());
                     });
    watcher->setFuture(std::move(future));
}
