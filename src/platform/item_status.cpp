#include "platform/item_status.h"

#include <sys/stat.h>

bool ItemStatus::isDirectory() const {
    return S_ISDIR(mode);
}

bool ItemStatus::isSymbolicLink() const {
    return S_ISLNK(mode);
}

bool ItemStatus::isRegularFile() const {
    return S_ISREG(mode);
}

bool ItemStatus::isFifo() const {
    return S_ISFIFO(mode);
}

bool ItemStatus::isSocket() const {
    return S_ISSOCK(mode);
}
