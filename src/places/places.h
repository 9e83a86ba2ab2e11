#pragma once

#include "base/file_path.h"
#include "base/layout.h"
#include "base/xdg_directories.h"

#include <QString>

#include <optional>

// Where the program works: the folder that plays the file-system root and the Home folder
// whose Library the per-user locations lie in. Decided once when a front end starts and
// carried as this one value into every engine, which rely on both paths being standardised
// already; `at` and `ofProcess` are the ways to make one.
struct Places {
    FilePath home;
    FilePath root;
    // Whose applications and folders these are; the layout supplies the application sources,
    // the scan locations, the names never claimed and the words.
    Layout layout = Layout::macos;
    // The Linux layout's folders, below `home` and `root`; the XDG variables count only when
    // `home` is the real Home folder, so that a prepared tree never mixes with the user's.
    XdgDirectories xdg;

    // The folders given, standardised: redundant separators, "." and ".." removed lexically,
    // links never resolved.
    static Places at(const FilePath& home, const FilePath& root, Layout layout = Layout::macos);
    // The places an administrator's request names: as `at`, but with the XDG folders at their
    // defaults below `home`. The helper runs as root, where the environment is no one's word;
    // a user's variables that move a folder elsewhere only put its items outside what the
    // helper will remove.
    static Places ofRequest(const FilePath& home, const FilePath& root, Layout layout);
    // This process's places, decided on first use: inside the demo tree when
    // ORNIVEX_DEMO_ROOT names one (its Users/demo as the Home folder, or home/demo in the
    // Linux layout), else the real Home folder of the user database and "/"; in the layout
    // ORNIVEX_LAYOUT names, else `defaultLayout`.
    static const Places& ofProcess();

    // The Home folder of the demo tree in the layout (Users/demo, or home/demo in the Linux
    // layout) when ORNIVEX_DEMO_ROOT names one, else the real Home folder.
    static FilePath defaultHome(Layout layout);
    // Where a demo tree of the layout keeps its Home folder, relative to the tree's root.
    static QString demoHomeFolder(Layout layout);
    // macOS for a prepared tree (those are macOS trees unless said otherwise), else the
    // layout of the system Ornivex runs on.
    static Layout defaultLayout(bool hasPreparedRoot);
    // The layout ORNIVEX_LAYOUT names; nothing when it is unset or empty, and a message when
    // it names no layout.
    static std::optional<Layout> layoutOfEnvironment(QString* invalid = nullptr);

    friend bool operator==(const Places&, const Places&) = default;
};
