// The launch-list shortcut against the full reading: the first line of the input is a bundle
// path, the rest a property list. Skipping the parse must never lose a list that the full
// reading finds launching a program inside the bundle, and no list may be found otherwise.
#include "base/property_list.h"
#include "scan/launch_property_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool startsInside(const QVariant& program, const QString& prefix) {
    return program.typeId() == QMetaType::QString && program.toString().startsWith(prefix);
}

// The rule on the whole dictionary, as the scanner read every list before the shortcut.
bool fullReading(const QByteArray& bytes, const QString& bundlePath) {
    const std::optional<QVariantMap> plist = PropertyList::dictionaryFromBytes(bytes);
    if (!plist || bundlePath.isEmpty())
        return false;
    const QString prefix = bundlePath + u'/';
    if (startsInside(plist->value(QStringLiteral("Program")), prefix))
        return true;
    const QVariant arguments = plist->value(QStringLiteral("ProgramArguments"));
    if (arguments.typeId() != QMetaType::QVariantList)
        return false;
    const QVariantList list = arguments.toList();
    for (const QVariant& argument : list) {
        if (argument.typeId() != QMetaType::QString)
            return false;
    }
    return !list.isEmpty() && startsInside(list.first(), prefix);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf('\n');
    if (lineEnd <= 0)
        return 0;
    const QString bundlePath = QString::fromUtf8(input.first(lineEnd));
    const QByteArray plist = input.sliced(lineEnd + 1);
    if (LaunchPropertyList(bundlePath).launchesInside(plist) != fullReading(plist, bundlePath))
        std::abort();
    return 0;
}
