#pragma once

#include <QHashFunctions>
#include <QString>

// An absolute file-system path with the few path operations the behaviour needs.
// It keeps the path exactly as given: the safety rules must judge what they were handed,
// so standardisation happens only when asked for, and symbolic links are never resolved.
class FilePath {
public:
    FilePath() = default;
    explicit FilePath(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }
    bool isEmpty() const { return m_path.isEmpty(); }

    // The path with `component` appended after one separator. A component holding "/"
    // names a folder further down.
    FilePath appending(const QString& component) const;
    QString lastComponent() const;
    // The text after the last "." of the last component; empty when there is none or the
    // only "." starts the name (".profile" has no extension).
    QString extension() const;
    FilePath deletingLastComponent() const;
    // Repeated separators, "." and ".." removed lexically, trailing separator dropped.
    FilePath standardised() const;

    friend bool operator==(const FilePath&, const FilePath&) = default;

private:
    QString m_path;
};

inline size_t qHash(const FilePath& url, size_t seed = 0) {
    return qHash(url.path(), seed);
}
