#pragma once

#include <QString>

// A file that not even root may remove, for as long as this value lives: the one way to make
// a removal fail for a test that runs as root. Check isImmutable(); file systems without the
// attribute cannot provide one.
class ImmutableFile {
public:
    explicit ImmutableFile(const QString& path);
    ~ImmutableFile();
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool isImmutable() const { return m_isImmutable; }

private:
    QString m_path;
    bool m_isImmutable = false;
};
