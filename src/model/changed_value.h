#pragma once

// Takes `value` into a property's field; true when the field changed, so that the caller
// announces only real changes and views never redraw for an assignment of the same value.
template <typename T> bool assignChanged(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}
