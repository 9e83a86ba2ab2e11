#pragma once

#include <QString>

// How the views write a number of bytes: decimal multiples (1 KB = 1000 bytes), kilobytes
// without decimals, megabytes with one, larger units with two, trailing zeros dropped.
namespace ByteCount {

QString text(qint64 bytes);

} // namespace ByteCount
