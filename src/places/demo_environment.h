#pragma once

#include "base/file_path.h"

#include <QHash>
#include <QString>

#include <optional>

// The environment that redirects Ornivex into a prepared folder tree. Every value is read
// once, on first use, from a copy of the environment taken then.
namespace DemoEnvironment {

const QHash<QString, QString>& processEnvironment();
// The folder named by ORNIVEX_DEMO_ROOT, absolute; nothing when unset or empty. The places
// the program works in are made from it (places/places.h).
const std::optional<FilePath>& demoRoot();
bool isDemo();

// The value of a demo variable, or nothing when unset.
std::optional<QString> variable(const QString& name);

} // namespace DemoEnvironment
