#include "support/immutable_file.h"

#include <QProcess>

namespace {

bool setImmutable(const QString& path, bool immutable) {
    return QProcess::execute(QStringLiteral("chattr"),
                             {immutable ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0;
}

} // namespace

ImmutableFile::ImmutableFile(const QString& path)
    : m_path(path), m_isImmutable(setImmutable(path, true)) {}

ImmutableFile::~ImmutableFile() {
    // The temporary tree around it could not be removed otherwise.
    if (m_isImmutable)
        setImmutable(m_path, false);
}
