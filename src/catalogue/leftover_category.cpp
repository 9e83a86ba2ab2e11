#include "catalogue/leftover_category.h"

namespace {

struct CategoryTexts {
    const char16_t* rawValue;
    const char16_t* title;
};

CategoryTexts textsOf(LeftoverCategory category) {
    switch (category) {
    case LeftoverCategory::application:
        return {u"application", u"Application"};
    case LeftoverCategory::appSupport:
        return {u"appSupport", u"Application Support"};
    case LeftoverCategory::caches:
        return {u"caches", u"Caches"};
    case LeftoverCategory::preferences:
        return {u"preferences", u"Preferences"};
    case LeftoverCategory::containers:
        return {u"containers", u"Containers & Scripts"};
    case LeftoverCategory::savedState:
        return {u"savedState", u"Saved State"};
    case LeftoverCategory::webData:
        return {u"webData", u"Web Data & Cookies"};
    case LeftoverCategory::logs:
        return {u"logs", u"Logs & Crash Reports"};
    case LeftoverCategory::launchItems:
        return {u"launchItems", u"Launch Agents, Daemons & Helpers"};
    case LeftoverCategory::receipts:
        return {u"receipts", u"Installer Receipts"};
    }
    Q_UNREACHABLE();
}

} // namespace

QString rawValue(LeftoverCategory category) {
    return QString::fromUtf16(textsOf(category).rawValue);
}

QString title(LeftoverCategory category) {
    return QString::fromUtf16(textsOf(category).title);
}

std::optional<LeftoverCategory> categoryFromRawValue(const QString& raw) {
    for (LeftoverCategory category : allCategories) {
        if (rawValue(category) == raw)
            return category;
    }
    return std::nullopt;
}
