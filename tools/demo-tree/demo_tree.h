#pragma once

#include "base/layout.h"

#include <QString>

// Writes a prepared tree laid out like a macOS disk (Applications, Library, the demo Home
// in Users/demo, installer receipts), or like a Linux desktop (the system's folders and the
// demo Home in home/demo), in which the whole program can be shown and measured.
namespace DemoTree {

inline constexpr int maximumScale = 1000;

struct Summary {
    int apps = 0; // applications, not counting the bundles embedded in others
    qint64 files = 0;
    qint64 bytes = 0;
};

enum class Outcome { written, refused, failed };

struct Result {
    Outcome outcome = Outcome::failed;
    // The folder written into, absolute and standardised; launch jobs name programs by it.
    QString root;
    Summary summary;
    // One line saying why nothing or not everything was written.
    QString message;
};

// `dir` must be missing or an empty folder, so that the tree never mixes with other files.
// `scale` from 1 to `maximumScale`; the Linux tree has scale 1 alone. The same arguments
// always write the same tree.
Result write(const QString& dir, int scale, Layout layout = Layout::macos);

} // namespace DemoTree
