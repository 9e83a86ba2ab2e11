/*
 * Carries either a value or an errno out of a call, so callers test the result before they use it.
 */
#pragma once

#include <optional>
#include <utility>

// A value, or the errno of the system call that could not produce it.
template <typename T> class SystemResult {
public:
    // Implicit, so that a function can return its value directly, while errors must go through
    // failure().
    SystemResult(T value) : m_value(std::move(value)) {}
    static SystemResult failure(int error) { return SystemResult(error); }

    bool isOk() const { return m_value.has_value(); }
    explicit operator bool() const { return isOk(); }
    int error() const { return m_error; }
    // Requires isOk(); reading an empty optional is undefined.
    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }

private:
    explicit SystemResult(int error) : m_error(error) {}

    std::optional<T> m_value;
    int m_error = 0;
};
