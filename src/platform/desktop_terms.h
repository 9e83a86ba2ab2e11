#pragma once

#include <QString>

namespace Platform {

// The words that name parts of the desktop the program runs on. The macOS ones would
// mislead elsewhere: a Linux desktop has no Finder, and its administrator prompt is its own.
struct DesktopTerms {
    // The reveal button's help and menu item.
    QString revealInFileManager;
    // Closes the confirmation when system-wide items would need the administrator's rights.
    QString administratorNote;
};

const DesktopTerms& desktopTerms();

} // namespace Platform
