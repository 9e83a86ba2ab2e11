#pragma once

#include "catalogue/app_info.h"

#include <QJsonObject>

// The JSON forms of the records; absent strings are null.
QJsonObject toJson(const AppInfo& app);
